#pragma once
// Putting the levels of a cast the way the stores need them: on a strictly increasing depth
// axis, with depth computed from pressure where the file gave pressure.
#include <string>
#include <vector>

#include "model/ExchangeCast.h"

namespace zarnik {

// `cast` holds its levels in file order: the axis in Pressure (dbar, `fromPressure`) or in
// Depth (metres), every parameter's values (and flags, when it has them) beside it, and
// `lines` the file line of each level. Levels without an axis value or above the surface, and
// every level after the first at an axis value already seen, are left out with a line in
// `report.Skipped`; the rest are sorted by depth. Parameters without a single value are
// dropped. Returns false (the cast names no level) when nothing is left.
bool FinishCastLevels(TExchangeCast& cast, const std::vector<int>& lines, bool fromPressure,
                      TExchangeReadReport& report);

// The note a report carries once when any cast's depths came from pressure.
std::string PressureToDepthNote();

// Days since 30 December 1899 of a YYYYMMDD date and an HHMM time (-1 = no time); nothing
// for a date that does not exist or a time out of 0000..2400.
bool ExchangeDateTime(long long yyyymmdd, long long hhmm, double& dayCount);

// Adds the pressure note to `report` unless it is there already.
void NotePressureToDepth(TExchangeReadReport& report);

}  // namespace zarnik
