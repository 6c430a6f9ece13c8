/*
 * Lays a map frame out on the page and paints it. The frame's data limits and centimetre size fix
 * a mapping from data to device. Layers are painted inside a clip in a stable order: layers sent
 * to the back, then images, then the rest. Contour labels are collected during painting and drawn
 * last, and axes and colour scales are drawn outside the clip. Each drawing helper can grow an
 * optional extent rectangle by the device area it covered, and text shapes are drawn and measured
 * with the same alignment rule.
 */
#include "FrameRenderer.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "plot/LayerPainter.h"
#include "plot/NiceNumbers.h"

namespace zarnik::plot {

// Sets the limits to the union of all layers, visible or not. Drawable grids add their bounds,
// vector layers are measured by their u grid, and posted points and base-map vertices add one
// point each.
void MapFrame::FitLimitsToLayers() {
  bool any = false;
  auto take = [&](double x0, double x1, double y0, double y1) {
    if (!any) {
      xMin = x0, xMax = x1, yMin = y0, yMax = y1;
      any = true;
      return;
    }
    xMin = std::min(xMin, x0), xMax = std::max(xMax, x1);
    yMin = std::min(yMin, y0), yMax = std::max(yMax, y1);
  };
  auto takeGrid = [&](const FieldGrid& grid) {
    if (IsDrawable(grid)) take(grid.xMin, grid.xMax, grid.yMin, grid.yMax);
  };
  for (const auto& entry : layers) {
    const MapLayer& layer = *entry;
    switch (layer.kind) {
      case LayerKind::Contour: takeGrid(layer.contour.grid); break;
      case LayerKind::Image: takeGrid(layer.image.grid); break;
      case LayerKind::Vector: takeGrid(layer.vector.u); break;
      case LayerKind::Post:
        for (const PostPoint& p : layer.post.points) take(p.x, p.x, p.y, p.y);
        break;
      case LayerKind::Base:
        for (const PolylineData& block : layer.base.blocks) {
          for (size_t k = 0; k < block.x.size(); ++k) take(block.x[k], block.x[k], block.y[k], block.y[k]);
        }
        break;
    }
  }
  // With nothing to measure the limits become a unit square. A single point, with zero width or
  // height, gets a unit span, so later divisions by the span stay finite.
  if (!any) xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  if (xMax <= xMin) xMax = xMin + 1;
  if (yMax <= yMin) yMax = yMin + 1;
}

// An explicit length wins, then a scale in data units per centimetre, then a fit to the data.
double MapFrame::WidthCm() const {
  if (xLengthCm && *xLengthCm > 0) return *xLengthCm;
  if (xMapPerCm && *xMapPerCm > 0) return (xMax - xMin) / *xMapPerCm;
  // Without a scale the frame keeps the data's proportions in a 15 x 20 cm box.
  double ratio = (yMax - yMin) / (xMax - xMin);
  // For example, data 10 wide and 20 tall gives ratio 2, and 2 * 15 = 30 > 20, so the width is 10
  // cm and the height 20 cm. A wide map with ratio 0.5 keeps 15 cm.
  return ratio * 15 > 20 ? 20 / ratio : 15;
}

double MapFrame::HeightCm() const {
  if (yLengthCm && *yLengthCm > 0) return *yLengthCm;
  if (yMapPerCm && *yMapPerCm > 0) return (yMax - yMin) / *yMapPerCm;
  // The height follows the width in the data's proportion, so fixing only the width keeps the
  // aspect.
  return WidthCm() * (yMax - yMin) / (xMax - xMin);
}

// Ticks are the multiples of the step NiceStep returns for (high - low) / wanted that lie within
// low..high. For a step of 5 over 3..22, they are 5, 10, 15 and 20.
std::vector<double> AxisTicks(double low, double high, int wanted) {
  std::vector<double> ticks;
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return ticks;
  double step = NiceStep((high - low) / std::max(wanted, 1));
  // The tolerance lets a low that is a multiple up to rounding keep its own tick.
  double first = std::ceil(low / step - 1e-9) * step;
  // At most 200 ticks are made, whatever the step.
  for (double value = first; value <= high + step * 1e-9 && ticks.size() < 200; value += step) {
    // A value within a billionth of a step from zero becomes exact 0, so it is not labelled as a
    // tiny negative number.
    ticks.push_back(std::fabs(value) < step * 1e-9 ? 0 : value);
  }
  return ticks;
}

namespace {

// A lower rank is painted first, and the stable sort keeps layer order within a rank.
int LayerRank(const MapLayer& layer, int zOrder) {
  // Images lie under the vector layers; a layer sent to the back lies under everything.
  if (zOrder < 0) return -2;
  if (layer.kind == LayerKind::Image) return -1;
  return 0;
}

// Draws a text and returns the device rectangle it covers.
QRectF DrawText(QPainter& painter, const QString& text, QPointF anchor, Qt::Alignment align, const QFont& font,
                const QColor& color, double rotation = 0) {
  // The offsets put the anchor at the text's left, centre or right and at its top, middle or
  // bottom, in the text's own rotated axes. The default is top left, with the baseline one ascent
  // below.
  QFontMetricsF metrics(font, painter.device());
  double width = metrics.horizontalAdvance(text);
  double x = 0;
  if (align & Qt::AlignHCenter) x = -width / 2;
  if (align & Qt::AlignRight) x = -width;
  double y = metrics.ascent();  // top anchored
  if (align & Qt::AlignVCenter) y = (metrics.ascent() - metrics.descent()) / 2;
  if (align & Qt::AlignBottom) y = -metrics.descent();
  QTransform turn;
  turn.translate(anchor.x(), anchor.y());
  turn.rotate(rotation);
  // The returned box is the unrotated text box mapped through the same translation and rotation,
  // so a turned title reports its turned bounds.
  const QRectF box = turn.mapRect(QRectF(x, y - metrics.ascent(), width, metrics.height()));
  // The save and restore keep the caller's pen, font and transform.
  painter.save();
  painter.translate(anchor);
  painter.rotate(rotation);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QPointF(x, y), text);
  painter.restore();
  return box;
}

void Extend(QRectF* extent, const QRectF& box) {
  // A null extent takes the first box as it is.
  if (extent) *extent = extent->isNull() ? box : extent->united(box);
}

// For each visible side this draws the axis line, major ticks and, on the bottom and left sides
// only, labels. It then draws the title beyond the largest label.
void DrawAxes(const MapFrame& frame, QPainter& painter, const PageTransform& page, const FrameMapping& map,
              QRectF* extent) {
  const QRectF& box = map.device;
  // Tick length is 0.15 cm and the label gap 0.1 cm, converted to device units by the page.
  double tick = page.Length(0.15);
  double gap = page.Length(0.1);
  QPen axisPen(Qt::black, page.PenWidth(0.02));
  axisPen.setCapStyle(Qt::SquareCap);
  for (int index = 0; index < 4; ++index) {
    const AxisFormat& axis = frame.axes[index];
    if (!axis.visible) continue;
    bool horizontal = index == kBottomAxis || index == kTopAxis;
    // Cross ticks reach both outward and inward.
    bool outward = axis.majorTickType == TickType::Outside || axis.majorTickType == TickType::Cross;
    bool inward = axis.majorTickType == TickType::Inside || axis.majorTickType == TickType::Cross;
    // Labels on the bottom and left axes only, as on a map's usual frame.
    bool labelled = axis.showLabels && (index == kBottomAxis || index == kLeftAxis);
    painter.setPen(axisPen);
    QPointF start, end;
    switch (index) {
      case kBottomAxis: start = box.bottomLeft(), end = box.bottomRight(); break;
      case kTopAxis: start = box.topLeft(), end = box.topRight(); break;
      case kLeftAxis: start = box.bottomLeft(), end = box.topLeft(); break;
      default: start = box.bottomRight(), end = box.topRight(); break;
    }
    painter.drawLine(start, end);
    // Direction pointing away from the frame.
    QPointF away = index == kBottomAxis ? QPointF(0, 1)
                   : index == kTopAxis  ? QPointF(0, -1)
                   : index == kLeftAxis ? QPointF(-1, 0)
                                        : QPointF(1, 0);
    const double low = horizontal ? frame.xMin : frame.yMin, high = horizontal ? frame.xMax : frame.yMax;
    const bool geographic = axis.labelKind != AxisLabelKind::Number;
    std::vector<double> ticks = geographic ? GeographicTicks(low, high) : AxisTicks(low, high);
    // The tick spacing goes to GeographicLabel, or the full span when there are fewer than two
    // ticks.
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : high - low;
    QFont labelFont = page.Font(axis.labelFont);
    QFontMetricsF labelMetrics(labelFont, painter.device());
    double labelExtent = 0;
    for (double value : ticks) {
      // Only the coordinate along the axis comes from the mapping; the other is taken from the
      // axis line itself.
      QPointF at = horizontal ? QPointF(map.ToDevice(value, frame.yMin).x(), start.y())
                              : QPointF(start.x(), map.ToDevice(frame.xMin, value).y());
      painter.setPen(axisPen);
      if (outward || inward) {
        painter.drawLine(at - (inward ? away * tick : QPointF()), at + (outward ? away * tick : QPointF()));
        // The extent grows by the full tick reach on both sides, even when only one side is drawn.
        Extend(extent, QRectF(at + away * tick, at - away * tick).normalized());
      }
      if (!labelled) continue;
      QString text = geographic ? GeographicLabel(value, axis.labelKind, step, axis.positiveSide, axis.negativeSide)
                                : ValueLabel(axis.labelsAbsoluteValue ? std::fabs(value) : value);
      QPointF anchor = at + away * ((outward ? tick : 0) + gap);
      if (horizontal) {
        Extend(extent, DrawText(painter, text, anchor, Qt::AlignHCenter | Qt::AlignTop, labelFont, axis.labelFont.color));
        // labelExtent is the labels' size across the axis: their height on horizontal axes and the
        // widest text on vertical ones. The title then clears every label.
        labelExtent = std::max(labelExtent, labelMetrics.height());
      } else {
        Extend(extent, DrawText(painter, text, anchor, Qt::AlignRight | Qt::AlignVCenter, labelFont, axis.labelFont.color));
        labelExtent = std::max(labelExtent, labelMetrics.horizontalAdvance(text));
      }
    }
    if (axis.title.isEmpty()) continue;
    QFont titleFont = page.Font(axis.titleFont);
    // The distance is the outward tick, a gap, the labels, two more gaps and the axis's own title
    // offset.
    double distance = (outward ? tick : 0) + gap + labelExtent + gap * 2 + page.Length(axis.titleOffset2Cm);
    QPointF middle = (start + end) / 2 + away * distance;
    if (index == kBottomAxis) {
      Extend(extent, DrawText(painter, axis.title, middle, Qt::AlignHCenter | Qt::AlignTop, titleFont, axis.titleFont.color));
    } else if (index == kTopAxis) {
      Extend(extent, DrawText(painter, axis.title, middle, Qt::AlignHCenter | Qt::AlignBottom, titleFont, axis.titleFont.color));
    } else if (index == kLeftAxis) {
      // Turned by -90 the title reads upwards with its bottom facing the frame, and bottom
      // alignment keeps all of it outside the computed distance. The right title, turned by 90,
      // mirrors this.
      Extend(extent,
             DrawText(painter, axis.title, middle, Qt::AlignHCenter | Qt::AlignBottom, titleFont, axis.titleFont.color, -90));
    } else {
      Extend(extent,
             DrawText(painter, axis.title, middle, Qt::AlignHCenter | Qt::AlignBottom, titleFont, axis.titleFont.color, 90));
    }
  }
}

struct ScaleBox {
  QRectF rect;  // device
};

// Without a given place, the scale sits 0.8 cm right of the frame, each further scale 2.5 cm
// further right, with its top level with the frame's top.
ScaleBox ScaleRect(const ColorScaleFormat& format, const MapFrame& frame, const PageTransform& page, int order) {
  double left = format.leftCm ? *format.leftCm : frame.LeftCm() + frame.WidthCm() + 0.8 + order * 2.5;
  double top = format.topCm ? *format.topCm : frame.BottomCm() + frame.HeightCm();
  // Beside a flat map the scale keeps a readable length and reaches below the frame.
  double height = format.heightCm ? *format.heightCm : std::clamp(frame.HeightCm(), 5.0, 14.0);
  QPointF topLeft = page.ToDevice(left, top);
  return {QRectF(topLeft, QSizeF(page.Length(format.widthCm), page.Length(height)))};
}

// The tick labels right of the bar, then the caption along it beyond the widest label.
void DrawScaleLabels(QPainter& painter, const QRectF& rect, double low, double high, const std::vector<double>& values,
                     const ColorScaleFormat& format, const PageTransform& page, QRectF* extent) {
  Extend(extent, rect);
  const QFont font = page.Font(format.labelFont);
  const QColor& color = format.labelFont.color;
  QFontMetricsF metrics(font, painter.device());
  double widest = 0;
  for (double value : values) widest = std::max(widest, metrics.horizontalAdvance(ValueLabel(value)));
  if (!format.title.isEmpty()) {
    // The caption goes past the tick marks and the widest label, turned by 90 to read downwards,
    // with its text lying away from the bar.
    const QPointF anchor(rect.right() + rect.width() * 0.35 + widest + metrics.height() * 0.5, rect.center().y());
    Extend(extent, DrawText(painter, format.title, anchor, Qt::AlignHCenter | Qt::AlignBottom, page.Font(format.titleFont),
                            format.titleFont.color, 90));
  }
  double lastY = 1e300;
  for (double value : values) {
    // The bar runs from low at its bottom to high at its top.
    double y = rect.bottom() - (value - low) / (high - low) * rect.height();
    // A label closer than 1.05 line heights to the last one drawn is skipped, with its tick. The
    // huge start value makes sure the first value always gets a label.
    if (std::fabs(y - lastY) < metrics.height() * 1.05) continue;
    lastY = y;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(rect.right(), y), QPointF(rect.right() + rect.width() * 0.2, y));
    Extend(extent, DrawText(painter, ValueLabel(value), QPointF(rect.right() + rect.width() * 0.35, y),
                            Qt::AlignLeft | Qt::AlignVCenter, font, color));
  }
}

void DrawContourScale(const ContourLayer& layer, const MapFrame& frame, QPainter& painter, const PageTransform& page,
                      int order, QRectF* extent) {
  const std::vector<ContourLevel>& levels = layer.levels;
  // Only the first and last levels are checked for order. Each band between two successive levels
  // is filled with the lower level's fill colour, or white when the contours are not filled.
  if (levels.size() < 2) return;
  QRectF rect = ScaleRect(layer.colorScale, frame, page, order).rect;
  double low = levels.front().value, high = levels.back().value;
  if (!(high > low)) return;
  painter.setPen(Qt::NoPen);
  for (size_t k = 0; k + 1 < levels.size(); ++k) {
    double y0 = rect.bottom() - (levels[k].value - low) / (high - low) * rect.height();
    double y1 = rect.bottom() - (levels[k + 1].value - low) / (high - low) * rect.height();
    painter.fillRect(QRectF(QPointF(rect.left(), y1), QPointF(rect.right(), y0)),
                     layer.fillContours ? levels[k].fillColor : QColor(Qt::white));
  }
  painter.setPen(QPen(Qt::black, page.PenWidth(0.01)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  std::vector<double> values;
  for (const ContourLevel& level : levels) values.push_back(level.value);
  DrawScaleLabels(painter, rect, low, high, values, layer.colorScale, page, extent);
}

void DrawImageScale(const ImageLayer& layer, const MapFrame& frame, QPainter& painter, const PageTransform& page,
                    int order, QRectF* extent) {
  double low = 0, high = 0;
  // The image scale spans the grid's data range and is painted as 128 strips, each sampled at its
  // centre.
  if (!GridValueRange(layer.grid, low, high) || !(high > low)) return;
  QRectF rect = ScaleRect(layer.colorScale, frame, page, order).rect;
  const int steps = 128;
  painter.setPen(Qt::NoPen);
  for (int k = 0; k < steps; ++k) {
    double y0 = rect.bottom() - rect.height() * k / steps;
    double y1 = rect.bottom() - rect.height() * (k + 1) / steps;
    // Half a device unit of overlap hides seams between neighbouring strips.
    painter.fillRect(QRectF(QPointF(rect.left(), y1), QPointF(rect.right(), y0 + 0.5)),
                     layer.colorMap.At((k + 0.5) / steps));
  }
  painter.setPen(QPen(Qt::black, page.PenWidth(0.01)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  std::vector<double> values = AxisTicks(low, high, 8);
  DrawScaleLabels(painter, rect, low, high, values, layer.colorScale, page, extent);
}

}  // namespace

void DrawMapFrame(const MapFrame& frame, QPainter& painter, const PageTransform& page, FrameParts parts,
                  QRectF* extent) {
  // Nothing is drawn for a hidden frame or one whose limits have no extent.
  if (!frame.visible || !(frame.xMax > frame.xMin) || !(frame.yMax > frame.yMin)) return;
  double width = frame.WidthCm(), height = frame.HeightCm();
  // The device rectangle grows downwards, so its corner is the frame's top left: bottom plus
  // height, in page centimetres.
  QPointF topLeft = page.ToDevice(frame.LeftCm(), frame.BottomCm() + height);
  FrameMapping map;
  map.device = QRectF(topLeft, QSizeF(page.Length(width), page.Length(height)));
  map.xMin = frame.xMin, map.xMax = frame.xMax, map.yMin = frame.yMin, map.yMax = frame.yMax;

  std::vector<size_t> order(frame.layers.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return LayerRank(*frame.layers[a], frame.layers[a]->zOrder) < LayerRank(*frame.layers[b], frame.layers[b]->zOrder);
  });
  Extend(extent, map.device);
  painter.save();
  // The clip is intersected with any clip already set. The white fill and every layer stay inside
  // the frame, while the axes and scales drawn after the restore may fall outside it.
  painter.setClipRect(map.device, Qt::IntersectClip);
  painter.fillRect(map.device, Qt::white);
  std::vector<QRectF> marks;
  // Mark boxes of all visible post layers are gathered in layer order before anything is painted,
  // and passed to every contour layer.
  for (const auto& entry : frame.layers) {
    if (!entry->visible || entry->kind != LayerKind::Post) continue;
    std::vector<QRectF> boxes = PostMarkBoxes(entry->post, page, map);
    marks.insert(marks.end(), boxes.begin(), boxes.end());
  }
  // Contour labels go over every layer: a posted mark drawn after the contours must not hide them.
  std::vector<ContourLabels> labels;
  // With any parts value other than Everything this loop runs over an empty list, leaving only the
  // white frame, axes and scales.
  for (size_t index : parts == FrameParts::Everything ? order : std::vector<size_t>{}) {
    const MapLayer& layer = *frame.layers[index];
    if (!layer.visible) continue;
    switch (layer.kind) {
      case LayerKind::Base:
        PaintBaseLayer(layer.base, painter, page, map);
        // Labels of the contour layers below go where their lines still show.
        if (!labels.empty()) {
          const QPainterPath cover = BaseLayerCover(layer.base, map);
          for (ContourLabels& set : labels) DropCoveredLabels(set, cover, painter.device());
        }
        break;
      case LayerKind::Contour: PaintContourLayer(layer.contour, painter, page, map, marks, &labels); break;
      case LayerKind::Image: PaintImageLayer(layer.image, painter, page, map); break;
      case LayerKind::Post: PaintPostLayer(layer.post, painter, page, map); break;
      case LayerKind::Vector: PaintVectorLayer(layer.vector, painter, page, map); break;
    }
  }
  // The labels are drawn after every layer but still inside the clip.
  for (const ContourLabels& set : labels) DrawContourLabels(set, painter);
  painter.restore();
  DrawAxes(frame, painter, page, map, extent);
  // The counter places each shown scale one slot further right. A scale that returns early without
  // drawing still takes its slot.
  int scales = 0;
  for (const auto& entry : frame.layers) {
    const MapLayer& layer = *entry;
    if (!layer.visible) continue;
    if (layer.kind == LayerKind::Contour && layer.contour.showColorScale) {
      DrawContourScale(layer.contour, frame, painter, page, scales++, extent);
    } else if (layer.kind == LayerKind::Image && layer.image.showColorScale) {
      DrawImageScale(layer.image, frame, painter, page, scales++, extent);
    }
  }
}

namespace {

// Text shapes always hang from their anchor at the top; only the horizontal side follows the
// font's alignment.
Qt::Alignment TextAlignment(const TextShape& text) {
  Qt::Alignment align = Qt::AlignTop;
  if (text.font.hAlign == HorizontalAlign::Center) align |= Qt::AlignHCenter;
  else if (text.font.hAlign == HorizontalAlign::Right) align |= Qt::AlignRight;
  else align |= Qt::AlignLeft;
  return align;
}

}  // namespace

void DrawTextShape(const TextShape& text, QPainter& painter, const PageTransform& page) {
  if (!text.visible || text.text.isEmpty()) return;
  DrawText(painter, text.text, page.ToDevice(text.xCm, text.yCm), TextAlignment(text), page.Font(text.font),
           text.font.color);
}

// Measures without drawing, with the same anchor and alignment as DrawTextShape and a height of
// one line.
QRectF TextShapeBox(const TextShape& text, const QPainter& painter, const PageTransform& page) {
  QFontMetricsF metrics(page.Font(text.font), painter.device());
  double width = metrics.horizontalAdvance(text.text);
  QPointF anchor = page.ToDevice(text.xCm, text.yCm);
  double left = anchor.x();
  Qt::Alignment align = TextAlignment(text);
  if (align & Qt::AlignHCenter) left -= width / 2;
  if (align & Qt::AlignRight) left -= width;
  return QRectF(left, anchor.y(), width, metrics.height());
}

}  // namespace zarnik::plot
