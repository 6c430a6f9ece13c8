#pragma once
// "\RedGreen.lvl": contour levels with their fill colours for the filled-contour maps and
// the sections.
#include <string>
#include <vector>

#include "surfer/WorkFiles.h"

namespace zarnik {

// The lines of the level file for the range; rounds the range outward to whole steps and
// stores the rounded bounds back.
std::vector<std::string> LevelFileLines(TValueRange& range);

// Writes DirName + "\RedGreen.lvl" whole; false with `error` when it cannot be written.
bool WriteLevelFile(const TSurferState& surfer, TValueRange& range, std::string* error = nullptr);

}  // namespace zarnik
