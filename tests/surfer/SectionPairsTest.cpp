// Quantities between two neighbouring stations: horizontal gradients, geostrophic currents
// and their kinetic energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SectionFixture.h"
#include "science/OceanTbl.h"
#include "surfer/PointsFile.h"

namespace zarnik::test {
namespace {

using SectionPairsTest = SectionFixture;

std::vector<std::vector<double>> Numbers(const std::vector<std::string>& lines) {
  std::vector<std::vector<double>> rows;
  for (const auto& line : lines) rows.push_back(LeadingNumbers(line, 3));
  return rows;
}

TEST_F(SectionPairsTest, TemperatureGradientPerTenKilometresAtTheMidpoint) {
  // Half a degree of longitude on the equator, surface temperatures 20 and 21.
  Load({Station("A", 0, 10, 50, 5, 20, 0), Station("B", 0, 10.5, 50, 5, 21, 0)});
  context.ProgramState.FVarCode = 15;
  context.ProgramState.FLayerBottom = 50;
  TSectionRun run(context, Options());
  run.BuildSection();
  const auto rows = Numbers(Lines(WorkFile("working.dat")));
  ASSERT_EQ(rows.size(), 11u);  // 0..50 m every 5 m
  EXPECT_DOUBLE_EQ(rows[0][0], 10.25);
  EXPECT_DOUBLE_EQ(rows[0][1], 0);
  EXPECT_NEAR(rows[0][2], 1 / (0.5 * 60 * 1.852) * 10, 1e-10);
  EXPECT_NEAR(rows[0][2], 0.18, 0.0005);
  EXPECT_EQ(run.AcceptedCount, 1);
  // Both stations' own levels are posted, at their own x.
  const auto points = Numbers(Lines(WorkFile("WorkingP.dat")));
  ASSERT_EQ(points.size(), 22u);
  EXPECT_DOUBLE_EQ(points[0][0], 10);
  EXPECT_DOUBLE_EQ(points[21][0], 10.5);
  // The closing outline records the last station too.
  EXPECT_EQ(run.LastLevelOutline.size(), 2u);
  EXPECT_EQ(Lines(WorkFile("SectN.txt")).size(), 4u);
}

TEST_F(SectionPairsTest, WestwardPairsOrderedByLatitudeWriteNoGradientAndEndWithNotEnoughData) {
  Load({Station("S", 40, 10.0, 50, 5, 20), Station("M", 41, 9.9, 50, 5, 21), Station("N", 42, 9.8, 50, 5, 22)});
  auto& state = context.ProgramState;
  state.FVarCode = 15;
  state.FSectionKind = 0;
  state.FSectionKindManual = true;
  TSectionRun run(context, Options());
  EXPECT_EQ(run.BuildSection(), TSectionRunResult::NoSection);
  EXPECT_FALSE(state.FEastWest);
  EXPECT_TRUE(Lines(WorkFile("working.dat")).empty());
  EXPECT_EQ(run.AcceptedCount, 2) << "pairs with no distance are still counted";
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Not enough data for creating vertical section");
  EXPECT_EQ(port.statuses[port.statuses.size() - 2], "2 from 3");
}

// Two deep stations across a front along a parallel, for the geostrophic cases.
std::vector<TStationFixture> Front() {
  return {Station("W", 40, 10, 1000, 50, 18, -0.012, 36.0, -0.0005),
          Station("E", 40, 10.5, 1000, 50, 14, -0.008, 35.6, -0.0002)};
}

TEST_F(SectionPairsTest, GeostrophicCurrentStopsAtTheReferenceLevel) {
  auto list = Front();
  list.push_back(Station("F", 40, 11, 1000, 50, 12, -0.006, 35.4, -0.0001));
  Load(list);
  auto& state = context.ProgramState;
  state.FVarCode = 28;
  state.FLayerBottom = 1000;
  state.FZeroSurface = 300;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto rows = Numbers(Lines(WorkFile("working.dat")));
  ASSERT_EQ(rows.size(), 2u * 61u);  // two pairs, 0..300 m every 5 m
  EXPECT_DOUBLE_EQ(rows[60][1], -300);
  EXPECT_DOUBLE_EQ(rows[0][0], 10.25);
  EXPECT_DOUBLE_EQ(rows[61][0], 10.75);
  EXPECT_NEAR(rows.back()[2], 0, 1e-9) << "no shear relative to the reference level at the reference level";
  EXPECT_NE(rows.front()[2], 0);
  EXPECT_DOUBLE_EQ(run.SectionZStep, 5);
  double minimum = 1e9, maximum = -1e9;
  for (const auto& row : rows) {
    minimum = std::min(minimum, row[2]);
    maximum = std::max(maximum, row[2]);
  }
  // The level file rounded the run's range outward to whole steps of a 25th of it.
  const double step = (maximum - minimum) / 25;
  EXPECT_LE(run.MapValueRange.Min, minimum);
  EXPECT_GT(run.MapValueRange.Min, minimum - step);
  EXPECT_GE(run.MapValueRange.Max, maximum);
  EXPECT_LT(run.MapValueRange.Max, maximum + step);
}

TEST_F(SectionPairsTest, EastWestFlagReversesEveryVelocityAndEnergyKeepsTheSign) {
  Load(Front());
  auto& state = context.ProgramState;
  state.FLayerBottom = 1000;
  state.FZeroSurface = 500;
  state.FSectionKind = 0;
  auto values = [&](int code, bool eastWest) {
    state.FVarCode = static_cast<std::uint8_t>(code);
    state.FEastWest = eastWest;
    TSectionRun run(context, Options());
    run.Reset();
    EXPECT_TRUE(run.OpenWorkFiles());
    run.WritePairValues(context.CastSet.Casts[0], context.CastSet.Casts[1]);
    EXPECT_TRUE(run.FinishWorkFiles());
    EXPECT_TRUE(run.WorkFiles().Commit());
    std::vector<double> result;
    for (const auto& line : Lines(WorkFile("working.dat")))
      if (!line.empty()) result.push_back(LeadingNumbers(line, 3)[2]);
    return result;
  };
  const auto plain = values(28, false);
  const auto reversed = values(28, true);
  const auto energy = values(31, false);
  ASSERT_EQ(plain.size(), 101u);
  ASSERT_EQ(reversed.size(), plain.size());
  ASSERT_EQ(energy.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NEAR(reversed[i], -plain[i], 1e-9) << i;
    if (std::fabs(plain[i]) > 1e-6) EXPECT_EQ(std::signbit(energy[i]), std::signbit(plain[i])) << i;
  }
}

// Velocity (or gradient) columns of the working file, one per pair, in walking order.
std::vector<std::vector<double>> PairColumns(const std::vector<std::string>& lines) {
  std::vector<std::vector<double>> columns;
  double x = 0;
  for (const auto& line : lines) {
    const auto row = LeadingNumbers(line, 3);
    if (row.size() < 3) continue;
    if (columns.empty() || row[0] != x) columns.emplace_back();
    x = row[0];
    columns.back().push_back(row[2]);
  }
  return columns;
}

TEST_F(SectionPairsTest, LatitudeAndLongitudeKindsUseTheTrueDistanceWhereTheTrackTurns) {
  // The first pairs run along the section's axis, the last ones turn almost across it: there
  // the axis coordinate changes by a tenth of a degree while the stations lie about a degree
  // apart. A section over the distance gives the physics the axis kinds must agree with.
  struct Case {
    int kind;
    std::vector<TStationFixture> track;
  };
  const std::vector<Case> cases = {
      {1,
       {Station("A", 30.0, -40.0, 600, 25, 20, -0.012, 36.0, -0.0005),
        Station("B", 30.5, -40.0, 600, 25, 19, -0.011, 35.9, -0.0004),
        Station("C", 31.0, -40.0, 600, 25, 18.5, -0.010, 35.8, -0.0003),
        Station("D", 31.1, -39.0, 600, 25, 17.5, -0.009, 35.7, -0.0002),
        Station("E", 31.2, -38.0, 600, 25, 17, -0.008, 35.6, -0.0002)}},
      {0,
       {Station("A", 45.0, 10.0, 600, 25, 20, -0.012, 36.0, -0.0005),
        Station("B", 45.0, 10.7, 600, 25, 19, -0.011, 35.9, -0.0004),
        Station("C", 45.0, 11.4, 600, 25, 18.5, -0.010, 35.8, -0.0003),
        Station("D", 46.0, 11.5, 600, 25, 17.5, -0.009, 35.7, -0.0002),
        Station("E", 47.0, 11.6, 600, 25, 17, -0.008, 35.6, -0.0002)}},
  };
  for (const auto& c : cases) {
    for (int code : {28, 15}) {
      Load(c.track);
      auto& state = context.ProgramState;
      state.FVarCode = static_cast<std::uint8_t>(code);
      state.FLayerBottom = 500;
      state.FZeroSurface = 500;
      state.FSectionKindManual = true;
      const auto run = [&](int kind) {
        state.FSectionKind = kind;
        TSectionRun section(context, Options());
        EXPECT_EQ(section.BuildSection(), TSectionRunResult::ScriptWritten);
        return PairColumns(Lines(WorkFile("working.dat")));
      };
      const auto alongAxis = run(c.kind);
      const auto alongDistance = run(2);
      ASSERT_EQ(alongAxis.size(), 4u) << "kind " << c.kind << " code " << code;
      ASSERT_EQ(alongDistance.size(), 4u);
      for (size_t pair = 0; pair < 4; ++pair) {
        ASSERT_EQ(alongAxis[pair].size(), alongDistance[pair].size());
        for (size_t r = 0; r < alongAxis[pair].size(); ++r)
          EXPECT_NEAR(alongAxis[pair][r], alongDistance[pair][r], 1e-9 * (1 + std::fabs(alongDistance[pair][r])))
              << "kind " << c.kind << " code " << code << " pair " << pair << " row " << r;
      }
    }
  }
}

TEST_F(SectionPairsTest, PairsNearTheEquatorAreBlankedAndLeaveTheColourScaleToTheOthers) {
  // A meridional line across the equator with a front at every pair.
  std::vector<TStationFixture> line;
  for (int k = 0; k < 9; ++k) {
    const double lat = -8 + 2 * k;
    line.push_back(Station("S" + std::to_string(k), lat, -140, 400, 20, 26 - 1.5 * (k % 2), -0.02 + 0.004 * (k % 2),
                           35.0, 0.0005));
  }
  Load(line);
  auto& state = context.ProgramState;
  state.FVarCode = 28;
  state.FLayerBottom = 300;
  state.FZeroSurface = 300;
  state.FSectionKind = 1;
  state.FSectionKindManual = true;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  const auto rows = Numbers(Lines(WorkFile("working.dat")));
  ASSERT_FALSE(rows.empty());
  double largest = 0;
  for (const auto& row : rows) {
    // The pairs around the equator have their midpoints at -1 and 1 degrees.
    EXPECT_GE(std::fabs(row[0]), kGeostrophicEquatorBand) << "a velocity at " << row[0];
    largest = std::max(largest, std::fabs(row[2]));
  }
  // A 1.5 degree front over 2 degrees of latitude beyond the band gives tens of cm/s, not thousands.
  EXPECT_GT(largest, 1);
  EXPECT_LT(largest, 300);
  EXPECT_LT(std::max(std::fabs(run.MapValueRange.Min), std::fabs(run.MapValueRange.Max)), 300);
  EXPECT_EQ(run.AcceptedCount, 8) << "blank pairs still count and outline their stations";
  // The blank pairs become one blanking rectangle each over every depth of the grid ...
  const auto band = Lines(WorkFile("Equator.bln"));
  ASSERT_EQ(band.size(), 12u);
  EXPECT_EQ(band[0], "5 1");
  EXPECT_EQ(band[6], "5 1");
  const auto corner = [&](size_t line) { return LeadingNumbers(band[line], 2); };
  EXPECT_DOUBLE_EQ(corner(1)[0], -2);
  EXPECT_DOUBLE_EQ(corner(2)[0], 0);
  EXPECT_DOUBLE_EQ(corner(7)[0], 0);
  EXPECT_DOUBLE_EQ(corner(8)[0], 2);
  EXPECT_GT(corner(1)[1], 0);
  EXPECT_LT(corner(3)[1], -300);
  // ... which the script applies to the grid before anything is drawn from it.
  const auto script = Lines(WorkFile("zarnik5.bas"));
  const auto blank = std::find_if(script.begin(), script.end(), [](const std::string& text) {
    return text.find("SurferApp.GridBlank(InGrid:=OutFile, BlankFile:=") != std::string::npos &&
           text.find("Equator.bln") != std::string::npos;
  });
  const auto contour = std::find_if(script.begin(), script.end(), [](const std::string& text) {
    return text.find("AddContourMap(OutFile)") != std::string::npos;
  });
  ASSERT_NE(blank, script.end());
  EXPECT_LT(blank, contour);
}

TEST_F(SectionPairsTest, StationsOfRejectedPairsStillOutlineTheSeaFloorAndCarryTheirLabels) {
  // A seamount in the middle of the line: its station is shallower than the reference level,
  // so both of its pairs are rejected, but the sea floor and the station are still there.
  auto seamount = Station("M", 40, 11.0, 150, 50, 15, -0.01, 35.8, -0.0003);
  seamount.StationDepth = 180;
  Load({Station("A", 40, 10.0, 1000, 50, 18, -0.012, 36.0, -0.0005),
        Station("B", 40, 10.5, 1000, 50, 16, -0.010, 35.9, -0.0004), seamount,
        Station("C", 40, 11.5, 1000, 50, 14, -0.008, 35.6, -0.0002),
        Station("D", 40, 12.0, 1000, 50, 12, -0.006, 35.4, -0.0001)});
  auto& state = context.ProgramState;
  state.FVarCode = 28;
  state.FLayerBottom = 1000;
  state.FZeroSurface = 500;
  state.FSectionKind = 0;
  state.FSectionKindManual = true;
  TSectionRun run(context, Options());
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  EXPECT_EQ(run.AcceptedCount, 2);
  std::vector<double> floorX;
  for (const auto& point : run.BottomOutline) floorX.push_back(point.X);
  EXPECT_EQ(floorX, (std::vector<double>{10.0, 10.5, 11.0, 11.5, 12.0}));
  const auto bottom = Lines(WorkFile("Bottom.bln"));
  ASSERT_EQ(bottom.size(), 9u);
  EXPECT_EQ(LeadingNumbers(bottom[3], 2), (std::vector<double>{11.0, -180}));
  const auto numbers = Lines(WorkFile("SectN.txt"));
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "M"), numbers.end());
  EXPECT_EQ(numbers.size(), 10u);
  // The data outlines keep to the stations with data.
  EXPECT_EQ(run.LastLevelOutline.size(), 3u);  // A, C and the closing D
}

TEST(KineticEnergyTest, KeepsTheSignOfTheCurrent) {
  EXPECT_DOUBLE_EQ(KineticEnergyWithSign(-10, 1025), -5.125);
  EXPECT_DOUBLE_EQ(KineticEnergyWithSign(10, 1025), 5.125);
  EXPECT_DOUBLE_EQ(KineticEnergyWithSign(0, 1025), 0);
}

TEST_F(SectionPairsTest, RejectedSecondStationKeepsTheFirstStationsPointsAndCountsNothing) {
  auto list = Front();
  list[1].Depths = {0, 50, 100};  // shallower than the reference level
  list[1].T = {14, 13, 12};
  list[1].S = {35.6, 35.6, 35.6};
  Load(list);
  auto& state = context.ProgramState;
  state.FVarCode = 28;
  state.FLayerBottom = 1000;
  state.FZeroSurface = 300;
  TSectionRun run(context, Options());
  EXPECT_EQ(run.BuildSection(), TSectionRunResult::NoSection);
  EXPECT_EQ(run.AcceptedCount, 0);
  EXPECT_FALSE(Lines(WorkFile("WorkingP.dat")).empty());
  EXPECT_TRUE(run.LastLevelOutline.empty());
  const auto log = Lines(Root() + "/Missed.txt");
  ASSERT_GE(log.size(), 1u);
  EXPECT_EQ(log[0], "St.E  : the last level 100 m  is shallower than a reference level 300 m");
}

}  // namespace
}  // namespace zarnik::test
