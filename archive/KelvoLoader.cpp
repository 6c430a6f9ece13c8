/*
 * Loads the personal bank's stations and levels into the program's context. LoadKelvoCastSet
 * splits each cruise item at underscores into ship, cruise and stage, or builds the months text
 * for a space-time selection. Each path queries the module and hands the rows to LoadKelvoCasts,
 * which drives LoadCastRows through callbacks on the module's current row.
 */
#include "KelvoLoader.h"

#include "archive/CastRowLoader.h"
#include "archive/KelvoDataModule.h"
#include "archive/SelectionLogic.h"
#include "archive/SelectionState.h"
#include "common/NumberFormat.h"
#include "model/CastFile.h"
#include "model/ZarnikContext.h"

namespace zarnik {

void AddKelvoCruise(TZarnikContext& context, TSelectionState& selection, const std::string& key) {
  // The bank keeps degrees and decimal minutes; stations and bounds stay in that notation.
  AppendCruise(context, selection, key, cvDegMinDec);
}

void LoadKelvoCasts(TZarnikContext& context, TKelvoDataModule& module, TSelectionState& selection,
                    TArchiveLoadRun& run) {
  TCastRowSource source;
  source.Key = [&] { return module.CruiseKey(); };
  source.AddCruise = [&](const std::string& key) { AddKelvoCruise(context, selection, key); };
  source.ReadCast = [&] { return ReadBankCast(module); };
  LoadCastRows(context, module.DataQry, run, source);
}

void LoadKelvoLevels(TZarnikContext& context, TKelvoDataModule& module, TCast& cast) {
  // An index past the end of Cruises is never looked up, so that station goes to the bank query.
  if (cast.CruiseIndex < context.Cruises.size() && context.Cruises[cast.CruiseIndex].FKelvoImport) {
    ReadCastFile(context, cast);
    return;
  }
  TCastSet& set = context.CastSet;
  // Cleared first, so a failed QueryLevels leaves no earlier station's levels behind.
  set.ClearLevels();
  if (!module.QueryLevels(cast.CastID)) return;
  const bool qcOnly = context.ProgramState.FBlankQCOnly;
  AppendTSLevels(set, module.DataQry,
                 [&] { return TLevelRow{module.DepthValue(), module.TempValue(qcOnly), module.PSalValue(qcOnly)}; });
}

void LoadKelvoCastSet(TZarnikContext& context, TKelvoDataModule& module, TSelectionState& selection) {
  // Every cruise and the space-time load share one run.
  TArchiveLoadRun run;
  auto loadCruise = [&](const std::string& item) {
    const auto key = SplitCruiseItem(item, '_');
    if (module.QueryCastsOfCruise(key[0], key[1], key[2])) LoadKelvoCasts(context, module, selection, run);
  };
  auto loadSpaceTime = [&] {
    LoadBankSpaceTime(selection, module, KelvoMonthsText(selection.Months),
                      [&] { LoadKelvoCasts(context, module, selection, run); });
  };
  LoadSelection(context, selection, run, loadCruise, loadSpaceTime);
}

}  // namespace zarnik
