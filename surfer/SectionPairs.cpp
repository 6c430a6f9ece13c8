// Section quantities that exist only between two neighbouring stations: horizontal gradients
// along the section, geostrophic currents and their kinetic energy.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/NumberFormat.h"
#include "model/CastCoordinates.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"
#include "science/OceanTbl.h"
#include "science/ProfileInterpolation.h"
#include "surfer/SectionRun.h"
#include "surfer/SectionTables.h"

namespace zarnik {

namespace {
constexpr double kGridStep = 5.0;
// The common density grid of an isopycnal pair: the finest spacing the run's density
// histogram tells apart, so no pair loses the detail of its levels.
constexpr double kIsopycnalGridStep = 0.005;

bool Between17To20(int code) { return code >= 17 && code <= 20; }

// One station of a pair on the common 5 m grid.
struct TPairStation {
  double X = 0;
  double First = 0;
  double Last = 0;
  std::vector<double> Grid;    // grid depths
  std::vector<double> Values;  // the quantity on the grid
  std::vector<double> Density; // Rho0 on the grid (kinetic energy only)
};
}  // namespace

TSectionRun::TPairGeometry TSectionRun::PairGeometry(const TCast& cast1, const TCast& cast2) {
  const auto& state = context_.ProgramState;
  const double lat1 = CastLatitude(context_, cast1), lon1 = CastLongitude(context_, cast1);
  const double lat2 = CastLatitude(context_, cast2), lon2 = CastLongitude(context_, cast2);
  TPairGeometry pair;
  // On the longitude and latitude kinds the axis shows one coordinate, but gradients and
  // currents need the stations' true separation: where the track turns away from the axis,
  // the coordinate difference alone would shrink the distance and inflate them. The
  // coordinate keeps only the sign, so pairs in the wrong order stay unwritten.
  const double miles = DistMiles(lat2, lon2, lat1, lon1);
  const double trueKm = miles * 1.852;
  const auto signedBy = [trueKm](double difference) { return difference > 0 ? trueKm : difference < 0 ? -trueKm : 0.0; };
  switch (state.FSectionKind) {
    case 0:
      pair.X1 = lon1;
      pair.X2 = lon2;
      pair.Km = signedBy(lon2 - lon1);
      break;
    case 1:
      pair.X1 = lat1;
      pair.X2 = lat2;
      pair.Km = signedBy(lat2 - lat1);
      break;
    case 2:
      pair.X1 = DistMiles(lat1, lon1, state.FSelMinLat, state.FSelMinLon);
      pair.X2 = DistMiles(lat2, lon2, state.FSelMinLat, state.FSelMinLon);
      pair.Km = trueKm;
      break;
    default:
      // In marking order (and for time, which the dialog refuses) the stations lie along their
      // running distance, so every pair has a positive distance.
      pair.X1 = SectionDistance;
      pair.X2 = SectionDistance + miles;
      SectionDistance = pair.X2;
      pair.Km = trueKm;
      break;
  }
  return pair;
}

void TSectionRun::WritePairValues(TCast& cast1, TCast& cast2) {
  auto& state = context_.ProgramState;
  const int code = state.FVarCode;
  const bool geostrophic = code == 28 || code == 31;
  if (!geostrophic && state.FLayerType == 2) return WriteIsopycnalPairValues(cast1, cast2);
  const double lat1 = CastLatitude(context_, cast1), lon1 = CastLongitude(context_, cast1);
  const double lat2 = CastLatitude(context_, cast2), lon2 = CastLongitude(context_, cast2);

  TPairStation station1, station2;
  const TPairGeometry pair = PairGeometry(cast1, cast2);
  station1.X = pair.X1;
  station2.X = pair.X2;
  const double dkm = pair.Km;
  const double xm = station1.X / 2 + station2.X / 2;
  NoteWalkedStation(cast1, station1.X);
  NoteWalkedStation(cast2, station2.X);
  SectionZStep = kGridStep;
  lastPairCast_ = nullptr;

  // Loads, checks and grids one station, and posts its own levels; false when rejected.
  const auto prepare = [&](TCast& cast, TPairStation& station, bool withDensity) {
    if (!LoadAndPrepare(cast)) return false;
    if (engine_.CheckVarData(cast, code, log_) || CheckSectionLayer(cast, code)) return false;
    const auto& set = context_.CastSet;
    std::vector<double> depths, values, temperatures, salinities;
    if (geostrophic || Between17To20(code)) {
      for (const auto& level : set.TSProfile) {
        depths.push_back(level.Depth);
        temperatures.push_back(level.T);
        salinities.push_back(level.S);
      }
      if (geostrophic && !depths.empty() && CheckReferenceLevel(cast, depths.front(), depths.back())) return false;
      for (const auto& level : set.TSProfile)
        values.push_back(geostrophic ? DynamicHeight(depths, temperatures, salinities, level.Depth, state.FZeroSurface)
                                     : TSLevelQuantity(level, code));
    } else if (code == 15 || code == 16) {
      for (const auto& level : code == 15 ? set.TProfile : set.SProfile) {
        depths.push_back(level.Depth);
        values.push_back(level.Value);
      }
    } else if (code == 45 && state.FAddVarIndex >= 0 && state.FAddVarIndex < static_cast<int>(set.AddProfiles.size())) {
      for (const auto& level : set.AddProfiles[state.FAddVarIndex]) {
        depths.push_back(level.Depth);
        values.push_back(level.Value);
      }
    }
    if (depths.empty()) return false;
    station.First = depths.front();
    station.Last = depths.back();
    const long long steps = RoundHalfEvenToInt(station.Last / kGridStep);
    for (long long k = 0; k <= steps; ++k) station.Grid.push_back(k * kGridStep);
    if (geostrophic) {
      for (double z : station.Grid)
        station.Values.push_back(DynamicHeight(depths, temperatures, salinities, z, state.FZeroSurface));
    } else {
      station.Values = InterpolateGrid(depths, values, station.Grid);
    }
    if (withDensity) {
      std::vector<double> density;
      for (const auto& level : set.TSProfile) density.push_back(Rho0(level.S, level.T));
      station.Density = InterpolateGrid(depths, density, station.Grid);
    }
    for (size_t i = 0; i < depths.size(); ++i) {
      if (depths[i] >= state.FLayerTop) WriteDepthLayerLine(points_, station.X, depths[i], values[i]);
      if (depths[i] >= state.FLayerBottom) break;
    }
    return true;
  };

  if (!prepare(cast1, station1, false)) return;
  if (!prepare(cast2, station2, code == 31)) return;
  lastPairCast_ = &cast2;
  lastPairX2_ = station2.X;
  lastPairFirst_ = station2.First;
  lastPairLast_ = station2.Last;

  // Where the Coriolis parameter is too small for geostrophy the pair has no velocity: its
  // span is blanked in the drawn grid instead of showing a latitude-clamped thousands of cm/s,
  // and the colour scale is left to the pairs that have one.
  const bool equatorial = geostrophic && dkm > 0 && std::fabs(lat1 / 2 + lat2 / 2) < kGeostrophicEquatorBand;
  if (equatorial) EquatorialSpans.push_back({std::min(station1.X, station2.X), std::max(station1.X, station2.X)});
  const size_t n = equatorial ? 0 : std::min(station1.Values.size(), station2.Values.size());
  for (size_t r = 0; r < n; ++r) {
    const double z = static_cast<double>(r) * kGridStep;
    const double g1 = station1.Values[r];
    const double g2 = station2.Values[r];
    if (!geostrophic) {
      if (dkm > 0) WriteDepthLayerLine(working_, xm, z, std::fabs(g2 - g1) / dkm * 10);
    } else if (dkm > 0 && z >= state.FLayerTop && z <= state.FZeroSurface && g1 > -88 && g2 > -88) {
      double velocity = GeostrophicVelocity(lat1 / 2 + lat2 / 2, dkm / 1.852, g1, g2);
      if (state.FEastWest) velocity = -velocity;
      if (state.FCurrentType == 1 || state.FCurrentType == 2) {
        const TCompassVector normal = PositiveNormal(lat1, lon1, lat2, lon2, state.FEastWest);
        velocity *= state.FCurrentType == 1 ? normal.North : normal.East;
      }
      if (code == 31) velocity = KineticEnergyWithSign(velocity, station2.Density[r]);
      WriteDepthLayerLine(working_, xm, z, velocity);
      MapValueRange.Include(velocity);
    }
    if (z >= state.FLayerBottom) break;
  }

  AcceptedCount += 1;
  StationFirst = station1.First;
  StationLast = station1.Last;
  AddStationOutline(cast1, station1.X);
}

void TSectionRun::WriteIsopycnalPairValues(TCast& cast1, TCast& cast2) {
  const auto& state = context_.ProgramState;
  const int code = state.FVarCode;
  const bool additional = code == 45;
  const int densityDecimals = additional ? 5 : 10;
  const TPairGeometry pair = PairGeometry(cast1, cast2);
  NoteWalkedStation(cast1, pair.X1);
  NoteWalkedStation(cast2, pair.X2);
  lastPairCast_ = nullptr;

  // One station of the pair: the quantity against density, over the levels whose density
  // exceeds every one above them (an inversion would make the curve fold back), down to the
  // first level at or below the layer's bottom.
  struct TIsopycnalStation {
    double X = 0;
    double First = 1e9;
    double Last = 0;
    std::vector<double> Densities;
    std::vector<double> Values;
  };
  const auto prepare = [&](TCast& cast, TIsopycnalStation& station) {
    if (!LoadAndPrepare(cast)) return false;
    const auto& set = context_.CastSet;
    const TDensityLevels levels = DensityLevels(additional);
    const std::vector<TDepthSigmaValue>* sigmaLevels = levels.Additional;
    const int n = levels.Count;
    if (CheckDensityLevels(cast, additional, levels, 0)) return false;
    double previous = 0;
    for (int i = 0; i < n; ++i) {
      const double density = additional ? (*sigmaLevels)[i].Sigma : IsopycnalDensity(static_cast<size_t>(i));
      const double value = additional ? (*sigmaLevels)[i].Value : TSLevelQuantity(set.TSProfile[i], code);
      if (density >= state.FLayerTop) WriteIsopycnalLine(points_, station.X, density, densityDecimals, value);
      if (i > 0) CountDensityStep(additional ? density - previous : std::fabs(density - previous));
      previous = density;
      station.First = std::min(station.First, density);
      station.Last = std::max(station.Last, density);
      if (station.Densities.empty() || density > station.Densities.back()) {
        station.Densities.push_back(density);
        station.Values.push_back(value);
      }
      if (density >= state.FLayerBottom) break;
    }
    return !station.Densities.empty();
  };

  TIsopycnalStation station1, station2;
  station1.X = pair.X1;
  station2.X = pair.X2;
  if (!prepare(cast1, station1)) return;
  if (!prepare(cast2, station2)) return;
  lastPairCast_ = &cast2;
  lastPairX2_ = station2.X;
  lastPairFirst_ = station2.First;
  lastPairLast_ = station2.Last;

  // The gradient along an isopycnal exists only on the densities both stations have: an
  // isopycnal that outcrops or lies below one of them is not extrapolated to it.
  const double from = std::max({station1.Densities.front(), station2.Densities.front(), state.FLayerTop});
  const double to = std::min(station1.Densities.back(), station2.Densities.back());
  std::vector<double> nodes;
  for (double k = std::ceil(from / kIsopycnalGridStep - 1e-9); k * kIsopycnalGridStep <= to + 1e-12; ++k) {
    nodes.push_back(k * kIsopycnalGridStep);
    if (nodes.back() >= state.FLayerBottom) break;
  }
  if (pair.Km > 0 && !nodes.empty()) {
    const std::vector<double> values1 = InterpolateGrid(station1.Densities, station1.Values, nodes);
    const std::vector<double> values2 = InterpolateGrid(station2.Densities, station2.Values, nodes);
    const double xm = station1.X / 2 + station2.X / 2;
    for (size_t r = 0; r < nodes.size(); ++r)
      WriteIsopycnalLine(working_, xm, nodes[r], densityDecimals, std::fabs(values2[r] - values1[r]) / pair.Km * 10);
  }

  AcceptedCount += 1;
  StationFirst = station1.First;
  StationLast = station1.Last;
  AddStationOutline(cast1, station1.X);
}

TCompassVector PositiveNormal(double lat1, double lon1, double lat2, double lon2, bool toTheLeft) {
  // The track from station 1 to station 2 in local east and north units (a degree of
  // longitude shortened by the first station's cosine, as the pair's angles always were).
  const double east = std::cos(lat1 * std::numbers::pi / 180) * (lon2 - lon1);
  const double north = lat2 - lat1;
  const double length = std::hypot(east, north);
  if (length == 0) return {};
  // The geostrophic velocity of a pair, (D2 - D1) / (f L) taken the other way round, is positive
  // to the right of the track; the east-west flip makes it positive to the left.
  return toTheLeft ? TCompassVector{-north / length, east / length} : TCompassVector{north / length, -east / length};
}

double KineticEnergyWithSign(double velocity, double density) {
  const double signedDensity = velocity >= 0 ? density : -density;
  return velocity * (velocity * signedDensity) / 10000 * 0.5;
}

}  // namespace zarnik
