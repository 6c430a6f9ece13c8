#include "plot/PageLayout.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "plot/FrameRenderer.h"
#include "plot/PageTransform.h"

namespace zarnik::plot {

namespace {

// Measuring resolution: fine enough for font metrics, small enough to be cheap.
constexpr double kMeasurePxPerCm = 40;

QRectF FrameRectCm(const MapFrame& frame) {
  return QRectF(frame.LeftCm(), frame.BottomCm(), frame.WidthCm(), frame.HeightCm());
}

bool Drawable(const MapFrame& frame) { return frame.visible && frame.xMax > frame.xMin && frame.yMax > frame.yMin; }

QRectF FramesRectCm(const Page& page) {
  QRectF frames;
  for (const PageShape& shape : page.shapes) {
    if (!shape.frame || !Drawable(*shape.frame)) continue;
    QRectF rect = FrameRectCm(*shape.frame);
    frames = frames.isNull() ? rect : frames.united(rect);
  }
  return frames;
}

// One axis of the new layout: inside the frames' span positions scale with the frames,
// outside it they keep their distance from the nearer edge.
struct AxisMapping {
  double low, high;        // old span of the frames
  double newLow, scale;    // new start and the frames' scale factor
  double operator()(double value) const {
    const double newHigh = newLow + (high - low) * scale;
    if (value < low) return newLow - (low - value);
    if (value > high) return newHigh + (value - high);
    return newLow + (value - low) * scale;
  }
};

}  // namespace

QRectF DrawingExtentCm(const Page& page) {
  const QSize size(std::max(1, static_cast<int>(page.widthCm * kMeasurePxPerCm)),
                   std::max(1, static_cast<int>(page.heightCm * kMeasurePxPerCm)));
  QImage scratch(1, 1, QImage::Format_RGB32);
  const double dpi = kMeasurePxPerCm * 2.54;
  scratch.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  scratch.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  QPainter painter(&scratch);
  PageTransform transform(page, QRectF(QPointF(0, 0), QSizeF(size)), painter.device()->logicalDpiY());
  QRectF device;
  for (const PageShape& shape : page.shapes) {
    if (shape.frame && Drawable(*shape.frame)) {
      DrawMapFrame(*shape.frame, painter, transform, FrameParts::Decorations, &device);
    }
    if (shape.text && shape.text->visible && !shape.text->text.isEmpty()) {
      QRectF box = TextShapeBox(*shape.text, painter, transform);
      device = device.isNull() ? box : device.united(box);
    }
  }
  painter.end();
  if (device.isNull()) return {};
  const double px = transform.pxPerCm;
  return QRectF(device.left() / px, page.heightCm - device.bottom() / px, device.width() / px, device.height() / px);
}

void FitPageToDrawing(Page& page, const PageLayoutOptions& options) {
  // The colour scale's length follows the frame's height, so a layout is measured again
  // once the frames have their new size; a few rounds settle it.
  for (int round = 0; round < 3; ++round) {
    const QRectF frames = FramesRectCm(page);
    if (frames.isNull() || !(frames.width() > 0) || !(frames.height() > 0)) return;
    const QRectF drawing = DrawingExtentCm(page).united(frames);
    const double left = frames.left() - drawing.left(), right = drawing.right() - frames.right();
    const double bottom = frames.top() - drawing.top(), top = drawing.bottom() - frames.bottom();
    const double margin = options.marginCm;
    auto scaleFor = [&](double width, double height) {
      return std::min((width - 2 * margin - left - right) / frames.width(),
                      (height - 2 * margin - bottom - top) / frames.height());
    };
    const double landscape = scaleFor(options.longSideCm, options.shortSideCm);
    const double portrait = scaleFor(options.shortSideCm, options.longSideCm);
    const double scale = std::max(landscape, portrait);
    if (!(scale > 0) || !std::isfinite(scale)) return;
    AxisMapping x{frames.left(), frames.right(), margin + left, scale};
    AxisMapping y{frames.top(), frames.bottom(), margin + bottom, scale};
    for (PageShape& shape : page.shapes) {
      if (shape.frame && Drawable(*shape.frame)) {
        MapFrame& frame = *shape.frame;
        const QRectF rect = FrameRectCm(frame);
        const double width = rect.width() * scale, height = rect.height() * scale;
        frame.xLengthCm = width, frame.yLengthCm = height;
        frame.xMapPerCm.reset(), frame.yMapPerCm.reset();
        frame.centerXCm = x(rect.left()) + width / 2;
        frame.centerYCm = y(rect.top()) + height / 2;
        for (const auto& layer : frame.layers) {
          ColorScaleFormat* format = layer->kind == LayerKind::Contour ? &layer->contour.colorScale
                                     : layer->kind == LayerKind::Image ? &layer->image.colorScale
                                                                       : nullptr;
          if (!format) continue;
          if (format->leftCm) format->leftCm = x(*format->leftCm);
          if (format->topCm) format->topCm = y(*format->topCm);
        }
      }
      if (shape.text) {
        shape.text->xCm = x(shape.text->xCm);
        shape.text->yCm = y(shape.text->yCm);
      }
    }
    page.widthCm = (frames.width() * scale) + left + right + 2 * margin;
    page.heightCm = (frames.height() * scale) + bottom + top + 2 * margin;
    if (std::fabs(scale - 1) < 1e-3) return;
  }
}

}  // namespace zarnik::plot
