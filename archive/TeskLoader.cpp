/*
 * Loads the bank's stations and one station's levels into the context's cast set. LoadTeskCastSet
 * hands LoadSelection one callback per cruise and one for the space-time search. Both run a bank
 * query into DataQry and pass it to LoadTeskCasts, which feeds LoadCastRows with callbacks for the
 * key, a new cruise and the cast fields. Each new cruise also records which parameters the bank
 * holds for it. LoadTeskLevels runs on its own and reads one cast's levels.
 */
#include "TeskLoader.h"

#include "archive/CastRowLoader.h"
#include "archive/SelectionLogic.h"
#include "archive/SelectionState.h"
#include "archive/TeskBODDataModule.h"
#include "common/NumberFormat.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// Indices of temperature and salinity in context.VarInfo.
constexpr int kTemperature = 0;
constexpr int kSalinity = 1;
}  // namespace

// The key is split at '-'. For the time-series bank the first part is the cruise, e.g. "12-ABC"
// gives ship ABC and cruise 12.
std::pair<std::string, std::string> TeskShipAndCruise(const std::string& key, int dataSource) {
  const auto parts = SplitCruiseItem(key, '-');
  if (dataSource == dsTimeSeriesBank) return {parts[1], parts[0]};
  return {parts[0], parts[1]};
}

void AddTeskCruise(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                   const std::string& key) {
  // The cruise is appended before the parameter query, so a failed query still leaves it in the
  // selection.
  AppendCruise(context, selection, key, cvDegDec);
  const auto [ship, cruiseName] = TeskShipAndCruise(key, context.ProgramState.FDataSource);
  if (!module.QueryParamCounts(ship, cruiseName)) return;
  TArchiveQuery& counts = module.ParamsQry;
  for (counts.First(); !counts.Eof(); counts.Next()) {
    // Temperature and salinity count even when the bank offers no further parameter.
    MarkParameterMet(context, selection, counts.FieldText(0), "Temperature", "Salinity");
  }
}

void LoadTeskCasts(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                   TArchiveLoadRun& run) {
  const bool reversed = context.ProgramState.FDataSource == dsTimeSeriesBank;
  TCastRowSource source;
  // The key's order follows the bank kind, the same order TeskShipAndCruise splits.
  source.Key = [&] { return reversed ? module.CruiseKeyReversed() : module.CruiseKey(); };
  source.AddCruise = [&](const std::string& key) { AddTeskCruise(context, module, selection, key); };
  source.ReadCast = [&] { return ReadBankCast(module); };
  LoadCastRows(context, module.DataQry, run, source);
}

void LoadTeskLevels(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                    const TCast& cast) {
  TCastSet& set = context.CastSet;
  // The previous cast's levels are cleared, and the additional profiles get one empty slot per
  // additional variable even when none will be read.
  set.ClearLevels();
  const TProgramState& state = context.ProgramState;
  set.AddProfiles.assign(state.FAddVarInfo.size(), {});
  set.AddSigmaProfiles.assign(state.FAddVarInfo.size(), {});
  if (module.QueryLevels(cast.CastID)) {
    AppendTSLevels(set, module.DataQry, [&] { return TLevelRow{module.DepthValue(), module.TempValue(), module.PSalValue()}; });
  }
  // The additional tables are read only for the requests that use them.
  const bool additionalRequest = state.FVarCode >= 43 && state.FVarCode <= 46;
  if (state.FAddVarInfo.empty() || !additionalRequest) return;
  // Sigma profiles are built only when temperature and salinity are both present.
  const bool withSigma = !context.VarInfo[kTemperature].Absent && !context.VarInfo[kSalinity].Absent;
  // Stops at the shorter of the two lists; a parameter the module refuses leaves its slot empty.
  for (size_t i = 0; i < state.FAddVarInfo.size() && i < selection.AddVarCodes.size(); ++i) {
    if (!module.QueryParam(cast.CastID, selection.AddVarCodes[i])) continue;
    TArchiveQuery& query = module.DataQry;
    // The value column is the last one of QueryParam's result.
    AppendAdditionalLevels(set, i, query, query.FieldIndex("DEPTH"), query.FieldCount() - 1, withSigma,
                           state.FPotentialDensity);
  }
}

void LoadTeskCastSet(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection) {
  TArchiveLoadRun run;
  const int kind = context.ProgramState.FDataSource;
  auto loadCruise = [&](const std::string& item) {
    const auto [ship, cruise] = TeskShipAndCruise(item, kind);
    // A failed cruise query skips only that cruise.
    if (module.QueryCastsOfCruise(ship, cruise)) LoadTeskCasts(context, module, selection, run);
  };
  auto loadSpaceTime = [&] {
    // The ticked months go in as the text condition; each row set found is loaded through the same
    // run as the cruise branch.
    LoadBankSpaceTime(selection, module, TeskMonthsText(selection.Months),
                      [&] { LoadTeskCasts(context, module, selection, run); });
  };
  LoadSelection(context, selection, run, loadCruise, loadSpaceTime);
}

}  // namespace zarnik
