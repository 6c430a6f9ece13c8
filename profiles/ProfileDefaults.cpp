#include "profiles/ProfileDefaults.h"

namespace zarnik {

namespace {
constexpr int kTSPlotCode = 7;
constexpr int kTpotSPlotCode = 8;
}  // namespace

bool IsTSWindowCode(int code) { return code == kTSPlotCode || code == kTpotSPlotCode; }

void ApplyWindowDefaults(TLocalProfileState& state, const TProfileWindowDefaults& defaults) {
  if (!state.empty() && IsTSWindowCode(state.front().VarCode)) state.front().IsoPycnShow = defaults.TSIsopycnals;
}

void RememberWindowChoice(const TLocalProfileState& state, TProfileWindowDefaults& defaults) {
  if (!state.empty() && IsTSWindowCode(state.front().VarCode)) defaults.TSIsopycnals = state.front().IsoPycnShow;
}

}  // namespace zarnik
