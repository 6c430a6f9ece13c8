// The one-by-one writers of the section run: a station on a depth layer and on an isopycnal
// layer.
#include <cmath>

#include "common/NumberFormat.h"
#include "model/CastCoordinates.h"
#include "model/ProfilePreparation.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"
#include "science/OceanTbl.h"
#include "surfer/SectionRun.h"
#include "surfer/SectionTables.h"

namespace zarnik {

namespace {
bool Between(int code, int low, int high) { return code >= low && code <= high; }

// Codes the depth-layer writer reads from a level array.
bool DepthLayerCode(int code) {
  return code == 0 || code == 9 || code == 1 || code == 10 || Between(code, 2, 6) || Between(code, 11, 14) ||
         Between(code, 21, 26) || Between(code, 48, 50) || Between(code, 38, 41) || code == 43 || code == 44;
}

bool IsopycnalLevelCode(int code) {
  return Between(code, 0, 6) || Between(code, 15, 20) || Between(code, 48, 50);
}
}  // namespace

double TSectionRun::StationX(const TCast& cast, bool isopycnal) {
  const auto& state = context_.ProgramState;
  const double latitude = CastLatitude(context_, cast);
  const double longitude = CastLongitude(context_, cast);
  switch (state.FSectionKind) {
    case 0: return longitude;
    case 1: return latitude;
    case 2:
      if (isopycnal) return DistMiles(latitude, longitude, state.FSelMinLat, state.FSelMinLon);
      [[fallthrough]];
    case 3:
      SectionDistance += DistMiles(latitude, longitude, CastLatitude(context_, PreviousCast),
                                   CastLongitude(context_, PreviousCast));
      return SectionDistance;
    case 4: {
      const double days = cast.DateTime - state.FSelMinDate;
      switch (state.FTimeUnit) {
        case 0: return days * 1440;
        case 1: return days * 24;
        case 2: return days;
        default: return days / 365;
      }
    }
    default: return 0;
  }
}

double TSectionRun::IsopycnalDensity(size_t level) const {
  const TDepthTS& sample = context_.CastSet.TSProfile[level];
  if (context_.ProgramState.FPotentialDensity) return Sigma0(sample.S, PotTemp(sample.S, sample.T, sample.Depth));
  return Sigma0(sample.S, sample.T);
}

void TSectionRun::WriteDepthLayerStation(const TCast& cast) {
  const auto& state = context_.ProgramState;
  const int code = state.FVarCode;
  const double x = StationX(cast, false);
  NoteWalkedStation(cast, x);
  if (engine_.CheckVarData(cast, code, log_) || CheckSectionLayer(cast, code)) return;
  if (!DepthLayerCode(code)) return;
  engine_.SetVorticityLatitude(CastLatitude(context_, cast));
  const int addIndex = state.FAddVarIndex;
  auto& set = context_.CastSet;
  {
    const std::vector<double> depths = SectionTableDepths(set, code, addIndex);
    if (depths.empty()) return;
    StationFirst = depths.front();
    StationLast = depths.back();
  }

  const auto pass = [&](TextFileStream& file, bool firstPass) {
    const std::vector<double> depths = SectionTableDepths(set, code, addIndex);
    std::vector<double> addValues;
    if (code == 43 || code == 44) {
      for (const auto& level : set.AddProfiles[addIndex]) addValues.push_back(level.Value);
    }
    for (size_t i = 0; i < depths.size(); ++i) {
      double depth = 0, value = 0;
      if (code == 43) {
        depth = depths[i];
        value = addValues[i];
      } else if (code == 44) {
        if (depths.size() < 2) break;
        AdditionalGradient(depths, addValues, i, depth, value);
      } else if (!engine_.VarValueAtLevel(code, static_cast<int>(i), depth, value)) {
        break;
      }
      const bool inLayer = depths[i] >= state.FLayerTop;
      if (inLayer) WriteDepthLayerLine(file, x, depth, value);
      const bool counts = code != 44 || inLayer;
      if (firstPass && counts) {
        MapValueRange.Include(value);
        if (i > 0) CountDepthStep(depths[i] - depths[i - 1]);
      }
      if (counts && depths[i] >= state.FLayerBottom) break;
    }
  };
  pass(points_, true);
  PrepareProfiles(context_, itReinRoss, 1.0);
  pass(working_, false);

  AcceptedCount += 1;
  AddStationOutline(cast, x);
}

TSectionRun::TDensityLevels TSectionRun::DensityLevels(bool additional) const {
  const auto& set = context_.CastSet;
  const int addIndex = context_.ProgramState.FAddVarIndex;
  TDensityLevels levels;
  if (!additional) {
    levels.Count = static_cast<int>(set.TSProfile.size());
  } else if (addIndex >= 0 && addIndex < static_cast<int>(set.AddSigmaProfiles.size())) {
    levels.Additional = &set.AddSigmaProfiles[addIndex];
    levels.Count = static_cast<int>(levels.Additional->size());
  }
  return levels;
}

bool TSectionRun::CheckDensityLevels(const TCast& cast, bool additional, const TDensityLevels& levels, int minCount) {
  const int n = levels.Count;
  return additional ? CheckAddDensity(cast, n, minCount, 0, n - 1) : CheckSectionDensity(cast, n, minCount, 0, n - 1);
}

void TSectionRun::WriteIsopycnalStation(const TCast& cast) {
  const auto& state = context_.ProgramState;
  const auto& set = context_.CastSet;
  const int code = state.FVarCode;
  const double x = StationX(cast, true);
  NoteWalkedStation(cast, x);
  StationFirst = 1e9;
  StationLast = 0;
  const bool additional = Between(code, 43, 45);
  const bool layer = IsSectionLayerCode(code);
  const int minCount = layer || code == 44 ? 1 : 0;
  const TDensityLevels levels = DensityLevels(additional);
  const std::vector<TDepthSigmaValue>* sigmaLevels = levels.Additional;
  const int n = levels.Count;
  if (CheckDensityLevels(cast, additional, levels, minCount)) return;
  if (!IsopycnalLevelCode(code) && !layer && !additional) return;
  engine_.SetVorticityLatitude(CastLatitude(context_, cast));

  const auto sigma = [&](size_t i) { return additional ? (*sigmaLevels)[i].Sigma : IsopycnalDensity(i); };
  std::vector<double> addDepths, addValues;
  if (code == 44) {
    for (const auto& level : *sigmaLevels) {
      addDepths.push_back(level.Depth);
      addValues.push_back(level.Value);
    }
  }
  const size_t count = layer ? static_cast<size_t>(n) - 1 : static_cast<size_t>(n);
  for (size_t i = 0; i < count; ++i) {
    const double density = sigma(i);
    double value = 0;
    if (Between(code, 9, 14)) {
      const TDepthTS& upper = set.TSProfile[i];
      const TDepthTS& lower = set.TSProfile[i + 1];
      value = (TSLevelQuantity(lower, code) - TSLevelQuantity(upper, code)) / (lower.Depth - upper.Depth);
    } else if (Between(code, 21, 26)) {
      double depth = 0;
      engine_.VarValueAtLevel(code, static_cast<int>(i) + 1, depth, value);
    } else if (code == 44) {
      double depth = 0;
      AdditionalGradient(addDepths, addValues, i, depth, value);
    } else if (additional) {
      value = (*sigmaLevels)[i].Value;
    } else {
      value = TSLevelQuantity(set.TSProfile[i], code);
    }
    const double coordinate = layer ? density / 2 + sigma(i + 1) / 2 : density;
    const bool written = density >= state.FLayerTop;
    if (written) {
      WriteIsopycnalLine(x, coordinate, additional ? 5 : 10, value);
    }
    if (code == 43 || code == 45 || ((layer || code == 44) && written)) MapValueRange.Include(value);
    const bool counts = code != 44 || written;
    if (counts) {
      if (i > 0) {
        const double step = density - sigma(i - 1);
        CountDensityStep(additional ? step : std::fabs(step));
      }
      StationFirst = std::min(StationFirst, density);
      StationLast = std::max(StationLast, density);
    }
    if (counts && density >= state.FLayerBottom) break;
  }
  AcceptedCount += 1;
  AddStationOutline(cast, x);
}

}  // namespace zarnik
