// Stations and levels from the archive into the model: the station limits, the running
// count of a load run, repeated and disordered pressures, and the driver's selection modes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "ArchiveFixture.h"
#include "archive/ArchiveLoader.h"
#include "archive/CastRowLoader.h"
#include "archive/ArchiveSession.h"
#include "archive/SelectionLogic.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/VarCatalog.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"

namespace zarnik::test {
namespace {

// An archive with one cruise of 50001 stations (one too many) and a one-station cruise;
// built once because it takes a moment.
class ArchiveLimits : public ::testing::TestWithParam<ArchiveEngine> {
 protected:
  // One archive per engine, made at the first test that needs it.
  static ArchiveFixture& Archive(ArchiveEngine engine) {
    ArchiveFixture*& archive = engine == ArchiveEngine::File ? file_ : server_;
    if (!archive) archive = Build(engine);
    return *archive;
  }
  static ArchiveFixture* Build(ArchiveEngine engine) {
    auto* archive = new ArchiveFixture({"O2"}, engine);
    ArchiveFixture& a = *archive;
    const long long ship = a.AddShip("Vityaz");
    const long long big = a.AddCruise("Big", ship, "Black Sea", 2001);
    const long long small = a.AddCruise("Small", ship, "Black Sea", 2002);
    a.Begin();
    a.Run("WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < 50001) "
          "INSERT INTO Cast_Titles SELECT id, " + Bound(big) + ", 37000, 0, 44, 33, NULL, 's' FROM n");
    a.Run("INSERT INTO Cast_Titles VALUES (60000," + Bound(small) + ",37400,0.25,45,34,100,'only')");
    a.Commit();
    a.Finish();
    return archive;
  }
  static void TearDownTestSuite() {
    delete file_;
    delete server_;
    file_ = server_ = nullptr;
  }
  void SetUp() override {
    SKIP_WITHOUT_TEST_SERVER(GetParam());
    context.Port = &port;
    ASSERT_TRUE(module.Connect(Archive(GetParam()).Path()));
  }
  void RemoveOneBigStation() {
    TArchiveDatabase db;
    ASSERT_TRUE(Archive(GetParam()).OpenWriter(db));
    ASSERT_TRUE(db.Execute("DELETE FROM Cast_Titles WHERE ID_Cast=50001"));
  }

  static ArchiveFixture* file_;
  static ArchiveFixture* server_;
  RecordingPort port;
  TZarnikContext context;
  TDataModule1 module{port};
  TSelectionState selection;
};
ArchiveFixture* ArchiveLimits::file_ = nullptr;
ArchiveFixture* ArchiveLimits::server_ = nullptr;
INSTANTIATE_TEST_SUITE_P(Engines, ArchiveLimits, ::testing::Values(ArchiveEngine::File, ArchiveEngine::Server),
                         EngineName);

TEST_P(ArchiveLimits, OneStationTooManyIsRefusedThenTheLimitItselfLoads) {
  // Something loaded earlier in the run is dropped too.
  TArchiveLoadRun run;
  ASSERT_TRUE(module.QueryCastsOfCruise("Small"));
  LoadArchiveCasts(context, module, selection, run);
  ASSERT_EQ(context.CastSet.Casts.size(), 1u);

  ASSERT_TRUE(module.QueryCastsOfCruise("Big"));
  LoadArchiveCasts(context, module, selection, run);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Selection exceeds 50000 casts (50001). Please, reduce criteria");
  EXPECT_EQ(port.messages[0].caption, "Info");
  EXPECT_TRUE(context.Cruises.empty());
  EXPECT_TRUE(context.CastSet.Casts.empty());
  EXPECT_FALSE(run.Stopped);  // later queries of the run still load

  RemoveOneBigStation();
  port.messages.clear();
  TArchiveLoadRun second;
  ASSERT_TRUE(module.QueryCastsOfCruise("Big"));
  LoadArchiveCasts(context, module, selection, second);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(context.CastSet.Casts.size(), 50000u);
  ASSERT_EQ(context.Cruises.size(), 1u);
  EXPECT_EQ(context.CastSet.Casts.back().StationDepth, -88);  // null sea depth
  EXPECT_EQ(port.statuses.back(), "50000 casts are loaded of 50000");

  // The running count carries into the next query of the run and stops it there.
  ASSERT_TRUE(module.QueryCastsOfCruise("Small"));
  LoadArchiveCasts(context, module, selection, second);
  EXPECT_TRUE(second.Stopped);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Selection exceeds 50000 casts (1). Please, reduce criteria");
  EXPECT_TRUE(context.Cruises.empty());
  EXPECT_TRUE(context.CastSet.Casts.empty());
}

TEST_P(ArchiveLimits, DriverStopsTheRunAfterThePassedLimit) {
  RemoveOneBigStation();  // idempotent after the test above
  context.ProgramState.FDataSource = dsArchive;
  context.ProgramState.FSelectMode = 0;
  selection.CruiseByName.Items = {{"Big", true}, {"Small", true}, {"Big", true}};
  LoadArchiveCastSet(context, module, selection);
  // One box: the third query is never made.
  EXPECT_EQ(port.messages.size(), 1u);
  EXPECT_TRUE(context.CastSet.Casts.empty());
}

class ArchiveLoading : public ::testing::TestWithParam<ArchiveEngine> {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_TEST_SERVER(GetParam());
    context.Port = &port;
    load = [this] { LoadCastSet(context); };
    const long long ship = archive.AddShip("Vityaz");
    caretCruise = archive.AddCruise("Sea^Star", ship, "Black Sea", 2003, 5);
    levelsCast = archive.AddCast(caretCruise, "St-12345678901", 44.5, 33.25, 2003, 5, 0.25, Null);
    archive.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(levelsCast) + ",'O2')");
    // Rows are stored out of order; the query orders them by pressure, and the repeat of
    // 10 m (and of 0 m for O2) is skipped.
    archive.AddLevel(levelsCast, 0, 10.0, 35.0);
    archive.AddLevel(levelsCast, 10, 9.0, Null);
    archive.AddLevel(levelsCast, 10, 8.0, 34.0);
    archive.AddLevel(levelsCast, 20, Null, 34.5);
    archive.AddLevel(levelsCast, 15, 8.5, 34.2);
    archive.AddLevel(levelsCast, 30, 7.0, 34.8);
    archive.AddParameterLevel(levelsCast, "O2", 0, 250.0);
    archive.AddParameterLevel(levelsCast, "O2", 0, 999.0, 4.0);
    archive.AddParameterLevel(levelsCast, "O2", 20, Null);
    archive.AddParameterLevel(levelsCast, "O2", 15, 240.0);
    archive.AddParameterLevel(levelsCast, "O2", 30, 230.0, 3.0);
    archive.AddParameterLevel(levelsCast, "O2", 25, 235.0);
    archive.Run("UPDATE PTS_Data SET FTemp=3 WHERE Pres=30");
    const long long second = archive.AddCruise("Second", ship, "Aegean Sea", 2004, 8);
    archive.AddCast(second, "A", 38, 25, 2004, 8);
    archive.AddCast(second, "B", 39, 26, 2004, 9);
    archive.Finish();
    ASSERT_TRUE(module.Connect(archive.Path()));
    session.Selection.ArchiveParamCodes = {"O2"};
    session.Selection.ArchiveParamFlags = {false};
  }

  TCast LoadedCast() {
    TArchiveLoadRun run;
    EXPECT_TRUE(module.QueryCastsOfCruise("Sea^Star"));
    LoadArchiveCasts(context, module, session.Selection, run);
    EXPECT_EQ(context.CastSet.Casts.size(), 1u);
    return context.CastSet.Casts.at(0);
  }

  ArchiveFixture archive{{"O2"}, GetParam()};
  long long caretCruise = 0;
  long long levelsCast = 0;
  RecordingPort port;
  TZarnikContext context;
  TArchiveSession session{port};
  TDataModule1& module = session.Module;
  std::function<void()> load;
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveLoading, ::testing::Values(ArchiveEngine::File, ArchiveEngine::Server),
                         EngineName);

TEST_P(ArchiveLoading, StationRecordAndCaretDataSetName) {
  context.VarInfo[0].Absent = true;
  context.VarInfo[1].Absent = true;
  context.ProgramState.RussianUse = true;
  const TCast cast = LoadedCast();
  ASSERT_EQ(context.Cruises.size(), 1u);
  EXPECT_EQ(context.Cruises[0].CruiseName(), "Sea_Star");
  EXPECT_EQ(context.Cruises[0].CoordView, cvDegDec);
  EXPECT_TRUE(context.Cruises[0].StationsDepth);
  EXPECT_EQ(cast.Name.Str(), "St-123456789");
  EXPECT_EQ(cast.CastID, levelsCast);
  EXPECT_FLOAT_EQ(cast.Lat, 44.5f);
  EXPECT_FLOAT_EQ(cast.Lon, 33.25f);
  EXPECT_DOUBLE_EQ(cast.DateTime, *EncodeDate(2003, 5, 10) + 0.25);
  EXPECT_EQ(cast.StationDepth, -88);
  EXPECT_EQ(context.CastSet.MinLat, 44.5);
  EXPECT_EQ(context.CastSet.MaxLon, 33.25);
  // The parameter counts found under the unchanged name mark what the cruise has.
  EXPECT_FALSE(context.VarInfo[0].Absent);
  EXPECT_FALSE(context.VarInfo[1].Absent);
  EXPECT_EQ(session.Selection.ArchiveParamFlags, std::vector<bool>{true});
  EXPECT_EQ(port.statuses.back(), "Загружено 1 станций из 1");
}

TEST_P(ArchiveLoading, LevelsKeepTheFirstRowOfEachRisingPressure) {
  context.ProgramState.FAddVarInfo.resize(1);
  context.ProgramState.FAddVarInfo[0].EngName = "O2";
  const TCast cast = LoadedCast();
  LoadArchiveLevels(context, module, cast);
  const TCastSet& set = context.CastSet;
  auto depths = [](const auto& levels) {
    std::vector<double> out;
    for (const auto& level : levels) out.push_back(level.Depth);
    return out;
  };
  // The first row at 10 m has no salinity; the repeat that has one is still skipped.
  EXPECT_EQ(depths(set.TProfile), (std::vector<double>{0, 10, 15, 30}));
  EXPECT_EQ(set.TProfile[1].Value, 9.0);
  EXPECT_EQ(depths(set.SProfile), (std::vector<double>{0, 15, 20, 30}));
  EXPECT_EQ(depths(set.TSProfile), (std::vector<double>{0, 15, 30}));
  ASSERT_EQ(set.AddProfiles.size(), 1u);
  EXPECT_EQ(depths(set.AddProfiles[0]), (std::vector<double>{0, 15, 25, 30}));
  EXPECT_EQ(set.AddProfiles[0][0].Value, 250.0);
  // Sigma only where a temperature-salinity level has the same depth (not at 25 m).
  ASSERT_EQ(depths(set.AddSigmaProfiles[0]), (std::vector<double>{0, 15, 30}));
  EXPECT_DOUBLE_EQ(set.AddSigmaProfiles[0][2].Sigma, Sigma0(34.8, 7.0));
  EXPECT_EQ(set.AddSigmaProfiles[0][2].Value, 230.0);

  context.ProgramState.FPotentialDensity = true;
  context.VarInfo[0].Absent = true;  // temperature not in the data category
  LoadArchiveLevels(context, module, cast);
  EXPECT_TRUE(set.TProfile.empty());
  EXPECT_TRUE(set.TSProfile.empty());
  EXPECT_EQ(depths(set.SProfile), (std::vector<double>{0, 15, 20, 30}));
  EXPECT_TRUE(set.AddSigmaProfiles[0].empty());
}

// A walk over more stations than one statement fetches: every station gets its own levels
// and only those, whether it opens a window, sits inside one or at its end, has no levels at
// all, or is visited out of turn or a second time.
TEST_P(ArchiveLoading, LevelsOfAWalkOverStationsComeAWindowOfStationsAtATime) {
  constexpr long long kCasts = 450;
  ArchiveFixture walk{{}, GetParam()};
  const long long cruise = walk.AddCruise("Walk", walk.AddShip("Akademik"), "Black Sea", 2005);
  const std::string stations =
      "WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < " + std::to_string(kCasts) + ")";
  walk.Run(stations + " INSERT INTO Cast_Titles SELECT id, " + Bound(cruise) + ", 38000, 0, 44, 33, 100, 's' FROM n");
  // Station k has 1 + k % 5 levels every 10 dbar, stored deepest first, and none when k is a
  // multiple of 7; values that binary fractions hold exactly, so both engines store them alike.
  walk.Run(stations + ", l(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM l WHERE j < 4) "
                      "INSERT INTO PTS_Data (ID_Cast, Pres, Temp, PSal) SELECT id, 10 * j, id + j * 0.25, "
                      "30 + (id % 64) * 0.5 FROM n, l WHERE j <= id % 5 AND id % 7 <> 0 ORDER BY id, j DESC");
  walk.Finish();
  TDataModule1 walker(port);
  ASSERT_TRUE(walker.Connect(walk.Path()));
  TArchiveLoadRun run;
  ASSERT_TRUE(walker.QueryCastsOfCruise("Walk"));
  LoadArchiveCasts(context, walker, session.Selection, run);
  ASSERT_EQ(context.CastSet.Casts.size(), static_cast<size_t>(kCasts));

  auto check = [&](size_t index) {
    const TCast cast = context.CastSet.Casts.at(index);
    LoadArchiveLevels(context, walker, cast);
    const long long k = cast.CastID;
    std::vector<TDepthValue> temperature, salinity;
    for (long long j = 0; k % 7 != 0 && j <= k % 5; ++j) {
      temperature.push_back({10.0 * j, k + j * 0.25});
      salinity.push_back({10.0 * j, 30 + (k % 64) * 0.5});
    }
    const TCastSet& set = context.CastSet;
    ASSERT_EQ(set.TProfile.size(), temperature.size()) << "station " << k;
    ASSERT_EQ(set.SProfile.size(), salinity.size()) << "station " << k;
    for (size_t i = 0; i < temperature.size(); ++i) {
      EXPECT_EQ(set.TProfile[i].Depth, temperature[i].Depth) << "station " << k;
      EXPECT_EQ(set.TProfile[i].Value, temperature[i].Value) << "station " << k;
      EXPECT_EQ(set.SProfile[i].Value, salinity[i].Value) << "station " << k;
    }
    EXPECT_EQ(set.TSProfile.size(), temperature.size()) << "station " << k;
  };
  for (size_t i = 0; i < context.CastSet.Casts.size(); ++i) check(i);
  const long long windows = (kCasts + TArchiveLevelWindow::kStations - 1) / TArchiveLevelWindow::kStations;
  EXPECT_EQ(walker.LevelWindow.Statements(), windows);
  // Out of turn: a station far on opens a window of its own, one visited before is read
  // again, and the station after it comes from that window.
  check(250);
  check(10);
  check(11);
  check(10);
  EXPECT_EQ(walker.LevelWindow.Statements(), windows + 3);
  EXPECT_TRUE(port.messages.empty());
}

// The additional parameters' levels on the same walk come a window at a time as well, and
// give exactly what each station's own statements give: values, the first row of a repeated
// pressure, nulls skipped, sigma where a temperature-salinity level shares the depth; also for
// stations without levels of a parameter, windows where a parameter has none at all, a code
// listed twice, and stations visited again.
TEST_P(ArchiveLoading, AdditionalLevelsOfAWalkComeAWindowAtATimeAsEachStationsOwnStatementsGiveThem) {
  constexpr long long kCasts = 450;
  ArchiveFixture walk{{"O2", "NO3"}, GetParam()};
  const long long cruise = walk.AddCruise("Walk", walk.AddShip("Akademik"), "Black Sea", 2005);
  const std::string stations =
      "WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < " + std::to_string(kCasts) + "), "
      "l(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM l WHERE j < 5)";
  walk.Run(stations + " INSERT INTO Cast_Titles SELECT id, " + Bound(cruise) + ", 38000, 0, 44, 33, 100, 's' FROM n");
  // Temperature and salinity every 10 dbar, none when k is a multiple of 7.
  walk.Run(stations + " INSERT INTO PTS_Data (ID_Cast, Pres, Temp, PSal) SELECT id, 10 * j, 10 + id % 9 + j * 0.25, "
                      "34 + (id % 16) * 0.125 FROM n, l WHERE j <= id % 5 AND id % 7 <> 0 ORDER BY id, j DESC");
  // Oxygen every 5 dbar (every other level shares a temperature-salinity depth), stored deepest
  // first, none when k is a multiple of 3, null at 10 dbar when k is a multiple of 5; then a
  // second row at 5 dbar, which the loaders skip, when k is a multiple of 4.
  walk.Run(stations + " INSERT INTO O2 (ID_Cast, Pres, O2) SELECT id, 5 * j, CASE WHEN j = 2 AND id % 5 = 0 THEN NULL "
                      "ELSE 200 + id * 0.5 + j END FROM n, l WHERE j <= id % 6 AND id % 3 <> 0 ORDER BY id, j DESC");
  walk.Run(stations + " INSERT INTO O2 (ID_Cast, Pres, O2) SELECT id, 5, -1 FROM n WHERE id % 4 = 0 AND id % 3 <> 0 "
                      "AND id % 6 >= 1");
  // Nitrate on a third of the first 150 stations only: the later windows hold none.
  walk.Run(stations + " INSERT INTO NO3 (ID_Cast, Pres, NO3) SELECT id, 20 * j, id + j * 0.125 FROM n, l "
                      "WHERE j <= 2 AND id <= 150 AND id % 3 = 1");
  walk.Finish();
  TDataModule1 walker(port);
  ASSERT_TRUE(walker.Connect(walk.Path()));
  TDataModule1 reference(port);
  ASSERT_TRUE(reference.Connect(walk.Path()));
  TArchiveLoadRun run;
  ASSERT_TRUE(walker.QueryCastsOfCruise("Walk"));
  LoadArchiveCasts(context, walker, session.Selection, run);
  ASSERT_EQ(context.CastSet.Casts.size(), static_cast<size_t>(kCasts));
  context.ProgramState.FAddVarInfo.resize(3);
  context.ProgramState.FAddVarInfo[0].EngName = "O2";
  context.ProgramState.FAddVarInfo[1].EngName = "NO3";
  context.ProgramState.FAddVarInfo[2].EngName = "O2";
  const auto& additional = context.ProgramState.FAddVarInfo;

  // The station's own statements, one per table, as levels used to be read.
  auto perStation = [&](const TCast& cast) {
    TCastSet set;
    set.AddProfiles.assign(additional.size(), {});
    set.AddSigmaProfiles.assign(additional.size(), {});
    EXPECT_TRUE(reference.QueryTS(cast.CastID));
    AppendTSLevels(set, reference.DataQry,
                   [&] { return TLevelRow{reference.PresValue(), reference.TempValue(), reference.PSalValue()}; });
    for (size_t i = 0; i < additional.size(); ++i) {
      const std::string& code = additional[i].EngName;
      EXPECT_TRUE(reference.QueryParam(cast.CastID, code));
      TArchiveQuery& query = reference.DataQry;
      AppendAdditionalLevels(set, i, query, query.FieldIndex("Pres"), query.FieldIndex(code), true, false);
    }
    return set;
  };
  auto pairs = [](const auto& levels) {
    std::vector<std::pair<double, double>> out;
    for (const auto& level : levels) out.emplace_back(level.Depth, level.Value);
    return out;
  };
  auto sigmas = [](const auto& levels) {
    std::vector<std::tuple<double, double, double>> out;
    for (const auto& level : levels) out.emplace_back(level.Depth, level.Sigma, level.Value);
    return out;
  };
  long long oxygenLevels = 0, nitrateLevels = 0, oxygenSigmas = 0;
  auto check = [&](size_t index) {
    const TCast cast = context.CastSet.Casts.at(index);
    LoadArchiveLevels(context, walker, cast);
    const TCastSet expected = perStation(cast);
    const TCastSet& set = context.CastSet;
    const long long k = cast.CastID;
    ASSERT_EQ(set.AddProfiles.size(), additional.size());
    for (size_t i = 0; i < additional.size(); ++i) {
      EXPECT_EQ(pairs(set.AddProfiles[i]), pairs(expected.AddProfiles[i])) << "station " << k << ", parameter " << i;
      EXPECT_EQ(sigmas(set.AddSigmaProfiles[i]), sigmas(expected.AddSigmaProfiles[i]))
          << "station " << k << ", parameter " << i;
    }
    // And what the rows were written to hold, so that agreeing on nothing cannot pass.
    std::vector<std::pair<double, double>> oxygen;
    for (long long j = 0; k % 3 != 0 && j <= k % 6; ++j) {
      if (!(j == 2 && k % 5 == 0)) oxygen.emplace_back(5.0 * j, 200 + k * 0.5 + j);
    }
    EXPECT_EQ(pairs(set.AddProfiles[0]), oxygen) << "station " << k;
    oxygenLevels += static_cast<long long>(set.AddProfiles[0].size());
    nitrateLevels += static_cast<long long>(set.AddProfiles[1].size());
    oxygenSigmas += static_cast<long long>(set.AddSigmaProfiles[0].size());
  };
  for (size_t i = 0; i < context.CastSet.Casts.size(); ++i) check(i);
  EXPECT_EQ(nitrateLevels, 50 * 3);
  EXPECT_GT(oxygenSigmas, 0);
  EXPECT_LT(oxygenSigmas, oxygenLevels);
  // One statement per window for each table (the level table and the two parameters), and
  // one more for each station with a repeated oxygen pressure.
  const long long windows = (kCasts + TArchiveLevelWindow::kStations - 1) / TArchiveLevelWindow::kStations;
  long long repeated = 0;
  for (long long k = 1; k <= kCasts; ++k) repeated += k % 4 == 0 && k % 3 != 0;
  EXPECT_EQ(walker.LevelWindow.Statements(), 3 * windows + repeated);
  check(250);
  check(10);
  check(11);
  check(10);
  check(3);  // station 4, a repeated oxygen pressure
  EXPECT_EQ(walker.LevelWindow.Statements(), 3 * windows + repeated + 13);
  EXPECT_TRUE(port.messages.empty());
}

TEST_P(ArchiveLoading, QualityFlagsOfTheLevelTableAndOfAParameterTable) {
  const auto temperature = QueryArchiveFlags(module, levelsCast, "Temperature");
  ASSERT_EQ(temperature.size(), 1u);
  EXPECT_EQ(temperature[0].Pres, 30);
  EXPECT_EQ(temperature[0].Value, 7.0);
  EXPECT_EQ(temperature[0].Flag, 3);
  EXPECT_TRUE(QueryArchiveFlags(module, levelsCast, "Salinity").empty());
  const auto oxygen = QueryArchiveFlags(module, levelsCast, "O2");
  ASSERT_EQ(oxygen.size(), 2u);
  EXPECT_EQ(oxygen[0].Value, 999.0);
  EXPECT_EQ(oxygen[1].Flag, 3);
  EXPECT_TRUE(port.messages.empty());
}

TEST_P(ArchiveLoading, RunQueryBySpaceTimeThenByTheTickedSelectedCruises) {
  InstallArchiveLoaders(context, session);
  context.ProgramState.FDataSource = dsArchive;
  PopulateArchiveLists(context, module, session.Selection);
  TSelectionState& selection = session.Selection;
  EXPECT_EQ(selection.CruiseByName.Items.size(), 2u);
  EXPECT_EQ(selection.YearFromEdit, "2003");
  EXPECT_EQ(selection.YearToEdit, "2004");

  SelectPageChange(selection, spSpaceTime);
  selection.LatFromEdit = "50";  // typed the wrong way round
  selection.LatToEdit = "30";
  selection.LongFromEdit = "20";
  selection.LongToEdit = "40";
  ASSERT_TRUE(RunArchiveQuery(context, session, load));
  EXPECT_EQ(context.ProgramState.FSelectMode, 2);
  EXPECT_EQ(selection.QueryRec.LatFrom, "30");
  EXPECT_EQ(context.CastSet.Casts.size(), 3u);
  ASSERT_EQ(context.Cruises.size(), 2u);
  // The loaded cruises fill the selected list, ticked, under the names the archive stores.
  ASSERT_EQ(selection.SelectedCruises.Items.size(), 2u);
  EXPECT_EQ(selection.SelectedCruises.Items[0].Text, "Sea^Star");
  EXPECT_EQ(context.Cruises[0].CruiseName(), "Sea_Star");
  EXPECT_EQ(selection.Info, (std::vector<std::string>{"Cruises:  2", "Stations:  3"}));
  // O2 occurs in a loaded cruise, so it becomes an additional variable of every data set.
  ASSERT_EQ(context.ProgramState.FAddVarInfo.size(), 1u);
  EXPECT_EQ(context.ProgramState.FAddVarInfo[0].EngName, "O2");
  EXPECT_EQ(context.Cruises[1].FAddData.size(), 1u);
  // Its unit is the vocabulary's, on every axis and title of either language.
  EXPECT_EQ(context.ProgramState.FAddVarInfo[0].Unit, "umol/kg");
  for (const bool russian : {false, true}) {
    context.ProgramState.RussianUse = russian;
    EXPECT_EQ(VariableAxisTitle(context, VarAdditional, 0), "O2 (umol/kg)");
    EXPECT_EQ(VariableAxisTitle(context, VarAdditionalVertGrad, 0),
              russian ? "Верт. град. O2 (umol/kg на м, > 0: рост с глубиной)"
                      : "Vert. grad. O2 (umol/kg per m, positive: increasing with depth)");
    EXPECT_EQ(VariableUnit(context, VarAdditionalHorGrad, 0), russian ? " (umol/kg на 10 км)" : " (umol/kg per 10 km)");
  }
  context.ProgramState.RussianUse = false;

  // The user unticks one cruise in the selected list and runs the query again.
  selection.SelectedCruises.Items[0].Checked = false;
  selection.SelectedCruises.ItemIndex = 1;
  selection.SelectedListUsed = true;
  ASSERT_TRUE(RunArchiveQuery(context, session, load));
  EXPECT_EQ(context.ProgramState.FSelectMode, 1);
  ASSERT_EQ(context.Cruises.size(), 1u);
  EXPECT_EQ(context.Cruises[0].CruiseName(), "Second");
  EXPECT_EQ(context.CastSet.Casts.size(), 2u);
  EXPECT_EQ(context.CurrentCastIndex, 0);

  // A station's levels through the model's per-station loader.
  TCast first = context.CastSet.Casts[0];
  EXPECT_TRUE(LoadCast(context, first));
}

TEST_P(ArchiveLoading, RegionQueriesNeedATickedOrFocusedRegion) {
  InstallArchiveLoaders(context, session);
  context.ProgramState.FDataSource = dsArchive;
  PopulateArchiveLists(context, module, session.Selection);
  TSelectionState& selection = session.Selection;
  SelectPageChange(selection, spSpaceTime);
  selection.SpaceSelect = 1;
  selection.LatFromEdit = "-90";
  selection.LatToEdit = "90";
  selection.LongFromEdit = "-180";
  selection.LongToEdit = "180";
  port.messages.clear();
  ASSERT_TRUE(RunArchiveQuery(context, session, load));
  EXPECT_TRUE(context.CastSet.Casts.empty());
  EXPECT_TRUE(port.messages.empty());  // no statement ran, so no "Bad Query"

  selection.Regions.ItemIndex = 1;  // focused, not ticked
  ASSERT_EQ(selection.Regions.Items[1].Text, "Aegean Sea");
  ASSERT_TRUE(RunArchiveQuery(context, session, load));
  EXPECT_EQ(context.CastSet.Casts.size(), 2u);
}

// One archive, one session, the model's driver: what the selection dialog's "Run query" does.
class ArchiveSelection : public ::testing::TestWithParam<ArchiveEngine> {
 protected:
  void SetUp() override { SKIP_WITHOUT_TEST_SERVER(GetParam()); }
  void Open() {
    archive.Finish();
    context.Port = &port;
    ASSERT_TRUE(session.Module.Connect(archive.Path()));
    InstallArchiveLoaders(context, session);
    context.ProgramState.FDataSource = dsArchive;
    PopulateArchiveLists(context, session.Module, selection);
  }
  void RunQuery() { ASSERT_TRUE(RunArchiveQuery(context, session, [this] { LoadCastSet(context); })); }
  void SpaceTimeOverTheWholeGlobe() {
    SelectPageChange(selection, spSpaceTime);
    selection.LatFromEdit = "-90";
    selection.LatToEdit = "90";
    selection.LongFromEdit = "-180";
    selection.LongToEdit = "180";
  }
  static std::vector<std::string> Texts(const TCheckList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Items) texts.push_back(item.Text);
    return texts;
  }
  std::vector<std::string> DataSetNames() const {
    std::vector<std::string> names;
    for (const TCruiseItem& cruise : context.Cruises) names.push_back(cruise.CruiseName());
    return names;
  }

  ArchiveFixture archive{{"O2"}, GetParam()};
  RecordingPort port;
  TZarnikContext context;
  TArchiveSession session{port};
  TSelectionState& selection = session.Selection;
};

// Cruise names are matched as the archive stores them: names that differ only in the case
// of their letters are two cruises, and a name with a caret loads again from the selected
// list after a space-time query (the data set shows "_" for the caret, and so may another
// cruise's).
INSTANTIATE_TEST_SUITE_P(Engines, ArchiveSelection, ::testing::Values(ArchiveEngine::File, ArchiveEngine::Server),
                         EngineName);

TEST_P(ArchiveSelection, CruiseNamesMatchExactlyWhatTheArchiveStores) {
  const long long ship = archive.AddShip("Vityaz");
  std::map<std::string, std::vector<long long>> casts;
  for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"A03", 2}, {"a03", 1}, {"A^03", 1}, {"A_03", 1}}) {
    const long long cruise = archive.AddCruise(name, ship, "Atlantic", 1993, 9);
    for (int i = 0; i < count; ++i) casts[name].push_back(archive.AddCast(cruise, name + "-" + std::to_string(i), 40, -30 + i, 1993, 9));
  }
  Open();
  EXPECT_EQ(Texts(selection.CruiseByName), (std::vector<std::string>{"A03", "A^03", "A_03", "a03"}));

  selection.CruiseByName.Items[0].Checked = true;  // "A03"
  RunQuery();
  EXPECT_EQ(DataSetNames(), std::vector<std::string>{"A03"});
  EXPECT_EQ(context.CastSet.Casts.size(), 2u);
  EXPECT_EQ(ArchiveCruiseInfo(session.Module, "a03").at(4), "Stations: 1");
  EXPECT_EQ(ArchiveCruiseInfo(session.Module, "A^03").at(4), "Stations: 1");

  SpaceTimeOverTheWholeGlobe();
  RunQuery();
  EXPECT_EQ(context.CastSet.Casts.size(), 5u);
  EXPECT_EQ(DataSetNames(), (std::vector<std::string>{"A03", "A_03", "A_03", "a03"}));
  EXPECT_EQ(Texts(selection.SelectedCruises), (std::vector<std::string>{"A03", "A^03", "A_03", "a03"}));

  // Only the caret cruise stays ticked in the selected list; "Run query" loads it alone.
  for (auto& item : selection.SelectedCruises.Items) item.Checked = item.Text == "A^03";
  selection.SelectedCruises.ItemIndex = 1;
  selection.SelectedListUsed = true;
  RunQuery();
  EXPECT_EQ(context.ProgramState.FSelectMode, 1);
  ASSERT_EQ(context.CastSet.Casts.size(), 1u);
  EXPECT_EQ(context.CastSet.Casts[0].CastID, casts["A^03"][0]);
  EXPECT_EQ(DataSetNames(), std::vector<std::string>{"A_03"});
  EXPECT_TRUE(port.messages.empty());
}

// The archive gives the years of its cruises in no particular order; the list runs from the
// earliest to the latest, so the default range of a space-time query covers them all.
TEST_P(ArchiveSelection, YearListRunsFromTheEarliestToTheLatestYear) {
  const long long ship = archive.AddShip("Vityaz");
  for (int year : {2005, 1990, 2010, 1995}) {
    archive.AddCast(archive.AddCruise("C" + std::to_string(year), ship, "Atlantic", year, 6), "1", 40, -30, year, 6);
  }
  Open();
  const std::vector<std::string> years = {"1990", "1995", "2005", "2010"};
  EXPECT_EQ(Texts(selection.Years), years);
  EXPECT_EQ(selection.YearFromEdit, "1990");
  EXPECT_EQ(selection.YearToEdit, "2010");
  SpaceTimeOverTheWholeGlobe();
  RunQuery();
  EXPECT_EQ(context.CastSet.Casts.size(), 4u);

  selection.YearFromEdit = selection.YearToEdit = "2000";
  ArchiveTreeRebuildClick(session.Module, selection);
  EXPECT_EQ(Texts(selection.Years), years);
  EXPECT_EQ(selection.YearFromEdit, "1990");
  EXPECT_EQ(selection.YearToEdit, "2010");
}

}  // namespace
}  // namespace zarnik::test
