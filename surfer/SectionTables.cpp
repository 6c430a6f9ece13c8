#include "surfer/SectionTables.h"

#include "science/Marine.h"

namespace zarnik {

namespace {
bool Between(int code, int low, int high) { return code >= low && code <= high; }

template <typename Level>
std::vector<double> DepthsOf(const std::vector<Level>& levels) {
  std::vector<double> depths;
  depths.reserve(levels.size());
  for (const auto& level : levels) depths.push_back(level.Depth);
  return depths;
}
}  // namespace

std::vector<double> SectionTableDepths(const TCastSet& set, int code, int addIndex) {
  if (code == 0 || code == 9 || code == 15) return DepthsOf(set.TProfile);
  if (code == 1 || code == 10 || code == 16) return DepthsOf(set.SProfile);
  if (Between(code, 2, 6) || Between(code, 11, 14) || Between(code, 17, 26) || code == 28 || code == 31 ||
      Between(code, 48, 50))
    return DepthsOf(set.TSProfile);
  if (Between(code, 38, 41)) return DepthsOf(set.StreamProfile);
  if (Between(code, 43, 45)) {
    if (addIndex >= 0 && addIndex < static_cast<int>(set.AddProfiles.size())) return DepthsOf(set.AddProfiles[addIndex]);
    return {};
  }
  return {};
}

bool IsSectionLayerCode(int code) { return Between(code, 9, 14) || Between(code, 21, 26); }

double TSLevelQuantity(const TDepthTS& level, int code) {
  const double S = level.S;
  const double T = level.T;
  const double Z = level.Depth;
  switch (code) {
    case 0: case 9: case 15: return T;
    case 1: case 10: case 16: return S;
    case 2: case 11: case 17: return Sigma0(S, T);
    case 3: return SigmaSTP(S, T, Z / 10);
    case 4: case 12: case 18: return PotTemp(S, T, Z);
    case 5: case 13: case 19: return Sigma0(S, PotTemp(S, T, Z));
    case 6: case 14: case 20: return SoundSpeed(S, T, Z / 10);
    case 48: return ThermExpansion(S, T, Z);
    case 49: return SalineContraction(S, T, Z);
    case 50: return ThermExpansion(S, T, Z) / SalineContraction(S, T, Z);
    default: return 0;
  }
}

void AdditionalGradient(const std::vector<double>& depths, const std::vector<double>& values, size_t level,
                        double& depth, double& value) {
  if (level == 0) {
    depth = depths[0];
    value = (values[1] - values[0]) / (depths[1] - depths[0]);
    return;
  }
  depth = depths[level] / 2 + depths[level - 1] / 2;
  value = (values[level] - values[level - 1]) / (depths[level] - depths[level - 1]);
}

}  // namespace zarnik
