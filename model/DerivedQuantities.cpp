/*
 * Computes the values of variable codes from the profile arrays of the cast set. KindOf sorts a
 * code into a level quantity, a layer gradient or a temperature handed over with its salinity, and
 * SourceOf picks the array it reads. The Evaluator holds the formulas over that array. Each public
 * method of TDerivedQuantities builds a fresh Evaluator and walks its levels, so results follow
 * whatever the cast set holds at the call. Layer codes need two levels and yield values between
 * neighbouring levels, and codes of no kind leave the results untouched.
 */
#include "DerivedQuantities.h"

#include "common/NumberFormat.h"
#include "model/CastCoordinates.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"
#include "science/OceanTbl.h"

namespace zarnik {

namespace {

enum class Kind { None, Level, Layer, HandOver };
enum class Source { None, Temperature, Salinity, TS, Stream, Additional, AdditionalSigma };

bool Between(int code, int low, int high) { return code >= low && code <= high; }

// Codes in no range, such as 7, 8, 32-37, 46 and 47, are of kind None, and every evaluator skips
// them.
Kind KindOf(int code) {
  if (Between(code, 0, 6) || Between(code, 15, 20) || code == 30 || Between(code, 38, 43) || code == 45 ||
      Between(code, 48, 50))
    return Kind::Level;
  if (Between(code, 27, 29) || code == 31) return Kind::HandOver;
  if (Between(code, 9, 14) || Between(code, 21, 26) || code == 44) return Kind::Layer;
  return Kind::None;
}

// The single-array codes are matched before the ranges. So 9, 10, 15 and 16 read the temperature
// or salinity array even though the 2-31 range would send them to the joint array.
Source SourceOf(int code) {
  switch (code) {
    case 0: case 9: case 15: case 33: return Source::Temperature;
    case 1: case 10: case 16: case 34: return Source::Salinity;
    default: break;
  }
  if (Between(code, 38, 42)) return Source::Stream;
  if (Between(code, 43, 45)) return Source::Additional;
  if (Between(code, 2, 31) || Between(code, 48, 50)) return Source::TS;
  return Source::None;
}

// Layer codes and codes 30, 31, 33 and 34 need two levels; CheckVarData compares the level count
// against this.
int MinimumLevels(int code) {
  if (Between(code, 9, 14) || Between(code, 21, 26) || code == 30 || code == 31 || code == 33 || code == 34 ||
      code == 44)
    return 2;
  return 1;
}

// The formulas of every code over one source array of the cast set. In density mode the
// temperature and salinity codes read the levels where both are present, and the additional
// variables read their levels with density.
class Evaluator {
 public:
  Evaluator(const TZarnikContext& context, int code, int addIndex, bool densityLevels, double latitude)
      : set_(context.CastSet),
        code_(code),
        source_(SourceOf(code)),
        uvForm_(context.ProgramState.StreamDataType == sdtUV),
        potentialDensity_(context.ProgramState.FPotentialDensity),
        latitude_(latitude) {
    // In density mode, temperature and salinity are read from the joint array, so each point has
    // the salinity and temperature its density needs.
    if (densityLevels && (code == 0 || code == 1 || code == 9 || code == 10)) source_ = Source::TS;
    // An additional-variable index outside its array leaves the pointer null. Count is then 0, and
    // no level is read.
    if (source_ == Source::Additional) {
      const bool inRange = addIndex >= 0;
      if (densityLevels) {
        source_ = Source::AdditionalSigma;
        if (inRange && addIndex < static_cast<int>(set_.AddSigmaProfiles.size()))
          additionalSigma_ = &set_.AddSigmaProfiles[addIndex];
      } else if (inRange && addIndex < static_cast<int>(set_.AddProfiles.size())) {
        additional_ = &set_.AddProfiles[addIndex];
      }
    }
  }

  size_t Count() const {
    switch (source_) {
      case Source::Temperature: return set_.TProfile.size();
      case Source::Salinity: return set_.SProfile.size();
      case Source::TS: return set_.TSProfile.size();
      case Source::Stream: return set_.StreamProfile.size();
      case Source::Additional: return additional_ ? additional_->size() : 0;
      case Source::AdditionalSigma: return additionalSigma_ ? additionalSigma_->size() : 0;
      case Source::None: break;
    }
    return 0;
  }

  double Depth(size_t i) const {
    switch (source_) {
      case Source::Temperature: return set_.TProfile[i].Depth;
      case Source::Salinity: return set_.SProfile[i].Depth;
      case Source::TS: return set_.TSProfile[i].Depth;
      case Source::Stream: return set_.StreamProfile[i].Depth;
      case Source::Additional: return (*additional_)[i].Depth;
      case Source::AdditionalSigma: return (*additionalSigma_)[i].Depth;
      case Source::None: break;
    }
    return 0;
  }

  // The vertical coordinate of a level in density mode.
  double Density(size_t i) const {
    if (source_ == Source::AdditionalSigma) return (*additionalSigma_)[i].Sigma;
    if (source_ != Source::TS) return Depth(i);
    const TDepthTS& level = set_.TSProfile[i];
    // This gives sigma-theta when FPotentialDensity is set, computed with the potential
    // temperature at the level's depth. Otherwise it gives sigma-t from the in-situ temperature.
    return potentialDensity_ ? Sigma0(level.S, PotTemp(level.S, level.T, level.Depth)) : Sigma0(level.S, level.T);
  }

  // The quantity of a level code, or the level quantity whose gradient a layer code takes.
  double LevelValue(size_t i) const {
    switch (code_) {
      case 0: case 9: case 15: return Temperature(i);
      case 1: case 10: case 16: return Salinity(i);
      // With uvForm_, the stream array holds u and v, and direction and length are derived from
      // them. Otherwise it holds direction and length, and u and v are derived.
      case 38: return uvForm_ ? C1(i) : VectorU(C1(i), C2(i));
      case 39: return uvForm_ ? C2(i) : VectorV(C1(i), C2(i));
      case 40: case 42: return uvForm_ ? VectorDirection(C1(i), C2(i)) : C1(i);
      case 41: return uvForm_ ? VectorLength(C1(i), C2(i)) : C2(i);
      case 43: case 44: case 45: return AdditionalValue(i);
      default: break;
    }
    // Every remaining code reads the joint array, matching the TS source that SourceOf gives them.
    // SigmaSTP and SoundSpeed receive the depth divided by 10.
    const TDepthTS& level = set_.TSProfile[i];
    const double S = level.S, T = level.T, Z = level.Depth;
    switch (code_) {
      case 2: case 11: case 17: return Sigma0(S, T);
      case 3: return SigmaSTP(S, T, Z / 10);
      case 4: case 12: case 18: return PotTemp(S, T, Z);
      case 5: case 13: case 19: return Sigma0(S, PotTemp(S, T, Z));
      case 6: case 14: case 20: return SoundSpeed(S, T, Z / 10);
      case 27: case 28: case 29: case 31: return T;
      case 30: return Rho0(S, T);
      case 48: return ThermExpansion(S, T, Z);
      case 49: return SalineContraction(S, T, Z);
      case 50: return ThermExpansion(S, T, Z) / SalineContraction(S, T, Z);
      default: return 0;
    }
  }

  double Salinity(size_t i) const {
    // With source TS, the salinity comes from the joint array; this is what fills VarValues2 for
    // codes 27-29 and 31.
    return source_ == Source::Salinity ? set_.SProfile[i].Value : set_.TSProfile[i].S;
  }

  // The value of the layer between levels a (above) and b (below).
  double LayerValue(size_t a, size_t b) const {
    if (Between(code_, 21, 26)) return StabilityValue(a, b);
    // This is a vertical gradient: temperature 10 at 0 m and 8 at 20 m gives (8 - 10) / 20 = -0.1
    // per metre.
    return (LevelValue(b) - LevelValue(a)) / (Depth(b) - Depth(a));
  }

 private:
  double Temperature(size_t i) const {
    return source_ == Source::Temperature ? set_.TProfile[i].Value : set_.TSProfile[i].T;
  }
  double C1(size_t i) const { return set_.StreamProfile[i].U; }
  double C2(size_t i) const { return set_.StreamProfile[i].V; }
  double AdditionalValue(size_t i) const {
    return source_ == Source::AdditionalSigma ? (*additionalSigma_)[i].Value : (*additional_)[i].Value;
  }

  // Takes the gradients of potential temperature and salinity across the layer, and evaluates the
  // formulas at the layer's mean salinity, temperature and depth. Codes 21-23 are scaled by 1e8
  // and code 26 by 1e11.
  double StabilityValue(size_t a, size_t b) const {
    const TDepthTS& top = set_.TSProfile[a];
    const TDepthTS& bottom = set_.TSProfile[b];
    const double dz = bottom.Depth - top.Depth;
    const double dTpotdz = (PotTemp(bottom.S, bottom.T, bottom.Depth) - PotTemp(top.S, top.T, top.Depth)) / dz;
    const double dSdz = (bottom.S - top.S) / dz;
    const double S = top.S / 2 + bottom.S / 2;
    const double T = top.T / 2 + bottom.T / 2;
    const double Z = top.Depth / 2 + bottom.Depth / 2;
    switch (code_) {
      case 21: return Stability(dSdz, dTpotdz, S, T, Z) * 1e8;
      case 22: return StabilityT(dTpotdz, S, T, Z) * 1e8;
      case 23: return StabilityS(dSdz, S, T, Z) * 1e8;
      // Code 24 is taken as 0 when salinity does not change across the layer.
      case 24: return dSdz == 0 ? 0 : -StabilityT(dTpotdz, S, T, Z) / StabilityS(dSdz, S, T, Z);
      case 25: return BruntVaisala(dSdz, dTpotdz, S, T, Z);
      case 26: return PotentialVorticity(latitude_, Stability(dSdz, dTpotdz, S, T, Z)) * 1e11;
      default: return 0;
    }
  }

  const TCastSet& set_;
  int code_;
  Source source_;
  bool uvForm_;
  bool potentialDensity_;
  double latitude_;
  const std::vector<TDepthValue>* additional_ = nullptr;
  const std::vector<TDepthSigmaValue>* additionalSigma_ = nullptr;
};

// These are the codes the section builder evaluates: level codes 0-6, 38-41 and 48-50, and layer
// codes 9-14 and 21-26.
bool LevelEvaluatorCode(int code) {
  return Between(code, 0, 6) || Between(code, 9, 14) || Between(code, 21, 26) || Between(code, 38, 41) ||
         Between(code, 48, 50);
}

double Midpoint(double upper, double lower) { return lower / 2 + upper / 2; }

}  // namespace

bool IsProfileChartCode(int code) {
  return Between(code, 0, 6) || Between(code, 9, 11) || code == 14 || Between(code, 21, 26) ||
         Between(code, 38, 41) || code == 43 || code == 44 || Between(code, 48, 50);
}

// A station named 12 with one level gives "St.12  : not enough data (1)".
std::string NotEnoughDataLine(std::string_view stationName, int levelCount, bool russian) {
  std::string line = russian ? "Ст." : "St.";
  line += stationName;
  line += russian ? "  : недостаточно данных (" : "  : not enough data (";
  line += FormatInteger(levelCount);
  line += ")";
  return line;
}

int TDerivedQuantities::VarLevelCount(int code) const {
  // Counts levels without density mode, using the additional variable chosen in the program state.
  return static_cast<int>(Evaluator(context_, code, context_.ProgramState.FAddVarIndex, false, 0).Count());
}

bool TDerivedQuantities::CheckVarData(const TCast& cast, int code, std::vector<std::string>& missed) const {
  const int count = VarLevelCount(code);
  // For code 9, a layer code needing two levels, a cast with one temperature level adds the log
  // line and returns true.
  if (count >= MinimumLevels(code)) return false;
  missed.push_back(NotEnoughDataLine(cast.Name.View(), count, context_.ProgramState.RussianUse));
  return true;
}

void TDerivedQuantities::MakeVarDepths(int code, int addIndex, bool midLayer) {
  const Kind kind = KindOf(code);
  if (kind == Kind::None) return;
  const Evaluator levels(context_, code, addIndex, false, 0);
  const size_t n = levels.Count();
  if (kind != Kind::Layer) {
    VarDepths.resize(n);
    for (size_t i = 0; i < n; ++i) VarDepths[i] = levels.Depth(i);
    return;
  }
  // A single level has no layer; the XY scatter calls without checking the level count.
  if (n < 2) {
    VarDepths.clear();
    return;
  }
  // Depths 0, 10, 30 give 0, 5, 20, 30 with midLayer and 0, 10, 30, 30 without. The first and last
  // positions close the outer layers at the end levels.
  VarDepths.resize(n + 1);
  VarDepths[0] = levels.Depth(0);
  for (size_t i = 1; i < n; ++i)
    VarDepths[i] = midLayer ? Midpoint(levels.Depth(i - 1), levels.Depth(i)) : levels.Depth(i);
  VarDepths[n] = levels.Depth(n - 1);
}

void TDerivedQuantities::MakeVarValues(int code, int addIndex) {
  const Kind kind = KindOf(code);
  if (kind == Kind::None) return;
  const double latitude = vorticityLatitude_.value_or(CastLatitude(context_, context_.CurrentCast));
  const Evaluator levels(context_, code, addIndex, false, latitude);
  const size_t n = levels.Count();
  if (kind != Kind::Layer) {
    VarValues.resize(n);
    for (size_t i = 0; i < n; ++i) VarValues[i] = levels.LevelValue(i);
    // Only hand-over codes refill VarValues2; for other codes it keeps what an earlier call left.
    if (kind == Kind::HandOver) {
      VarValues2.resize(n);
      for (size_t i = 0; i < n; ++i) VarValues2[i] = levels.Salinity(i);
    }
    return;
  }
  if (n < 2) {
    VarValues.clear();
    return;
  }
  // A layer of zero thickness repeats the layer above it, so no value is divided by zero.
  VarValues.resize(n + 1);
  // With depths 0, 10, 30, the values are the 0-10 gradient twice and the 10-30 gradient twice,
  // one per position of MakeVarDepths.
  VarValues[0] = levels.Depth(1) != levels.Depth(0) ? levels.LayerValue(0, 1) : 0;
  for (size_t i = 1; i < n; ++i)
    VarValues[i] = levels.Depth(i) != levels.Depth(i - 1) ? levels.LayerValue(i - 1, i) : VarValues[i - 1];
  VarValues[n] = VarValues[n - 1];
}

bool TDerivedQuantities::VarValueAtLevel(int code, int level, double& depth, double& value) const {
  if (!LevelEvaluatorCode(code) || level < 0) return false;
  const double latitude = vorticityLatitude_.value_or(CastLatitude(context_, context_.CurrentCast));
  const Evaluator levels(context_, code, context_.ProgramState.FAddVarIndex, false, latitude);
  const size_t n = levels.Count();
  const size_t b = static_cast<size_t>(level);
  if (b >= n) return false;
  if (KindOf(code) != Kind::Layer) {
    depth = levels.Depth(b);
    value = levels.LevelValue(b);
    return true;
  }
  if (n < 2) return false;
  // With depths 0, 10, 30, level 0 is the 0-10 gradient at depth 0, and level 2 is the 10-30
  // gradient at depth 20. On a single level even level 0 fails, as it has no layer.
  if (b == 0) {
    depth = levels.Depth(0);
    value = levels.LayerValue(0, 1);
  } else {
    depth = Midpoint(levels.Depth(b - 1), levels.Depth(b));
    value = levels.LayerValue(b - 1, b);
  }
  return true;
}

std::vector<TProfilePoint> TDerivedQuantities::ProfileChartPoints(int code, int addIndex, bool densityAxis) const {
  std::vector<TProfilePoint> points;
  if (!IsProfileChartCode(code)) return points;
  // Currents are always drawn against depth.
  const bool density = densityAxis && !Between(code, 38, 41);
  const double latitude = vorticityLatitude_.value_or(CastLatitude(context_, context_.CurrentCast));
  const Evaluator levels(context_, code, addIndex, density, latitude);
  const size_t n = levels.Count();
  if (KindOf(code) != Kind::Layer) {
    points.reserve(n);
    for (size_t i = 0; i < n; ++i)
      points.push_back({levels.LevelValue(i), density ? levels.Density(i) : levels.Depth(i), levels.Depth(i)});
    return points;
  }
  if (n < 2) return points;
  points.reserve(n - 1);
  // Layer codes give one point per pair of neighbouring levels, n - 1 in all. Each sits at the mid
  // depth and, in density mode, at the mean of the two densities.
  for (size_t i = 0; i + 1 < n; ++i) {
    const double depth = Midpoint(levels.Depth(i), levels.Depth(i + 1));
    const double vertical = density ? Midpoint(levels.Density(i), levels.Density(i + 1)) : depth;
    points.push_back({levels.LayerValue(i, i + 1), vertical, depth});
  }
  return points;
}

}  // namespace zarnik
