#pragma once
// The one-line description of a station (status line, window titles) and the bracketed date
// range of map and section titles.
#include <string>

#include "model/Cast.h"

namespace zarnik {

struct TZarnikContext;

// Each part in the language of RussianUse.
std::string CastDateText(const TZarnikContext& context, const TCast& cast);
std::string CastCoordinateText(const TZarnikContext& context, const TCast& cast);
std::string CastCaption(const TZarnikContext& context, const TCast& cast);

// Empty when any open data set has no dates.
std::string DateRangeText(const TZarnikContext& context, double maxDate, double minDate);

}  // namespace zarnik
