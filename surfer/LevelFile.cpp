#include "surfer/LevelFile.h"

#include "common/RedGreenLevels.h"
#include "common/TextFile.h"

namespace zarnik {

std::vector<std::string> LevelFileLines(TValueRange& range) { return RedGreenLevelLines(range.Min, range.Max); }

bool WriteLevelFile(const TSurferState& surfer, TValueRange& range, std::string* error) {
  return WriteTextFileAtomic(WorkFilePath(surfer, LevelFileName), LevelFileLines(range), error);
}

}  // namespace zarnik
