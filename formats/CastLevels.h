#pragma once
// Putting the levels of a cast the way the stores need them: on a strictly increasing depth
// axis, with depth computed from pressure where the file gave pressure. Every reader ends
// with FinishCastLevels.
#include <functional>
#include <string>
#include <vector>

#include "model/ExchangeCast.h"

namespace zarnik {

// How a file's levels come.
enum class TLevelOrder {
  // In any order (a text table, bottles listed as they were fired): sorted by the axis; levels
  // above the surface and every level after the first at an axis value already seen are left out.
  Sort,
  // In the order of a profile (netCDF): a profile stored from the bottom up is turned round,
  // levels where no parameter has a value are the layout's padding and go silently, and a
  // level not below the level kept before it is left out.
  Stored,
};

struct TCastLevelOptions {
  TLevelOrder Order = TLevelOrder::Sort;
  bool FromPressure = false;  // the axis is pressure (dbar), else depth (metres)
  // The file line of each level, named in what is left out (text files); may be shorter.
  const std::vector<int>* Lines = nullptr;
  // The pressure of each level beside a depth axis, kept where it is known at every kept level.
  const std::vector<double>* LevelPressure = nullptr;
  // The cast's name in the report; "file: station S cast N" when not given.
  std::function<std::string()> Where;
  bool Russian = false;
};

// `axis` holds the file's vertical coordinate for each level of `cast.Parameters` (NaN where
// missing), every parameter's values (and flags, when it has them) beside it. Fills Depth (and
// Pressure), keeps the levels `options.Order` keeps, each left-out kind counted on one line
// of `report.Skipped`, drops parameters left without a single value, and adds the note on
// pressure once to `report.Notes`. False, with a line in `report.Skipped`, when no level or
// no value is left.
bool FinishCastLevels(TExchangeCast& cast, std::vector<double> axis, const TCastLevelOptions& options,
                      TExchangeReadReport& report);

// The note a report carries once when any cast's depths came from pressure.
std::string PressureToDepthNote(bool russian = false);

// Adds the pressure note to `report` unless it is there already.
void NotePressureToDepth(TExchangeReadReport& report, bool russian = false);

// Days since 30 December 1899 of a YYYYMMDD date and an HHMM time (-1 = no time); nothing
// for a date that does not exist or a time out of 0000..2400.
bool ExchangeDateTime(long long yyyymmdd, long long hhmm, double& dayCount);

}  // namespace zarnik
