#include "TeskLoader.h"

#include "archive/CastRowLoader.h"
#include "archive/KelvoLoader.h"
#include "archive/SelectionLogic.h"
#include "archive/SelectionState.h"
#include "archive/TeskBODDataModule.h"
#include "common/NumberFormat.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"

namespace zarnik {

namespace {
constexpr int kTemperature = 0;
constexpr int kSalinity = 1;
}  // namespace

std::pair<std::string, std::string> TeskShipAndCruise(const std::string& key, int dataSource) {
  const auto parts = SplitCruiseItem(key, '-');
  if (dataSource == dsTimeSeriesBank) return {parts[1], parts[0]};
  return {parts[0], parts[1]};
}

void AddTeskCruise(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                   const std::string& key) {
  context.Cruises.emplace_back();
  DefaultCruiseOptions(context);
  if (context.ProgramState.FSelectMode == 2) selection.SelectedCruises.Items.push_back({key, true});
  TCruiseItem& cruise = context.Cruises.back();
  cruise.CruiseName() = key;
  cruise.CoordView = cvDegDec;
  cruise.StationsDepth = true;
  const auto [ship, cruiseName] = TeskShipAndCruise(key, context.ProgramState.FDataSource);
  if (!module.QueryParamCounts(ship, cruiseName)) return;
  TArchiveQuery& counts = module.ParamsQry;
  for (counts.First(); !counts.Eof(); counts.Next()) {
    const std::string parameter = counts.FieldText(0);
    // Temperature and salinity count even when the bank offers no further parameter.
    if (parameter == "Temperature") context.VarInfo[kTemperature].Absent = false;
    if (parameter == "Salinity") context.VarInfo[kSalinity].Absent = false;
    for (size_t i = 0; i < selection.ArchiveParamCodes.size() && i < selection.ArchiveParamFlags.size(); ++i) {
      if (selection.ArchiveParamCodes[i] == parameter) selection.ArchiveParamFlags[i] = true;
    }
  }
}

void LoadTeskCasts(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                   TArchiveLoadRun& run) {
  const bool reversed = context.ProgramState.FDataSource == dsTimeSeriesBank;
  TCastRowSource source;
  source.Key = [&] { return reversed ? module.CruiseKeyReversed() : module.CruiseKey(); };
  source.AddCruise = [&](const std::string& key) { AddTeskCruise(context, module, selection, key); };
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

void LoadTeskLevels(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                    const TCast& cast) {
  TCastSet& set = context.CastSet;
  set.ClearLevels();
  const TProgramState& state = context.ProgramState;
  set.AddProfiles.assign(state.FAddVarInfo.size(), {});
  set.AddSigmaProfiles.assign(state.FAddVarInfo.size(), {});
  if (module.QueryLevels(cast.CastID)) {
    TArchiveQuery& query = module.DataQry;
    double lastDepth = ArchiveAbsence;
    for (query.First(); !query.Eof(); query.Next()) {
      const double depth = module.DepthValue();
      if (!(depth > lastDepth)) continue;
      const double t = module.TempValue();
      const double s = module.PSalValue();
      if (t > ArchiveAbsence) set.TProfile.push_back({depth, t});
      if (s > ArchiveAbsence) set.SProfile.push_back({depth, s});
      if (t > ArchiveAbsence && s > ArchiveAbsence) set.TSProfile.push_back({depth, t, s});
      lastDepth = depth;
    }
  }
  // The additional tables are read only for the requests that use them.
  const bool additionalRequest = state.FVarCode >= 43 && state.FVarCode <= 46;
  if (state.FAddVarInfo.empty() || !additionalRequest) return;
  const bool withSigma = !context.VarInfo[kTemperature].Absent && !context.VarInfo[kSalinity].Absent;
  for (size_t i = 0; i < state.FAddVarInfo.size() && i < selection.AddVarCodes.size(); ++i) {
    const std::string& parameter = selection.AddVarCodes[i];
    if (!module.QueryParam(cast.CastID, parameter)) continue;
    TArchiveQuery& query = module.DataQry;
    const int column = query.FieldCount() - 1;
    double lastDepth = ArchiveAbsence;
    size_t tsPosition = 0;
    for (query.First(); !query.Eof(); query.Next()) {
      const double depth = module.DepthValue();
      if (!(depth > lastDepth)) continue;
      lastDepth = depth;
      const double value = query.FieldNumber(column);
      if (!(value > ArchiveAbsence)) continue;
      set.AddProfiles[i].push_back({depth, value});
      if (!withSigma) continue;
      while (tsPosition < set.TSProfile.size() && set.TSProfile[tsPosition].Depth < depth) ++tsPosition;
      if (tsPosition < set.TSProfile.size() && set.TSProfile[tsPosition].Depth == depth) {
        const TDepthTS& level = set.TSProfile[tsPosition];
        const double sigma = state.FPotentialDensity ? Sigma0(level.S, PotTemp(level.S, level.T, depth))
                                                     : Sigma0(level.S, level.T);
        set.AddSigmaProfiles[i].push_back({depth, sigma, value});
      }
    }
  }
}

void LoadTeskCastSet(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection) {
  context.Cruises.clear();
  context.CastSet.Casts.clear();
  TArchiveLoadRun run;
  const int kind = context.ProgramState.FDataSource;
  auto loadItems = [&](const TCheckList& list) {
    std::vector<std::string> items = list.CheckedTexts();
    if (items.empty()) {
      if (const std::string* focused = list.Focused()) items.push_back(*focused);
    }
    for (const std::string& item : items) {
      if (run.Stopped) return;
      const auto [ship, cruise] = TeskShipAndCruise(item, kind);
      if (module.QueryCastsOfCruise(ship, cruise)) LoadTeskCasts(context, module, selection, run);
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
                                  number(rec.YearFrom), number(rec.YearTo), TeskMonthsText(selection.Months))) {
        LoadTeskCasts(context, module, selection, run);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace zarnik
