// The section script, its geometry and title, and golden files of whole section runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "SectionFixture.h"
#include "common/Paths.h"
#include "surfer/SectionScript.h"

namespace zarnik::test {
namespace {

using SectionScriptTest = SectionFixture;

// Checks the Surfer script zarnik5.bas written by TSectionRun::BuildSection, finding its lines by
// prefix. LineStarting returns the first match or an empty string, and CountStarting counts the
// matches. Other tests call SectionGeometry and SectionPlaceLabel directly on a prepared run or
// context. The parametrized suite runs whole sections from seven setups and compares each work
// file with a kept copy line by line, or rewrites the copies when ZARNIK_UPDATE_GOLDEN is set.
std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const auto& line : lines)
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  size_t count = 0;
  for (const auto& line : lines) count += line.rfind(start, 0) == 0;
  return count;
}

// Eleven stations from longitude 20 to 25 give (25-20)/0.5+1 = 11 columns, and the 0-500 m layer
// with the 10 m median step gives 500/10+1 = 51 rows.
TEST_F(SectionScriptTest, ElevenStationsHalfADegreeApartGiveElevenColumnsAndFiftyOneRows) {
  std::vector<TStationFixture> list;
  for (int i = 0; i < 11; ++i) list.push_back(Station("S" + std::to_string(i), 45, 20 + 0.5 * i, 600, 10, 20));
  Load(list);
  auto& state = context.ProgramState;
  state.FVarCode = 0;
  state.FLayerBottom = 500;
  std::vector<int> shownColumns;
  std::vector<double> shownSteps;
  auto options = Options();
  // The option callbacks record what the run reports: one column count and one z step.
  options.ShowXGrid = [&](int columns) { shownColumns.push_back(columns); };
  options.ShowZStep = [&](double step) { shownSteps.push_back(step); };
  TSectionRun run(context, options);
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto script = Lines(WorkFile("zarnik5.bas"));
  EXPECT_EQ(LineStarting(script, "retValue = SurferApp.GridData("),
            "retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfKriging,ShowReport:=False, "
            "DupMethod:=srfDupMedZ,OutFmt:=srfGridFmtAscii,OutGrid:=OutFile,xMin:=20,xMax:=25,yMin:=-500,yMax:=0,"
            "NumCols:=11, NumRows:=51,KrigVariogram:=VarioComponent)");
  EXPECT_EQ(LineStarting(script, "Set VarioComponent"),
            "Set VarioComponent = SurferApp.NewVarioComponent(srfVarLinear,AnisotropyRatio:=0.01)");
  // The frame adds 1% of the 5 degree span, 0.05, on each side of x.
  EXPECT_EQ(LineStarting(script, "MapFrame.SetLimits"), "MapFrame.SetLimits(xMin:=19.95,xMax:=25.05,yMin:=-500,yMax:=0)");
  EXPECT_EQ(LineStarting(script, "MapFrame.xMapPerPU"), "MapFrame.xMapPerPU = 0.34");
  EXPECT_EQ(LineStarting(script, "MapFrame.yMapPerPU"), "MapFrame.yMapPerPU = 50");
  // The grid size is stored back into context.SurferState.
  EXPECT_EQ(context.SurferState.XGridSect, 11);
  EXPECT_EQ(context.SurferState.ZGridSect, 51);
  EXPECT_EQ(shownColumns, std::vector<int>{11});
  EXPECT_EQ(shownSteps, std::vector<double>{10});
  // Image colouring with the program's own colour file; no level file for temperature.
  EXPECT_EQ(LineStarting(script, "ImageMap.ColorMap.LoadFile"),
            "ImageMap.ColorMap.LoadFile(\"" + JoinPath(Root(), "Par/Rainbow.clr") + "\")");
  EXPECT_FALSE(FileExists(WorkFile("RedGreen.lvl")));
  EXPECT_EQ(LineStarting(script, "Axes.Item(2).Title ="), "Axes.Item(2).Title = \"Stations\"");
  EXPECT_EQ(CountStarting(script, "Set Text = Doc.Shapes.AddText("), 12u);  // title and 11 stations
  EXPECT_EQ(LineStarting(script, "Set Text = Doc.Shapes.AddText(3.2,"),
            "Set Text = Doc.Shapes.AddText(3.2,15+Round(MapFrame.yLength/2)+0.25,\"S0\")");
  // The whole script is one Sub Main.
  EXPECT_EQ(script.front(), "Sub Main");
  EXPECT_EQ(script.back(), "End Sub");
}

// Geostrophic current, code 28, with reference level 300: the grid spans the two pair midpoints
// and stops at -300. The frame shows the stations' x span of 10 to 11, padded by 0.01, and the
// whole 0-1000 m layer.
TEST_F(SectionScriptTest, GeostrophicGridEndsAtTheReferenceLevelWhileTheFrameShowsTheLayer) {
  std::vector<TStationFixture> list;
  for (int i = 0; i < 3; ++i)
    list.push_back(Station("G" + std::to_string(i), 40, 10 + 0.5 * i, 1000, 50, 18 - 2 * i, -0.01, 36 - 0.2 * i, -0.0003));
  Load(list);
  auto& state = context.ProgramState;
  state.FVarCode = 28;
  state.FLayerBottom = 1000;
  state.FZeroSurface = 300;
  state.FCurrentType = 1;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto script = Lines(WorkFile("zarnik5.bas"));
  const std::string grid = LineStarting(script, "retValue = SurferApp.GridData(");
  // Midpoints of the two pairs, then the reference level.
  EXPECT_NE(grid.find("xMin:=10.25,xMax:=10.75,yMin:=-300,yMax:=0,NumCols:=2,"), std::string::npos) << grid;
  EXPECT_EQ(LineStarting(script, "MapFrame.SetLimits"), "MapFrame.SetLimits(xMin:=9.99,xMax:=11.01,yMin:=-1000,yMax:=0)");
  // This variable is contoured with the written RedGreen.lvl levels and gets no image map frame.
  EXPECT_EQ(LineStarting(script, "ContourMap.Levels.LoadFile"), "ContourMap.Levels.LoadFile(\"RedGreen.lvl\")");
  EXPECT_TRUE(FileExists(WorkFile("RedGreen.lvl")));
  EXPECT_EQ(CountStarting(script, "Set ImageMapFrame"), 0u);
  EXPECT_NE(LineStarting(script, "Set Text = Doc.Shapes.AddText(11,").find("Meridional geostrophic current"),
            std::string::npos);
  // Archive data know the sea floor.
  EXPECT_EQ(LineStarting(script, "BaseMap3.Fill.ForeColor"), "BaseMap3.Fill.ForeColor = srfColorBlack30");
}

// With station numbers hidden and edges not filled, the script has no axis title and no station
// labels. Its one AddText is the title, and BaseMap1 and BaseMap2 are each hidden once.
TEST_F(SectionScriptTest, HiddenStationNumbersLeaveNoTitleAndNoLabels) {
  std::vector<TStationFixture> list;
  for (int i = 0; i < 3; ++i) list.push_back(Station("H" + std::to_string(i), 40, 10 + i, 200, 10, 20 + i));
  Load(list);
  context.ProgramState.FVarCode = 0;
  context.SurferState.HideNumberStations = true;
  context.ProgramState.FSectionEdgesFilled = false;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto script = Lines(WorkFile("zarnik5.bas"));
  EXPECT_EQ(CountStarting(script, "Axes.Item(2).Title ="), 0u);
  EXPECT_EQ(CountStarting(script, "Set Text = "), 1u);
  EXPECT_EQ(CountStarting(script, "BaseMap1.Visible = false"), 1u);
  EXPECT_EQ(CountStarting(script, "BaseMap2.Visible = false"), 1u);
}

// SectionGeometry reads the x range and steps from the run: 0 to 1499 at step 1 would be 1500
// columns, so the count is cut to 1000, which also goes into XGridSect.
TEST_F(SectionScriptTest, ColumnCountIsCappedAtOneThousand) {
  TSectionRun run(context, Options());
  run.SectionXMin = 0;
  run.SectionXMax = 1499;
  run.SectionXStep = 1;
  run.SectionZStep = 10;
  context.ProgramState.FVarCode = 0;
  TSectionGeometry geometry;
  ASSERT_TRUE(SectionGeometry(context, run, geometry));
  EXPECT_EQ(geometry.Columns, 1000);
  EXPECT_EQ(context.SurferState.XGridSect, 1000);
  // Set by hand, the spacing of the rows wins over the run's median.
  context.SurferState.ZGridManualSect = true;
  context.SurferState.ZDistSect = 20;
  ASSERT_TRUE(SectionGeometry(context, run, geometry));
  // The fixture's 0-100 m layer at 20 m rows gives 100/20+1 = 6.
  EXPECT_EQ(geometry.Rows, 6);
  // A manual spacing of zero falls back to the run's step of 10, giving 11 rows.
  context.SurferState.ZDistSect = 0;
  ASSERT_TRUE(SectionGeometry(context, run, geometry));
  EXPECT_EQ(geometry.Rows, 11);
}

// SectionPlaceLabel builds the title's place text from the section kind, the language and the
// selected latitude and longitude bounds; kind 3 gets none.
TEST_F(SectionScriptTest, PlaceLabelByKindHemisphereAndLanguage) {
  auto& state = context.ProgramState;
  struct Case {
    int kind;
    bool russian;
    double minLat, maxLat, minLon, maxLon;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, true, 45.5, 45.5, 30, 40, ". Разрез по   45.500 с.ш."},
      // The hemisphere carries the sign; ends in two hemispheres are named each.
      {0, false, -12.25, -10, 30, 40, ". Vertical section   12.250 -  10.000 S"},
      {1, false, 10, 20, -30, -20.5, ". Vertical section   30.000 -  20.500 W"},
      {1, false, 10, 20, -5.5, 12, ". Vertical section    5.500 W -  12.000 E"},
      {0, true, -2, 3, 0, 0, ". Разрез по    2.000 ю.ш. -   3.000 с.ш."},
      {2, true, 1, 2, 3, 3, ". Разрез по    1.000 -   2.000 с.ш..    3.000 в.д."},
      {4, false, 1, 1, -3, -3, ". Time-series in    1.000 N.    3.000 W"},
      {3, false, 1, 2, 3, 4, ""},
  };
  for (const auto& c : cases) {
    state.FSectionKind = static_cast<std::uint8_t>(c.kind);
    state.RussianUse = c.russian;
    state.FSelMinLat = c.minLat;
    state.FSelMaxLat = c.maxLat;
    state.FSelMinLon = c.minLon;
    state.FSelMaxLon = c.maxLon;
    EXPECT_EQ(SectionPlaceLabel(context), c.expected);
  }
}

// A quote in a station name is doubled inside the script's string literal.
TEST_F(SectionScriptTest, StationNamesAndTitlesCannotEndTheirStringLiterals) {
  Load({Station("A\"1", 40, 10, 200, 10, 20), Station("B", 40, 11, 200, 10, 21)});
  context.ProgramState.FVarCode = 0;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto script = Lines(WorkFile("zarnik5.bas"));
  EXPECT_EQ(LineStarting(script, "Set Text = Doc.Shapes.AddText(3.2,"),
            "Set Text = Doc.Shapes.AddText(3.2,15+Round(MapFrame.yLength/2)+0.25,\"A\"\"1\")");
}

// Whole runs against the files kept in tests/data/surfer/sections/<case>. Set
// ZARNIK_UPDATE_GOLDEN=1 to rewrite them after a deliberate change, then read the diff.
struct GoldenCase {
  // Names both the kept directory and the generated test.
  std::string name;
  // Prepares stations and settings on the fixture and its context before the run.
  std::function<void(SectionFixture&, TZarnikContext&)> setup;
};

// Four stations named 101 to 104, each one step further in latitude and longitude, reaching 150,
// 175, 200 and 225 m with 25 m levels, half a day apart.
std::vector<TStationFixture> Cruise(double lonStep, double latStep) {
  std::vector<TStationFixture> list;
  for (int i = 0; i < 4; ++i) {
    auto station = Station(std::to_string(101 + i), 40 + latStep * i, 10 + lonStep * i, 150 + 25 * i, 25, 19 - i,
                           -0.05 + 0.005 * i, 35.0 + 0.05 * i, 0.002);
    station.Day = i * 0.5;
    list.push_back(station);
  }
  return list;
}

// Gives the setup lambdas, which receive the fixture as SectionFixture&, loading and marking
// through a static_cast back to this type.
class SectionGoldenTest : public SectionFixture, public ::testing::WithParamInterface<GoldenCase> {
 public:
  // The marking_order case passes false here and then sets the order through Mark.
  void LoadCruise(std::vector<TStationFixture> list, bool marked = true) { Load(std::move(list), marked); }
  void Mark(const std::vector<size_t>& order) { MarkInOrder(order); }
};

TEST_P(SectionGoldenTest, WorkFilesAndScriptMatchTheKeptCopies) {
  const GoldenCase& golden = GetParam();
  golden.setup(*this, context);
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten) << (port.messages.empty() ? "" : port.messages[0].text);
  // Each case keeps its files in its own directory under the test data root.
  const std::string expectedDir = std::string(ZARNIK_TEST_DATA) + "/surfer/sections/" + golden.name;
  // Any value of ZARNIK_UPDATE_GOLDEN, even 0, turns on update mode, since only its presence is
  // checked.
  const bool update = std::getenv("ZARNIK_UPDATE_GOLDEN") != nullptr;
  if (update) std::filesystem::create_directories(expectedDir);
  // All eight files are checked, so a file the run must not write is checked to be absent too.
  for (const std::string file : {"working.dat", "WorkingP.dat", "SectN.txt", "FirstZ.bln", "LastZ.bln", "Bottom.bln",
                                 "RedGreen.lvl", "zarnik5.bas"}) {
    SCOPED_TRACE(golden.name + "/" + file);
    const std::string actualPath = WorkFile(file);
    const std::string expectedPath = expectedDir + "/" + file;
    std::vector<std::string> actual;
    if (FileExists(actualPath)) {
      actual = Lines(actualPath);
      // Paths of the scratch directory are kept as <ROOT>.
      for (auto& line : actual) {
        // Searching again from the start after each replacement catches every occurrence.
        for (size_t at = line.find(Root()); at != std::string::npos; at = line.find(Root()))
          line.replace(at, Root().size(), "<ROOT>");
      }
    }
    if (update) {
      // In update mode, a file the run did not write removes its kept copy, and no comparison is
      // made.
      if (FileExists(actualPath)) WriteTextFileAtomic(expectedPath, actual);
      else std::filesystem::remove(expectedPath);
      continue;
    }
    ASSERT_EQ(FileExists(actualPath), FileExists(expectedPath)) << "file written by the run or not";
    // A file missing on both sides passes with nothing to compare.
    if (!FileExists(expectedPath)) continue;
    const auto expected = Lines(expectedPath);
    // Comparing up to the longer length, with <no line> for the shorter side, reports an extra or
    // missing line at the first place the files differ.
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
      const std::string want = i < expected.size() ? expected[i] : "<no line>";
      const std::string got = i < actual.size() ? actual[i] : "<no line>";
      ASSERT_EQ(got, want) << "first differing line " << i + 1;
    }
  }
}

// Each case name becomes the test name, so it may hold only letters, digits and underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionGoldenTest,
    ::testing::Values(
        GoldenCase{"depth_temperature_parallel",
                   [](SectionFixture& f, TZarnikContext& c) {
                     static_cast<SectionGoldenTest&>(f).LoadCruise(Cruise(0.5, 0.01));
                     c.ProgramState.FVarCode = 0;
                   }},
        GoldenCase{"isopycnal_temperature",
                   [](SectionFixture& f, TZarnikContext& c) {
                     static_cast<SectionGoldenTest&>(f).LoadCruise(Cruise(0.5, 0.01));
                     c.ProgramState.FVarCode = 0;
                     c.ProgramState.FLayerType = 2;
                     c.ProgramState.FLayerTop = 26;
                     c.ProgramState.FLayerBottom = 27.5;
                   }},
        GoldenCase{"vertical_gradient_filled",
                   [](SectionFixture& f, TZarnikContext& c) {
                     static_cast<SectionGoldenTest&>(f).LoadCruise(Cruise(0.5, 0.01));
                     c.ProgramState.FVarCode = 9;
                     c.ProgramState.RussianUse = true;
                   }},
        GoldenCase{"horizontal_gradient_pairs",
                   [](SectionFixture& f, TZarnikContext& c) {
                     static_cast<SectionGoldenTest&>(f).LoadCruise(Cruise(0.5, 0.01));
                     c.ProgramState.FVarCode = 15;
                   }},
        GoldenCase{"geostrophic_reference_level",
                   [](SectionFixture& f, TZarnikContext& c) {
                     // Stations step half a degree in latitude and 0.01 in longitude, with the
                     // reference level at 150 m inside the 0-200 m layer.
                     static_cast<SectionGoldenTest&>(f).LoadCruise(Cruise(0.01, 0.5));
                     c.ProgramState.FVarCode = 28;
                     c.ProgramState.FLayerBottom = 200;
                     c.ProgramState.FZeroSurface = 150;
                   }},
        GoldenCase{"marking_order",
                   [](SectionFixture& f, TZarnikContext& c) {
                     auto& test = static_cast<SectionGoldenTest&>(f);
                     test.LoadCruise(Cruise(0.5, 0.01), false);
                     // Marked as 104, 102, 101, 103, with section kind 3 set by hand.
                     test.Mark({3, 1, 0, 2});
                     c.ProgramState.FVarCode = 1;
                     c.ProgramState.FSectionKind = 3;
                     c.ProgramState.FSectionKindManual = true;
                   }},
        GoldenCase{"time_series",
                   [](SectionFixture& f, TZarnikContext& c) {
                     // Both steps 0 put every station at one place, half a day apart.
                     static_cast<SectionGoldenTest&>(f).LoadCruise(Cruise(0, 0));
                     c.ProgramState.FVarCode = 2;
                   }}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zarnik::test
