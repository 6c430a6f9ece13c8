#pragma once
// Drawing of the single map layers inside a frame.
#include <QPainter>
#include <QPainterPath>
#include <QFont>
#include <QRectF>
#include <functional>
#include <vector>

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
// The device area a base layer's filled polygons cover (empty when it fills nothing).
QPainterPath BaseLayerCover(const BaseLayer& layer, const FrameMapping& map);
struct ContourLabel {
  QPointF centre;
  double angleDegrees = 0;
  QString text;
  bool overMarks = false;  // no place clear of the posted marks: drawn over them with a halo
};

struct ContourLabels {
  QFont font;
  QColor color;
  std::vector<ContourLabel> labels;
};

// Contour labels keep clear of `marks` (device rectangles of the frame's posted symbols).
// With `later` the labels are handed back instead of drawn, to go on top of every layer.
void PaintContourLayer(const ContourLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map,
                       const std::vector<QRectF>& marks = {}, std::vector<ContourLabels>* later = nullptr);
void DrawContourLabels(const ContourLabels& labels, QPainter& painter);
// Drops the labels that would lie on `cover`, an area a later layer fills (a section's
// bottom, a land mask): the lines there are hidden under it, so their labels must be too.
void DropCoveredLabels(ContourLabels& labels, const QPainterPath& cover, const QPaintDevice* device);
void PaintImageLayer(const ImageLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);
// Device rectangles the layer's symbols cover, with a little room around each.
std::vector<QRectF> PostMarkBoxes(const PostLayer& layer, const PageTransform& page, const FrameMapping& map);
void PaintPostLayer(const PostLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);
void PaintVectorLayer(const VectorLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map);

// Label text of a contour level or scale value.
QString ValueLabel(double value);

}  // namespace zarnik::plot
