#pragma once
// What every archive and bank loader shares: one station per row of a cast query, one data
// set per key met, the status count and the station limits of a load run; the level loops
// that keep one row per depth; and the driver's walk over the selection modes.
#include <functional>
#include <string>

#include "archive/ArchiveLoader.h"
#include "archive/ArchiveQuery.h"
#include "archive/SelectionState.h"
#include "common/NumberFormat.h"
#include "model/Cast.h"
#include "model/CastSet.h"
#include "model/Enumerations.h"

namespace zarnik {

struct TCruiseItem;

// Hours and minutes written as hh.mm, as a fraction of a day.
double HoursMinutesToDays(double hhmm);

struct TCastRowSource {
  std::function<std::string()> Key;                       // the data set key of the current row
  std::function<void(const std::string& key)> AddCruise;  // a new data set for a key
  std::function<TCast()> ReadCast;                        // the station of the current row
};

// A new data set named `name` with the settings dialog's defaults, its stations' depths
// taken from the station records; a space-time query also lists it, ticked, among the
// selected cruises as `listItem` (what loads it again from there; the name when empty).
TCruiseItem& AppendCruise(TZarnikContext& context, TSelectionState& selection, const std::string& name,
                          TCoordView coordView, const std::string& listItem = {});

// One row of a cruise's parameter counts: `temperatureCode` and `salinityCode` make those
// variables present, and the selection dialog's parameter of that code is flagged as met.
void MarkParameterMet(TZarnikContext& context, TSelectionState& selection, const std::string& code,
                      const char* temperatureCode, const char* salinityCode);

// The station of the current row of a bank's cast query; its time is hh.mm.
template <typename BankModule>
TCast ReadBankCast(const BankModule& module) {
  TCast cast;
  cast.Name = module.StationNameField();
  cast.CastID = static_cast<std::int32_t>(module.CastIdField());
  cast.Lat = static_cast<float>(module.CastLat());
  cast.Lon = static_cast<float>(module.CastLon());
  const double time = module.CastTime();
  cast.DateTime = module.CastDate() + (time == ArchiveAbsence ? 0 : HoursMinutesToDays(time));
  cast.StationDepth = static_cast<float>(module.CastDepthField());
  return cast;
}

// The banks' space-time query over the area and years of the query record and `months`,
// loaded by `loadCasts`; a selection by regions loads nothing, the banks having none.
template <typename BankModule, typename LoadCasts>
void LoadBankSpaceTime(const TSelectionState& selection, BankModule& module, const std::string& months,
                       LoadCasts loadCasts) {
  if (selection.AreaByRegions) return;
  const TQueryRec& rec = selection.QueryRec;
  auto number = [](const std::string& text) { return ParseDouble(text).value_or(0); };
  if (module.QueryCastsByArea(number(rec.LatFrom), number(rec.LatTo), number(rec.LonFrom), number(rec.LonTo),
                              number(rec.YearFrom), number(rec.YearTo), months)) {
    loadCasts();
  }
}

// The selection-too-large box; every data set and station loaded so far is dropped.
void RefuseTooLarge(TZarnikContext& context, int count);

void LoadCastRows(TZarnikContext& context, TArchiveQuery& query, TArchiveLoadRun& run, const TCastRowSource& source);

// The driver's branch for a selection: in mode 0 the cruises ticked in the name list (or the
// focused one), in mode 1 those of the selected list, each through `loadCruise` until the
// run stops; in mode 2 `loadSpaceTime`. Starts with no data set and no station.
void LoadSelection(TZarnikContext& context, const TSelectionState& selection, TArchiveLoadRun& run,
                   const std::function<void(const std::string& item)>& loadCruise,
                   const std::function<void()>& loadSpaceTime);

// A level row of temperature and salinity, its depth as the archive gives it.
using TLevelRow = TDepthTS;

// Temperature and salinity levels of `count` rows read by `readRow`: a row whose depth is
// not below the last accepted one is skipped; a value counts when it is above the absence
// code and its variable is wanted.
template <typename ReadRow>
void AppendTSLevelRows(TCastSet& set, size_t count, ReadRow readRow, bool temperature = true, bool salinity = true) {
  double lastDepth = ArchiveAbsence;
  for (size_t i = 0; i < count; ++i) {
    const TLevelRow row = readRow();
    if (!(row.Depth > lastDepth)) continue;
    const bool t = temperature && row.T > ArchiveAbsence;
    const bool s = salinity && row.S > ArchiveAbsence;
    if (t) set.TProfile.push_back({row.Depth, row.T});
    if (s) set.SProfile.push_back({row.Depth, row.S});
    if (t && s) set.TSProfile.push_back({row.Depth, row.T, row.S});
    lastDepth = row.Depth;
  }
}

// The same for the rows of `query`, each read by `readRow`.
template <typename ReadRow>
void AppendTSLevels(TCastSet& set, TArchiveQuery& query, ReadRow readRow, bool temperature = true,
                    bool salinity = true) {
  query.First();
  AppendTSLevelRows(
      set, static_cast<size_t>(query.RecordCount()),
      [&] {
        const TLevelRow row = readRow();
        query.Next();
        return row;
      },
      temperature, salinity);
}

// The levels of additional variable `index` from `count` rows (depth, value) read by
// `readRow`, skipping rows as above; with `withSigma` a level at the depth of a TS level also
// gets that level's sigma (of the potential temperature when `potential`).
void AppendAdditionalLevelRows(TCastSet& set, size_t index, size_t count, const std::function<TDepthValue()>& readRow,
                               bool withSigma, bool potential);

// The same for the rows of `query`.
void AppendAdditionalLevels(TCastSet& set, size_t index, TArchiveQuery& query, int depthColumn, int valueColumn,
                            bool withSigma, bool potential);

}  // namespace zarnik
