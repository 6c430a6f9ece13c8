#include "ArchiveLoader.h"

#include "archive/CastRowLoader.h"
#include "archive/DataModule1.h"
#include "archive/SelectionLogic.h"
#include "archive/SelectionState.h"
#include "common/NumberFormat.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"

namespace zarnik {

namespace {
constexpr int kTemperature = 0;
constexpr int kSalinity = 1;
}  // namespace

void RefuseTooLarge(TZarnikContext& context, int count) {
  context.Ui().ShowMessage("Selection exceeds " + FormatInteger(ArchiveCastLimit) + " casts (" +
                               FormatInteger(count) + "). Please, reduce criteria",
                           "Info", MessageKind::Information);
  context.Cruises.clear();
  context.CastSet.Casts.clear();
}

void AddArchiveCruise(TZarnikContext& context, TDataModule1& module, TSelectionState& selection,
                      const std::string& name, const std::string& archiveName) {
  context.Cruises.emplace_back();
  DefaultCruiseOptions(context);
  if (context.ProgramState.FSelectMode == 2) selection.SelectedCruises.Items.push_back({name, true});
  TCruiseItem& cruise = context.Cruises.back();
  cruise.CruiseName() = name;
  cruise.CoordView = cvDegDec;
  cruise.StationsDepth = true;

  if (!module.QueryParamCounts(archiveName)) return;
  TArchiveQuery& counts = module.ParamsQry;
  for (counts.First(); !counts.Eof(); counts.Next()) {
    const std::string code = counts.FieldText(0);
    if (code == "TEMP") context.VarInfo[kTemperature].Absent = false;
    if (code == "PSAL") context.VarInfo[kSalinity].Absent = false;
    for (size_t i = 0; i < selection.ArchiveParamCodes.size() && i < selection.ArchiveParamFlags.size(); ++i) {
      if (selection.ArchiveParamCodes[i] == code) selection.ArchiveParamFlags[i] = true;
    }
  }
}

void LoadCastRows(TZarnikContext& context, TArchiveQuery& query, TArchiveLoadRun& run, const TCastRowSource& source) {
  const int count = query.RecordCount();
  if (count > ArchiveCastLimit) {
    RefuseTooLarge(context, count);
    return;
  }
  TCastSet& set = context.CastSet;
  const bool russian = context.ProgramState.RussianUse;
  // Adding a data set runs its own query elsewhere, so the cursor of this one stays put.
  for (query.First(); !query.Eof(); query.Next()) {
    const std::string key = source.Key();
    if (key != run.PreviousName) {
      source.AddCruise(key);
      run.PreviousName = key;
    }
    TCast cast = source.ReadCast();
    cast.CruiseIndex = static_cast<std::uint16_t>(context.Cruises.empty() ? 0 : context.Cruises.size() - 1);
    set.Casts.push_back(cast);
    set.MaxLat = std::max<double>(set.MaxLat, cast.Lat);
    set.MinLat = std::min<double>(set.MinLat, cast.Lat);
    set.MaxLon = std::max<double>(set.MaxLon, cast.Lon);
    set.MinLon = std::min<double>(set.MinLon, cast.Lon);

    ++run.Loaded;
    context.Ui().ShowStatus(russian ? "Загружено " + FormatInteger(run.Loaded) + " станций из " + FormatInteger(count)
                                    : FormatInteger(run.Loaded) + " casts are loaded of " + FormatInteger(count));
    if (run.Loaded > ArchiveCastLimit) {
      RefuseTooLarge(context, count);
      run.Stopped = true;
      return;
    }
  }
}

void LoadArchiveCasts(TZarnikContext& context, TDataModule1& module, TSelectionState& selection,
                      TArchiveLoadRun& run) {
  TCastRowSource source;
  source.Key = [&] { return module.CruiseName(); };
  // The data set is named with "_" for a caret; its parameters are counted under the
  // name the archive stores.
  source.AddCruise = [&](const std::string& name) {
    AddArchiveCruise(context, module, selection, FixCaret(name), name);
  };
  source.ReadCast = [&] {
    TCast cast;
    cast.Name = module.StationNameField();
    cast.CastID = static_cast<std::int32_t>(module.CastIdField());
    cast.Lat = static_cast<float>(module.CastLat());
    cast.Lon = static_cast<float>(module.CastLon());
    cast.DateTime = module.CastDate() + module.CastTime();
    cast.StationDepth = static_cast<float>(module.CastDepthField());
    return cast;
  };
  LoadCastRows(context, module.DataQry, run, source);
}

void LoadArchiveLevels(TZarnikContext& context, TDataModule1& module, const TCast& cast) {
  TCastSet& set = context.CastSet;
  const std::vector<TVarInfo>& additional = context.ProgramState.FAddVarInfo;
  set.ClearLevels();
  set.AddProfiles.assign(additional.size(), {});
  set.AddSigmaProfiles.assign(additional.size(), {});
  const bool temperature = !context.VarInfo[kTemperature].Absent;
  const bool salinity = !context.VarInfo[kSalinity].Absent;

  if ((temperature || salinity) && module.QueryTS(cast.CastID)) {
    TArchiveQuery& query = module.DataQry;
    const int presColumn = query.FieldIndex("Pres");
    const int tempColumn = query.FieldIndex("Temp");
    const int salColumn = query.FieldIndex("PSal");
    double lastDepth = ArchiveAbsence;
    for (query.First(); !query.Eof(); query.Next()) {
      const double pres = query.FieldNumber(presColumn);
      if (!(pres > lastDepth)) continue;
      const double t = query.FieldNumber(tempColumn);
      const double s = query.FieldNumber(salColumn);
      if (t > ArchiveAbsence && temperature) set.TProfile.push_back({pres, t});
      if (s > ArchiveAbsence && salinity) set.SProfile.push_back({pres, s});
      if (t > ArchiveAbsence && s > ArchiveAbsence && temperature && salinity) set.TSProfile.push_back({pres, t, s});
      lastDepth = pres;
    }
  }

  const bool potential = context.ProgramState.FPotentialDensity;
  for (size_t i = 0; i < additional.size(); ++i) {
    const std::string& code = additional[i].EngName;
    if (!module.QueryParam(cast.CastID, code)) continue;
    TArchiveQuery& query = module.DataQry;
    const int presColumn = query.FieldIndex("Pres");
    const int valueColumn = query.FieldIndex(code);
    double lastDepth = ArchiveAbsence;
    size_t tsPosition = 0;
    for (query.First(); !query.Eof(); query.Next()) {
      const double pres = query.FieldNumber(presColumn);
      if (!(pres > lastDepth)) continue;
      const double value = query.FieldNumber(valueColumn);
      if (value > ArchiveAbsence) {
        set.AddProfiles[i].push_back({pres, value});
        if (temperature && salinity) {
          // TSProfile is strictly increasing, so one forward walk finds every equal depth.
          while (tsPosition < set.TSProfile.size() && set.TSProfile[tsPosition].Depth < pres) ++tsPosition;
          if (tsPosition < set.TSProfile.size() && set.TSProfile[tsPosition].Depth == pres) {
            const TDepthTS& level = set.TSProfile[tsPosition];
            const double sigma = potential ? Sigma0(level.S, PotTemp(level.S, level.T, pres)) : Sigma0(level.S, level.T);
            set.AddSigmaProfiles[i].push_back({pres, sigma, value});
          }
        }
      }
      lastDepth = pres;
    }
  }
}

void LoadArchiveCastSet(TZarnikContext& context, TDataModule1& module, TSelectionState& selection) {
  // Every cruise met becomes a data set, numbered from 0; the empty one left by the reset
  // before loading goes.
  context.Cruises.clear();
  context.CastSet.Casts.clear();
  TArchiveLoadRun run;
  auto loadCruises = [&](const TCheckList& list) {
    std::vector<std::string> names = list.CheckedTexts();
    if (names.empty()) {
      if (const std::string* focused = list.Focused()) names.push_back(*focused);
    }
    for (const std::string& name : names) {
      if (run.Stopped) return;
      if (module.QueryCastsOfCruise(name)) LoadArchiveCasts(context, module, selection, run);
    }
  };
  switch (context.ProgramState.FSelectMode) {
    case 0:
      loadCruises(selection.CruiseByName);
      break;
    case 1: {
      // Loading by query adds to the selected list; read it before loading.
      const TCheckList chosen = selection.SelectedCruises;
      loadCruises(chosen);
      break;
    }
    case 2: {
      const TQueryRec& rec = selection.QueryRec;
      const TSqlFragment months(MonthsText(selection.Months));
      auto number = [](const std::string& text) { return ParseDouble(text).value_or(0); };
      if (!selection.AreaByRegions) {
        if (module.QueryCastsByArea(number(rec.YearFrom), number(rec.YearTo), months, number(rec.LatFrom),
                                    number(rec.LatTo), number(rec.LonFrom), number(rec.LonTo),
                                    selection.ParamFilterTS)) {
          LoadArchiveCasts(context, module, selection, run);
        }
      } else if (auto regions = RegionsFilter(selection.Regions)) {
        if (module.QueryCastsByRegion(*regions, number(rec.YearFrom), number(rec.YearTo), months,
                                      selection.ParamFilterTS)) {
          LoadArchiveCasts(context, module, selection, run);
        }
      }
      break;
    }
    default:
      break;
  }
}

std::vector<TArchiveFlag> QueryArchiveFlags(TDataModule1& module, long long castID, const std::string& varName) {
  std::string code = varName;
  if (code == "Temperature") code = "Temp";
  if (code == "Salinity") code = "PSal";
  const bool levelTable = code == "Temp" || code == "PSal";
  const bool ok = levelTable ? module.QueryTSFlags(castID, code) : module.QueryParamFlags(castID, code);
  std::vector<TArchiveFlag> flags;
  if (!ok) return flags;
  TArchiveQuery& query = module.DataQry;
  for (query.First(); !query.Eof(); query.Next()) {
    flags.push_back({query.FieldNumber("Pres"), query.FieldNumber(2), query.FieldNumber(3)});
  }
  return flags;
}

}  // namespace zarnik
