/*
 * Shared loading steps for archive and bank cast queries. LoadSelection clears the data sets, then
 * picks by selection mode which callback loads the cruises, and each such load walks a cast query
 * through LoadCastRows. A TCastRowSource supplies each row's key, starts a data set through
 * AppendCruise when the key changes, and reads the station. The stations collect in the context's
 * cast set along with their latitude and longitude bounds. The context's data sets, stations-file
 * names and stations are kept parallel, and RefuseTooLarge empties all three once the cast limit
 * is passed. The level helpers then fill the cast set's profiles from level queries, one row per
 * increasing depth.
 */
#include "CastRowLoader.h"

#include <cmath>

#include "archive/SelectionState.h"
#include "common/NumberFormat.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"

namespace zarnik {

// Clears the data sets, the stations-file names and the stations together, so the three parallel
// lists keep the same length.
void RefuseTooLarge(TZarnikContext& context, int count) {
  context.Ui().ShowMessage("Selection exceeds " + FormatInteger(ArchiveCastLimit) + " casts (" +
                               FormatInteger(count) + "). Please, reduce criteria",
                           "Info", MessageKind::Information);
  context.Cruises.clear();
  context.ChosenStationsFiles.clear();
  context.CastSet.Casts.clear();
}

// For 13.30 the integer part gives 13 hours and the fraction gives 30 minutes, so the result is
// (13 + 30/60) / 24 = 0.5625 of a day.
double HoursMinutesToDays(double hhmm) {
  const double hours = IntPart(hhmm);
  // Two decimals hold the minutes; rounding keeps 13.30 from reading as 29.9999 minutes.
  const double minutes = std::round(FracPart(hhmm) * 100 * 1e6) / 1e6;
  return (hours + minutes / 60) / 24;
}

// The new entry is appended last and the returned reference points at it; DefaultCruiseOptions
// runs once the entry and its stations-file name are both in place.
TCruiseItem& AppendCruise(TZarnikContext& context, TSelectionState& selection, const std::string& name,
                          TCoordView coordView, const std::string& listItem) {
  context.Cruises.emplace_back();
  // The data-set list runs parallel to the data sets, so that a stations file added to a
  // bank's view later finds its own entry.
  context.ChosenStationsFiles.push_back(name);
  DefaultCruiseOptions(context);
  // Mode 2 is the space-time selection, the branch that LoadSelection hands to loadSpaceTime.
  if (context.ProgramState.FSelectMode == 2) {
    selection.SelectedCruises.Items.push_back({listItem.empty() ? name : listItem, true});
  }
  TCruiseItem& cruise = context.Cruises.back();
  cruise.CruiseName() = name;
  cruise.CoordView = coordView;
  cruise.StationsDepth = true;
  return cruise;
}

void MarkParameterMet(TZarnikContext& context, TSelectionState& selection, const std::string& code,
                      const char* temperatureCode, const char* salinityCode) {
  // Temperature and salinity are the first two entries of VarInfo.
  constexpr int kTemperature = 0;
  constexpr int kSalinity = 1;
  if (code == temperatureCode) context.VarInfo[kTemperature].Absent = false;
  if (code == salinityCode) context.VarInfo[kSalinity].Absent = false;
  // The loop stops at the shorter of the code and flag lists, and every entry whose code matches
  // is flagged, not only the first.
  for (size_t i = 0; i < selection.ArchiveParamCodes.size() && i < selection.ArchiveParamFlags.size(); ++i) {
    if (selection.ArchiveParamCodes[i] == code) selection.ArchiveParamFlags[i] = true;
  }
}

void LoadCastRows(TZarnikContext& context, TArchiveQuery& query, TArchiveLoadRun& run, const TCastRowSource& source) {
  const int count = query.RecordCount();
  // This first check refuses a query that is over the limit on its own, before any station is
  // added.
  if (count > ArchiveCastLimit) {
    RefuseTooLarge(context, count);
    return;
  }
  TCastSet& set = context.CastSet;
  const bool russian = context.ProgramState.RussianUse;
  // Adding a data set runs its own query elsewhere, so the cursor of this one stays put.
  for (query.First(); !query.Eof(); query.Next()) {
    // run.PreviousName lives across the queries of one run, so a key equal to the last key of the
    // previous query starts no new data set.
    const std::string key = source.Key();
    if (key != run.PreviousName) {
      source.AddCruise(key);
      run.PreviousName = key;
    }
    TCast cast = source.ReadCast();
    // The station belongs to the newest data set; with no data set yet, the index is 0.
    cast.CruiseIndex = static_cast<std::uint16_t>(context.Cruises.empty() ? 0 : context.Cruises.size() - 1);
    set.Casts.push_back(cast);
    set.MaxLat = std::max<double>(set.MaxLat, cast.Lat);
    set.MinLat = std::min<double>(set.MinLat, cast.Lat);
    set.MaxLon = std::max<double>(set.MaxLon, cast.Lon);
    set.MinLon = std::min<double>(set.MinLon, cast.Lon);

    ++run.Loaded;
    context.Ui().ShowStatus(russian ? "Загружено " + FormatInteger(run.Loaded) + " станций из " + FormatInteger(count)
                                    : FormatInteger(run.Loaded) + " casts are loaded of " + FormatInteger(count));
    // run.Loaded counts across every query of the run, so this catches a run whose queries
    // together pass the limit; Stopped then ends LoadSelection's loop over the remaining cruises.
    if (run.Loaded > ArchiveCastLimit) {
      RefuseTooLarge(context, count);
      run.Stopped = true;
      return;
    }
  }
}

void LoadSelection(TZarnikContext& context, const TSelectionState& selection, TArchiveLoadRun& run,
                   const std::function<void(const std::string& item)>& loadCruise,
                   const std::function<void()>& loadSpaceTime) {
  // Every cruise met becomes a data set, numbered from 0; the empty one left by the reset
  // before loading goes.
  context.Cruises.clear();
  context.ChosenStationsFiles.clear();
  context.CastSet.Casts.clear();
  auto loadItems = [&](const TCheckList& list) {
    for (const std::string& item : list.TickedOrFocusedTexts()) {
      // A load refused by RefuseTooLarge sets Stopped, so the check before each cruise ends the
      // loop.
      if (run.Stopped) return;
      loadCruise(item);
    }
  };
  switch (context.ProgramState.FSelectMode) {
    case 0:
      loadItems(selection.CruiseByName);
      break;
    case 1: {
      // Loading by query adds to the selected list; read it before loading.
      const TCheckList chosen = selection.SelectedCruises;
      loadItems(chosen);
      break;
    }
    case 2:
      loadSpaceTime();
      break;
    default:
      break;
  }
}

void AppendAdditionalLevelRows(TCastSet& set, size_t index, size_t count, const std::function<TDepthValue()>& readRow,
                               bool withSigma, bool potential) {
  // lastDepth moves on even when the value is absent, so rows (10, absent) then (10, 5.1) keep no
  // level at depth 10.
  double lastDepth = ArchiveAbsence;
  size_t tsPosition = 0;
  for (size_t row = 0; row < count; ++row) {
    const auto [depth, value] = readRow();
    if (!(depth > lastDepth)) continue;
    lastDepth = depth;
    if (!(value > ArchiveAbsence)) continue;
    set.AddProfiles[index].push_back({depth, value});
    if (!withSigma) continue;
    // TSProfile is strictly increasing, so one forward walk finds every equal depth.
    while (tsPosition < set.TSProfile.size() && set.TSProfile[tsPosition].Depth < depth) ++tsPosition;
    if (tsPosition < set.TSProfile.size() && set.TSProfile[tsPosition].Depth == depth) {
      const TDepthTS& level = set.TSProfile[tsPosition];
      // With potential, the temperature is first converted to potential temperature at that depth
      // before Sigma0; the sigma level stores depth, sigma and the variable's value.
      const double sigma = potential ? Sigma0(level.S, PotTemp(level.S, level.T, depth)) : Sigma0(level.S, level.T);
      set.AddSigmaProfiles[index].push_back({depth, sigma, value});
    }
  }
}

void AppendAdditionalLevels(TCastSet& set, size_t index, TArchiveQuery& query, int depthColumn, int valueColumn,
                            bool withSigma, bool potential) {
  query.First();
  // The row count is read once up front; each call of the reader takes the current row and then
  // advances the cursor, so rows are consumed in query order.
  AppendAdditionalLevelRows(
      set, index, static_cast<size_t>(query.RecordCount()),
      [&] {
        const TDepthValue row{query.FieldNumber(depthColumn), query.FieldNumber(valueColumn)};
        query.Next();
        return row;
      },
      withSigma, potential);
}

}  // namespace zarnik
