// The map background: the world coast and the map lists drawn into a picture of the limits
// once per change of the limits; every paint only stretches it over the view rectangle.
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "common/Paths.h"
#include "gui/SchemeDrawing.h"
#include "gui/SchemeForm.h"
#include "model/ZarnikContext.h"
#include "stationmap/BackgroundLayers.h"
#include "stationmap/SchemeView.h"

namespace zarnik {

namespace {
constexpr double kPictureWidth = 128000, kPictureHeight = 96000;

std::string ResolveMapPath(const TZarnikContext& context, const std::string& mapName) {
  std::string path = NativeSeparators(mapName);
  bool absolute = !path.empty() && (path[0] == '/' || (path.size() > 1 && path[1] == ':'));
  if (!absolute && !context.StartDir.empty()) path = JoinPath(context.StartDir, mapName);
  return FindFileNoCase(path);
}
}  // namespace

void TSchemeForm::ReportMapFile(const std::string& path, const std::string& message) {
  emit StatusTextChanged(SchemeText(message));
  // Once per file: a broken file must not bring the message back at every zoom.
  if (!reportedMapFiles_.insert(path).second) return;
  port_.ShowMessage(message, context_.Text("Информация", "Info"), MessageKind::Warning);
}

const std::vector<TBlnBlock>* TSchemeForm::MapBlocks(const std::string& mapName) {
  std::string path = ResolveMapPath(context_, mapName);
  QFileInfo info(QString::fromStdString(path));
  auto& entry = blnCache_[path];
  if (entry && info.exists() && entry->Modified == info.lastModified() && entry->Size == info.size())
    return &entry->Blocks;
  entry = std::make_unique<TBlnCacheEntry>();
  TBlnReadError error;
  if (!ReadBlnFile(path, entry->Blocks, error)) {
    blnCache_.erase(path);
    ReportMapFile(path, MapFileErrorMessage(path, error, RussianUse()));
    return nullptr;
  }
  entry->Modified = info.lastModified();
  entry->Size = info.size();
  for (const auto& block : entry->Blocks) {
    TBlockBounds b{1e9, -1e9, 1e9, -1e9};
    for (size_t i = 0; i < block.Lons.size(); ++i) {
      b.MinLon = std::min(b.MinLon, block.Lons[i]);
      b.MaxLon = std::max(b.MaxLon, block.Lons[i]);
      b.MinLat = std::min(b.MinLat, block.Lats[i]);
      b.MaxLat = std::max(b.MaxLat, block.Lats[i]);
    }
    entry->Bounds.push_back(b);
  }
  return &entry->Blocks;
}

QImage TSchemeForm::LoadMapPicture(const std::string& mapName) {
  std::string path = ResolveMapPath(context_, mapName);
  QImageReader reader(QString::fromStdString(path));
  QImage image = reader.read();
  if (image.isNull()) {
    std::string message = FileExists(path)
                              ? context_.Text("Не удалось прочитать рисунок карты ", "Can't read the map picture ") + path
                              : MapFileErrorMessage(path, {0, ""}, RussianUse());
    ReportMapFile(path, message);
  }
  return image;
}

void TSchemeForm::BuildBackground() {
  const TSchemeView& v = *view_;
  double minLon = v.FMinLon, maxLon = v.FMaxLon, minLat = v.FMinLat, maxLat = v.FMaxLat;
  double spanLon = maxLon - minLon, spanLat = maxLat - minLat;
  if (!(spanLon > 0) || !(spanLat > 0)) return;
  auto toX = [&](double lon) { return (lon - minLon) * kPictureWidth / spanLon; };
  auto toY = [&](double lat) { return (maxLat - lat) * kPictureHeight / spanLat; };
  auto areaRect = [&](const TGeoMapItem& item) {
    return QRectF(QPointF(toX(item.MinLong), toY(item.MaxLat)), QPointF(toX(item.MaxLong), toY(item.MinLat)));
  };

  // The labels belong to the contours drawn for these limits.
  IsobathLabels.clear();
  backgroundPicture_ = QPicture();
  QPainter painter(&backgroundPicture_);
  painter.setClipRect(QRectF(0, 0, kPictureWidth, kPictureHeight));
  QPen pen(Qt::black);
  pen.setCosmetic(true);
  pen.setWidth(0);

  // The whole globe is white before the land goes on it.
  painter.fillRect(areaRect(context_.WorldMap), Qt::white);

  for (const TBackgroundStep& step : BackgroundSteps(context_, maxLon, minLon, maxLat, minLat)) {
    const TGeoMapItem& item = *step.Item;
    if (item.MapName.empty()) continue;
    if (item.FileType != gfBLN) {
      if (!step.DrawPictures) continue;
      QImage picture = LoadMapPicture(item.MapName);
      if (!picture.isNull()) painter.drawImage(areaRect(item), picture);
      continue;
    }
    if (step.Style == TLayerStyle::AreaFill) {
      painter.fillRect(areaRect(item), SchemeColor(step.FillColor));
      continue;
    }
    const std::vector<TBlnBlock>* blocks = MapBlocks(item.MapName);
    if (!blocks) continue;
    const auto& bounds = blnCache_[ResolveMapPath(context_, item.MapName)]->Bounds;
    pen.setColor(SchemeColor(step.LineColor));
    // The seam cover lies on a black outline drawn by another rounding: it is drawn wider so
    // that no dotted trace of the outline stays beside it.
    pen.setWidth(&item == &context_.SecondMap ? 3 : 0);
    painter.setPen(pen);
    if (step.Style == TLayerStyle::Polygons)
      painter.setBrush(SchemeColor(step.FillColor));
    else
      painter.setBrush(Qt::NoBrush);
    for (size_t b = 0; b < blocks->size(); ++b) {
      const TBlnBlock& block = (*blocks)[b];
      if (step.CollectLabels) CollectIsobathLabels(block, IsobathLabels);
      const TBlockBounds& box = bounds[b];
      // Blocks wholly outside the limits cannot show.
      if (box.MaxLon < minLon || box.MinLon > maxLon || box.MaxLat < minLat || box.MinLat > maxLat) continue;
      QPolygonF polygon;
      polygon.reserve(static_cast<int>(block.Lons.size()));
      for (size_t i = 0; i < block.Lons.size(); ++i) polygon << QPointF(toX(block.Lons[i]), toY(block.Lats[i]));
      if (step.Style == TLayerStyle::Polygons) {
        painter.drawPolygon(polygon);
      } else if (polygon.size() >= 2) {
        painter.drawPolyline(polygon);
      }
    }
  }
  painter.end();
  backgroundBuilt_ = true;
  backgroundCache_ = QImage();
  SchemeChanged();
}

}  // namespace zarnik
