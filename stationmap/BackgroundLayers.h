#pragma once
// What the map background consists of for given limits, in drawing order: the world coast,
// then (on maps under 30 degrees of latitude) the five list passes, then the contour lines.
// The window turns each step into polygons, lines or pictures.
#include <vector>

#include "model/Color.h"

namespace zarnik {

struct TZarnikContext;
struct TGeoMapItem;

inline constexpr TColor LandColor = MakeColor(255, 245, 180);
inline constexpr TColor ShelfLineColor = MakeColor(177, 199, 206);
inline constexpr TColor LabelColor = MakeColor(98, 137, 160);
inline constexpr TColor ShelfColor = MakeColor(196, 222, 226);

enum class TLayerStyle {
  AreaFill,  // the item's area rectangle filled with FillColor
  Polygons,  // BLN blocks as polygons filled with FillColor, outlined with LineColor
  Lines,     // BLN blocks as polylines in LineColor
};

struct TBackgroundStep {
  const TGeoMapItem* Item = nullptr;
  TLayerStyle Style = TLayerStyle::Polygons;
  TColor FillColor = clWhite;
  TColor LineColor = clBlack;
  bool CollectLabels = false;
  // Pictures (bitmaps, JPEG) of this step are stretched over the item's area.
  bool DrawPictures = true;
};

// Whether an item's area meets the given limits.
bool MapItemVisible(const TGeoMapItem& item, double maxLon, double minLon, double maxLat, double minLat);
// Not disabled, and always enabled or visible.
bool MapItemDrawn(const TGeoMapItem& item, double maxLon, double minLon, double maxLat, double minLat);

std::vector<TBackgroundStep> BackgroundSteps(const TZarnikContext& context, double maxLon, double minLon,
                                             double maxLat, double minLat);

}  // namespace zarnik
