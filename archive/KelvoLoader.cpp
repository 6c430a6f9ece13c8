#include "KelvoLoader.h"

#include <cmath>

#include "archive/CastRowLoader.h"
#include "archive/KelvoDataModule.h"
#include "archive/SelectionLogic.h"
#include "archive/SelectionState.h"
#include "common/NumberFormat.h"
#include "model/CastFile.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"

namespace zarnik {

double HoursMinutesToDays(double hhmm) {
  const double hours = IntPart(hhmm);
  // Two decimals hold the minutes; rounding keeps 13.30 from reading as 29.9999 minutes.
  const double minutes = std::round(FracPart(hhmm) * 100 * 1e6) / 1e6;
  return (hours + minutes / 60) / 24;
}

void AddKelvoCruise(TZarnikContext& context, TSelectionState& selection, const std::string& key) {
  context.Cruises.emplace_back();
  DefaultCruiseOptions(context);
  if (context.ProgramState.FSelectMode == 2) selection.SelectedCruises.Items.push_back({key, true});
  TCruiseItem& cruise = context.Cruises.back();
  cruise.CruiseName() = key;
  // The bank keeps degrees and decimal minutes; stations and bounds stay in that notation.
  cruise.CoordView = cvDegMinDec;
  cruise.StationsDepth = true;
}

void LoadKelvoCasts(TZarnikContext& context, TKelvoDataModule& module, TSelectionState& selection,
                    TArchiveLoadRun& run) {
  TCastRowSource source;
  source.Key = [&] { return module.CruiseKey(); };
  source.AddCruise = [&](const std::string& key) { AddKelvoCruise(context, selection, key); };
  source.ReadCast = [&] {
    TCast cast;
    cast.Name = module.StationNameField();
    cast.CastID = static_cast<std::int32_t>(module.CastIdField());
    cast.Lat = static_cast<float>(module.CastLat());
    cast.Lon = static_cast<float>(module.CastLon());
    const double time = module.CastTime();
    cast.DateTime = module.CastDate() + (time == ArchiveAbsence ? 0 : HoursMinutesToDays(time));
    cast.StationDepth = static_cast<float>(module.CastDepthField());
    return cast;
  };
  LoadCastRows(context, module.DataQry, run, source);
}

void LoadKelvoLevels(TZarnikContext& context, TKelvoDataModule& module, TCast& cast) {
  if (cast.CruiseIndex < context.Cruises.size() && context.Cruises[cast.CruiseIndex].FKelvoImport) {
    ReadCastFile(context, cast);
    return;
  }
  TCastSet& set = context.CastSet;
  set.ClearLevels();
  if (!module.QueryLevels(cast.CastID)) return;
  const bool qcOnly = context.ProgramState.FBlankQCOnly;
  TArchiveQuery& query = module.DataQry;
  double lastDepth = ArchiveAbsence;
  for (query.First(); !query.Eof(); query.Next()) {
    const double depth = module.DepthValue();
    if (!(depth > lastDepth)) continue;
    const double t = module.TempValue(qcOnly);
    const double s = module.PSalValue(qcOnly);
    if (t > ArchiveAbsence) set.TProfile.push_back({depth, t});
    if (s > ArchiveAbsence) set.SProfile.push_back({depth, s});
    if (t > ArchiveAbsence && s > ArchiveAbsence) set.TSProfile.push_back({depth, t, s});
    lastDepth = depth;
  }
}

void LoadKelvoCastSet(TZarnikContext& context, TKelvoDataModule& module, TSelectionState& selection) {
  context.Cruises.clear();
  context.CastSet.Casts.clear();
  TArchiveLoadRun run;
  auto loadItems = [&](const TCheckList& list) {
    std::vector<std::string> items = list.CheckedTexts();
    if (items.empty()) {
      if (const std::string* focused = list.Focused()) items.push_back(*focused);
    }
    for (const std::string& item : items) {
      if (run.Stopped) return;
      const auto key = SplitCruiseItem(item, '_');
      if (module.QueryCastsOfCruise(key[0], key[1], key[2])) LoadKelvoCasts(context, module, selection, run);
    }
  };
  switch (context.ProgramState.FSelectMode) {
    case 0:
      loadItems(selection.CruiseByName);
      break;
    case 1: {
      const TCheckList chosen = selection.SelectedCruises;
      loadItems(chosen);
      break;
    }
    case 2: {
      if (selection.AreaByRegions) break;
      const TQueryRec& rec = selection.QueryRec;
      auto number = [](const std::string& text) { return ParseDouble(text).value_or(0); };
      if (module.QueryCastsByArea(number(rec.LatFrom), number(rec.LatTo), number(rec.LonFrom), number(rec.LonTo),
                                  number(rec.YearFrom), number(rec.YearTo), KelvoMonthsText(selection.Months))) {
        LoadKelvoCasts(context, module, selection, run);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace zarnik
