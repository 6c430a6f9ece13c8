// The paint sequence of the station map. Everything but the XOR overlays (current-station
// circle, rubber rectangle, measuring line) is drawn into an image that is kept until
// something on it changes; the overlays are drawn over it on every paint.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"
#include "gui/SchemeDrawing.h"
#include "gui/SchemeForm.h"
#include "model/CastCoordinates.h"
#include "model/CastFile.h"
#include "model/ZarnikContext.h"
#include "science/OceanTbl.h"
#include "stationmap/BackgroundLayers.h"
#include "stationmap/CoordinateFrame.h"
#include "stationmap/CustomGrid.h"
#include "stationmap/MeasureTrack.h"
#include "stationmap/SchemeView.h"

namespace zarnik {

namespace {
const QColor kMarkerColor(254, 255, 255);
const QColor kIsobathLabelColor(99, 137, 160);
const QColor kGridColor(203, 137, 199);
const QColor kSilver(192, 192, 192);

bool NeedsBlackOutline(TColor color) {
  return color == clSilver || color == clAqua || color == clWhite || color == clYellow;
}

// A pixel of one of these colours under a label's box means another label or land is there.
bool BoxBlocked(const QImage& image, const QRect& box) {
  QRect r = box.intersected(image.rect());
  const QRgb marker = kMarkerColor.rgb(), label = kIsobathLabelColor.rgb(), land = SchemeColor(LandColor).rgb();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      QRgb p = line[x] | 0xFF000000u;
      if (p == marker || p == label || p == land) return true;
    }
  }
  return false;
}
}  // namespace

QPoint TSchemeForm::StationPixel(int index) const {
  const TCast& cast = context_.CastSet.Casts[index];
  return {LonToX(CastLongitude(context_, cast)), LatToY(CastLatitude(context_, cast))};
}

void TSchemeForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  SchemePaintBoxPaint(painter);
}

void TSchemeForm::SchemePaintBoxPaint(QPainter& painter) {
  if (scene_.size() != size() || sceneDirty_ || !overlayOnly_) {
    scene_ = QImage(size(), QImage::Format_RGB32);
    RenderScene(scene_);
    sceneDirty_ = false;
  }
  // XOR needs a surface without alpha; the overlays go onto a copy of the scene.
  QImage frame = scene_;
  {
    QPainter overlay(&frame);
    DrawOverlays(overlay);
  }
  painter.drawImage(0, 0, frame);
  overlayOnly_ = false;
  FLastWidth = width();
  FLastHeight = height();
}

void TSchemeForm::DrawPicture(QPainter& painter, const QRect& area) {
  // The window's view at the picture's size, with one scale both ways so that the map keeps
  // its proportions; a picture of other proportions gets white margins.
  const double scale = std::min(static_cast<double>(area.width()) / std::max(width(), 1),
                                static_cast<double>(area.height()) / std::max(height(), 1));
  const QSize mapSize(std::max(1, static_cast<int>(std::lround(width() * scale))),
                      std::max(1, static_cast<int>(std::lround(height() * scale))));
  const TSchemeView saved = *view_;
  view_->FViewLeft = static_cast<int>(std::lround(saved.FViewLeft * scale));
  view_->FViewTop = static_cast<int>(std::lround(saved.FViewTop * scale));
  view_->FViewRight = static_cast<int>(std::lround(saved.FViewRight * scale));
  view_->FViewBottom = static_cast<int>(std::lround(saved.FViewBottom * scale));
  // The isobath labels still need pixels to look at, so a raster of the background goes
  // along when the target is a vector file.
  renderSize_ = mapSize;
  QImage blocking(mapSize, QImage::Format_RGB32);
  const QRect mapRect(area.topLeft() + QPoint((area.width() - mapSize.width()) / 2, (area.height() - mapSize.height()) / 2),
                      mapSize);
  painter.save();
  painter.fillRect(area, Qt::white);
  painter.translate(mapRect.topLeft());
  painter.setClipRect(QRect(QPoint(0, 0), mapSize));
  PaintScene(painter, blocking);
  painter.restore();
  // Not every target clips (an SVG file does not): the coast beyond the map is painted over.
  for (const QRect& margin : QRegion(area).subtracted(QRegion(mapRect))) painter.fillRect(margin, Qt::white);
  renderSize_ = QSize();
  *view_ = saved;
}

QImage TSchemeForm::RenderToImage() {
  QImage image(size(), QImage::Format_RGB32);
  RenderScene(image);
  QPainter painter(&image);
  DrawOverlays(painter);
  return image;
}

void TSchemeForm::RenderScene(QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintScene(painter, image);
}

void TSchemeForm::PaintScene(QPainter& painter, QImage& blocking) {
  // `blocking` is the painter's own image on the screen, a separate raster for other targets.
  const bool separate = painter.device() != &blocking;
  if (separate) blocking.fill(Qt::white);
  if (!context_.ProgramState.FMapShown) return;
  view_->Resize(blocking.width(), blocking.height());
  const TProgramState& state = context_.ProgramState;
  const auto& casts = context_.CastSet.Casts;

  DrawBackground(painter);
  if (separate) {
    QPainter background(&blocking);
    DrawBackground(background);
  }
  DrawIsobathLabels(painter, blocking);

  for (int i = 0; i < static_cast<int>(casts.size()); ++i)
    if (!casts[i].Marked) DrawStation(painter, i);
  for (int i = 0; i < static_cast<int>(casts.size()); ++i)
    if (casts[i].Marked) DrawMarkCross(painter, i);

  DrawCoordinateFrame(painter);

  if (state.FCastNumbers)
    for (int i = 0; i < static_cast<int>(casts.size()); ++i)
      if (!state.FNumbersMarkedOnly || casts[i].Marked) DrawStationName(painter, i);
  if (state.FCastDepthShow)
    for (int i = 0; i < static_cast<int>(casts.size()); ++i) DrawCastDepth(painter, i);

  if (state.FCruisePath) DrawCruiseTrack(painter);
  if (state.FMeasureMode) DrawMeasureLines(painter);
  if (state.FCustomGridShown) DrawCustomGrid(painter);
}

void TSchemeForm::DrawBackground(QPainter& painter) {
  const TSchemeView& v = *view_;
  QRect viewRect(QPoint(v.FViewLeft, v.FViewTop), QPoint(v.FViewRight - 1, v.FViewBottom - 1));
  if (context_.ProgramState.FZoomed && !worldPicture_.isNull()) {
    painter.drawImage(viewRect, worldPicture_);
    return;
  }
  if (!backgroundBuilt_) return;
  if (!renderSize_.isEmpty()) {
    // A picture of its own size draws the background anew, in vectors where the target has them.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(viewRect.intersected(QRect(QPoint(0, 0), renderSize_)), Qt::IntersectClip);
    painter.translate(v.FViewLeft, v.FViewTop);
    painter.scale((v.FViewRight - v.FViewLeft) / 128000.0, (v.FViewBottom - v.FViewTop) / 96000.0);
    painter.drawPicture(0, 0, backgroundPicture_);
    painter.restore();
    return;
  }
  if (backgroundCache_.isNull() || backgroundCacheView_ != viewRect || backgroundCacheSize_ != size()) {
    backgroundCache_ = QImage(size(), QImage::Format_RGB32);
    backgroundCache_.fill(Qt::white);
    QPainter cache(&backgroundCache_);
    cache.setRenderHint(QPainter::Antialiasing);
    cache.setClipRect(viewRect.intersected(backgroundCache_.rect()));
    cache.translate(v.FViewLeft, v.FViewTop);
    cache.scale((v.FViewRight - v.FViewLeft) / 128000.0, (v.FViewBottom - v.FViewTop) / 96000.0);
    cache.drawPicture(0, 0, backgroundPicture_);
    backgroundCacheView_ = viewRect;
    backgroundCacheSize_ = size();
  }
  painter.drawImage(0, 0, backgroundCache_);
}

void TSchemeForm::DrawIsobathLabels(QPainter& painter, QImage& image) {
  if (IsobathLabels.empty()) return;
  double visibleLatExtent = YToLat(0) - YToLat(RenderHeight());
  QFont font = SchemeFont(QStringLiteral("Arial"), 7, true);
  // Plain pixels, so that the blocking test finds the label colour exactly.
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  QFontMetrics metrics(font);
  painter.setPen(kIsobathLabelColor);
  for (const auto& label : IsobathLabels) {
    if (!(visibleLatExtent < 15 || label.Depth > 500)) continue;
    if (visibleLatExtent > 5 && label.ShortLine) continue;
    QString text = QString::number(label.Depth);
    int x = LonToX(label.Lon), y = LatToY(label.Lat);
    int w = metrics.horizontalAdvance(text), h = metrics.height();
    QRect box(x - w / 2, y - h / 2, w, h);
    if (!image.rect().intersects(box)) continue;
    if (BoxBlocked(image, box)) continue;
    if (label.Depth > 100) painter.fillRect(box, Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    if (painter.device() != &image) {
      // The next labels must find this one in the raster they look at.
      QPainter mirror(&image);
      mirror.setFont(font);
      mirror.setPen(kIsobathLabelColor);
      if (label.Depth > 100) mirror.fillRect(box, Qt::white);
      mirror.drawText(box, Qt::AlignCenter, text);
    }
    for (QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
      if (image.rect().contains(corner)) image.setPixelColor(corner, kMarkerColor);
  }
}

void TSchemeForm::DrawStation(QPainter& painter, int index) {
  const TCast& cast = context_.CastSet.Casts[index];
  if (cast.CruiseIndex >= context_.Cruises.size()) return;
  const TCruiseItem& cruise = context_.Cruises[cast.CruiseIndex];
  QPoint p = StationPixel(index);
  int x = p.x(), y = p.y(), r = cruise.CastRazmer;
  if (x < -r - 1 || y < -r - 1 || x > RenderWidth() + r || y > RenderHeight() + 2 * r) return;
  QColor color = SchemeColor(cruise.StationsColor);
  painter.setBrush(color);
  painter.setPen(NeedsBlackOutline(cruise.StationsColor) ? QColor(Qt::black) : color);
  switch (cruise.StationsView) {
    case svCircle:
      painter.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
      break;
    case svTriangle: {
      QPoint points[] = {{x - r, y + r}, {x, y - r}, {x + r, y + r}};
      painter.drawPolygon(points, 3);
      break;
    }
    case svSquare:
      painter.fillRect(QRect(x - r, y - r, 2 * r, 2 * r), color);
      break;
    case svDiamond: {
      // Centred on the station like the other symbols.
      QPoint points[] = {{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}};
      painter.drawPolygon(points, 4);
      break;
    }
  }
}

void TSchemeForm::DrawMarkCross(QPainter& painter, int index) {
  const TCast& cast = context_.CastSet.Casts[index];
  int r = cast.CruiseIndex < context_.Cruises.size() ? context_.Cruises[cast.CruiseIndex].CastRazmer : 3;
  QPoint p = StationPixel(index);
  int x = p.x(), y = p.y();
  painter.fillRect(QRect(x, y - r, 2, 2 * r + 2), Qt::red);
  painter.fillRect(QRect(x - r, y, 2 * r + 2, 2), Qt::red);
}

void TSchemeForm::DrawCoordinateFrame(QPainter& painter) {
  int w = RenderWidth(), h = RenderHeight();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, w - 1, h - 1);

  TCoordinateFrame frame = ComputeCoordinateFrame(*view_);
  QFont degreeFont = SchemeFont(QStringLiteral("Arial"), 8);
  QFont minuteFont = SchemeFont(QStringLiteral("Arial"), 7);
  QFontMetrics degreeMetrics(degreeFont), minuteMetrics(minuteFont);
  std::vector<QRect> placed;
  std::vector<int> gridLon, gridLat;
  std::vector<int> lonLabelBottom, latLabelRight;

  // Labels stand clear of the longest tick, so that the tick never runs into their text.
  constexpr int kDegreeTick = 5, kMinuteTick = 3, kLabelGap = 3;
  constexpr int kLabelOffset = kDegreeTick + kLabelGap;
  auto place = [&](const QRect& box) {
    for (const QRect& other : placed)
      if (other.adjusted(-2, -2, 2, 2).intersects(box)) return false;
    placed.push_back(box);
    return true;
  };

  // Degrees first, so that minute labels give way to them.
  for (bool degrees : {true, false}) {
    const QFont& font = degrees ? degreeFont : minuteFont;
    const QFontMetrics& metrics = degrees ? degreeMetrics : minuteMetrics;
    int tick = degrees ? kDegreeTick : kMinuteTick;
    painter.setFont(font);
    for (const auto& t : frame.LonTicks) {
      if (t.Degree != degrees || t.Position <= 0 || t.Position >= w) continue;
      painter.drawLine(t.Position, 0, t.Position, tick);
      painter.drawLine(t.Position, h - 1, t.Position, h - 1 - tick);
      if (t.Label.empty()) continue;
      QString text = SchemeText(t.Label);
      int tw = metrics.horizontalAdvance(text);
      QRect box(t.Position - tw / 2, kLabelOffset, tw, metrics.height());
      if (box.left() < 2 || box.right() > w - 3 || !place(box)) continue;
      // On a white ground so that coast, contours and their labels do not run into it.
      painter.fillRect(box.adjusted(-1, 0, 1, 0), Qt::white);
      painter.drawText(box, Qt::AlignCenter, text);
      gridLon.push_back(t.Position);
      lonLabelBottom.push_back(box.bottom());
    }
    for (const auto& t : frame.LatTicks) {
      if (t.Degree != degrees || t.Position <= 0 || t.Position >= h) continue;
      painter.drawLine(0, t.Position, tick, t.Position);
      painter.drawLine(w - 1, t.Position, w - 1 - tick, t.Position);
      if (t.Label.empty()) continue;
      QString text = SchemeText(t.Label);
      int tw = metrics.horizontalAdvance(text);
      QRect box(kLabelOffset, t.Position - metrics.height() / 2, tw, metrics.height());
      if (box.top() < 2 || box.bottom() > h - 3 || !place(box)) continue;
      painter.fillRect(box.adjusted(-1, 0, 1, 0), Qt::white);
      painter.drawText(box, Qt::AlignCenter, text);
      gridLat.push_back(t.Position);
      latLabelRight.push_back(box.right());
    }
  }

  if (context_.ProgramState.FCoordGrid) {
    painter.setPen(kSilver);
    for (size_t i = 0; i < gridLon.size(); ++i) painter.drawLine(gridLon[i], lonLabelBottom[i] + 2, gridLon[i], h - 1);
    for (size_t i = 0; i < gridLat.size(); ++i) painter.drawLine(latLabelRight[i] + 2, gridLat[i], w - 1, gridLat[i]);
  }
}

void TSchemeForm::DrawStationName(QPainter& painter, int index) {
  const TCast& cast = context_.CastSet.Casts[index];
  if (cast.NumberShow == nsNone) return;
  int r = cast.CruiseIndex < context_.Cruises.size() ? context_.Cruises[cast.CruiseIndex].CastRazmer : 3;
  const auto& labelFont = context_.ProgramState.FLabelFont;
  QFont font = labelFont ? SchemeFont(*labelFont) : SchemeFont(QStringLiteral("Arial"), 8);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QFontMetrics metrics(font);
  QString text = SchemeText(cast.Name.Str());
  int w = metrics.horizontalAdvance(text), h = metrics.height();
  QPoint p = StationPixel(index);
  int x = p.x(), y = p.y();
  QPoint topLeft;
  switch (cast.NumberShow) {
    case nsUp: topLeft = {x - w / 2, y - h - r}; break;
    case nsLeft: topLeft = {x - w - r - 2, y - h / 2}; break;
    case nsRight: topLeft = {x + r + 2, y - h / 2}; break;
    case nsDown: topLeft = {x - w / 2, y + r + 2}; break;
    case nsNone: return;
  }
  painter.drawText(QRect(topLeft, QSize(w, h)), Qt::AlignLeft | Qt::AlignTop, text);
}

void TSchemeForm::DrawCastDepth(QPainter& painter, int index) {
  TCast& cast = context_.CastSet.Casts[index];
  // A station without a cast depth gets the deepest level of its data, read once; a station
  // whose data cannot be read simply shows no depth (the map is no place for file errors).
  if (cast.CastDepth <= 0) {
    if (castDepthTried_.size() != context_.CastSet.Casts.size()) castDepthTried_.assign(context_.CastSet.Casts.size(), false);
    if (!castDepthTried_[index]) {
      castDepthTried_[index] = true;
      try {
        int kind = context_.ProgramState.FDataSource;
        bool fromFile = kind == dsDirectory || kind == dsKelvoImport ||
                        (cast.CruiseIndex < context_.Cruises.size() && context_.Cruises[cast.CruiseIndex].FKelvoImport);
        if (fromFile)
          ReadCastFile(context_, cast);
        else if (context_.ArchiveLoaders.LoadCast)
          context_.ArchiveLoaders.LoadCast(context_, cast);
      } catch (...) {
      }
    }
    if (cast.CastDepth <= 0) return;
  }
  int r = cast.CruiseIndex < context_.Cruises.size() ? context_.Cruises[cast.CruiseIndex].CastRazmer : 3;
  QFont font = SchemeFont(QStringLiteral("Arial"), 8);
  painter.setFont(font);
  painter.setPen(Qt::blue);
  QFontMetrics metrics(font);
  QString text = QString::number(RoundHalfEvenToInt(cast.CastDepth));
  int w = metrics.horizontalAdvance(text);
  QPoint p = StationPixel(index);
  painter.drawText(QRect(p.x() - w / 2, p.y() + r + 2, w, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

void TSchemeForm::DrawCruiseTrack(QPainter& painter) {
  const auto& casts = context_.CastSet.Casts;
  const TProgramState& state = context_.ProgramState;
  QFont font = SchemeFont(QStringLiteral("Arial"), 8);
  QFontMetrics metrics(font);
  painter.setFont(font);
  int previous = -1;
  for (int i = 0; i < static_cast<int>(casts.size()); ++i) {
    const TCast& cast = casts[i];
    if (cast.CruiseIndex >= context_.Cruises.size()) continue;
    const TCruiseItem& cruise = context_.Cruises[cast.CruiseIndex];
    if (cruise.DateView == dvNone) continue;
    QColor color = SchemeColor(cruise.StationsColor);
    QPoint to = StationPixel(i);
    if (previous >= 0 && casts[previous].CruiseIndex == cast.CruiseIndex) {
      QPoint from = StationPixel(previous);
      painter.setPen(color);
      painter.drawLine(from, to);
      // Arrowhead at the middle, pointing the way the ship went (angle with y upwards).
      double t = std::atan2(-(to.y() - from.y()), to.x() - from.x());
      QPointF middle((from.x() + to.x()) / 2.0, (from.y() + to.y()) / 2.0);
      for (double a : {t + M_PI - M_PI / 8, t + M_PI + M_PI / 8})
        painter.drawLine(middle, middle + QPointF(8 * std::cos(a), -8 * std::sin(a)));
      if (state.DrawSpeed) {
        const TCast& prev = casts[previous];
        double days = std::fabs(cast.DateTime - prev.DateTime);
        double miles = DistMiles(CastLatitude(context_, prev), CastLongitude(context_, prev),
                                 CastLatitude(context_, cast), CastLongitude(context_, cast));
        double knots = days == 0 ? 0 : miles / days / 24;
        QString text = knots >= 1 || knots <= 0.01 ? QString::number(RoundHalfEvenToInt(knots))
                                                   : SchemeText(FormatFixed(knots, 0, 1));
        QRect box(to + QPoint(5, -15), QSize(metrics.horizontalAdvance(text), metrics.height()));
        if (knots >= 15) {
          painter.fillRect(box, Qt::red);
          painter.setPen(Qt::white);
        } else {
          painter.setPen(Qt::blue);
        }
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
      }
    }
    previous = i;
  }
}

void TSchemeForm::DrawMeasureLines(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  for (size_t p = 0; p < measure_->MeasureLats.size(); ++p) {
    const auto& lats = measure_->MeasureLats[p];
    const auto& lons = measure_->MeasureLons[p];
    for (size_t i = 0; i < lats.size(); ++i) {
      QPoint point(LonToX(lons[i]), LatToY(lats[i]));
      painter.drawEllipse(QRect(point.x() - 2, point.y() - 2, 4, 4));
      if (i + 1 < lats.size()) painter.drawLine(point, QPoint(LonToX(lons[i + 1]), LatToY(lats[i + 1])));
    }
  }
}

void TSchemeForm::DrawCustomGrid(QPainter& painter) {
  const TProgramState& s = context_.ProgramState;
  TCustomGridGeometry grid =
      ComputeCustomGrid(*view_, {s.FGridShiftX, s.FGridShiftY, s.FGridStepX, s.FGridStepY, s.FGridAngle});
  painter.setPen(kGridColor);
  for (const auto& line : grid.Columns) painter.drawLine(line.X1, line.Y1, line.X2, line.Y2);
  for (const auto& line : grid.Rows) painter.drawLine(line.X1, line.Y1, line.X2, line.Y2);
}

void TSchemeForm::DrawOverlays(QPainter& painter) {
  if (!context_.ProgramState.FMapShown) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(Qt::white);
  painter.setBrush(Qt::NoBrush);
  if (FCurLon != 360) {
    int d = context_.CastSymbolSize;
    int x = LonToX(FCurLon), y = LatToY(FCurLat);
    painter.drawEllipse(QRect(x - d, y - d, 2 * d, 2 * d));
  }
  if (rubberShown_) painter.drawRect(QRect(QPoint(FDragX, FDragY), QPoint(FDragCurX, FDragCurY)).normalized());
  if (measureLineShown_ && context_.ProgramState.FMeasureMode && !measure_->LastPolylineEmpty())
    painter.drawLine(LonToX(measure_->LastLon()), LatToY(measure_->LastLat()), LonToX(FMouseLon), LatToY(FMouseLat));
  painter.restore();
}

}  // namespace zarnik
