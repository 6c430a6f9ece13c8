/*
 * Converts a station's stored latitude or longitude to decimal degrees, using the notation its
 * data set stores coordinates in, with DefaultCruise as the fallback data set.
 */
#include "CastCoordinates.h"

#include "common/NumberFormat.h"
#include "model/CruiseItem.h"
#include "model/ZarnikContext.h"

namespace zarnik {

double DecimalDegrees(double stored, TCoordView view) {
  const double x = stored;
  switch (view) {
    case cvDegMinDec:
      // 45.30 becomes 45 + 0.30 / 0.6 = 45.5.
      return IntPart(x) + FracPart(x) / 0.6;
    case cvDegMinSec: {
      const double minutesAndSeconds = FracPart(x) * 100;
      // 45.3015 gives 30.15; 45 + 30 / 60 + 0.15 / 36 = 45.50417, since 15 seconds are 0.0041667
      // degrees.
      return IntPart(x) + IntPart(minutesAndSeconds) / 60 + FracPart(minutesAndSeconds) / 36;
    }
    case cvDegDec:
    default:
      return x;
  }
}

namespace {
TCoordView ViewOf(const TZarnikContext& context, const TCast& cast) {
  return cast.CruiseIndex < context.Cruises.size() ? context.Cruises[cast.CruiseIndex].CoordView
                                                    : context.DefaultCruise.CoordView;
}
}  // namespace

double CastLatitude(const TZarnikContext& context, const TCast& cast) {
  return DecimalDegrees(cast.Lat, ViewOf(context, cast));
}

double CastLongitude(const TZarnikContext& context, const TCast& cast) {
  return DecimalDegrees(cast.Lon, ViewOf(context, cast));
}

}  // namespace zarnik
