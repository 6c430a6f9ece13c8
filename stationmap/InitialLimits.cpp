#include "stationmap/InitialLimits.h"

#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"

namespace zarnik {

namespace {
constexpr double kDegree = M_PI / 180.0;

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Largest multiple of `step` strictly below `minutes`.
long long MultipleBelow(long long minutes, long long step) { return FloorDiv(minutes - 1, step) * step; }
// Smallest multiple of `step` strictly above `minutes`.
long long MultipleAbove(long long minutes, long long step) { return (FloorDiv(minutes, step) + 1) * step; }
}  // namespace

std::optional<TMapBounds> FixedRegion(int dataSource) {
  switch (dataSource) {
    case 1:
    case 2:
      return TMapBounds{32, 47, -10, 42};
    case 3:
    case 5:
      return TMapBounds{41, 47.5, 27.5, 42};
    case 6:
      return TMapBounds{9, 16, -72, -62};
    default:
      return std::nullopt;
  }
}

double CosMidLatitude(double minLat, double maxLat) {
  double mean = (minLat + maxLat) / 2;
  double c = std::cos(mean * kDegree);
  // cos(90°) comes out as 6e-17 in binary, not 0; both mean the pole.
  if (std::fabs(c) < 1e-12) return 0.1;
  return c;
}

int RoundingStepMinutes(double extentMiles) {
  if (extentMiles < 20) return 30;
  if (extentMiles < 100) return 60;
  if (extentMiles < 300) return 120;
  return 240;
}

TInitialLimits ComputeInitialLimits(const TMapBounds& bounds, int width, int height) {
  TInitialLimits r;
  double spanLat = bounds.MaxLat - bounds.MinLat;
  double spanLon = bounds.MaxLon - bounds.MinLon;
  r.CosMidLat = CosMidLatitude(bounds.MinLat, bounds.MaxLat);
  // The larger of the two extents in miles; both sides are compared in miles.
  double lonMiles = spanLon * r.CosMidLat * 60, latMiles = spanLat * 60;
  double extent = lonMiles > latMiles ? lonMiles : latMiles;
  long long step = RoundingStepMinutes(extent);

  r.MinLat = MultipleBelow(RoundHalfEvenToInt(bounds.MinLat * 60), step) / 60.0;
  r.MinLon = MultipleBelow(RoundHalfEvenToInt(bounds.MinLon * 60), step) / 60.0;
  r.MaxLat = MultipleAbove(RoundHalfEvenToInt(bounds.MaxLat * 60), step) / 60.0;
  r.MaxLon = MultipleAbove(RoundHalfEvenToInt(bounds.MaxLon * 60), step) / 60.0;
  // A step of margin beyond a pole is no margin at all.
  r.MinLat = std::max(r.MinLat, -90.0);
  r.MaxLat = std::min(r.MaxLat, 90.0);
  r.SpanLat = r.MaxLat - r.MinLat;
  r.SpanLon = r.MaxLon - r.MinLon;

  r.Rounded = {r.MinLat, r.MaxLat, r.MinLon, r.MaxLon};
  r.Aspect = static_cast<double>(std::max(width, 1)) / std::max(height, 1);
  TMapBounds fitted = FitLimitsToAspect({r.MinLat, r.MaxLat, r.MinLon, r.MaxLon}, r.CosMidLat, r.Aspect);
  r.MinLat = fitted.MinLat;
  r.MaxLat = fitted.MaxLat;
  r.MinLon = fitted.MinLon;
  r.MaxLon = fitted.MaxLon;
  r.SpanLat = r.MaxLat - r.MinLat;
  r.SpanLon = r.MaxLon - r.MinLon;
  return r;
}

TMapBounds FitLimitsToAspect(const TMapBounds& limits, double cosMidLat, double aspect) {
  TMapBounds r = limits;
  double spanLat = r.MaxLat - r.MinLat, spanLon = r.MaxLon - r.MinLon;
  double lonForWidth = spanLat / cosMidLat * aspect;
  double latForHeight = spanLon * cosMidLat / aspect;
  if (lonForWidth >= spanLon) {
    double widen = (lonForWidth - spanLon) / 2;
    r.MinLon -= widen;
    r.MaxLon += widen;
    return r;
  }
  double widen = (latForHeight - spanLat) / 2;
  r.MinLat -= widen;
  r.MaxLat += widen;
  // A narrow window asks for more latitude than there is; what lies beyond a pole is no
  // place on the map and would be labelled with degrees that do not exist.
  if (r.MaxLat - r.MinLat >= 180) {
    r.MinLat = -90;
    r.MaxLat = 90;
  } else if (r.MaxLat > 90) {
    r.MinLat -= r.MaxLat - 90;
    r.MaxLat = 90;
  } else if (r.MinLat < -90) {
    r.MaxLat += -90 - r.MinLat;
    r.MinLat = -90;
  }
  return r;
}

std::optional<TMapBounds> ZoomInLimits(const TMapBounds& limits, double aspect) {
  double c = (limits.MaxLat - limits.MinLat) / 5;
  TMapBounds n;
  n.MinLat = limits.MinLat + c;
  n.MaxLat = limits.MaxLat - c;
  double k = std::cos((n.MinLat + n.MaxLat) / 2 * kDegree);
  if (std::fabs(k) < 1e-12) k = 0.1;
  n.MinLon = limits.MinLon + c / k * aspect;
  n.MaxLon = limits.MaxLon - c / k * aspect;
  if (!(n.MinLat < n.MaxLat) || !(n.MinLon < n.MaxLon)) return std::nullopt;
  return n;
}

TMapBounds ZoomOutLimits(const TMapBounds& limits, double aspect) {
  double d = limits.MaxLat - limits.MinLat;
  TMapBounds n;
  n.MinLat = std::max(limits.MinLat - d, -90.0);
  n.MaxLat = std::min(limits.MaxLat + d, 90.0);
  double k = std::cos((n.MinLat + n.MaxLat) / 2 * kDegree);
  if (std::fabs(k) < 1e-12) k = 0.1;
  n.MinLon = std::max(limits.MinLon - d / k * aspect, -180.0);
  n.MaxLon = std::min(limits.MaxLon + d / k * aspect, 180.0);
  return n;
}

}  // namespace zarnik
