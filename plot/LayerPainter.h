#pragma once
// Drawing of the single map layers inside a frame.
#include <QPainter>
#include <QRectF>
#include <functional>

#include "plot/PageModel.h"
#include "plot/PageTransform.h"

namespace zarnik::plot {

struct FrameMapping {
  QRectF device;  // the frame's limits on the device
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  QPointF ToDevice(double x, double y) const {
    return {device.left() + (x - xMin) / (xMax - xMin) * device.width(),
            device.bottom() - (y - yMin) / (yMax - yMin) * device.height()};
  }
};

void PaintBaseLayer(const BaseLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);
void PaintContourLayer(const ContourLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);
void PaintImageLayer(const ImageLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);
void PaintPostLayer(const PostLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);
void PaintVectorLayer(const VectorLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);

// Label text of a contour level or scale value.
QString ValueLabel(double value);

}  // namespace zarnik::plot
