// The section run's walk, checks, statistics, outlines and closing decisions.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "SectionFixture.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "science/Marine.h"
#include "surfer/PointsFile.h"

namespace zarnik::test {
namespace {

using SectionRunTest = SectionFixture;

// Drives TSectionRun on stations loaded into the fixture's context. Some tests go through
// BuildSection, which walks the accepted casts and writes the work files; others call its single
// checks, histograms, orderings and outline writers one at a time. Results are read back from the
// work files (working.dat, WorkingP.dat, SectN.txt and the .bln outlines), from Missed.txt in the
// start-up directory, and from the recording port's statuses and messages. Settings go into
// context.ProgramState before each TSectionRun is built. AlongParallel places count stations on
// latitude 40, named A, B, C and so on, each lonStep east of the last, with the sixth Station
// argument 20 + i so their values differ.
std::vector<TStationFixture> AlongParallel(int count, double firstLon, double lonStep, double last, double levelStep) {
  std::vector<TStationFixture> list;
  for (int i = 0; i < count; ++i)
    list.push_back(Station(std::string(1, char('A' + i)), 40, firstLon + i * lonStep, last, levelStep, 20 + i));
  return list;
}

// Five stations 0.5 degrees apart from longitude 10 put x from 10 to 12. With the fixture's 0-100
// m layer, each station gives 101 one-metre rows in working.dat and 11 prepared 10 m levels in
// WorkingP.dat.
TEST_F(SectionRunTest, FiveStationsAlongAParallelWriteOneMetreLevelsOfTheLayerAndTheirPreparedLevels) {
  Load(AlongParallel(5, 10, 0.5, 200, 10));
  context.ProgramState.FVarCode = 0;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  EXPECT_EQ(run.AcceptedCount, 5);
  // With no manual choice, the section kind comes out 0 for these stations, which differ only in
  // longitude.
  EXPECT_EQ(context.ProgramState.FSectionKind, 0);

  const auto working = Lines(WorkFile("working.dat"));
  ASSERT_EQ(working.size(), 5u * 101u);  // 0..100 m every metre, per station
  // Each row is x, minus the depth, and the value, in three 20-character columns; the first
  // station's temperature goes from 20 at the surface to 19 at 100 m.
  EXPECT_EQ(working.front(), "            10.00000             0.00000       20.0000000000");
  EXPECT_EQ(working[100], "            10.00000          -100.00000       19.0000000000");
  EXPECT_EQ(working[101].substr(0, 20), "            10.50000");
  const auto points = Lines(WorkFile("WorkingP.dat"));
  ASSERT_EQ(points.size(), 5u * 11u);  // the 10 m levels 0..100
  EXPECT_EQ(points[10], "            10.00000          -100.00000       19.0000000000");

  // SectN.txt holds two lines per station, its x in scientific form and then its name, so five
  // stations give ten lines.
  const auto numbers = Lines(WorkFile("SectN.txt"));
  ASSERT_EQ(numbers.size(), 10u);
  EXPECT_EQ(numbers[0], " 1.00000000000000E+0001");
  EXPECT_EQ(numbers[1], "A");
  EXPECT_EQ(numbers[9], "E");
  // The z step is the median of the 10 m level spacing, and the x step is that of the 0.5 degree
  // station spacing.
  EXPECT_DOUBLE_EQ(run.SectionZStep, 10);
  EXPECT_DOUBLE_EQ(run.SectionXStep, 0.5);
  EXPECT_DOUBLE_EQ(run.SectionXMin, 10);
  EXPECT_DOUBLE_EQ(run.SectionXMax, 12);
  // Archive data know the sea floor: five points, one polygon.
  EXPECT_TRUE(FileExists(WorkFile("Bottom.bln")));
  // Nothing is logged in the work directory's Missed.txt; the log read next holds a blank line and
  // then the count of processed against loaded stations.
  EXPECT_EQ(Lines(WorkFile("Missed.txt")).size(), 0u);  // the log is in the start-up directory
  const auto log = Lines(Root() + "/Missed.txt");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "");
  EXPECT_EQ(log[1], "5 stations processed from 5");
  // The same summary is the last status but one, and the final status clears the line.
  EXPECT_EQ(port.statuses[port.statuses.size() - 2], "5 stations processed from 5");
  EXPECT_EQ(port.statuses.back(), "");
  EXPECT_EQ(port.lastProgressMaximum, 0);  // hidden again
}

// Station B's levels start at 150 m, below the 0-100 m layer, so it is logged and dropped; only A
// and C count and reach the last-level outline, and the messages come out in Russian.
TEST_F(SectionRunTest, StationBelowTheLayerIsLoggedNotCountedAndLeftOutOfTheOutlines) {
  auto list = AlongParallel(3, 10, 0.5, 200, 10);
  list[1].Depths = {150, 160, 170};
  list[1].T = {5, 4, 3};
  list[1].S = {35, 35, 35};
  Load(list);
  context.ProgramState.FVarCode = 0;
  context.ProgramState.RussianUse = true;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  EXPECT_EQ(run.AcceptedCount, 2);
  EXPECT_EQ(run.LastLevelOutline.size(), 2u);
  const auto log = Lines(Root() + "/Missed.txt");
  ASSERT_EQ(log.size(), 3u);
  // The log holds the rejection, a blank line and the total.
  EXPECT_EQ(log[0], "Ст.B  : первый горизонт 150 м  ниже заданного диапазона глубин 0-100 м");
  EXPECT_EQ(log[2], "Всего:   из 3 станций принято в расчет 2");
  EXPECT_EQ(port.statuses[port.statuses.size() - 2], "Обработано 2 станций из 3");
}

// CheckSectionLayer reads the levels from context.CastSet.TProfile, not from the cast, and returns
// true when the station falls outside the layer, writing a line named after cast.Name.
TEST_F(SectionRunTest, LayerChecksNameTheLevelAndTheRangeInBothLanguages) {
  struct Case {
    bool russian;
    double top, bottom;
    std::vector<double> depths;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {false, 0, 100, {150, 200}, "St.X  : the first level 150 m  is deeper than a given depth range 0-100 m"},
      {false, 300, 500, {0, 250.5}, "St.X  : the last level 250.5 m  is shallower than a given depth range 300-500 m"},
      {true, 300, 500, {0, 250.5}, "Ст.X  : последний горизонт 250.5 м  выше заданного диапазона глубин 300-500 м"},
  };
  for (const auto& c : cases) {
    context.ProgramState.RussianUse = c.russian;
    context.ProgramState.FLayerTop = c.top;
    context.ProgramState.FLayerBottom = c.bottom;
    context.CastSet.TProfile.clear();
    for (double z : c.depths) context.CastSet.TProfile.push_back({z, 10});
    TSectionRun run(context, Options());
    TCast cast;
    cast.Name = "X";
    EXPECT_TRUE(run.CheckSectionLayer(cast, 0));
    // Flush makes the pending line readable, so the log's last line is this case's message.
    run.Log().Flush();
    const auto log = Lines(Root() + "/Missed.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), c.expected);
    run.Log().Rewrite();
  }
  // TProfile still holds levels 0 and 250.5 from the last case, which cross the 0-100 m layer, so
  // the check passes and returns false.
  context.ProgramState.FLayerTop = 0;
  context.ProgramState.FLayerBottom = 100;
  TSectionRun run(context, Options());
  EXPECT_FALSE(run.CheckSectionLayer(TCast{}, 0)) << "levels 0..250.5 reach into 0-100";
}

// CheckSectionDensity returns true to reject a station. This profile's sigma-t runs from 24.763 at
// the surface to 27.343 at 100 m, and each layer is set in density units.
TEST_F(SectionRunTest, DensityChecksRejectTooFewLevelsAndLayersOutsideTheDensityRange) {
  auto& set = context.CastSet;
  set.TSProfile = {{0, 20, 35}, {100, 10, 35.5}};  // sigma-t 24.763 and 27.343
  context.ProgramState.FLayerTop = 28;
  context.ProgramState.FLayerBottom = 29;
  TSectionRun run(context, Options());
  TCast cast;
  cast.Name = "7";
  // This call is rejected with not enough data (1); the later calls pass 2 as the second argument
  // and get to the range checks.
  EXPECT_TRUE(run.CheckSectionDensity(cast, 1, 1, 0, 0));
  // A 28-29 range lies wholly denser than the deepest level, 27.343.
  EXPECT_TRUE(run.CheckSectionDensity(cast, 2, 1, 0, 1));
  context.ProgramState.FLayerTop = 20;
  context.ProgramState.FLayerBottom = 24;
  // A 20-24 range lies wholly lighter than the surface, 24.763.
  EXPECT_TRUE(run.CheckSectionDensity(cast, 2, 1, 0, 1));
  context.ProgramState.FLayerTop = 25;
  context.ProgramState.FLayerBottom = 27;
  // A 25-27 range overlaps 24.763-27.343, so the station is kept and nothing is logged, which
  // leaves three log lines.
  EXPECT_FALSE(run.CheckSectionDensity(cast, 2, 1, 0, 1));
  run.Log().Flush();
  const auto log = Lines(Root() + "/Missed.txt");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "St.7  : not enough data (1)");
  EXPECT_EQ(log[1], "St.7  : density on the last level 27.343 is less than a given density range 28-29");
  EXPECT_EQ(log[2], "St.7  : density on the first level 24.763 is greater than a given density range 20-24");
}

// Depth steps go to one-metre buckets by rounding half to even. Steps under one metre land in
// bucket 1 and very large ones in the last bucket, DepthStepBuckets. MedianDepthStep sets
// SectionZStep from the median bucket.
TEST_F(SectionRunTest, SpacingHistogramsRoundHalfToEvenAndGiveTheMedianBucket) {
  TSectionRun run(context, Options());
  struct Case {
    double step;
    int bucket;
  };
  for (const Case& c : std::vector<Case>{{0.4, 1}, {1, 1}, {10.5, 10}, {11.5, 12}, {5000, DepthStepBuckets}}) {
    // Reset clears the counts between cases and sets SectionZStep back to its start value of 5.
    run.Reset();
    run.CountDepthStep(c.step);
    EXPECT_EQ(run.DepthStepCounts[c.bucket], 1) << c.step;
  }
  run.Reset();
  // Sorted, the five steps are 2, 10, 10, 10, 50, so the median is 10.
  for (double step : {10.0, 10.0, 10.0, 2.0, 50.0}) run.CountDepthStep(step);
  run.MedianDepthStep();
  EXPECT_DOUBLE_EQ(run.SectionZStep, 10);

  run.Reset();
  run.MedianDepthStep();
  EXPECT_DOUBLE_EQ(run.SectionZStep, 5) << "no counts keep the start value";

  // Density buckets are 0.005 wide: 0.0125 is 2.5 buckets and rounds to even 2, while 0.001 and
  // the negative step both land in bucket 1. Bucket 1 is then the median of the three, giving
  // 0.005.
  run.Reset();
  run.CountDensityStep(0.0125);  // 2.5 buckets round to 2
  run.CountDensityStep(0.001);
  run.CountDensityStep(-0.3);    // a density inversion of an additional variable
  EXPECT_EQ(run.DensityStepCounts[2], 1);
  EXPECT_EQ(run.DensityStepCounts[1], 2);
  run.MedianDensityStep();
  EXPECT_DOUBLE_EQ(run.SectionZStep, 0.005);
}

// OutlinePolygonLines writes a header with the point count and then the points. Where two stations
// share an x, both get the deeper or both the shallower depth. Two corners at minus the given
// depth and the first point again close the ring, so four points give seven.
TEST(SectionOutlineTest, StationsAtOneXTakeTheDeeperOrTheShallowerPointAndThePolygonCloses) {
  const TOutline outline = {{0, -10}, {1, -5}, {1, -20}, {2, -8}};
  const auto s = [](double v) { return FormatScientific(v); };
  const std::vector<std::string> deeper = {
      "7 0",
      s(0) + " " + s(-10), s(1) + " " + s(-20), s(1) + " " + s(-20), s(2) + " " + s(-8),
      s(2) + " " + s(-100), s(0) + " " + s(-100), s(0) + " " + s(-10)};
  EXPECT_EQ(TSectionRun::OutlinePolygonLines(outline, true, 100), deeper);
  // Shallower with depth 0 keeps -5 at x=1 and closes along the surface at y=0.
  const auto shallower = TSectionRun::OutlinePolygonLines(outline, false, 0);
  ASSERT_EQ(shallower.size(), 8u);
  EXPECT_EQ(shallower[2], s(1) + " " + s(-5));
  EXPECT_EQ(shallower[3], s(1) + " " + s(-5));
  EXPECT_EQ(shallower[5], s(2) + " " + s(0));
}

// WriteOutlineFiles sorts the first- and last-level outlines by x in step with each other and
// writes a .bln for each; a sea floor of one point gives no Bottom.bln.
TEST_F(SectionRunTest, OutlineFilesSortByXAndSkipTheSeaFloorOfOnePoint) {
  TSectionRun run(context, Options());
  run.LastLevelOutline = {{3, -100}, {1, -90}, {2, -100}};
  run.FirstLevelOutline = {{3, -5}, {1, -0}, {2, -10}};
  run.BottomOutline = {{1, -500}};
  ASSERT_TRUE(run.WriteOutlineFiles());
  // The outline files are read only after WorkFiles().Commit().
  ASSERT_TRUE(run.WorkFiles().Commit());
  EXPECT_FALSE(FileExists(WorkFile("Bottom.bln")));
  const auto first = Lines(WorkFile("FirstZ.bln"));
  ASSERT_EQ(first.size(), 7u);
  // Three points, two closing corners and the return to the first point make six.
  EXPECT_EQ(first[0], "6 0");
  EXPECT_EQ(first[2], FormatScientific(2) + " " + FormatScientific(-10));  // sorted along with LastZ
  EXPECT_EQ(Lines(WorkFile("LastZ.bln")).size(), 7u);
  // Sorted x values 1, 2, 3 give an x step of 1.
  EXPECT_DOUBLE_EQ(run.SectionXStep, 1);
}

// Each case builds three stations with the same profile, 0.1 degrees of latitude and lonStep of
// longitude apart. It checks whether BuildSection draws the section or stops with one Info
// message, and whether the log viewer is shown.
TEST_F(SectionRunTest, ClosingDecisionsAndTheirMessages) {
  struct Case {
    std::string name;
    int code;
    double lonStep;       // 0 puts every station at one longitude
    int kind;             // -1 automatic
    std::string message;  // empty: the section is drawn
    bool viewer;
  };
  const std::vector<Case> cases = {
      {"temperature", 0, 0.5, -1, "", false},
      {"one longitude, longitude section", 0, 0, 0, "Not enough data for creating vertical section", false},
      {"equal vertical gradients", 9, 0.5, -1, "All values coincide", false},
      {"no writer for dynamic height", 27, 0.5, -1, "Not enough data for creating vertical section", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The port is reset so each case's messages and shown logs are counted alone.
    port = RecordingPort();
    // The same linear profile at every station.
    std::vector<TStationFixture> list;
    for (int i = 0; i < 3; ++i) list.push_back(Station(std::to_string(i), 40 + i * 0.1, 10 + i * c.lonStep, 200, 10, 20));
    Load(list);
    context.ProgramState.FVarCode = static_cast<std::uint8_t>(c.code);
    // A kind of -1 leaves the choice automatic; any other kind is set by hand.
    context.ProgramState.FSectionKindManual = c.kind >= 0;
    if (c.kind >= 0) context.ProgramState.FSectionKind = static_cast<std::uint8_t>(c.kind);
    TSectionRun run(context, Options());
    const auto result = run.BuildSection();
    if (c.message.empty()) {
      EXPECT_EQ(result, TSectionRunResult::ScriptWritten);
      EXPECT_TRUE(port.messages.empty());
      continue;
    }
    EXPECT_EQ(result, TSectionRunResult::NoSection);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, c.message);
    EXPECT_EQ(port.messages[0].caption, "Info");
    EXPECT_EQ(port.shownLogs.size(), c.viewer ? 1u : 0u);
  }
}

// With kind 3 set by hand, OrderSectionCasts follows the order the stations were marked in, C, A,
// B, and SectN.txt gives each station its running distance from C.
TEST_F(SectionRunTest, MarkingOrderWalksTheStationsAsMarkedAlongTheirRunningDistance) {
  Load({Station("A", 40, 10, 100, 10, 20), Station("B", 40, 11, 100, 10, 21), Station("C", 40, 12, 100, 10, 22)});
  MarkInOrder({2, 0, 1});
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FSectionKind = 3;
  context.ProgramState.FSectionKindManual = true;
  TSectionRun run(context, Options());
  const auto order = run.OrderSectionCasts();
  EXPECT_EQ(order, (std::vector<size_t>{2, 0, 1}));
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto numbers = Lines(WorkFile("SectN.txt"));
  ASSERT_EQ(numbers.size(), 6u);
  EXPECT_EQ(numbers[1], "C");
  EXPECT_EQ(numbers[0], FormatScientific(0));
  EXPECT_EQ(numbers[3], "A");
  EXPECT_EQ(numbers[5], "B");
  // C to A is two degrees of longitude, A to B one: the distances add up.
  const double ca = std::stod(numbers[2]);
  const double ab = std::stod(numbers[4]) - ca;
  EXPECT_NEAR(ca, 2 * ab, 1e-6);
}

TEST_F(SectionRunTest, OrderFollowsTheStoredCoordinateOfTheDataShapeNotTheSectionKind) {
  // Spread mostly north-south, asked along longitude: ordered by latitude anyway.
  Load({Station("N", 42, 10.0, 100, 10, 20), Station("S", 40, 10.2, 100, 10, 20), Station("M", 41, 10.1, 100, 10, 20)});
  // Kind 2 is asked for, but FEastWest alone picks the coordinate: latitude gives S, M, N, and
  // longitude gives N at 10.0, M at 10.1 and S at 10.2.
  context.ProgramState.FSectionKind = 2;
  context.ProgramState.FEastWest = false;
  TSectionRun run(context, Options());
  EXPECT_EQ(run.OrderSectionCasts(), (std::vector<size_t>{1, 2, 0}));
  context.ProgramState.FEastWest = true;
  EXPECT_EQ(run.OrderSectionCasts(), (std::vector<size_t>{0, 2, 1}));
}

// With the personal bank as source, SectN.txt stays empty; station B has a sea depth of 0.
TEST_F(SectionRunTest, PersonalBankStationsGetNoNumbersAndZeroSeaDepthsNoSeaFloor) {
  auto list = AlongParallel(3, 10, 0.5, 100, 10);
  list[1].StationDepth = 0;
  Load(list);
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FDataSource = dsPersonalBank;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  EXPECT_TRUE(Lines(WorkFile("SectN.txt")).empty());
  EXPECT_TRUE(run.BottomOutline.empty()) << "the personal bank knows no sea floor unless its data set says so";

  // Once the cruise says it stores station depths, the sea floor gets a point for each station
  // with a depth, two of three here.
  context.Cruises[0].StationsDepth = true;
  TSectionRun withFloor(context, Options());
  ASSERT_EQ(withFloor.BuildSection(), TSectionRunResult::ScriptWritten);
  EXPECT_EQ(withFloor.BottomOutline.size(), 2u);
}

// Under layer type 2 the 25-27 layer is in density, and each row of working.dat takes minus the
// density as its y.
TEST_F(SectionRunTest, IsopycnalStationWritesMinusDensityAndCountsDensitySpacings) {
  Load({Station("A", 40, 10, 300, 10, 20, -0.05, 35, 0.001), Station("B", 40, 11, 300, 10, 21, -0.05, 35, 0.001)});
  auto& state = context.ProgramState;
  state.FVarCode = 0;
  state.FLayerType = 2;
  state.FLayerTop = 25;
  state.FLayerBottom = 27;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto working = Lines(WorkFile("working.dat"));
  ASSERT_FALSE(working.empty());
  double previous = 0;
  for (const auto& line : working) {
    const auto numbers = LeadingNumbers(line, 3);
    ASSERT_EQ(numbers.size(), 3u) << line;
    EXPECT_LE(numbers[1], -25) << line;
    // Rows keep the same three 20-character columns as depth rows.
    EXPECT_EQ(line.size(), 60u);
    if (numbers[0] == previous) continue;
    previous = numbers[0];
  }
  // The walk stops after the first level at or below the layer bottom.
  for (const auto& line : working) EXPECT_GE(LeadingNumbers(line, 2)[1], -27.5) << line;
  EXPECT_GT(run.SectionZStep, 0);
  EXPECT_LT(run.SectionZStep, 1) << "a density spacing, not metres";
  // This isopycnal section draws no sea floor, even for archive data.
  EXPECT_TRUE(run.BottomOutline.empty());
}

// Stations whose density ranges overlap only in part: the warm middle one starts lighter and
// ends lighter than its colder neighbours. The gradient along an isopycnal is written only on the
// densities both stations reach (no station is extrapolated to an isopycnal it does not
// have), at the pair's midpoint; each station's own levels go to the posted points.
TEST_F(SectionRunTest, IsopycnalGradientPairUsesOnlyTheDensitiesBothStationsReach) {
  // B starts 4 degrees warmer than A and C, with the same salinity and the same gradients.
  Load({Station("A", 40, 10, 400, 10, 16, -0.02, 35, 0.001), Station("B", 40, 11, 400, 10, 20, -0.02, 35, 0.001),
        Station("C", 40, 12, 400, 10, 16, -0.02, 35, 0.001)});
  auto& state = context.ProgramState;
  // Code 15 is written once per pair of neighbouring stations, at the pair's mean x.
  state.FVarCode = 15;
  state.FLayerType = 2;
  state.FLayerTop = 20;
  state.FLayerBottom = 30;
  state.FSectionKind = 0;
  state.FSectionKindManual = true;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  // Each profile ends 400 m down, 8 degrees colder and 0.4 saltier than its surface as the Station
  // arguments give, so these are the lightest and densest sigma-0 a station reaches.
  const auto densities = [](double t0, double s0) {
    return std::pair{Sigma0(s0, t0), Sigma0(s0 + 0.4, t0 - 8)};
  };
  const auto [lightA, denseA] = densities(16, 35);
  const auto [lightB, denseB] = densities(20, 35);
  // Warmer B is lighter at both ends, so the densities A and B both reach run from lightA to
  // denseB. C matches A, so the same bounds hold for B and C.
  ASSERT_LT(lightB, lightA);
  ASSERT_LT(denseB, denseA);
  const auto working = Lines(WorkFile("working.dat"));
  ASSERT_FALSE(working.empty());
  std::set<double> midpoints;
  for (const auto& line : working) {
    const auto numbers = LeadingNumbers(line, 3);
    ASSERT_EQ(numbers.size(), 3u) << line;
    midpoints.insert(numbers[0]);
    EXPECT_GE(-numbers[1], lightA - 1e-9) << line;
    EXPECT_LE(-numbers[1], denseB + 1e-9) << line;
    EXPECT_GT(numbers[2], 0) << line;
  }
  // The pairs A-B and B-C sit at 10.5 and 11.5.
  EXPECT_EQ(midpoints, (std::set<double>{10.5, 11.5}));
  // The measured levels of every station are posted at its own x.
  std::set<double> posted;
  for (const auto& line : Lines(WorkFile("WorkingP.dat"))) posted.insert(LeadingNumbers(line, 1)[0]);
  EXPECT_EQ(posted, (std::set<double>{10, 11, 12}));
  EXPECT_LT(run.SectionZStep, 1) << "a density spacing, not metres";
}

}  // namespace
}  // namespace zarnik::test
