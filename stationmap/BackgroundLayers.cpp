#include "stationmap/BackgroundLayers.h"

#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// The limits' range meets the item's range when one of its bounds lies in the item's range or
// it strictly contains the item's range.
bool RangesMeet(double itemMin, double itemMax, double low, double high) {
  bool boundInside = (itemMin <= low && low <= itemMax) || (itemMin <= high && high <= itemMax);
  bool containsItem = low < itemMin && itemMax < high;
  return boundInside || containsItem;
}
}  // namespace

bool MapItemVisible(const TGeoMapItem& item, double maxLon, double minLon, double maxLat, double minLat) {
  return RangesMeet(item.MinLat, item.MaxLat, minLat, maxLat) && RangesMeet(item.MinLong, item.MaxLong, minLon, maxLon);
}

bool MapItemDrawn(const TGeoMapItem& item, double maxLon, double minLon, double maxLat, double minLat) {
  return !item.Disabled && (item.AlwaysEnabled || MapItemVisible(item, maxLon, minLon, maxLat, minLat));
}

std::vector<TBackgroundStep> BackgroundSteps(const TZarnikContext& context, double maxLon, double minLon,
                                             double maxLat, double minLat) {
  std::vector<TBackgroundStep> steps;
  steps.push_back({&context.WorldMap, TLayerStyle::Polygons, LandColor, clBlack, false, false});
  // The world coast is cut into pieces too; its seams are covered whether or not a land
  // map of the first list is drawn over it.
  steps.push_back({&context.SecondMap, TLayerStyle::Lines, LandColor, LandColor, false, false});

  auto pass = [&](const TGeoMaps& list, TLayerStyle style, TColor fill, TColor line, bool labels, bool secondMap) {
    for (const auto& item : list) {
      if (!MapItemDrawn(item, maxLon, minLon, maxLat, minLat)) continue;
      steps.push_back({&item, style, fill, line, labels, true});
      // The seams of the land polygons are covered after each land item.
      if (secondMap) steps.push_back({&context.SecondMap, TLayerStyle::Lines, LandColor, LandColor, false, false});
    }
  };

  if (maxLat - minLat < 30) {
    for (const auto& item : context.GeoMapList1) {
      if (item.FileType != gfBLN || !MapItemDrawn(item, maxLon, minLon, maxLat, minLat)) continue;
      steps.push_back({&item, TLayerStyle::AreaFill, item.ShelfFill ? ShelfColor : clWhite, clWhite, false, false});
    }
    pass(context.GeoMapList4, TLayerStyle::Polygons, clWhite, clWhite, true, false);
    pass(context.GeoMapList5, TLayerStyle::Polygons, ShelfColor, ShelfLineColor, true, false);
    pass(context.GeoMapList1, TLayerStyle::Polygons, LandColor, clBlack, false, true);
    pass(context.GeoMapList3, TLayerStyle::Polygons, ShelfColor, clBlack, false, false);
  }
  pass(context.GeoMapList2, TLayerStyle::Lines, clWhite, ShelfLineColor, true, false);
  return steps;
}

}  // namespace zarnik
