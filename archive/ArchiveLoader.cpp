/*
 * Fills the cast set from the relational archive. A selection, made either by cruise names or by
 * years, months and an area or regions, runs cast queries on the data module. Each result on
 * DataQry is read row by row into casts through callbacks handed to LoadCastRows. One
 * TArchiveLoadRun is shared by every query of a selection, so its counts carry over between them.
 * A single station's levels come from the module's LevelWindow, temperature and salinity first and
 * then each additional variable, and quality flags are read by their own query on DataQry.
 */
#include "ArchiveLoader.h"

#include <map>

#include "archive/CastRowLoader.h"
#include "archive/DataModule1.h"
#include "archive/SelectionLogic.h"
#include "archive/SelectionState.h"
#include "common/NumberFormat.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// Indexes into context.VarInfo of the level table's two variables; LoadArchiveLevels reads their
// Absent flags to decide what to take from the window.
constexpr int kTemperature = 0;
constexpr int kSalinity = 1;
}  // namespace

void AddArchiveCruise(TZarnikContext& context, TDataModule1& module, TSelectionState& selection,
                      const std::string& name, const std::string& archiveName) {
  // The selected list keeps the stored name: that is what loads the cruise again.
  AppendCruise(context, selection, name, cvDegDec, archiveName);

  // If the count query fails, the data set stays added and no parameter is marked.
  if (!module.QueryParamCounts(archiveName)) return;
  TArchiveQuery& counts = module.ParamsQry;
  // One row per parameter the count query returns; field 0 holds the parameter's code.
  for (counts.First(); !counts.Eof(); counts.Next()) {
    MarkParameterMet(context, selection, counts.FieldText(0), "TEMP", "PSAL");
  }
}

void LoadArchiveCasts(TZarnikContext& context, TDataModule1& module, TSelectionState& selection,
                      TArchiveLoadRun& run) {
  TCastRowSource source;
  // Each callback reads the row DataQry currently stands on, through the module's field accessors.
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
  // One empty profile slot per additional variable, indexed as FAddVarInfo, so that slot i belongs
  // to entry i; a variable whose levels are not found keeps its empty slot.
  set.AddProfiles.assign(additional.size(), {});
  set.AddSigmaProfiles.assign(additional.size(), {});
  const bool temperature = !context.VarInfo[kTemperature].Absent;
  const bool salinity = !context.VarInfo[kSalinity].Absent;

  std::vector<TLevelRow> levels;
  // The window is asked only when temperature or salinity is present; AppendTSLevelRows is told
  // which of the two to fill.
  if ((temperature || salinity) && module.LevelWindow.Take(module, set.Casts, cast.CastID, levels)) {
    auto level = levels.begin();
    // The generator hands out the rows of `levels` in order, one per call, alongside their count.
    AppendTSLevelRows(set, levels.size(), [&] { return *level++; }, temperature, salinity);
  }

  // A code listed twice takes its station's levels from the window once.
  std::map<std::string, std::vector<TDepthValue>> taken;
  for (size_t i = 0; i < additional.size(); ++i) {
    const std::string& code = additional[i].EngName;
    auto rows = taken.find(code);
    if (rows == taken.end()) {
      std::vector<TDepthValue> read;
      // A failed read is not stored in `taken`, so a later entry with the same code asks the
      // window again; this entry keeps its empty slot.
      if (!module.LevelWindow.TakeParam(module, set.Casts, cast.CastID, code, read)) continue;
      rows = taken.emplace(code, std::move(read)).first;
    }
    auto level = rows->second.begin();
    // Each entry, duplicate or not, gets its own copy of the rows in slot i; the flag passed is
    // true only when both temperature and salinity are present.
    AppendAdditionalLevelRows(set, i, rows->second.size(), [&] { return *level++; }, temperature && salinity,
                              context.ProgramState.FPotentialDensity);
  }
}

void LoadArchiveCastSet(TZarnikContext& context, TDataModule1& module, TSelectionState& selection) {
  // Levels held for the stations of the last selection are not this one's.
  module.LevelWindow.Clear();
  // Shared by every cast query of this selection, so the station count and its limit span all of
  // them.
  TArchiveLoadRun run;
  auto loadCruise = [&](const std::string& name) {
    if (module.QueryCastsOfCruise(name)) LoadArchiveCasts(context, module, selection, run);
  };
  auto loadSpaceTime = [&] {
    const TQueryRec& rec = selection.QueryRec;
    const TSqlFragment months(MonthsText(selection.Months));
    // Bounds that do not parse, such as "19x5", become 0.
    auto number = [](const std::string& text) { return ParseDouble(text).value_or(0); };
    if (!selection.AreaByRegions) {
      if (module.QueryCastsByArea(number(rec.YearFrom), number(rec.YearTo), months, number(rec.LatFrom),
                                  number(rec.LatTo), number(rec.LonFrom), number(rec.LonTo), selection.ParamFilterTS)) {
        LoadArchiveCasts(context, module, selection, run);
      }
    } else if (auto regions = RegionsFilter(selection.Regions)) {
      if (module.QueryCastsByRegion(*regions, number(rec.YearFrom), number(rec.YearTo), months,
                                    selection.ParamFilterTS)) {
        LoadArchiveCasts(context, module, selection, run);
      }
    }
  };
  LoadSelection(context, selection, run, loadCruise, loadSpaceTime);
}

std::vector<TArchiveFlag> QueryArchiveFlags(TDataModule1& module, long long castID, const std::string& varName) {
  std::string code = varName;
  // Both catalogue names map to the level table's codes. "Temp" or "PSal" given directly take the
  // same path, and any other name is used unchanged as a parameter code.
  if (code == "Temperature") code = "Temp";
  if (code == "Salinity") code = "PSal";
  const bool levelTable = code == "Temp" || code == "PSal";
  const bool ok = levelTable ? module.QueryTSFlags(castID, code) : module.QueryParamFlags(castID, code);
  std::vector<TArchiveFlag> flags;
  if (!ok) return flags;
  TArchiveQuery& query = module.DataQry;
  for (query.First(); !query.Eof(); query.Next()) {
    // Pressure is read by column name, and value and flag by position (columns 2 and 3); a missing
    // or null field reads as ArchiveAbsence.
    flags.push_back({query.FieldNumber("Pres"), query.FieldNumber(2), query.FieldNumber(3)});
  }
  return flags;
}

}  // namespace zarnik
