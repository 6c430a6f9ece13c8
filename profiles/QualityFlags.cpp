#include "profiles/QualityFlags.h"

#include <algorithm>

#include "model/ZarnikContext.h"

namespace zarnik {

bool FlagMarksWanted(const TZarnikContext& context, const TFlagSwitches& switches, int firstCode) {
  const auto source = context.ProgramState.FDataSource;
  if (source != dsArchive && source != dsInstituteBank && source != dsTimeSeriesBank) return false;
  if (std::none_of(switches.begin(), switches.end(), [](bool on) { return on; })) return false;
  return firstCode == 0 || firstCode == 1 || firstCode == 43;
}

std::string FlagParameterName(const TZarnikContext& context, int code, int addIndex) {
  if (code == 43) {
    const auto& additional = context.ProgramState.FAddVarInfo;
    return addIndex >= 0 && addIndex < static_cast<int>(additional.size()) ? additional[addIndex].EngName : std::string();
  }
  return code >= 0 && code < VarCount ? context.VarInfo[code].EngName : std::string();
}

std::vector<TFlaggedLevel> SwitchedOnLevels(const std::vector<TFlaggedLevel>& levels, const TFlagSwitches& switches) {
  std::vector<TFlaggedLevel> shown;
  for (const auto& level : levels)
    if (level.Flag >= 1 && level.Flag <= 9 && switches[level.Flag - 1]) shown.push_back(level);
  return shown;
}

}  // namespace zarnik
