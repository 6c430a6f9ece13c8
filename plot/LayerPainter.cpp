#include "LayerPainter.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/NumberFormat.h"
#include "plot/Contouring.h"

namespace zarnik::plot {

namespace {

QPolygonF DevicePolygon(const std::vector<double>& xs, const std::vector<double>& ys, const FrameMapping& map) {
  QPolygonF polygon;
  polygon.reserve(static_cast<int>(xs.size()));
  for (size_t k = 0; k < xs.size() && k < ys.size(); ++k) polygon << map.ToDevice(xs[k], ys[k]);
  return polygon;
}

QPen LinePen(const QColor& color, double widthCm, const PageTransform& page) {
  QPen pen(color, page.PenWidth(widthCm));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

}  // namespace

QString ValueLabel(double value) {
  // Steps computed in binary leave tails like 0.30000000000000004; twelve digits hide them.
  double rounded = ParseDouble(FormatFixed(value, 1, 12)).value_or(value);
  if (std::fabs(rounded) < 1e-12) rounded = 0;
  return QString::fromStdString(FormatGeneral(rounded));
}

namespace {
// A base-map block that ends where it starts is a polygon and takes the layer's fill.
bool IsClosed(const PolylineData& block) {
  return block.x.size() > 2 && block.x.front() == block.x.back() && block.y.front() == block.y.back();
}
}  // namespace

void PaintBaseLayer(const BaseLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map) {
  QPen pen = layer.line.visible ? LinePen(layer.line.color, layer.line.widthCm, page) : QPen(Qt::NoPen);
  for (const PolylineData& block : layer.blocks) {
    if (block.x.size() < 2) continue;
    QPolygonF polygon = DevicePolygon(block.x, block.y, map);
    if (IsClosed(block) && layer.fill.solid) {
      painter.setPen(pen);
      painter.setBrush(layer.fill.foreColor);
      painter.drawPolygon(polygon, Qt::OddEvenFill);
    } else {
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPolyline(polygon);
    }
  }
}

QPainterPath BaseLayerCover(const BaseLayer& layer, const FrameMapping& map) {
  QPainterPath cover;
  if (!layer.fill.solid) return cover;
  for (const PolylineData& block : layer.blocks) {
    if (!IsClosed(block)) continue;
    QPainterPath polygon;
    polygon.setFillRule(Qt::OddEvenFill);
    polygon.addPolygon(DevicePolygon(block.x, block.y, map));
    cover = cover.united(polygon);
  }
  return cover;
}

namespace {

using LabelPlacement = ContourLabel;

QPainterPath LabelBox(const LabelPlacement& label, const QFontMetricsF& metrics);

// Label positions along a device polyline: spread along its length, away from the frame
// edge, turned with the line and kept upright. A label that would lie on a posted station
// mark slides along its line until it is clear of every mark; with no clear place nearby
// (a section's lattice of data points) it stays where it was and is drawn over the marks
// with a white halo, so a mark never hides a label's digits.
void PlaceLabels(const QPolygonF& line, const QString& text, const QFontMetricsF& metrics, const QRectF& frame,
                 double edgeDistance, double spacing, const std::vector<QRectF>& marks,
                 std::vector<LabelPlacement>& out) {
  if (line.size() < 2) return;
  std::vector<double> cumulative(line.size(), 0);
  for (int k = 1; k < line.size(); ++k) {
    cumulative[k] = cumulative[k - 1] + std::hypot(line[k].x() - line[k - 1].x(), line[k].y() - line[k - 1].y());
  }
  double total = cumulative.back();
  double labelWidth = metrics.horizontalAdvance(text);
  if (total < labelWidth * 3) return;
  int count = std::max(1, static_cast<int>(total / spacing));
  QRectF inner = frame.adjusted(edgeDistance, edgeDistance, -edgeDistance, -edgeDistance);
  auto pointAt = [&](double distance) {
    distance = std::clamp(distance, 0.0, total);
    size_t m = std::upper_bound(cumulative.begin(), cumulative.end(), distance) - cumulative.begin();
    m = std::clamp<size_t>(m, 1, line.size() - 1);
    double length = cumulative[m] - cumulative[m - 1];
    double u = length > 0 ? (distance - cumulative[m - 1]) / length : 0;
    return line[static_cast<int>(m - 1)] + (line[static_cast<int>(m)] - line[static_cast<int>(m - 1)]) * u;
  };
  auto clearOfMarks = [&](const LabelPlacement& label) {
    if (marks.empty()) return true;
    const QPainterPath box = LabelBox(label, metrics);
    return std::none_of(marks.begin(), marks.end(), [&](const QRectF& mark) { return box.intersects(mark); });
  };
  for (int n = 0; n < count; ++n) {
    const double home = total * (n + 0.5) / count;
    // Tried in turn: the even spot, then ever further along the line either way, up to a
    // quarter of the spacing between labels.
    const double slide = labelWidth * 0.5;
    const int tries = marks.empty() ? 1 : 1 + 2 * std::max(1, static_cast<int>(spacing / 4 / slide));
    std::optional<LabelPlacement> fallback;
    bool placed = false;
    for (int attempt = 0; attempt < tries && !placed; ++attempt) {
      const int steps = (attempt + 1) / 2;
      const double at = home + (attempt % 2 == 1 ? 1 : -1) * steps * slide;
      if (attempt > 0 && (at < labelWidth || at > total - labelWidth)) continue;
      QPointF centre = pointAt(at);
      if (!inner.contains(centre)) continue;
      // Direction over about a label's width, so that one short segment does not tilt it.
      QPointF before = pointAt(at - labelWidth / 2), after = pointAt(at + labelWidth / 2);
      double angle = std::atan2(after.y() - before.y(), after.x() - before.x()) * 180 / M_PI;
      if (angle > 90) angle -= 180;
      if (angle < -90) angle += 180;
      LabelPlacement label{centre, angle, text, false};
      if (!clearOfMarks(label)) {
        if (!fallback) fallback = label, fallback->overMarks = true;
        continue;
      }
      out.push_back(label);
      placed = true;
    }
    if (!placed && fallback) out.push_back(*fallback);
  }
}

QPainterPath LabelBox(const LabelPlacement& label, const QFontMetricsF& metrics) {
  double width = metrics.horizontalAdvance(label.text) + metrics.height() * 0.4;
  double height = metrics.height();
  QTransform turn;
  turn.translate(label.centre.x(), label.centre.y());
  turn.rotate(label.angleDegrees);
  QPainterPath box;
  box.addRect(QRectF(-width / 2, -height / 2, width, height));
  return turn.map(box);
}

}  // namespace

void DropCoveredLabels(ContourLabels& set, const QPainterPath& cover, const QPaintDevice* device) {
  if (cover.isEmpty()) return;
  QFontMetricsF metrics(set.font, const_cast<QPaintDevice*>(device));
  std::erase_if(set.labels, [&](const ContourLabel& label) { return cover.intersects(LabelBox(label, metrics)); });
}

void DrawContourLabels(const ContourLabels& set, QPainter& painter) {
  QFontMetricsF metrics(set.font, painter.device());
  painter.save();
  painter.setFont(set.font);
  for (const ContourLabel& label : set.labels) {
    painter.save();
    painter.translate(label.centre);
    painter.rotate(label.angleDegrees);
    double width = metrics.horizontalAdvance(label.text);
    const QPointF origin(-width / 2, (metrics.ascent() - metrics.descent()) / 2);
    if (label.overMarks) {
      QPainterPath path;
      path.addText(origin, set.font, label.text);
      QPen halo(Qt::white, std::max(metrics.height() * 0.22, 1.5));
      halo.setJoinStyle(Qt::RoundJoin);
      painter.strokePath(path, halo);
    }
    painter.setPen(set.color);
    painter.drawText(origin, label.text);
    painter.restore();
  }
  painter.restore();
}

void PaintContourLayer(const ContourLayer& layer, QPainter& painter, const PageTransform& page,
                       const FrameMapping& map, const std::vector<QRectF>& marks, std::vector<ContourLabels>* later) {
  const std::vector<ContourLevel>& levels = layer.levels;
  if (!IsDrawable(layer.grid) || levels.empty()) return;
  const double infinity = std::numeric_limits<double>::infinity();
  if (layer.fillContours) {
    painter.setPen(Qt::NoPen);
    for (size_t k = 0; k < levels.size(); ++k) {
      if (!levels[k].filled) continue;
      double low = k == 0 ? -infinity : levels[k].value;
      double high = k + 1 < levels.size() ? levels[k + 1].value : infinity;
      QPainterPath band;
      band.setFillRule(Qt::WindingFill);
      for (const Polyline& polygon : BandPolygons(layer.grid, low, high)) {
        band.addPolygon(DevicePolygon(polygon.x, polygon.y, map));
        band.closeSubpath();
      }
      painter.fillPath(band, levels[k].fillColor);
    }
  }
  // Lines first collected, so that the labels can cut their gaps out of them.
  struct DeviceLine {
    QPolygonF points;
    size_t level;
  };
  std::vector<DeviceLine> lines;
  for (size_t k = 0; k < levels.size(); ++k) {
    for (const Polyline& line : ContourLines(layer.grid, levels[k].value)) {
      Polyline shown = layer.smoothing > 0 ? SmoothPolyline(line, layer.smoothing) : line;
      lines.push_back({DevicePolygon(shown.x, shown.y, map), k});
    }
  }
  QFont font = page.Font(layer.labelFont);
  QFontMetricsF metrics(font, painter.device());
  std::vector<LabelPlacement> labels;
  double spacing = page.Length(6.0);
  for (const DeviceLine& line : lines) {
    if (!levels[line.level].label) continue;
    PlaceLabels(line.points, ValueLabel(levels[line.level].value), metrics, map.device,
                page.Length(layer.labelEdgeDistCm), spacing, marks, labels);
  }
  // Where lines crowd together (a front, a small closed contour) labels of neighbouring
  // lines would print over each other; the first placed keeps its place.
  {
    std::vector<LabelPlacement> kept;
    std::vector<QPainterPath> keptBoxes;
    for (const LabelPlacement& label : labels) {
      QPainterPath box = LabelBox(label, metrics);
      bool clear = std::none_of(keptBoxes.begin(), keptBoxes.end(),
                                [&](const QPainterPath& other) { return other.intersects(box); });
      if (!clear) continue;
      kept.push_back(label);
      keptBoxes.push_back(box);
    }
    labels = std::move(kept);
  }
  painter.save();
  if (!labels.empty()) {
    QPainterPath allowed;
    allowed.addRect(map.device.adjusted(-2, -2, 2, 2));
    QPainterPath gaps;
    for (const LabelPlacement& label : labels) gaps.addPath(LabelBox(label, metrics));
    painter.setClipPath(allowed.subtracted(gaps), Qt::IntersectClip);
  }
  painter.setBrush(Qt::NoBrush);
  for (const DeviceLine& line : lines) {
    const ContourLevel& level = levels[line.level];
    if (!level.lineVisible) continue;
    painter.setPen(LinePen(level.lineColor, level.lineWidthCm, page));
    painter.drawPolyline(line.points);
  }
  painter.restore();
  ContourLabels set{font, layer.labelFont.color, std::move(labels)};
  if (later) later->push_back(std::move(set));
  else DrawContourLabels(set, painter);
}

void PaintImageLayer(const ImageLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map) {
  const FieldGrid& grid = layer.grid;
  if (!IsDrawable(grid)) return;
  double low = 0, high = 0;
  if (!GridValueRange(grid, low, high)) return;
  QPointF corner1 = map.ToDevice(grid.xMin, grid.yMax);
  QPointF corner2 = map.ToDevice(grid.xMax, grid.yMin);
  QRectF area = QRectF(corner1, corner2).normalized();
  if (area.width() < 1 || area.height() < 1) return;
  int width = std::clamp(static_cast<int>(area.width()), 2, 1200);
  int height = std::clamp(static_cast<int>(area.height()), 2, 1200);
  QImage image(width, height, QImage::Format_ARGB32);
  double span = high > low ? high - low : 1;
  for (int row = 0; row < height; ++row) {
    double y = grid.yMax - (row + 0.5) / height * (grid.yMax - grid.yMin);
    QRgb* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int column = 0; column < width; ++column) {
      double x = grid.xMin + (column + 0.5) / width * (grid.xMax - grid.xMin);
      double value;
      if (layer.interpolatePixels) {
        value = InterpolateGrid(grid, x, y);
      } else {
        int i = std::clamp(static_cast<int>(std::lround((x - grid.xMin) / (grid.xMax - grid.xMin) * (grid.nx - 1))), 0,
                           grid.nx - 1);
        int j = std::clamp(static_cast<int>(std::lround((y - grid.yMin) / (grid.yMax - grid.yMin) * (grid.ny - 1))), 0,
                           grid.ny - 1);
        value = grid.At(i, j);
      }
      QColor color = IsBlankValue(value) ? layer.missingDataColor : layer.colorMap.At((value - low) / span);
      pixels[column] = color.rgba();
    }
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(area, image);
  painter.restore();
}

namespace {

double ColumnValue(const PostPoint& point, int column) {
  if (column < 1 || static_cast<size_t>(column) > point.columns.size()) return std::numeric_limits<double>::quiet_NaN();
  return point.columns[static_cast<size_t>(column - 1)];
}

void DrawArrow(QPainter& painter, QPointF centre, double length, double angleDegrees) {
  // Points up at angle 0; angles turn counter-clockwise.
  painter.save();
  painter.translate(centre);
  painter.rotate(-angleDegrees);
  double half = length / 2;
  painter.drawLine(QPointF(0, half), QPointF(0, -half));
  double head = length * 0.3;
  painter.drawLine(QPointF(0, -half), QPointF(-head * 0.5, -half + head));
  painter.drawLine(QPointF(0, -half), QPointF(head * 0.5, -half + head));
  painter.restore();
}

}  // namespace

namespace {

// Device size of each point's symbol (scaled by a column when the layer asks for it).
std::vector<double> SymbolSizes(const PostLayer& layer, const PageTransform& page) {
  double low = 0, high = 0;
  bool scaled = layer.scaling == SymbolScaling::Linear && layer.heightColumn > 0;
  if (scaled) {
    bool any = false;
    for (const PostPoint& point : layer.points) {
      double value = ColumnValue(point, layer.heightColumn);
      if (!std::isfinite(value)) continue;
      low = any ? std::min(low, value) : value;
      high = any ? std::max(high, value) : value;
      any = true;
    }
  }
  std::vector<double> sizes;
  sizes.reserve(layer.points.size());
  for (const PostPoint& point : layer.points) {
    double sizeCm = layer.symbolSizeCm;
    if (scaled) {
      double value = ColumnValue(point, layer.heightColumn);
      double t = (high > low && std::isfinite(value)) ? (value - low) / (high - low) : 1;
      sizeCm = layer.symbolHeight1Cm + (layer.symbolHeight2Cm - layer.symbolHeight1Cm) * t;
    }
    sizes.push_back(std::max(page.Length(sizeCm), 1.5));
  }
  return sizes;
}

}  // namespace

std::vector<QRectF> PostMarkBoxes(const PostLayer& layer, const PageTransform& page, const FrameMapping& map) {
  std::vector<QRectF> boxes;
  const std::vector<double> sizes = SymbolSizes(layer, page);
  // A little room around each mark keeps a label's edge from touching it.
  const double room = page.Length(0.05);
  for (size_t k = 0; k < layer.points.size(); ++k) {
    QPointF centre = map.ToDevice(layer.points[k].x, layer.points[k].y);
    if (!map.device.adjusted(-5, -5, 5, 5).contains(centre)) continue;
    const double half = sizes[k] / 2 + room;
    boxes.emplace_back(centre - QPointF(half, half), QSizeF(2 * half, 2 * half));
  }
  return boxes;
}

void PaintPostLayer(const PostLayer& layer, QPainter& painter, const PageTransform& page, const FrameMapping& map) {
  const std::vector<double> sizes = SymbolSizes(layer, page);
  size_t index = 0;
  for (const PostPoint& point : layer.points) {
    const double size = sizes[index++];
    QPointF centre = map.ToDevice(point.x, point.y);
    if (!map.device.adjusted(-5, -5, 5, 5).contains(centre)) continue;
    double angle = layer.angleColumn > 0 ? ColumnValue(point, layer.angleColumn) : 0;
    if (!std::isfinite(angle)) angle = 0;
    switch (layer.symbolIndex) {
      case 60:
        painter.setPen(QPen(layer.symbolColor, std::max(size * 0.08, 1.0)));
        DrawArrow(painter, centre, size, angle);
        break;
      case 12:
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer.symbolColor);
        painter.drawEllipse(centre, size / 2, size / 2);
        break;
      default:
        painter.setPen(QPen(layer.symbolColor, std::max(size * 0.12, 1.0)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, size / 2, size / 2);
        break;
    }
  }
}

void PaintVectorLayer(const VectorLayer& layer, QPainter& painter, const PageTransform& page,
                      const FrameMapping& map) {
  const FieldGrid& u = layer.u;
  const FieldGrid& v = layer.v;
  if (!IsDrawable(u) || !u.SameGeometry(v)) return;
  int stepX = std::max(layer.xFrequency, 1), stepY = std::max(layer.yFrequency, 1);
  double magnitudeLow = std::numeric_limits<double>::infinity(), magnitudeHigh = 0;
  for (size_t k = 0; k < u.z.size(); ++k) {
    if (IsBlankValue(u.z[k]) || IsBlankValue(v.z[k])) continue;
    double magnitude = std::hypot(u.z[k], v.z[k]);
    magnitudeLow = std::min(magnitudeLow, magnitude);
    magnitudeHigh = std::max(magnitudeHigh, magnitude);
  }
  if (!std::isfinite(magnitudeLow)) return;
  double colorLow = 0, colorHigh = 0;
  bool colored = layer.colorByGrid && GridValueRange(layer.colorGrid, colorLow, colorHigh);
  auto scale = [&](const VectorScale& range, double magnitude) {
    double t = magnitudeHigh > magnitudeLow ? (magnitude - magnitudeLow) / (magnitudeHigh - magnitudeLow) : 1;
    return page.Length(range.minimum + (range.maximum - range.minimum) * t);
  };
  for (int j = 0; j < u.ny; j += stepY) {
    for (int i = 0; i < u.nx; i += stepX) {
      double du = u.At(i, j), dv = v.At(i, j);
      if (IsBlankValue(du) || IsBlankValue(dv)) continue;
      double magnitude = std::hypot(du, dv);
      if (magnitude <= 0) continue;
      QColor color = layer.symbolLine.color;
      if (colored) {
        double value = InterpolateGrid(layer.colorGrid, u.X(i), u.Y(j));
        if (IsBlankValue(value)) continue;
        color = layer.colorMap.At(colorHigh > colorLow ? (value - colorLow) / (colorHigh - colorLow) : 0.5);
      }
      double length = scale(layer.shaftLengthCm, magnitude);
      double head = scale(layer.headLengthCm, magnitude);
      double headWidth = scale(layer.symbolWidthCm, magnitude);
      QPointF tail = map.ToDevice(u.X(i), u.Y(j));
      QPointF direction(du / magnitude, -dv / magnitude);
      QPointF tip = tail + direction * length;
      QPointF normal(-direction.y(), direction.x());
      QPointF base = tip - direction * std::min(head, length);
      painter.setPen(LinePen(color, layer.symbolLine.widthCm, page));
      painter.drawLine(tail, tip);
      painter.drawLine(tip, base + normal * headWidth / 2);
      painter.drawLine(tip, base - normal * headWidth / 2);
    }
  }
}

}  // namespace zarnik::plot
