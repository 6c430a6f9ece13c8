#pragma once
// "\RedGreen.lvl": contour levels with their fill colours for the filled-contour maps and
// the sections.
#include <string>
#include <vector>

#include "common/FileSetReplacement.h"
#include "surfer/WorkFiles.h"

namespace zarnik {

// The lines of the level file for the range; rounds the range outward to whole steps and
// stores the rounded bounds back.
// `diverging` colours a signed quantity blue-white-red around zero.
std::vector<std::string> LevelFileLines(TValueRange& range, bool diverging = false);

// DirName + "\RedGreen.lvl" into the run's set of work files; false with `error` when it cannot
// be written.
bool WriteLevelFile(const TSurferState& surfer, TValueRange& range, TFileSetReplacement& workFiles,
                    std::string* error = nullptr, bool diverging = false);

// Codes whose mapped or sectioned values are signed, with zero meaning "no flow" or "no
// change": current components, the rotor, vertical and horizontal gradients. `direction`
// is the map's vector direction (2, the magnitude, is not signed).
bool SignedQuantityCode(int code, int direction);

}  // namespace zarnik
