#pragma once
// Current vectors, distances and angles between stations, dynamic height and geostrophic
// velocity. Pure functions on doubles.
#include <span>

namespace zarnik {

// Components of a current given as compass direction (degrees, towards which it flows) and speed.
double VectorU(double Dir, double Speed);
double VectorV(double Dir, double Speed);
// Compass direction in [0, 360) of the vector (U east, V north).
double VectorDirection(double U, double V);
double VectorLength(double U, double V);

// Nautical miles on the plane of the mean latitude (no great circle, no date-line handling).
double DistMiles(double Lat1, double Lon1, double Lat2, double Lon2);
// Angles of a station pair against the meridian and the parallel, radians in [0, pi/2].
double AngleFromMeridian(double Lat1, double Lon1, double Lat2, double Lon2);
double AngleFromParallel(double Lat1, double Lon1, double Lat2, double Lon2);

// Trapezoid integral of CondSpecVolSTP over pressure from Ptop to Pbottom (decibars) along
// the profile Z (strictly increasing), T, S. kInvalidSeawaterValue when Ptop lies above the
// first depth or the profile is empty; the integral ends at the last depth.
double DynamicHeight(std::span<const double> Z, std::span<const double> T, std::span<const double> S, double Ptop,
                     double Pbottom);

// Within this many degrees of latitude from the equator the Coriolis parameter is too small
// for geostrophy to give a usable velocity: maps and sections leave such nodes and pairs blank.
inline constexpr double kGeostrophicEquatorBand = 3.0;

// (DynA - DynB) / (f x L) in cm/s for dynamic heights from DynamicHeight and a distance in
// miles; 0 for blanked inputs (above 1.6e38) and for coincident stations.
double GeostrophicVelocity(double Lat, double Dist, double DynA, double DynB);

}  // namespace zarnik
