#include "science/OceanTbl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "science/Marine.h"
#include "science/ProfileInterpolation.h"

namespace zarnik {

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kBlankedGridValue = 1.6e38;
}  // namespace

double VectorU(double Dir, double Speed) { return Speed * std::cos((90.0 - Dir) * kDegree); }

double VectorV(double Dir, double Speed) { return Speed * std::sin((90.0 - Dir) * kDegree); }

double VectorDirection(double U, double V) {
  if (U == 0.0) return V >= 0.0 ? 0.0 : 180.0;
  if (V == 0.0) return U > 0.0 ? 90.0 : 270.0;
  const double a = std::atan(std::fabs(V) / std::fabs(U)) / kDegree;
  if (V > 0.0 && U > 0.0) return 90.0 - a;
  if (V < 0.0 && U < 0.0) return 270.0 - a;
  if (V < 0.0 && U > 0.0) return 90.0 + a;
  return 270.0 + a;
}

double VectorLength(double U, double V) {
  if (U == 0.0 && V == 0.0) return 0.0;
  return std::sqrt(U * U + V * V);
}

double DistMiles(double Lat1, double Lon1, double Lat2, double Lon2) {
  const double dy = std::fabs(Lat1 - Lat2) * 60.0;
  const double dx = std::fabs(Lon1 - Lon2) * 60.0 * std::cos((Lat1 / 2.0 + Lat2 / 2.0) * kDegree);
  return std::sqrt(dx * dx + dy * dy);
}

double AngleFromMeridian(double Lat1, double Lon1, double Lat2, double Lon2) {
  const double dLat = Lat1 - Lat2;
  const double e = std::cos(Lat1 * kDegree) * (Lon1 - Lon2);
  if (dLat == 0.0) return std::numbers::pi / 2.0;
  return std::fabs(std::atan(e / dLat));
}

double AngleFromParallel(double Lat1, double Lon1, double Lat2, double Lon2) {
  const double dLat = Lat1 - Lat2;
  const double e = std::cos(Lat1 * kDegree) * (Lon1 - Lon2);
  if (e == 0.0) return std::numbers::pi / 2.0;
  return std::fabs(std::atan(dLat / e));
}

double DynamicHeight(std::span<const double> Z, std::span<const double> T, std::span<const double> S, double Ptop,
                     double Pbottom) {
  const std::size_t count = std::min({Z.size(), T.size(), S.size()});
  if (count == 0 || Ptop < Z[0]) return kInvalidSeawaterValue;
  Z = Z.first(count);
  T = T.first(count);
  S = S.first(count);
  auto volumeAt = [&](double pressure) {
    return CondSpecVolSTP(InterpolateAt(Z, S, pressure), InterpolateAt(Z, T, pressure), pressure / 10.0);
  };
  double sum = 0.0;
  for (std::size_t i = 1; i < count; ++i) {
    const double top = Z[i - 1];
    const double bottom = Z[i];
    if (Ptop >= bottom || Pbottom <= top) continue;
    const bool cutTop = top < Ptop && Ptop < bottom;
    const bool cutBottom = top < Pbottom && Pbottom < bottom;
    const double vTop = cutTop ? volumeAt(Ptop) : CondSpecVolSTP(S[i - 1], T[i - 1], top / 10.0);
    const double vBottom = cutBottom ? volumeAt(Pbottom) : CondSpecVolSTP(S[i], T[i], bottom / 10.0);
    const double thickness = (cutBottom ? Pbottom : bottom) - (cutTop ? Ptop : top);
    sum += (vTop / 2.0 + vBottom / 2.0) * thickness;
  }
  return sum;
}

double GeostrophicVelocity(double Lat, double Dist, double DynA, double DynB) {
  if (DynA > kBlankedGridValue || DynB > kBlankedGridValue) return 0.0;
  // Near the equator the Coriolis parameter vanishes; the latitude is kept 3 degrees away.
  if (Lat >= 0.0 && Lat < 3.0) Lat = 3.0;
  if (Lat > -3.0 && Lat < 0.0) Lat = -3.0;
  if (Dist == 0.0) return 0.0;
  const double factor = 0.001 / (std::sin(Lat * kDegree) * (Dist * 0.0002700216));
  return (DynA - DynB) * factor;
}

}  // namespace zarnik
