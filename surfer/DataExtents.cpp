#include "surfer/DataExtents.h"

#include <cmath>
#include <vector>

#include "model/CastCoordinates.h"
#include "model/ZarnikContext.h"
#include "surfer/PointsFile.h"

namespace zarnik {

bool CastCounts(const TZarnikContext& context, size_t index) {
  return context.CastSet.MarkedCount <= 0 || context.CastSet.Casts[index].Marked;
}

double CentralLatitudeCosine(const TZarnikContext& context) {
  double minimum = 1000;
  double maximum = -1000;
  const auto& casts = context.CastSet.Casts;
  for (size_t i = 0; i < casts.size(); ++i) {
    if (!CastCounts(context, i)) continue;
    const double latitude = CastLatitude(context, casts[i]);
    minimum = std::min(minimum, latitude);
    maximum = std::max(maximum, latitude);
  }
  if (minimum > maximum) return 1;
  const double cosine = std::cos(M_PI * (minimum / 2 + maximum / 2) / 180);
  return std::fabs(cosine) < 1e-12 ? 0.1 : cosine;
}

bool ComputeDataExtents(TZarnikContext& context, TValueRange& range, double cosine, std::string* error) {
  const auto& casts = context.CastSet.Casts;
  if (casts.empty()) return true;
  auto& state = context.ProgramState;
  double minLat = 360, minLon = 360, maxLat = -360, maxLon = -360;
  double minDate = casts.front().DateTime + 1000000;
  double maxDate = casts.front().DateTime - 1000000;
  const auto widen = [](double value, double& minimum, double& maximum) {
    if (value > maximum) maximum = value;
    if (value < minimum) minimum = value;
  };
  if (state.FVarCode != 36 && state.FVarCode != 37) {
    for (size_t i = 0; i < casts.size(); ++i) {
      if (!CastCounts(context, i)) continue;
      widen(CastLatitude(context, casts[i]), minLat, maxLat);
      widen(CastLongitude(context, casts[i]), minLon, maxLon);
      widen(casts[i].DateTime, minDate, maxDate);
    }
  } else {
    range.Reset();
    std::vector<TPickedPoint> points;
    const std::string path = WorkFilePath(context.SurferState, PointsFileName);
    if (!ReadPointsFile(path, points, error)) return false;
    for (const auto& point : points) {
      widen(point.Longitude, minLon, maxLon);
      widen(point.Latitude, minLat, maxLat);
      range.Include(state.FVarCode == 36 ? point.Vertical : point.Horizontal);
    }
  }
  state.FSelMinLat = minLat;
  state.FSelMaxLat = maxLat;
  state.FSelMinLon = minLon;
  state.FSelMaxLon = maxLon;
  state.FSelMinDate = minDate;
  state.FSelMaxDate = maxDate;

  const double c = cosine == 0 ? 0.1 : cosine;
  state.FEastWest = (maxLat - minLat) < (maxLon - minLon) * c;
  if (!state.FSectionKindManual) state.FSectionKind = state.FEastWest ? 0 : 1;
  if (context.CastSet.MarkedCount > 1 && maxLon == minLon && maxLat == minLat) state.FSectionKind = 4;

  const double days = maxDate - minDate;
  if (days <= 1.0 / 24) {
    state.FTimeUnit = 0;
  } else if (days <= 1) {
    state.FTimeUnit = 1;
  } else if (days <= 365) {
    state.FTimeUnit = 2;
  } else {
    state.FTimeUnit = 3;
  }
  return true;
}

}  // namespace zarnik
