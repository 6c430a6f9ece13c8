#include "science/ProfileInterpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

namespace zarnik {
namespace {

using Levels = std::vector<double>;

TEST(ProfileInterpolation, GridOfFourLevelsUsesLinesAtTheEndsAndReinigerRossInside) {
  Levels depths{0, 10, 20, 30};
  Levels values{1, 4, 2, 8};
  Levels original = values;
  std::vector<double>* columns[] = {&values};
  ASSERT_TRUE(ResampleLevels(GridMethod::ReinigerRoss, 5, depths, columns));
  EXPECT_EQ(depths, (Levels{0, 5, 10, 15, 20, 25, 30}));
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[2], 4);
  EXPECT_EQ(values[4], 2);
  EXPECT_EQ(values[6], 8);
  EXPECT_DOUBLE_EQ(values[1], 2.5);
  EXPECT_DOUBLE_EQ(values[5], 5.0);
  EXPECT_DOUBLE_EQ(values[3], ReinigerRossPoint(15, {0, 10, 20, 30}, {1, 4, 2, 8}));
  // The inner value is neither of the two straight-line readings.
  EXPECT_NE(values[3], 3.0);
}

TEST(ProfileInterpolation, ReinigerRossReproducesAParabolaAndKeepsCollinearLevels) {
  EXPECT_DOUBLE_EQ(ReinigerRossPoint(1.5, {0, 1, 2, 3}, {0, 1, 4, 9}), 2.25);
  EXPECT_DOUBLE_EQ(ReinigerRossPoint(12, {0, 5, 20, 21}, {1, 2, 5, 5.2}), 3.4);
  // Levels 1..3 on one parabola and level 4 off it: the result lies between the two parabolas.
  const double value = ReinigerRossPoint(1.5, {0, 1, 2, 3}, {0, 1, 4, 5});
  EXPECT_GT(value, 1.0);
  EXPECT_LT(value, 4.0);
}

TEST(ProfileInterpolation, ReinigerRossStaysWithinWhatTheBracketingBottlesAllow) {
  // Oxygen (umol/kg) of a bottle cast of the demonstration cruise (WOCE A03, station 18): two
  // bottles 0.7 m apart read 204.4 and 209.7, and the parabolas through them swung to 382
  // between 555.6 m (209.7) and 695 m (186.5).
  const Levels depths{10.9,  101.3, 102.3, 200.8, 298.6, 299.2, 398.8,  399.8,  554.9,  555.6,  695.0,
                      695.1, 783.6, 784.0, 886.8, 934.4, 1036.2, 1126.0, 1229.8, 1279.3, 1330.9, 1390.4};
  const Levels oxygen{228.8, 228.9, 228.9, 219.7, 214.9, 214.0, 215.8, 217.5, 204.4, 209.7, 186.5,
                      186.1, 186.0, 186.5, 187.7, 188.1, 189.9, 192.9, 195.8, 200.6, 204.5, 207.9};
  Levels grid;
  for (double z = 11; z <= 1390; z += 1) grid.push_back(z);
  const Levels values = InterpolateGrid(depths, oxygen, grid);
  double worstExcess = 0;
  for (size_t i = 0; i < grid.size(); ++i) {
    const size_t upper = std::upper_bound(depths.begin(), depths.end(), grid[i]) - depths.begin();
    const size_t k = std::min(upper, depths.size() - 1) - 1;
    // The tolerance: a quarter of the largest change between neighbouring bottles around the interval.
    double largestStep = 0;
    for (size_t j = (k > 0 ? k - 1 : 0); j < std::min(k + 2, depths.size() - 1); ++j)
      largestStep = std::max(largestStep, std::fabs(oxygen[j + 1] - oxygen[j]));
    const double low = std::min(oxygen[k], oxygen[k + 1]) - kReinigerRossTolerance * largestStep;
    const double high = std::max(oxygen[k], oxygen[k + 1]) + kReinigerRossTolerance * largestStep;
    EXPECT_GE(values[i], low - 1e-9) << grid[i];
    EXPECT_LE(values[i], high + 1e-9) << grid[i];
    worstExcess = std::max({worstExcess, values[i] - std::max(oxygen[k], oxygen[k + 1]),
                            std::min(oxygen[k], oxygen[k + 1]) - values[i]});
    EXPECT_EQ(InterpolateAt(depths, oxygen, grid[i]), values[i]) << "one rule for single depths and grids";
  }
  EXPECT_LT(worstExcess, 6);
  // The interval of the swing is read along its chord, continuous with its measured ends.
  EXPECT_NEAR(InterpolateAt(depths, oxygen, 606), LinearAt(606, 555.6, 209.7, 695.0, 186.5), 1e-9);
  EXPECT_EQ(InterpolateAt(depths, oxygen, 695.0), 186.5);
}

TEST(ProfileInterpolation, ReinigerRossKeepsATrueExtremumBetweenTwoLevels) {
  // Levels on the parabola y = 100 - (z - 25)^2 / 10: the maximum of 100 at 25 m lies between
  // the levels at 20 and 30 m (both 97.5); the curve may and should go above them there.
  Levels depths{0, 10, 20, 30, 40, 50};
  Levels values;
  for (double z : depths) values.push_back(100 - (z - 25) * (z - 25) / 10);
  EXPECT_NEAR(InterpolateAt(depths, values, 25), 100, 1e-9);
  EXPECT_GT(InterpolateAt(depths, values, 25), 97.5);
}

TEST(ProfileInterpolation, ShortProfileBetweenGridDepthsStaysAsLoaded) {
  Levels depths{3.5, 6, 9.5};
  Levels values{1, 2, 3};
  std::vector<double>* columns[] = {&values};
  for (GridMethod method : {GridMethod::ReinigerRoss, GridMethod::Spline}) {
    EXPECT_FALSE(ResampleLevels(method, 5, depths, columns));
    EXPECT_EQ(depths, (Levels{3.5, 6, 9.5}));
    EXPECT_EQ(values, (Levels{1, 2, 3}));
  }
  EXPECT_TRUE(RegularGridDepths(3.5, 9.5, 5).empty());
  EXPECT_TRUE(RegularGridDepths(0, 10, 0).empty());
  EXPECT_TRUE(RegularGridDepths(0, 10, -1).empty());
  EXPECT_TRUE(RegularGridDepths(-1e9, 1e9, 1).empty());  // a damaged depth, not a profile
  EXPECT_EQ(RegularGridDepths(0, 12000, 0.1).size(), 120001u);
  EXPECT_EQ(RegularGridDepths(0.3, 20.7, 5), (Levels{5, 10, 15, 20}));
  EXPECT_EQ(RegularGridDepths(-3, 10, 2.5), (Levels{-2.5, 0, 2.5, 5, 7.5, 10}));
}

TEST(ProfileInterpolation, StraightLineProfilesStayStraight) {
  const Levels profiles[][2] = {
      {{2, 7, 30}, {10, 8, -1.2}},                                  // three levels
      {{0, 1, 3, 7, 12, 20, 33}, {5, 5.5, 6.5, 8.5, 11, 15, 21.5}},  // every tension in play
  };
  const Levels targets{-3, 0, 2, 4.5, 7, 9, 19.9, 30, 33, 40};
  for (const auto& profile : profiles) {
    const Levels& x = profile[0];
    const Levels& y = profile[1];
    const double slope = (y[1] - y[0]) / (x[1] - x[0]);
    const Levels byReinigerRoss = InterpolateGrid(x, y, targets);
    const Levels bySpline = SplineGrid(x, y, targets);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const double line = y[0] + slope * (targets[i] - x[0]);
      EXPECT_NEAR(byReinigerRoss[i], line, 1e-12) << targets[i];
      EXPECT_NEAR(bySpline[i], line, 1e-12) << targets[i];
      EXPECT_DOUBLE_EQ(InterpolateAt(x, y, targets[i]), byReinigerRoss[i]);
    }
  }
}

TEST(ProfileInterpolation, TargetsBeyondTheEndsFollowTheOutermostLevels) {
  const Levels x{0, 10, 20, 30, 40};
  const Levels y{1, 3, 2, 6, 5};
  EXPECT_DOUBLE_EQ(InterpolateAt(x, y, -5), 0.0);
  EXPECT_DOUBLE_EQ(InterpolateAt(x, y, 50), 4.0);
  EXPECT_DOUBLE_EQ(InterpolateAt(x, y, 10), 3.0);
  // The spline continues with the end chord; a tensioned piece would run into its pole.
  const Levels spline = SplineGrid(x, y, Levels{-5, -0.01, 50});
  EXPECT_DOUBLE_EQ(spline[0], 0.0);
  EXPECT_TRUE(std::isfinite(spline[1]));
  EXPECT_DOUBLE_EQ(spline[2], 4.0);
}

TEST(ProfileInterpolation, TwoOrThreeLevelsAreAlwaysReadLinearly) {
  const Levels x{0, 10, 30};
  const Levels y{0, 10, 0};
  EXPECT_DOUBLE_EQ(InterpolateAt(x, y, 5), 5.0);
  EXPECT_DOUBLE_EQ(InterpolateAt(x, y, 20), 5.0);
  EXPECT_DOUBLE_EQ(InterpolateAt(Levels{0, 10}, Levels{4, 2}, 2.5), 3.5);
}

TEST(ProfileInterpolation, DegenerateProfiles) {
  EXPECT_EQ(InterpolateAt(Levels{}, Levels{}, 5), -88.0);
  EXPECT_EQ(InterpolateAt(Levels{10}, Levels{7}, 5), 7.0);
  EXPECT_TRUE(std::isnan(InterpolateAt(Levels{0, 10}, Levels{1, 2}, std::nan(""))));
  EXPECT_EQ(SplineGrid(Levels{10}, Levels{7}, Levels{0, 10, 20}), (Levels{7, 7, 7}));
  EXPECT_DOUBLE_EQ(SplineGrid(Levels{0, 10}, Levels{1, 2}, Levels{5})[0], 1.5);
}

// The slopes of the tension spline must make its first and second derivatives continuous at
// every inner level; measured here by finite differences on either side.
TEST(ProfileInterpolation, SplineIsSmoothAtInnerLevelsAndTautNearTheSurface) {
  const Levels x{0, 4, 10, 15, 30, 40, 55, 60};
  const Levels y{10, 9.5, 7, 6.2, 4, 3.9, 2, 1.5};
  const double h = 1e-5;
  for (std::size_t k = 1; k + 1 < x.size(); ++k) {
    const Levels around = SplineGrid(x, y, Levels{x[k] - 2 * h, x[k] - h, x[k], x[k] + h, x[k] + 2 * h});
    EXPECT_NEAR(around[2], y[k], 1e-12);
    const double leftSlope = (around[2] - around[1]) / h;
    const double rightSlope = (around[3] - around[2]) / h;
    const double leftCurvature = (around[2] - 2 * around[1] + around[0]) / (h * h);
    const double rightCurvature = (around[4] - 2 * around[3] + around[2]) / (h * h);
    EXPECT_NEAR(leftSlope, rightSlope, 1e-3) << "level " << k;
    EXPECT_NEAR(leftCurvature, rightCurvature, 1e-3 + 1e-3 * std::fabs(leftCurvature)) << "level " << k;
  }
  // Tension 100 holds the first interval close to its chord; the untensioned fifth does not.
  const Levels z{0, 1, 2, 3, 4, 5, 6};
  const Levels squares{0, 1, 4, 9, 16, 25, 36};
  const Levels mids = SplineGrid(z, squares, Levels{0.5, 4.5});
  EXPECT_NEAR(mids[0], 0.5, 0.02);
  EXPECT_NEAR(mids[1], 20.25, 0.05);
}

TEST(ProfileInterpolation, SplineMethodResamplesWithTheSpline) {
  Levels depths{0, 4, 10, 15, 30};
  Levels values{10, 9.5, 7, 6.2, 4};
  const Levels expected = SplineGrid(depths, values, Levels{0, 10, 20, 30});
  std::vector<double>* columns[] = {&values};
  ASSERT_TRUE(ResampleLevels(GridMethod::Spline, 10, depths, columns));
  EXPECT_EQ(values, expected);
  EXPECT_NE(values[2], InterpolateAt(Levels{0, 4, 10, 15, 30}, Levels{10, 9.5, 7, 6.2, 4}, 20));
}

// Temperature casts of the demonstration cruise (WOCE A03) with bottles almost on top of each
// other: station 25 reads 17.26 and 17.77 degrees 0.1 m apart in its thermocline, station 28
// 4.01 and 3.56 at 1974.2 and 1974.3 m. The spline through them swung to 108 degrees at 107 m
// and to -383 degrees at 2200 m.
struct RealCast {
  const char* name;
  Levels depths;
  Levels values;
};
const RealCast kNearDuplicateBottles[] = {
    {"station 25",
     {14.6, 34.4, 54.3, 54.4, 160.5, 249.6, 384.2, 494.7, 741.8, 960.8, 1431.1, 1518.0, 1658.7, 1972.8, 2469.5,
      3096.6, 3479.6, 3967.8, 4470.5, 4977.4, 5138.9, 5275.8, 5450.4},
     {21.7130, 21.6305, 17.2603, 17.7691, 14.5921, 13.1394, 11.7802, 10.9987, 10.0728, 9.2235, 6.5271, 5.7879,
      5.3005, 4.1497, 3.2998, 2.7764, 2.6355, 2.5256, 2.4629, 2.4830, 2.5009, 2.5176, 2.5379}},
    {"station 28",
     {12.7, 54.8, 102.9, 187.0, 348.2, 499.9, 639.8, 847.9, 985.7, 1125.5, 1372.1, 1449.5, 1523.3, 1593.4, 1659.1,
      1974.2, 1974.3, 2473.7, 2965.0, 3414.3, 3960.8, 4193.6, 4393.0, 4505.1},
     {21.9732, 21.5706, 17.0335, 15.2341, 12.6590, 11.4848, 10.6306, 10.1152, 9.7572, 9.0315, 6.8368, 5.9440, 5.5626,
      5.2815, 5.0884, 4.0141, 3.5578, 3.1723, 2.7910, 2.6345, 2.5285, 2.4914, 2.4606, 2.4605}},
};

TEST(ProfileInterpolation, SplineStaysWithinWhatTheBracketingBottlesAllow) {
  for (const RealCast& cast : kNearDuplicateBottles) {
    const Levels& depths = cast.depths;
    const Levels& y = cast.values;
    Levels grid;
    for (double z = std::ceil(depths.front()); z <= depths.back(); z += 1) grid.push_back(z);
    const Levels values = SplineGrid(depths, y, grid);
    double worstExcess = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
      const size_t upper = std::upper_bound(depths.begin(), depths.end(), grid[i]) - depths.begin();
      const size_t k = std::min(upper, depths.size() - 1) - 1;
      // The same allowance as the Reiniger-Ross curve's: a quarter of the largest change between
      // neighbouring bottles around the interval.
      double largestStep = 0;
      for (size_t j = (k > 0 ? k - 1 : 0); j < std::min(k + 2, depths.size() - 1); ++j)
        largestStep = std::max(largestStep, std::fabs(y[j + 1] - y[j]));
      const double low = std::min(y[k], y[k + 1]) - kReinigerRossTolerance * largestStep;
      const double high = std::max(y[k], y[k + 1]) + kReinigerRossTolerance * largestStep;
      EXPECT_GE(values[i], low - 1e-9) << cast.name << " at " << grid[i];
      EXPECT_LE(values[i], high + 1e-9) << cast.name << " at " << grid[i];
      worstExcess = std::max({worstExcess, values[i] - std::max(y[k], y[k + 1]), std::min(y[k], y[k + 1]) - values[i]});
    }
    std::printf("FIGURES spline %s: worst excess over the bracketing bottles %.3f degrees\n", cast.name, worstExcess);
  }
  // Station 25 between 107 and 205 m: along the chords of the thermocline's bottles.
  const RealCast& cast = kNearDuplicateBottles[0];
  EXPECT_NEAR(SplineGrid(cast.depths, cast.values, Levels{107.45})[0], LinearAt(107.45, 54.4, 17.7691, 160.5, 14.5921),
              1e-9);
  EXPECT_NEAR(SplineGrid(cast.depths, cast.values, Levels{205.05})[0], LinearAt(205.05, 160.5, 14.5921, 249.6, 13.1394),
              1e-9);
}

TEST(ProfileInterpolation, SplineIsUnchangedWhereItStaysWithinItsBottles) {
  // Station 25 below 740 m, where its spline stays within what its bottles allow: the values of
  // the tension spline, computed independently of this program (a separate implementation of
  // the same spline, in double precision), at the middle of every interval.
  const RealCast& cast = kNearDuplicateBottles[0];
  const std::pair<double, double> expected[] = {
      {851.3, 9.323854684130},  {1195.95, 8.369510767435}, {1474.55, 6.127429770849}, {1588.35, 5.473618421838},
      {1815.75, 4.760775546228}, {2221.15, 3.568932918210}, {2783.05, 3.011280099636}, {3288.1, 2.691248076452},
      {3723.7, 2.576251275941}, {4219.15, 2.485106914774}, {4723.95, 2.463937811774}, {5058.15, 2.491551205779},
      {5207.35, 2.509246270956}, {5363.1, 2.527833041187}};
  for (const auto& [depth, value] : expected)
    EXPECT_NEAR(SplineGrid(cast.depths, cast.values, Levels{depth})[0], value, 1e-9) << depth;
}

TEST(ProfileInterpolation, RunningMeanLevelCounts) {
  struct Case {
    int window;
    int levels;
    int kept;
    int firstDepthFrom;  // input level whose depth the first result level takes
    int meanOf;          // number of input levels averaged
  };
  const Case cases[] = {{5, 12, 8, 2, 5}, {4, 12, 8, 2, 4}, {3, 12, 10, 1, 3}, {6, 5, 0, 0, 0}, {5, 4, 0, 0, 0},
                        {5, 5, 1, 2, 5},  {1, 12, 12, 0, 1}, {0, 3, 3, 0, 1}};
  for (const auto& c : cases) {
    Levels depths(c.levels), values(c.levels), sigma(c.levels);
    for (int i = 0; i < c.levels; ++i) {
      depths[i] = 10.0 * i;
      values[i] = i * i;
      sigma[i] = 25 + 0.1 * i;
    }
    std::vector<double>* averaged[] = {&values};
    std::vector<double>* carried[] = {&sigma};
    SmoothLevels(c.window, depths, averaged, carried);
    EXPECT_EQ(SmoothedLevelCount(c.levels, c.window), c.kept) << c.window << "/" << c.levels;
    ASSERT_EQ(depths.size(), static_cast<std::size_t>(c.kept)) << c.window << "/" << c.levels;
    ASSERT_EQ(values.size(), depths.size());
    ASSERT_EQ(sigma.size(), depths.size());
    if (c.kept == 0) continue;
    double sum = 0;
    for (int i = 0; i < c.meanOf; ++i) sum += i * i;
    EXPECT_DOUBLE_EQ(depths[0], 10.0 * c.firstDepthFrom) << c.window << "/" << c.levels;
    EXPECT_DOUBLE_EQ(values[0], sum / c.meanOf) << c.window << "/" << c.levels;
    EXPECT_DOUBLE_EQ(sigma[0], 25 + 0.1 * c.firstDepthFrom) << c.window << "/" << c.levels;
  }
}

TEST(ProfileInterpolation, RunningMeanAveragesEveryColumnOverItsWindow) {
  Levels depths{0, 1, 2, 3, 4, 5};
  Levels t{1, 2, 3, 4, 5, 6};
  Levels s{6, 0, 6, 0, 6, 0};
  std::vector<double>* averaged[] = {&t, &s};
  SmoothLevels(3, depths, averaged);
  EXPECT_EQ(depths, (Levels{1, 2, 3, 4}));
  EXPECT_EQ(t, (Levels{2, 3, 4, 5}));
  EXPECT_EQ(s, (Levels{4, 2, 4, 2}));
}

}  // namespace
}  // namespace zarnik
