// The institute Paradox bank on a bank the test writes with pxlib.
#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "archive/ParadoxTable.h"
#include "archive/SelectionLogic.h"
#include "archive/SelectionState.h"
#include "archive/TeskBODDataModule.h"
#include "archive/TeskLoader.h"
#include "common/UserInterfacePort.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"

namespace zarnik::test {
namespace {

using T = TParadoxType;
const TSqlValue N{};
std::string S(const char* text) { return text; }

class TeskBank : public ::testing::Test {
 protected:
  void SetUp() override {
    context.Port = &port;
    const double june15 = *EncodeDate(2005, 6, 15);
    TParadoxTable cast;
    cast.Fields = {{"SHIP", T::Alpha, 10},  {"CRUISE", T::Alpha, 10}, {"CAST_N", T::Long},    {"STATDATE", T::Date},
                   {"STATTIME", T::Number}, {"STATLAT", T::Number},   {"STATLONG", T::Number}, {"STATDEPTH", T::Number},
                   {"NUM_STA", T::Alpha, 12}, {"STATYEAR", T::Short}, {"STATMONTH", T::Short}};
    cast.Rows = {{S("Vityaz"), S("15"), 1LL, june15, 13.30, 44.5, 33.25, 120.0, S("St1"), 2005LL, 6LL},
                 {S("Vityaz"), S("15"), 2LL, june15 + 50, 6.0, 44.0, 33.0, N, S("St2"), 2005LL, 8LL},
                 {S("Vityaz"), S("16"), 3LL, *EncodeDate(2006, 3, 1), 0.0, 10.0, -65.0, 400.0, S("T1"), 2006LL, 3LL}};
    TParadoxTable data;
    data.Fields = {{"CAST_N", T::Long},      {"DEPTH", T::Number},    {"obsnum", T::Long},
                   {"Temperature", T::Number}, {"Salinity", T::Number}, {"O2", T::Number},
                   {"Dissolved silica", T::Number}};
    data.Rows = {{1LL, 0.0, 1LL, 20.0, 18.0, 250.0, 5.0},
                 {1LL, 10.0, 2LL, 19.0, N, 245.0, N},
                 {1LL, 10.0, 3LL, 1.0, 1.0, 1.0, 1.0},  // repeated depth
                 {1LL, 20.0, 4LL, 18.0, 18.2, N, 6.0},
                 {3LL, 5.0, 5LL, 27.0, 35.0, 200.0, 1.0}};
    TParadoxTable parameters;
    parameters.Fields = {{"CAST_N", T::Long}, {"ParamAbr", T::Alpha, 20}};
    parameters.Rows = {{1LL, S("Temperature")}, {1LL, S("Salinity")}, {1LL, S("O2")}, {2LL, S("Temperature")},
                       {3LL, S("Temperature")}, {3LL, S("Dissolved silica")}};
    TParadoxTable flags;
    flags.Fields = {{"obsnum", T::Long}, {"FLAGTemperature", T::Short}, {"FLAGO2", T::Short}};
    flags.Rows = {{1LL, N, 3LL}, {2LL, 4LL, N}, {4LL, N, N}};
    TParadoxTable names;
    names.Fields = {{"ParamAbbr", T::Alpha, 20}, {"ParamName", T::Alpha, 40}};
    names.Rows = {{S("O2"), S("Dissolved oxygen")}};
    std::string error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("WorkCast.db"), cast, &error)) << error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("WorkChemTSData.db"), data, &error)) << error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("Parameters.db"), parameters, &error)) << error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("WorkFlags.db"), flags, &error)) << error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("ParamName.db"), names, &error)) << error;
    ASSERT_TRUE(module.Open(dir.Path()));
    context.ProgramState.FDataSource = dsInstituteBank;
    selection.ArchiveParamCodes = {"O2", "Dissolved silica"};
    selection.ArchiveParamFlags = {false, false};
  }

  std::vector<double> Depths(const std::vector<TDepthValue>& levels) {
    std::vector<double> out;
    for (const auto& level : levels) out.push_back(level.Depth);
    return out;
  }

  TempDirectory dir;
  RecordingPort port;
  TZarnikContext context;
  TTeskBODDataModule module{port};
  TSelectionState selection;
};

TEST_F(TeskBank, StationsKeysAndParameterPresence) {
  context.VarInfo[0].Absent = context.VarInfo[1].Absent = true;
  context.ProgramState.FSelectMode = 0;
  selection.CruiseByName.Items = {{"Vityaz-15", true}};
  LoadTeskCastSet(context, module, selection);
  ASSERT_EQ(context.Cruises.size(), 1u);
  EXPECT_EQ(context.Cruises[0].CruiseName(), "Vityaz-15");
  ASSERT_EQ(context.CastSet.Casts.size(), 2u);
  EXPECT_DOUBLE_EQ(context.CastSet.Casts[0].DateTime, *EncodeDate(2005, 6, 15) + 13.5 / 24);
  EXPECT_EQ(context.CastSet.Casts[1].StationDepth, -88);
  EXPECT_FALSE(context.VarInfo[0].Absent);
  EXPECT_FALSE(context.VarInfo[1].Absent);
  EXPECT_EQ(selection.ArchiveParamFlags, (std::vector<bool>{true, false}));

  // The time-series edition writes the cruise first.
  context.ProgramState.FDataSource = dsTimeSeriesBank;
  selection.CruiseByName.Items = {{"16-Vityaz", true}};
  LoadTeskCastSet(context, module, selection);
  ASSERT_EQ(context.CastSet.Casts.size(), 1u);
  EXPECT_EQ(context.Cruises[0].CruiseName(), "16-Vityaz");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(TeskBank, TemperatureIsMarkedEvenWithoutFurtherParameters) {
  selection.ArchiveParamCodes.clear();
  selection.ArchiveParamFlags.clear();
  context.VarInfo[0].Absent = true;
  AddTeskCruise(context, module, selection, "Vityaz-16");
  EXPECT_FALSE(context.VarInfo[0].Absent);
}

TEST_F(TeskBank, LevelsAndAdditionalTablesOnlyForTheirRequests) {
  context.ProgramState.FAddVarInfo.resize(2);
  selection.AddVarCodes = {"O2", "Dissolved silica"};
  TCast cast;
  cast.CastID = 1;
  context.ProgramState.FVarCode = 0;  // temperature profile
  LoadTeskLevels(context, module, selection, cast);
  const TCastSet& set = context.CastSet;
  EXPECT_EQ(Depths(set.TProfile), (std::vector<double>{0, 10, 20}));
  EXPECT_EQ(set.TProfile[1].Value, 19.0);
  EXPECT_EQ(Depths(set.SProfile), (std::vector<double>{0, 20}));
  EXPECT_EQ(set.TSProfile.size(), 2u);
  EXPECT_TRUE(set.AddProfiles[0].empty());

  context.ProgramState.FVarCode = 43;
  LoadTeskLevels(context, module, selection, cast);
  EXPECT_EQ(Depths(set.AddProfiles[0]), (std::vector<double>{0, 10}));
  EXPECT_EQ(Depths(set.AddProfiles[1]), (std::vector<double>{0, 20}));  // a field name with a blank
  EXPECT_EQ(set.AddSigmaProfiles[1].size(), 2u);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(TeskBank, FlagsFullNamesAndRefusedParameterNames) {
  ASSERT_TRUE(module.QueryFlags(1, "Temperature"));
  ASSERT_EQ(module.DataQry.RecordCount(), 1);
  module.DataQry.First();
  EXPECT_EQ(module.DepthValue(), 10);
  EXPECT_EQ(module.DataQry.FieldNumber(2), 4);
  EXPECT_EQ(module.ParamFullName("O2"), "Dissolved oxygen");
  EXPECT_EQ(module.ParamFullName("O2' or '1'='1"), "");
  EXPECT_TRUE(port.messages.empty());
  for (const std::string bad : {"O2 from x --", "FLAGO2", "Nope"}) {
    EXPECT_FALSE(module.QueryParam(1, bad)) << bad;
  }
  EXPECT_FALSE(module.QueryFlags(1, "Salinity"));  // no flag column for it
  EXPECT_EQ(port.messages.size(), 4u);
  EXPECT_EQ(port.messages[0].text, "Bad Query");
}

TEST_F(TeskBank, SpaceTimeQueryAndItsMonthsText) {
  std::array<bool, 12> months{};
  months.fill(true);
  EXPECT_EQ(TeskMonthsText(months), "STATMONTH<=12");
  months = {};
  months[2] = months[4] = true;
  EXPECT_EQ(TeskMonthsText(months), "( STATMONTH=3 or STATMONTH=5)");

  context.ProgramState.FSelectMode = 2;
  selection.QueryRec = {"", "", "", "40", "50", "30", "40", "2005", "2005"};
  selection.Months = {};
  selection.Months[7] = true;  // August
  LoadTeskCastSet(context, module, selection);
  ASSERT_EQ(context.CastSet.Casts.size(), 1u);
  EXPECT_EQ(context.CastSet.Casts[0].CastID, 2);
  EXPECT_EQ(selection.SelectedCruises.Items.size(), 1u);

  selection.AreaByRegions = true;
  LoadTeskCastSet(context, module, selection);
  EXPECT_TRUE(context.CastSet.Casts.empty());
}

TEST_F(TeskBank, ListsAndCruiseInformation) {
  ASSERT_TRUE(module.QueryCruiseInfo("Vityaz", "15"));
  EXPECT_EQ(module.CruiseInfo.FirstDate, "15.06.2005");
  EXPECT_EQ(module.CruiseInfo.Count, "2");
  ASSERT_TRUE(module.QueryParamCounts("Vityaz", "15"));
  EXPECT_EQ(module.ParamsQry.RecordCount(), 3);
  ASSERT_TRUE(module.QueryCruisesByParams(" Prm.ParamAbr =" + Bound(std::string("Dissolved silica"))));
  ASSERT_EQ(module.DataQry.RecordCount(), 1);
  module.DataQry.First();
  EXPECT_EQ(module.DataQry.FieldText("CRUISE"), "16");
  ASSERT_TRUE(module.QueryCruiseNamesReversed());
  module.DataQry.First();
  EXPECT_EQ(module.DataQry.FieldText(0), "15");
  EXPECT_EQ(module.DataFields().at(3), "Temperature");
}

}  // namespace
}  // namespace zarnik::test
