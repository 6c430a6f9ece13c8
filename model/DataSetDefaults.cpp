/*
 * Gives each new data set its look and reading options. ApplyDataSetDefaults copies DefaultCruise
 * into one entry of Cruises and varies symbol shape and colour by the entry's number, and
 * CorrectNewestDataSet then adjusts the last entry. DefaultCruiseOptions runs those two in that
 * order. ResetModelForDataSet clears the model's stations and current station before a set is
 * opened or added.
 */
#include "DataSetDefaults.h"

#include "common/Paths.h"
#include "model/ZarnikContext.h"

namespace zarnik {

TColor DataSetColor(int index) {
  static constexpr TColor kPalette[10] = {clBlack, clTeal, clBlue,  clMaroon, clLime,
                                          clPurple, clGreen, clAqua, clFuchsia, clYellow};
  // The double modulo keeps negative numbers in range: index -1 gives entry 9, and index 12 gives
  // entry 2.
  return kPalette[((index % 10) + 10) % 10];
}

void ApplyDataSetDefaults(TZarnikContext& context, int index) {
  if (index < 0 || static_cast<size_t>(index) >= context.Cruises.size()) return;
  TCruiseItem& cruise = context.Cruises[static_cast<size_t>(index)];
  const TCruiseItem& defaults = context.DefaultCruise;
  cruise.DataExt = defaults.DataExt;
  cruise.ZondSeparator = defaults.ZondSeparator;
  cruise.StationsColor = defaults.StationsColor;
  cruise.CastRazmer = defaults.CastRazmer;
  cruise.ZColumn = defaults.ZColumn;
  cruise.TColumn = defaults.TColumn;
  cruise.SColumn = defaults.SColumn;
  cruise.AbsenceCode = defaults.AbsenceCode;
  cruise.DateView = defaults.DateView;
  cruise.CoordView = defaults.CoordView;
  cruise.StationsDepth = defaults.StationsDepth;
  cruise.ZondDepth = defaults.ZondDepth;
  cruise.ZondDisabled = defaults.ZondDisabled;
  cruise.FirstZondDataName = defaults.FirstZondDataName;

  const auto kind = context.ProgramState.FDataSource;
  if ((kind == dsDirectory || kind == dsArchiveQC || kind == dsKelvoImport) &&
      static_cast<size_t>(index) < context.ChosenStationsFiles.size()) {
    cruise.StationsName = context.ChosenStationsFiles[static_cast<size_t>(index)];
    cruise.DirName = DirectoryOf(cruise.StationsName);
  }
  // The colour copied above is replaced by the palette entry, and the shape cycles every four data
  // sets: data set 5 gets shape value 1 and kPalette[5].
  cruise.StationsView = static_cast<TStationsView>(index % 4);
  cruise.StationsColor = DataSetColor(index);
  cruise.FAddData.clear();
  // A symbol radius setting of 3 gives a cast symbol size of 9.
  context.CastSymbolSize = cruise.CastRazmer * 3;
}

void CorrectNewestDataSet(TZarnikContext& context) {
  const int count = static_cast<int>(context.Cruises.size());
  if (count == 0) return;
  TCruiseItem& newest = context.Cruises.back();
  // Data-set numbers start at 0, so `count` is the newest one's number plus one. A third set whose
  // colour matches the second's takes shape 3 and DataSetColor(3).
  if (count > 1 && newest.StationsColor == context.Cruises[static_cast<size_t>(count) - 2].StationsColor) {
    newest.StationsView = static_cast<TStationsView>(count % 4);
    newest.StationsColor = DataSetColor(count);
  }
  // This is checked last, so merged data sets override the colour correction above.
  if (context.ProgramState.FCruisesMerged) {
    newest.StationsView = svCircle;
    newest.StationsColor = DataSetColor(0);
  }
}

void DefaultCruiseOptions(TZarnikContext& context) {
  if (context.Cruises.empty()) return;
  ApplyDataSetDefaults(context, static_cast<int>(context.Cruises.size()) - 1);
  CorrectNewestDataSet(context);
}

void ResetModelForDataSet(TZarnikContext& context, const std::string& stationsFile, bool fresh) {
  TProgramState& state = context.ProgramState;
  state.FZoomed = false;
  if (state.FDataSource != dsKelvoImport) {
    state.FDataLoaded = false;
    context.CastSet.Casts.clear();
    context.CastDataStems.clear();
    context.CastSet.MarkedCount = 0;
  }
  if (fresh) context.ChosenStationsFiles.clear();
  context.ChosenStationsFiles.push_back(stationsFile);
  context.CurrentCastIndex = -1;
}

}  // namespace zarnik
