#include "surfer/LevelFile.h"

#include "common/RedGreenLevels.h"
#include "common/FileSetReplacement.h"
#include "common/TextCodec.h"
#include "common/TextFile.h"
#include "model/VarCodeGroups.h"

namespace zarnik {

std::vector<std::string> LevelFileLines(TValueRange& range, bool diverging) {
  return diverging ? DivergingLevelLines(range.Min, range.Max) : RedGreenLevelLines(range.Min, range.Max);
}

bool WriteLevelFile(const TSurferState& surfer, TValueRange& range, TFileSetReplacement& workFiles, std::string* error,
                    bool diverging) {
  TextFileWriter file;
  for (const auto& line : LevelFileLines(range, diverging)) file.Line(line);
  return workFiles.Write(WorkFilePath(surfer, LevelFileName), Utf8ToCp1251(file.Buffer()), error);
}

bool SignedQuantityCode(int code, int direction) {
  const bool components = IsDirectedCode(code);
  if (components) return direction != 2;
  return (code >= 9 && code <= 14) || code == 29 || code == 38 || code == 39 || code == 44;
}

}  // namespace zarnik
