// Scaling of T-S diagrams, isopycnal intervals and levels, and where their labels go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "profiles/AxisFit.h"
#include "profiles/IsopycnalLabels.h"
#include "profiles/Isopycnals.h"
#include "profiles/TSAspect.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

TEST(FitTSAspect, NarrowStationWidensSalinityToFiveUnitsThenTemperatureToTheDensityEquivalent) {
  TAxisRange salinity;
  const std::vector<double> s = {34.0, 34.2, 34.5};
  const TAxisLimits bottom = FitAxis(salinity, s, 5);
  ASSERT_FALSE(bottom.Automatic);
  EXPECT_DOUBLE_EQ(bottom.Minimum, 31.75);
  EXPECT_DOUBLE_EQ(bottom.Maximum, 36.75);

  const TTSRanges fitted = FitTSAspect({0, 2, bottom.Minimum, bottom.Maximum});
  const double a = SalinityPerDegree(34.25, 1);
  EXPECT_GT(a, 0.03);
  EXPECT_LT(a, 0.1);
  EXPECT_DOUBLE_EQ(fitted.SMin, 31.75);
  EXPECT_DOUBLE_EQ(fitted.SMax, 36.75);
  EXPECT_DOUBLE_EQ(fitted.TMin, -2);  // 1 - 5 / a / 2 lies far below -2
  EXPECT_NEAR(fitted.TMax, 1 + 5 / a / 2, 1e-9);
}

TEST(FitTSAspect, WideTemperatureRangeWidensSalinityAboutItsCentre) {
  const TTSRanges fitted = FitTSAspect({0, 20, 34, 35});
  const double a = SalinityPerDegree(34.5, 10);
  EXPECT_DOUBLE_EQ(fitted.TMin, 0);
  EXPECT_DOUBLE_EQ(fitted.TMax, 20);
  EXPECT_NEAR(fitted.SMax - fitted.SMin, 20 * a, 1e-12);
  EXPECT_NEAR((fitted.SMin + fitted.SMax) / 2, 34.5, 1e-12);
}

TEST(FitTSAspect, SalinityNeverFallsBelowZero) {
  const TTSRanges fitted = FitTSAspect({0, 30, 0.5, 1.5});
  EXPECT_EQ(fitted.SMin, 0);
  EXPECT_GT(fitted.SMax, 1.5);
}

TEST(IsopycnalInterval, AutomaticRule) {
  struct Case {
    double range;
    double interval;
  };
  const Case cases[] = {
      {3.4, 0.2},    // 0.34 -> 0.3, inside (0.2, 0.5)
      {25, 2},       // 2.5 truncated
      {19.9, 1},     // 1.99 truncated
      {2, 0.2},      // exactly 0.2 stays
      {5, 0.5},      // exactly 0.5 stays
      {7, 0.5},      // 0.7 inside (0.5, 1)
      {9.6, 1},      // 0.96 rounds up to 1
      {1.5, 0.2},    // 0.15: the half goes to the even multiple 0.2
      {2.5, 0.2},    // 0.25: the half goes to 0.2
      {0.45, 0.04},  // 0.045: the half goes to the even 0.04
      {0.12, 0.01},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AutomaticIsopycnalInterval(0, c.range), c.interval, 1e-12) << "range " << c.range;
  }
  EXPECT_GT(AutomaticIsopycnalInterval(25, 25), 0);
}

TEST(IsopycnalLevels, WholeStepsCoveringTheNodeRange) {
  const std::vector<double> levels = IsopycnalLevels(20.3, 27.1, 2);
  EXPECT_EQ(levels, (std::vector<double>{20, 22, 24, 26, 28}));

  const std::vector<double> aroundZero = IsopycnalLevels(-0.3, 0.3, 0.1);
  ASSERT_EQ(aroundZero.size(), 7u);
  EXPECT_EQ(aroundZero[3], 0.0);  // exactly, so that its label reads "0"
  EXPECT_NEAR(aroundZero.front(), -0.3, 1e-12);
  EXPECT_NEAR(aroundZero.back(), 0.3, 1e-12);

  EXPECT_TRUE(IsopycnalLevels(20, 27, 0).empty());
  EXPECT_TRUE(IsopycnalLevels(20, 27, -1).empty());
  EXPECT_TRUE(IsopycnalLevels(0, 30, 1e-6).empty());  // would be millions of lines
}

TEST(IsopycnalGrid, FortyNodesOneUnitBeyondTheRangesWithSurfaceDensity) {
  const TIsopycnalGrid grid = BuildIsopycnalGrid({2, 12, 33, 35});
  ASSERT_EQ(grid.Salinity.size(), 40u);
  ASSERT_EQ(grid.Temperature.size(), 40u);
  ASSERT_EQ(grid.Values.size(), 1600u);
  EXPECT_DOUBLE_EQ(grid.Salinity.front(), 32);
  EXPECT_DOUBLE_EQ(grid.Salinity.back(), 36);
  EXPECT_DOUBLE_EQ(grid.Temperature.front(), 1);
  EXPECT_DOUBLE_EQ(grid.Temperature.back(), 13);
  EXPECT_DOUBLE_EQ(grid.Values[5 * 40 + 7], Sigma0(grid.Salinity[7], grid.Temperature[5]));
  // Densest water is salty and cold, lightest is fresh and warm.
  EXPECT_DOUBLE_EQ(grid.Maximum, Sigma0(36, 1));
  EXPECT_DOUBLE_EQ(grid.Minimum, Sigma0(32, 13));
}

TEST(IsopycnalGrid, UnusableManualStepFallsBackToTheAutomaticInterval) {
  const TIsopycnalGrid grid = BuildIsopycnalGrid({2, 12, 33, 35});
  double step = 0.5;
  EXPECT_FALSE(IsopycnalLevelsFor(grid, true, step).empty());
  EXPECT_EQ(step, 0.5);
  step = 0;
  EXPECT_FALSE(IsopycnalLevelsFor(grid, true, step).empty());
  EXPECT_EQ(step, AutomaticIsopycnalInterval(grid.Minimum, grid.Maximum));
  step = 7;  // a manual step is ignored when not asked for
  IsopycnalLevelsFor(grid, false, step);
  EXPECT_EQ(step, AutomaticIsopycnalInterval(grid.Minimum, grid.Maximum));
}

class IsopycnalLabelsTest : public ::testing::Test {
 protected:
  TTSRanges ranges = FitTSAspect({0, 20, 33.5, 35.5});
  TTSPlotMapping plot;
  std::vector<double> levels;
  void SetUp() override {
    plot = {ranges.SMin, ranges.SMax, ranges.TMin, ranges.TMax, 50, 30, 400, 400};
    double step = 0;
    levels = IsopycnalLevelsFor(BuildIsopycnalGrid(ranges), false, step);
  }
  double T96() const { return ranges.TMin + 0.96 * (ranges.TMax - ranges.TMin); }
  double S98() const { return ranges.SMin + 0.98 * (ranges.SMax - ranges.SMin); }
};

TEST_F(IsopycnalLabelsTest, UpperEdgeFirstThenRightEdgeOtherwiseNone) {
  const auto labels = PlaceIsopycnalLabels(levels, 1, ranges, plot, 10);
  ASSERT_FALSE(labels.empty());
  const double upperLow = Sigma0(ranges.SMin, T96()), upperHigh = Sigma0(ranges.SMax, T96());
  const double rightLow = Sigma0(S98(), T96()), rightHigh = Sigma0(S98(), ranges.TMin);
  int upper = 0, right = 0;
  for (const TIsopycnalLabel& label : labels) {
    const double level = std::stod(label.Text);
    if (label.UpperEdge) {
      ++upper;
      EXPECT_GT(level, upperLow);
      EXPECT_LE(level, upperHigh);
      EXPECT_EQ(label.Y, plot.RowOf(T96()));
      EXPECT_GT(label.X, plot.ColumnOf(ranges.SMin));
    } else {
      ++right;
      EXPECT_GT(level, upperHigh);  // crossed the upper edge, it would have been labelled there
      EXPECT_GT(level, rightLow);
      EXPECT_LE(level, rightHigh);
      EXPECT_GT(label.Y, plot.RowOf(T96()));
      EXPECT_LE(label.Y, plot.RowOf(ranges.TMin));
    }
  }
  EXPECT_GT(upper, 0);
  EXPECT_GT(right, 0);
  // Levels denser than anything at the lower right corner cross neither edge.
  for (double level : levels) {
    if (level > rightHigh && level > upperHigh) {
      EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [&](const auto& l) { return std::stod(l.Text) == level; }));
    }
  }
}

TEST_F(IsopycnalLabelsTest, OnAFittedSquarePlotLabelsLieNearFortyFiveDegrees) {
  for (const TIsopycnalLabel& label : PlaceIsopycnalLabels(levels, 1, ranges, plot, 10)) {
    EXPECT_GT(label.AngleDegrees, 35) << label.Text;
    EXPECT_LT(label.AngleDegrees, 55) << label.Text;
  }
}

TEST_F(IsopycnalLabelsTest, FrequencyLabelsEveryNthLevel) {
  const auto all = PlaceIsopycnalLabels(levels, 1, ranges, plot, 10);
  const auto second = PlaceIsopycnalLabels(levels, 2, ranges, plot, 10);
  std::vector<std::string> expected;
  for (size_t w = 1; w < levels.size(); w += 2) {
    for (const auto& label : all) {
      if (std::stod(label.Text) == levels[w]) expected.push_back(label.Text);
    }
  }
  std::vector<std::string> got;
  for (const auto& label : second) got.push_back(label.Text);
  EXPECT_FALSE(got.empty());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(PlaceIsopycnalLabels(levels, 0, ranges, plot, 10).size(), all.size());
}

TEST_F(IsopycnalLabelsTest, DegenerateRangesOrPlotGiveNoLabels) {
  EXPECT_TRUE(PlaceIsopycnalLabels(levels, 1, {5, 5, 33, 35}, plot, 10).empty());
  TTSPlotMapping empty = plot;
  empty.Width = 0;
  EXPECT_TRUE(PlaceIsopycnalLabels(levels, 1, ranges, empty, 10).empty());
}

}  // namespace
}  // namespace zarnik
