// Quantities between two neighbouring stations: horizontal gradients, geostrophic currents
// and their kinetic energy.
#include <gtest/gtest.h>

#include <cmath>

#include "SectionFixture.h"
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
    EXPECT_TRUE(run.CommitWorkFiles());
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
