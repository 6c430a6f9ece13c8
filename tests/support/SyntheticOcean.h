#pragma once
// A synthetic ocean whose dynamic height is known in closed form: stations on a regular
// longitude/latitude grid, each with temperature and salinity profiles whose thermocline is
// warmed just enough that the dynamic height of the surface relative to the reference level
// equals a Gaussian eddy on a uniform northward slope. From that field follow, without any
// gridding, the geostrophic velocity, its rotor and kinetic energy, and (through the same
// profiles) every base variable at a depth and its horizontal gradient.
//
// The profiles are found by bisection on one warming parameter per station, with the dynamic
// height integral of the science library as the measure, so each station's dynamic height is
// the analytic value to about 1e-9 dyn cm; what the map pipeline does with those values
// (gridding, derivatives, the Coriolis factor, levels) is then checked against the physics.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/TextFile.h"
#include "science/Marine.h"
#include "science/OceanTbl.h"

namespace zarnik::test {

class SyntheticOcean {
 public:
  // Physical constants of the truth: Earth's rotation rate and the length of a degree of
  // latitude (60 nautical miles, as the program measures distances).
  static constexpr double kOmega = 7.2921e-5;
  static constexpr double kMetresPerDegree = 111120.0;
  static constexpr double kReference = 1000.0;  // reference level of the dynamic heights, dbar

  SyntheticOcean(double centerLat, double centerLon, int columns = 9, int rows = 9, double spacing = 0.5)
      : centerLat_(centerLat), centerLon_(centerLon), columns_(columns), rows_(rows), spacing_(spacing) {
    baseHeight_ = HeightOf(0);
  }
  // The shape of the surface: the eddy's amplitude (dyn cm) and the slopes in dyn cm per
  // degree of latitude (northward) and per degree of longitude (eastward). Without the eddy
  // a slope alone gives a uniform current whose compass direction is plain.
  struct Shape {
    double eddy = 15.0;
    double slopeNorth = 3.0;
    double slopeEast = 0.0;
  };
  SyntheticOcean(double centerLat, double centerLon, Shape shape, int columns = 9, int rows = 9, double spacing = 0.5)
      : SyntheticOcean(centerLat, centerLon, columns, rows, spacing) {
    shape_ = shape;
  }

  double CenterLat() const { return centerLat_; }
  double CenterLon() const { return centerLon_; }
  double Spacing() const { return spacing_; }
  double MinLat() const { return centerLat_ - spacing_ * (rows_ - 1) / 2; }
  double MaxLat() const { return centerLat_ + spacing_ * (rows_ - 1) / 2; }
  double MinLon() const { return centerLon_ - spacing_ * (columns_ - 1) / 2; }
  double MaxLon() const { return centerLon_ + spacing_ * (columns_ - 1) / 2; }

  // The analytic dynamic height of the surface relative to kReference, dynamic centimetres:
  // an eddy of 15 dyn cm whose e-folding radius is two station spacings (in degrees of
  // latitude), centred half a spacing off the grid's centre, on a slope of 3 dyn cm per degree
  // northward.
  double Height(double lon, double lat) const {
    const double radius = 2 * spacing_;
    const double dx = (lon - centerLon_ - spacing_ / 2) * std::cos(centerLat_ * kDegree) / radius;
    const double dy = (lat - centerLat_ + spacing_ / 2) / radius;
    return baseHeight_ + shape_.eddy * std::exp(-(dx * dx + dy * dy)) + shape_.slopeNorth * (lat - centerLat_) +
           shape_.slopeEast * (lon - centerLon_);
  }

  // Geostrophic velocity, cm/s: u = -(g/f) dZ/dy, v = (g/f) dZ/dx, with g Z = 0.1 J/kg per
  // dyn cm and f = 2 Omega sin(latitude).
  double U(double lon, double lat) const {
    return -0.1 * 100 * DerivativeNorth([this](double x, double y) { return Height(x, y); }, lon, lat) / Coriolis(lat);
  }
  double V(double lon, double lat) const {
    return 0.1 * 100 * DerivativeEast([this](double x, double y) { return Height(x, y); }, lon, lat) / Coriolis(lat);
  }
  double Speed(double lon, double lat) const { return std::hypot(U(lon, lat), V(lon, lat)); }
  // Relative vorticity dv/dx - du/dy of that velocity, 1/s.
  double Rotor(double lon, double lat) const {
    const double dvdx = DerivativeEast([this](double x, double y) { return V(x, y); }, lon, lat) / 100;
    const double dudy = DerivativeNorth([this](double x, double y) { return U(x, y); }, lon, lat) / 100;
    return dvdx - dudy;
  }
  // Kinetic energy density rho (u^2 + v^2) / 2, J/m3, for a density in kg/m3.
  double KineticEnergy(double lon, double lat, double density) const {
    const double u = U(lon, lat) / 100, v = V(lon, lat) / 100;
    return density * (u * u + v * v) / 2;
  }

  // A base variable of the maps (catalogue codes 0, 1, 2, 4, 5, 6) at a depth of a station
  // that would stand at (lon, lat).
  double BaseValue(int code, double depth, double lon, double lat) const {
    const double warming = WarmingFor(Height(lon, lat));
    const double t = Temperature(depth, warming), s = Salinity(depth, warming);
    switch (code) {
      case 0: return t;
      case 1: return s;
      case 2: return Sigma0(s, t);
      case 4: return PotTemp(s, t, depth);
      case 5: return Sigma0(s, PotTemp(s, t, depth));
      case 6: return SoundSpeed(s, t, depth / 10);
      default: return std::nan("");
    }
  }
  // Dynamic height at a depth relative to kReference (dyn cm) and the meridional geostrophic
  // velocity there (cm/s), for a station that would stand at (lon, lat): the truth of a section.
  double HeightAt(double depth, double lon, double lat) const {
    return HeightOf(WarmingFor(Height(lon, lat)), depth);
  }
  double VAt(double depth, double lon, double lat) const {
    const auto field = [&](double x, double y) { return HeightAt(depth, x, y); };
    return 0.1 * 100 * DerivativeEast(field, lon, lat) / Coriolis(lat);
  }
  double UAt(double depth, double lon, double lat) const {
    const auto field = [&](double x, double y) { return HeightAt(depth, x, y); };
    return -0.1 * 100 * DerivativeNorth(field, lon, lat) / Coriolis(lat);
  }
  // Its horizontal gradient components per 10 km, east and north.
  std::array<double, 2> BaseGradient(int code, double depth, double lon, double lat) const {
    const auto field = [&](double x, double y) { return BaseValue(code, depth, x, y); };
    return {DerivativeEast(field, lon, lat) * 1e4, DerivativeNorth(field, lon, lat) * 1e4};
  }
  // The in-situ-free density Rho0 at a depth, kg/m3.
  double Density(double depth, double lon, double lat) const {
    const double warming = WarmingFor(Height(lon, lat));
    return Rho0(Salinity(depth, warming), Temperature(depth, warming));
  }

  // Writes "stations.dat" and one cast file per station into `directory` (which must exist);
  // returns the stations file's path. Coordinates are decimal degrees, south negative.
  std::string Write(const std::string& directory) const {
    std::vector<std::string> stations;
    int number = 0;
    for (int j = 0; j < rows_; ++j) {
      for (int i = 0; i < columns_; ++i) {
        const double lat = MinLat() + j * spacing_, lon = MinLon() + i * spacing_;
        const std::string name = std::to_string(++number);
        char line[160];
        std::snprintf(line, sizeof line, "%-6s 1 %10.4f %10.4f 06.15.2001 %02d:%02d:00 4000 1500", name.c_str(), lat, lon,
                      number / 60 % 24, number % 60);
        stations.push_back(line);
        const double warming = WarmingFor(Height(lon, lat));
        std::vector<std::string> levels;
        for (double depth : Depths()) {
          std::snprintf(line, sizeof line, "%8.1f %12.6f %12.6f", depth, Temperature(depth, warming),
                        Salinity(depth, warming));
          levels.push_back(line);
        }
        WriteTextFileAtomic(directory + "/" + name + ".dat", levels);
      }
    }
    const std::string path = directory + "/stations.dat";
    WriteTextFileAtomic(path, stations);
    return path;
  }

  // The dynamic height (dyn cm, at `top` relative to kReference) of a station's profiles, as
  // the map run computes it.
  static double HeightOf(double warming, double top = 0) {
    std::vector<double> z, t, s;
    for (double depth : Depths()) {
      z.push_back(depth);
      t.push_back(Temperature(depth, warming));
      s.push_back(Salinity(depth, warming));
    }
    return DynamicHeight(z, t, s, top, kReference) / 10;
  }

 private:
  static constexpr double kDegree = std::numbers::pi / 180;

  static const std::vector<double>& Depths() {
    static const std::vector<double> depths{0, 25, 50, 75, 100, 150, 200, 300, 400, 500, 600, 800, 1000, 1200};
    return depths;
  }
  // A thermocline of e-folding depth 250 m; warming it also freshens it, both making the
  // column lighter, so the dynamic height grows with the warming.
  static double Temperature(double depth, double warming) { return 4 + (14 + warming) * std::exp(-depth / 250); }
  static double Salinity(double depth, double warming) { return 34.9 + (0.5 - 0.03 * warming) * std::exp(-depth / 250); }

  double WarmingFor(double height) const {
    double low = -12, high = 12;
    for (int k = 0; k < 80; ++k) {
      const double middle = (low + high) / 2;
      (HeightOf(middle) < height ? low : high) = middle;
    }
    return (low + high) / 2;
  }

  static double Coriolis(double lat) { return 2 * kOmega * std::sin(lat * kDegree); }
  // Derivatives per metre from central differences of a smooth closed-form field.
  template <typename Field>
  static double DerivativeEast(const Field& field, double lon, double lat) {
    constexpr double h = 1e-3;
    return (field(lon + h, lat) - field(lon - h, lat)) / (2 * h * kMetresPerDegree * std::cos(lat * kDegree));
  }
  template <typename Field>
  static double DerivativeNorth(const Field& field, double lon, double lat) {
    constexpr double h = 1e-3;
    return (field(lon, lat + h) - field(lon, lat - h)) / (2 * h * kMetresPerDegree);
  }

  double centerLat_, centerLon_;
  int columns_, rows_;
  double spacing_;
  double baseHeight_ = 0;
  Shape shape_;
};

}  // namespace zarnik::test
