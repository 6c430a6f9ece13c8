#include "formats/ProfileLevels.h"

#include <cmath>


namespace zarnik {

double DayCountOrNone(double value, double origin, double daysPerUnit) {
  if (std::isnan(value)) return 0;
  return origin + value * daysPerUnit;
}

double WrappedLongitude(double longitude) {
  if (std::isnan(longitude)) return longitude;
  double lon = std::fmod(longitude, 360.0);
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  return lon;
}

}  // namespace zarnik
