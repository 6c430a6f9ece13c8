// The per-station surfaces of a map: a value at a depth, on an isopycnal, the depth of an
// isoline, a profile extremum, a layer mean, a water-mass box.
#include <cmath>

#include "common/NumberFormat.h"
#include "model/CastCoordinates.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"
#include "science/OceanTbl.h"
#include "science/ProfileInterpolation.h"
#include "surfer/LayerIntegrals.h"
#include "surfer/MapRun.h"

namespace zarnik {

namespace {

// Inclusive on both ends, so Between(38, 38, 42) and Between(42, 38, 42) are both true.
bool Between(int code, int low, int high) { return code >= low && code <= high; }

// Present is false only for an empty table; First and Last are the depths of the table's first and
// last entries in stored order, not a minimum and a maximum.
struct TDepthSpan {
  bool Present = false;
  double First = 0;
  double Last = 0;
};

template <typename Levels>
TDepthSpan SpanOf(const Levels& levels) {
  if (levels.empty()) return {};
  return {true, levels.front().Depth, levels.back().Depth};
}

// The level table whose depths bound a value at a depth.
TDepthSpan SourceSpan(const TCastSet& set, int code, int addIndex) {
  // Codes 0, 9 and 15 are bounded by the temperature table, and codes 1, 10 and 16 by the salinity
  // table. Codes 38 to 42 use the stream table, and 43 to 45 the add profile at addIndex, where an
  // index out of range gives an empty span. Every other code falls through to the table of levels
  // that carry both T and S.
  if (code == 0 || code == 9 || code == 15) return SpanOf(set.TProfile);
  if (code == 1 || code == 10 || code == 16) return SpanOf(set.SProfile);
  if (Between(code, 38, 42)) return SpanOf(set.StreamProfile);
  if (Between(code, 43, 45)) {
    if (addIndex < 0 || addIndex >= static_cast<int>(set.AddProfiles.size())) return {};
    return SpanOf(set.AddProfiles[addIndex]);
  }
  return SpanOf(set.TSProfile);
}

}  // namespace

std::string TMapRun::StationPrefix(const TCast& cast) const {
  return context_.Text("Ст.", "St.") + cast.Name.Str();
}

// Stops at the first non-finite number and returns false, so the cast is rejected. Only the first
// such failure of the whole run is worded into nonFinite_, and later failures reject silently. The
// tag "position" selects the coordinate wording in the Russian text, while the English text embeds
// the tag itself.
bool TMapRun::CheckFinite(const TCast& cast, std::initializer_list<std::pair<double, const char*>> numbers) {
  for (const auto& [number, what] : numbers) {
    if (std::isfinite(number)) continue;
    if (nonFinite_.empty()) {
      const std::string text = FormatGeneral(number);
      const bool coordinate = std::string_view(what) == "position";
      nonFinite_ = StationPrefix(cast) +
                   context_.Text(std::string(coordinate ? "  : координата" : "  : значение") + " не является конечным числом (" +
                                     text + "). Карта не построена.",
                                 "  : the " + std::string(what) + " is not a finite number (" + text + "). No map was made.");
    }
    return false;
  }
  return true;
}

// One row is written per accepted cast: longitude, latitude and value, each 20 wide with 10
// decimals, then the name padded to 20. The count and the value range grow only after the row is
// written, so a rejected cast never widens MapValueRange.
void TMapRun::WriteMapPoint(const TCast& cast) {
  const double longitude = CastLongitude(context_, cast);
  const double latitude = CastLatitude(context_, cast);
  if (!CheckFinite(cast, {{longitude, "position"}, {latitude, "position"}, {MapValue, "value"}})) return;
  working_.Line(FormatFixed(longitude, 20, 10) + FormatFixedColumn(latitude, 20, 10) + FormatFixedColumn(MapValue, 20, 10) +
                PadLeft(cast.Name.View(), 20));
  ++AcceptedCount;
  MapValueRange.Include(MapValue);
}

// Returns true to reject. Depth grows downward, so a first level at 10 m against a requested 5 m
// rejects the cast. Both tests always run, so a cast can log two messages.
bool TMapRun::CheckDepthRange(const TCast& cast, double depth, double first, double last) {
  bool rejected = false;
  if (first > depth) {
    log_.Add(StationPrefix(cast) +
             context_.Text("  : первый горизонт " + FormatGeneral(first) + " м  ниже заданной глубины " + FormatGeneral(depth) + " м",
                           "  : the first level " + FormatGeneral(first) + " m  is deeper than a given depth " +
                               FormatGeneral(depth) + " m"));
    rejected = true;
  }
  if (last < depth) {
    log_.Add(StationPrefix(cast) +
             context_.Text("  : последний горизонт " + FormatGeneral(last) + " м  выше заданной глубины " + FormatGeneral(depth) + " м",
                           "  : the last level " + FormatGeneral(last) + " m  is shallower than a given depth " +
                               FormatGeneral(depth) + " m"));
    rejected = true;
  }
  return rejected;
}

// Works like CheckDepthRange, but the depth tested is the run's FZeroSurface, which dynamic-height
// codes need inside the T-S levels.
bool TMapRun::CheckReferenceLevel(const TCast& cast, double first, double last) {
  const double reference = context_.ProgramState.FZeroSurface;
  bool rejected = false;
  if (first > reference) {
    log_.Add(StationPrefix(cast) + context_.Text("  : первый горизонт " + FormatGeneral(first) + " м  ниже нулевой поверхности " +
                                                     FormatGeneral(reference) + " м",
                                                 "  : the first level " + FormatGeneral(first) +
                                                     " m  is deeper than a reference level " + FormatGeneral(reference) + " m"));
    rejected = true;
  }
  if (last < reference) {
    log_.Add(StationPrefix(cast) + context_.Text("  : последний горизонт " + FormatGeneral(last) + " м  выше нулевой поверхности " +
                                                     FormatGeneral(reference) + " м",
                                                 "  : the last level " + FormatGeneral(last) +
                                                     " m  is shallower than a reference level " + FormatGeneral(reference) + " m"));
    rejected = true;
  }
  return rejected;
}

// The density coordinate of one T-S level is sigma-0 of its salinity. The temperature used is the
// level's own T, or its PotTemp at the level's depth when FPotentialDensity is set.
double TMapRun::IsopycnalCoordinate(size_t level) const {
  const TDepthTS& sample = context_.CastSet.TSProfile[level];
  if (context_.ProgramState.FPotentialDensity) return Sigma0(sample.S, PotTemp(sample.S, sample.T, sample.Depth));
  return Sigma0(sample.S, sample.T);
}

// A count of n at or below minCount is logged as not enough data and rejected before any density
// is read. Otherwise density must not exceed the requested value at firstIndex and must reach it
// at lastIndex. For example, a first-level density of 26.1 against a requested 26.0 rejects the
// cast.
bool TMapRun::CheckDensityRange(const TCast& cast, int n, int minCount, int firstIndex, int lastIndex) {
  if (n <= minCount) {
    log_.Add(NotEnoughDataLine(cast.Name.View(), n, context_.ProgramState.RussianUse));
    return true;
  }
  const double requested = context_.ProgramState.FLevel;
  bool rejected = false;
  const double first = IsopycnalCoordinate(static_cast<size_t>(firstIndex));
  if (first > requested) {
    log_.Add(StationPrefix(cast) + context_.Text("  : плотность на первом горизонте " + FormatFixed(first, 0, 3) +
                                                     " выше заданной плотности " + FormatGeneral(requested),
                                                 "  : density on the first level " + FormatFixed(first, 0, 3) +
                                                     " is greater than a given density " + FormatGeneral(requested)));
    rejected = true;
  }
  const double last = IsopycnalCoordinate(static_cast<size_t>(lastIndex));
  if (last < requested) {
    log_.Add(StationPrefix(cast) + context_.Text("  : плотность на последнем горизонте " + FormatFixed(last, 0, 3) +
                                                     " ниже заданной плотности " + FormatGeneral(requested),
                                                 "  :  density on the last level " + FormatFixed(last, 0, 3) +
                                                     " is less than a given density " + FormatGeneral(requested)));
    rejected = true;
  }
  return rejected;
}

// Accepts only when the levels cover the whole layer. Levels 0 to 500 m pass for a 100 to 300 m
// layer, while levels 150 to 500 m log a message and reject.
bool TMapRun::CheckLayerSpan(const TCast& cast, double first, double last) {
  const auto& state = context_.ProgramState;
  if (first <= state.FLayerTop && last >= state.FLayerBottom) return false;
  log_.Add(StationPrefix(cast) +
           context_.Text("  : горизонты " + FormatGeneral(first) + "-" + FormatGeneral(last) +
                             " м  не покрывают заданный диапазон глубин " + FormatGeneral(state.FLayerTop) + "-" +
                             FormatGeneral(state.FLayerBottom) + " м",
                         "  : levels " + FormatGeneral(first) + "-" + FormatGeneral(last) + " m  do not span a given depth range " +
                             FormatGeneral(state.FLayerTop) + "-" + FormatGeneral(state.FLayerBottom) + " m"));
  return true;
}

// The excluded codes, and any code outside 0 to 50, return with no log line and no point.
// Otherwise the depth range check runs against the code's own table unless the last-level option
// applies on a depth map.
void TMapRun::ValueAtDepth(int code, int addIndex, const TCast& cast, double depth, bool onDepthMap) {
  if (code == 7 || code == 8 || Between(code, 32, 37) || code == 46 || code == 47 || code > 50 || code < 0) return;
  const auto& state = context_.ProgramState;
  const bool lastLevel = onDepthMap && state.FLastLevel;
  const TDepthSpan span = SourceSpan(context_.CastSet, code, addIndex);
  if (!span.Present) {
    // Another variable asked for at an isoline or extremum depth may have no levels at all.
    log_.Add(NotEnoughDataLine(cast.Name.View(), 0, state.RussianUse));
    return;
  }
  if (!lastLevel && CheckDepthRange(cast, depth, span.First, span.Last)) return;
  const auto& depths = engine_.VarDepths;
  // Values are read by interpolation on engine_.VarDepths, so an empty value table returns quietly
  // after the range checks.
  if (engine_.VarValues.empty()) return;
  if (code == 27 || code == 28 || code == 29 || code == 31) {
    const TDepthSpan ts = SpanOf(context_.CastSet.TSProfile);
    if (CheckReferenceLevel(cast, ts.First, ts.Last)) return;
    // These codes also need the reference level inside the T-S levels. DynamicHeight is taken from
    // depth to FZeroSurface and divided by 10.
    MapValue = DynamicHeight(depths, engine_.VarValues, engine_.VarValues2, depth, state.FZeroSurface) / 10;
  } else if (code == 30) {
    const double density = InterpolateAt(depths, engine_.VarValues, depth);
    // Uses the means from PrepareEnergyMeans. For example, density 1026 with mean 1025 and
    // gradient 0.01 gives 1 × 0.5 × 9.81 / 0.01 = 490.5.
    MapValue = (density - MeanDensity) * (density - MeanDensity) * 0.5 * 9.81 / MeanDensityGradient;
  } else if (code == 42) {
    const double direction = InterpolateAt(depths, engine_.VarValues, depth);
    // Rebuilding the values for code 41 overwrites VarValues, so the direction must be
    // interpolated before this call. The mapped value is the speed. A stream row, with the
    // direction negated, is written only for a positive, finite speed and direction.
    engine_.MakeVarValues(41, addIndex);
    const double speed = InterpolateAt(depths, engine_.VarValues, depth);
    MapValue = speed;
    if (speed > 0 && CheckFinite(cast, {{speed, "value"}, {direction, "value"}})) {
      stream_.Line(FormatFixed(CastLongitude(context_, cast), 20, 10) + FormatFixedColumn(CastLatitude(context_, cast), 20, 10) +
                   FormatFixedColumn(speed, 20, 10) + FormatFixedColumn(-direction, 20, 10) + PadLeft(cast.Name.View(), 20));
    }
  } else {
    MapValue = InterpolateAt(depths, engine_.VarValues, depth);
  }
  // With the last-level option the interpolated value is replaced by the deepest value of the
  // table, whatever the requested depth.
  if (lastLevel) MapValue = engine_.VarValues.back();
  // A zero mean density gradient or a blanked level gives no number worth gridding.
  if (!std::isfinite(MapValue)) return;
  WriteMapPoint(cast);
}

// Keeps running means over casts that are marked, or over all casts when none are marked. A cast
// counts only if it loads, has at least two T-S levels and brackets FLevel. The update mean += (x
// - mean) / count turns 1025 then 1027 into 1025 then 1026.
void TMapRun::PrepareEnergyMeans() {
  MeanDensity = 0;
  MeanDensityGradient = 0;
  const double level = context_.ProgramState.FLevel;
  int count = 0;
  auto& casts = context_.CastSet.Casts;
  std::vector<double> depths, densities, gradientDepths, gradients;
  for (size_t c = 0; c < casts.size(); ++c) {
    if (!(context_.CastSet.MarkedCount <= 0 || casts[c].Marked)) continue;
    if (!LoadAndPrepare(casts[c])) continue;
    const auto& levels = context_.CastSet.TSProfile;
    const size_t n = levels.size();
    if (n < 2 || levels.front().Depth > level || levels.back().Depth < level) continue;
    depths.resize(n);
    densities.resize(n);
    for (size_t k = 0; k < n; ++k) {
      depths[k] = levels[k].Depth;
      densities[k] = Rho0(levels[k].S, levels[k].T);
    }
    ++count;
    MeanDensity += (InterpolateAt(depths, densities, level) - MeanDensity) / count;

    // Builds n + 1 gradient points: the first level's depth with the first segment's gradient,
    // each segment's midpoint, and the last level's depth repeating the last gradient. Depths 0,
    // 10, 20 with densities 1025, 1026, 1028 give points 0, 5, 15, 20 with gradients 0.1, 0.1,
    // 0.2, 0.2. A repeated depth reuses the previous gradient instead of dividing by zero.
    gradientDepths.assign(n + 1, 0);
    gradients.assign(n + 1, 0);
    gradientDepths[0] = depths[0];
    gradients[0] = depths[1] != depths[0] ? (densities[1] - densities[0]) / (depths[1] - depths[0]) : 0;
    for (size_t k = 1; k < n; ++k) {
      gradientDepths[k] = (depths[k - 1] + depths[k]) / 2;
      gradients[k] = depths[k] != depths[k - 1] ? (densities[k] - densities[k - 1]) / (depths[k] - depths[k - 1])
                                                : gradients[k - 1];
    }
    gradientDepths[n] = depths[n - 1];
    gradients[n] = gradients[n - 1];
    MeanDensityGradient += (InterpolateAt(gradientDepths, gradients, level) - MeanDensityGradient) / count;
  }
}

// Level codes interpolate each T-S level's value against its density. Layer codes interpolate one
// value per pair of levels, placed at the mean density of the pair, so they need at least two
// levels.
void TMapRun::ValueOnIsopycnal(const TCast& cast) {
  const auto& state = context_.ProgramState;
  const int code = state.FVarCode;
  const bool levelCode = Between(code, 0, 6) || Between(code, 15, 20) || Between(code, 48, 50);
  const bool layerCode = Between(code, 9, 14) || Between(code, 21, 26);
  if (!levelCode && !layerCode) return;
  const auto& levels = context_.CastSet.TSProfile;
  const int n = static_cast<int>(levels.size());
  if (CheckDensityRange(cast, n, layerCode ? 1 : 0, 0, n - 1)) return;

  // Temperature and salinity are read from the levels that carry both, like every other code
  // here; the engine reads them from their own tables.
  const int base = code == 15 ? 0 : code == 16 ? 1 : code;
  std::vector<double> coordinates;
  std::vector<double> values;
  if (levelCode) {
    if (base != 0 && base != 1) engine_.MakeVarValues(code, state.FAddVarIndex);
    for (int k = 0; k < n; ++k) {
      coordinates.push_back(IsopycnalCoordinate(k));
      values.push_back(base == 0 ? levels[k].T : base == 1 ? levels[k].S : engine_.VarValues[k]);
    }
  } else {
    if (code != 9 && code != 10) engine_.MakeVarValues(code, state.FAddVarIndex);
    // Codes 9 and 10 take the vertical gradient of the pair. T of 10 at 0 m and 8 at 20 m gives
    // -0.1 per metre at the pair's mean density. Other layer codes take the value of the pair's
    // lower level.
    for (int k = 0; k + 1 < n; ++k) {
      coordinates.push_back((IsopycnalCoordinate(k) + IsopycnalCoordinate(k + 1)) / 2);
      if (code == 9 || code == 10) {
        const double upper = code == 9 ? levels[k].T : levels[k].S;
        const double lower = code == 9 ? levels[k + 1].T : levels[k + 1].S;
        values.push_back((lower - upper) / (levels[k + 1].Depth - levels[k].Depth));
      } else {
        values.push_back(engine_.VarValues[k + 1]);
      }
    }
  }
  // The interpolation runs in density, not depth, and is evaluated at the requested density
  // FLevel.
  MapValue = InterpolateAt(coordinates, values, state.FLevel);
  if (!std::isfinite(MapValue)) return;
  WriteMapPoint(cast);
}

// Isoline and extremum maps store depth as a negative MapValue, and negating it recovers the
// depth. Rebuilding the engine tables for the other code replaces those used to find the depth, so
// the depth must be read first.
void TMapRun::MapOtherVariable(const TCast& cast, int code, int addIndex) {
  if (engine_.CheckVarData(cast, code, log_)) return;
  const double depth = -MapValue;
  engine_.MakeVarDepths(code, addIndex, true);
  engine_.MakeVarValues(code, addIndex);
  ValueAtDepth(code, addIndex, cast, depth);
}

// Searches FIsoNumber crossings in turn, each resuming where the last stopped and reversing
// direction. The first search goes down when iso is below the first value. With values 10, 8, 6 at
// 0, 10, 20 m and iso 7, the crossing lies between 10 and 20 m. The slope there is -0.2, giving 10
// + (7 - 8) / -0.2 = 15 m, so MapValue is -15.
void TMapRun::IsolineDepth(const TCast& cast) {
  const auto& state = context_.ProgramState;
  const auto& v = engine_.VarValues;
  const auto& z = engine_.VarDepths;
  const double iso = state.FIsoValue;
  if (v.empty() || z.size() < v.size()) return;
  const size_t last = v.size() - 1;
  size_t k = 0;
  bool found = false;
  bool downward = iso < v[0];
  for (int search = 0; search < state.FIsoNumber; ++search, downward = !downward) {
    if (k < last) {
      found = false;
      while (k < last) {
        const bool crossing = downward ? v[k + 1] <= iso : v[k + 1] >= iso;
        ++k;
        if (crossing) {
          found = true;
          break;
        }
      }
    }
    if (found && k > 0) {
      const double slope = (v[k] - v[k - 1]) / (z[k] - z[k - 1]);
      // A flat segment cannot be inverted, so the crossing level's own depth is used.
      MapValue = slope != 0 ? -(z[k - 1] + (iso - v[k - 1]) / slope) : -z[k];
    }
  }
  if (found) {
    if (state.FIsoVarUsed) {
      MapOtherVariable(cast, state.FIsoVarCode1, state.FIsoVarIndex1);
    } else {
      WriteMapPoint(cast);
    }
    return;
  }
  log_.Add(StationPrefix(cast) + context_.Text("  : изолиния " + FormatGeneral(iso) + " не обнаружена",
                                               "  : isoline " + FormatGeneral(iso) + " is not found"));
}

// Surface 3 seeks a minimum, and any other surface a maximum. Only strict interior local extremes,
// or plateaus, inside the layer are candidates. A candidate replaces the current one only when it
// lies beyond it, so the result is the most extreme of them. The profile's end points join only
// for whole-profile monotonic profiles.
void TMapRun::Extremum(const TCast& cast) {
  const auto& state = context_.ProgramState;
  const auto& v = engine_.VarValues;
  const auto& z = engine_.VarDepths;
  if (v.size() < 2 || z.size() < v.size()) return;
  const bool minimum = state.FMapSurface == 3;
  const bool depthMap = state.FExtremumMapType == 1;
  const size_t last = v.size() - 1;
  bool found = false;
  // The starting sentinels of ±1e9 let the first qualifying value always win.
  double extremum = minimum ? 1e9 : -1e9;
  double extremumDepth = 0;
  const auto beyond = [minimum](double a, double b) { return minimum ? a < b : a > b; };
  const auto candidate = [&](size_t i) {
    if (!beyond(v[i], extremum)) return;
    found = true;
    extremum = v[i];
    extremumDepth = z[i];
    // The value itself is mapped, unless a depth map or another variable is wanted. In that case
    // the negated depth is mapped.
    MapValue = !depthMap && !state.FIsoVarUsed ? v[i] : -z[i];
  };
  // Walks from i across a run of equal values. The run counts only if the profile moves back after
  // it and its value beats the current extremum. A depth map takes the run's mid-depth, negated.
  const auto plateau = [&](size_t i) {
    size_t j = i;
    while (v[j + 1] == v[j] && j < last - 1) ++j;
    if (!(beyond(v[j], v[j + 1]) && beyond(v[j], extremum))) return;
    found = true;
    extremum = v[j];
    extremumDepth = z[j];
    if (depthMap) {
      MapValue = -(z[j] + z[i]) / 2;
    } else {
      MapValue = state.FIsoVarUsed ? -z[i] : v[i];
    }
  };
  const auto inLayer = [&](size_t i) {
    // Layer types other than 0 and 1 admit no level, so no extremum is ever found.
    if (state.FLayerType == 0) return true;
    if (state.FLayerType == 1) return state.FLayerTop <= z[i] && z[i] <= state.FLayerBottom;
    return false;
  };
  const bool wholeMonotonic = state.FMonotonicProfiles && state.FLayerType == 0;
  if (wholeMonotonic) candidate(0);
  for (size_t i = 1; i < last; ++i) {
    if (!inLayer(i)) continue;
    if (beyond(v[i], v[i - 1]) && v[i + 1] == v[i]) plateau(i);
    if (beyond(v[i], v[i - 1]) && beyond(v[i], v[i + 1])) candidate(i);
  }
  if (wholeMonotonic) candidate(last);

  // The extremum must stand out by at least the threshold on both sides. A minimum of 2 with a
  // largest 5 above and 4 below passes a threshold of 1.5, since 3 and 2 both reach it.
  const double threshold = state.FExtremumThreshold;
  if (threshold > 0 && found) {
    // The largest value above and below a minimum (the smallest for a maximum); the deepest
    // level takes part on neither side.
    double above = minimum ? -1e9 : 1e9;
    double below = above;
    for (size_t i = 0; i < last; ++i) {
      double& side = z[i] < extremumDepth ? above : below;
      if (beyond(side, v[i])) side = v[i];
    }
    const bool stands = minimum ? (above - extremum >= threshold && below - extremum >= threshold)
                                : (extremum - above >= threshold && extremum - below >= threshold);
    if (!stands) found = false;
  }
  if (!found) {
    log_.Add(StationPrefix(cast) + context_.Text("  : экстремум не обнаружен", "  : extremum is not found"));
    return;
  }
  // Whether the point is mapped directly or gives the depth for a second variable depends on the
  // depth-map type and FIsoVarUsed. Minimum and maximum each have their own second variable.
  if (depthMap || !state.FIsoVarUsed) {
    WriteMapPoint(cast);
  } else if (minimum) {
    MapOtherVariable(cast, state.FIsoVarCode2, state.FIsoVarIndex2);
  } else {
    MapOtherVariable(cast, state.FIsoVarCode3, state.FIsoVarIndex3);
  }
}

// Code 33 takes HeatStorage over the temperature table, and code 34 takes SaltStorage over the
// salinity table. Any other code takes LayerAverage of the engine's tables between FLayerTop and
// FLayerBottom.
void TMapRun::LayerMean(const TCast& cast) {
  const auto& state = context_.ProgramState;
  const int code = state.FVarCode;
  if (engine_.CheckVarData(cast, code, log_)) return;
  if (code == 33 || code == 34) {
    const auto& table = code == 33 ? context_.CastSet.TProfile : context_.CastSet.SProfile;
    if (table.empty()) return;
    if (CheckLayerSpan(cast, table.front().Depth, table.back().Depth)) return;
    std::vector<double> depths, values;
    for (const auto& level : table) {
      depths.push_back(level.Depth);
      values.push_back(level.Value);
    }
    MapValue = code == 33 ? HeatStorage(depths, values, state.FLayerTop, state.FLayerBottom)
                          : SaltStorage(depths, values, state.FLayerTop, state.FLayerBottom);
  } else {
    engine_.MakeVarDepths(code, state.FAddVarIndex, true);
    // Fewer than two depths returns without a log line or a point.
    if (engine_.VarDepths.size() < 2) return;
    if (CheckLayerSpan(cast, engine_.VarDepths.front(), engine_.VarDepths.back())) return;
    engine_.MakeVarValues(code, state.FAddVarIndex);
    MapValue = LayerAverage(engine_.VarDepths, engine_.VarValues, state.FLayerTop, state.FLayerBottom);
  }
  WriteMapPoint(cast);
}

// A level is inside the box when its T, S and depth are all within the inclusive bounds.
// Shallowest and deepest are the first and last matching indices in table order. With matches at
// 50 and 200 m, mode 0 gives 150, mode 1 gives -50, and mode 2 gives -200. Mode 0 still maps 0
// when nothing matches, while unknown modes map nothing.
void TMapRun::TSBoxValue(const TCast& cast) {
  if (engine_.CheckVarData(cast, 0, log_)) return;
  const TTSBox& box = options_.TSBox;
  const auto& levels = context_.CastSet.TSProfile;
  const auto inside = [&box](const TDepthTS& level) {
    return box.TFrom <= level.T && level.T <= box.TTo && box.SFrom <= level.S && level.S <= box.STo &&
           box.ZFrom <= level.Depth && level.Depth <= box.ZTo;
  };
  int shallowest = -1;
  int deepest = -1;
  for (int k = 0; k < static_cast<int>(levels.size()); ++k) {
    if (!inside(levels[k])) continue;
    if (shallowest < 0) shallowest = k;
    deepest = k;
  }
  switch (box.Mode) {
    case 0:
      MapValue = shallowest < 0 ? 0 : levels[deepest].Depth - levels[shallowest].Depth;
      break;
    case 1:
      if (shallowest < 0) return;
      MapValue = -levels[shallowest].Depth;
      break;
    case 2:
      if (deepest < 0) return;
      MapValue = -levels[deepest].Depth;
      break;
    default:
      return;
  }
  WriteMapPoint(cast);
}

}  // namespace zarnik
