#pragma once
// What the station map tells about the station under the resting pointer: its name, the
// cruise or data set it belongs to, date, position and sea depth, one per line.
#include <string>

#include "model/Cast.h"

namespace zarnik {

struct TZarnikContext;

// Lines separated by '\n', in the language of RussianUse. The cruise line names the archive
// cruise for archive and bank kinds and the stations file's folder for directory data sets;
// a date, position notation or depth the data set does not have is said so, not left out.
std::string StationTooltipText(const TZarnikContext& context, const TCast& cast);

}  // namespace zarnik
