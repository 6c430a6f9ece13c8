#pragma once
// Limits of the station map: the stations' extent rounded outwards to whole steps of arc
// and widened so that a mile measures the same on both axes of the window.
#include <optional>

namespace zarnik {

struct TMapBounds {
  double MinLat = 0, MaxLat = 0, MinLon = 0, MaxLon = 0;
};

struct TInitialLimits {
  double MinLat = 0, MaxLat = 0, MinLon = 0, MaxLon = 0;
  // The limits rounded outwards, before they were widened to the window: what the map must
  // show whatever the shape of its window.
  TMapBounds Rounded;
  double SpanLat = 0, SpanLon = 0;
  double CosMidLat = 1;
  double Aspect = 1;
};

// The region shown for archive and bank kinds before a selection or at world scale.
std::optional<TMapBounds> FixedRegion(int dataSource);

// Cosine of the mean latitude; 0.1 at the poles, where the cosine vanishes.
double CosMidLatitude(double minLat, double maxLat);

// Rounding step in minutes of arc for an extent in miles.
int RoundingStepMinutes(double extentMiles);

// `bounds` in decimal degrees; `width`, `height` the map area in pixels.
TInitialLimits ComputeInitialLimits(const TMapBounds& bounds, int width, int height);

// Widens `limits` on one axis so that a mile measures the same across and along a window of
// `aspect` (width / height) at the latitude whose cosine is `cosMidLat`. Latitudes stay
// between the poles: a band that would pass one is moved back inside, and one wider than
// the globe is cut to it (the map is then drawn taller than true).
TMapBounds FitLimitsToAspect(const TMapBounds& limits, double cosMidLat, double aspect);

// The zoom commands: new limits, or nothing when the limits would cross.
std::optional<TMapBounds> ZoomInLimits(const TMapBounds& limits, double aspect);
TMapBounds ZoomOutLimits(const TMapBounds& limits, double aspect);

}  // namespace zarnik
