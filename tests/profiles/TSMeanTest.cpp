// The mean T-S curve and its file.
#include <gtest/gtest.h>

#include <vector>

#include "common/NumberFormat.h"
#include "profiles/TSMean.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

// Each station enters the nodes its levels span, and only those: a station whose first bottle
// is 1000 m down gives nothing to the surface, where the line through its first two bottles
// would put water of 1000 m.
TEST(TSMean, StationsEnterOnlyTheNodesTheirLevelsSpan) {
  TMeanStatistics statistics;
  ASSERT_TRUE(BuildTSMeanGrid(statistics, 10, 0, 30, kNoGridStep));
  EXPECT_EQ(statistics.MeanGrid, (std::vector<double>{0, 10, 20, 30}));
  struct Station {
    std::vector<double> depths, salinity, temperature;
  };
  const Station stations[] = {{{10, 20}, {34, 35}, {10, 8}},
                              {{0, 10, 20, 30}, {35, 35, 35, 35}, {4, 4, 4, 4}},
                              {{25, 30}, {36, 35}, {3, 2}}};
  for (const Station& station : stations)
    ASSERT_TRUE(AddTSStation(statistics, station.depths, station.salinity, station.temperature));
  EXPECT_EQ(statistics.MeanStations, 3);
  EXPECT_EQ(statistics.MeanCount, (std::vector<int>{1, 2, 2, 2}));
  const std::vector<double> meanS = {35, 34.5, 35, 35}, meanT = {4, 7, 6, 3};
  for (size_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(statistics.MeanValue[j], meanS[j], 1e-12) << j;
    EXPECT_NEAR(statistics.MeanSecond[j], meanT[j], 1e-12) << j;
  }
  const auto points = TSMeanPoints(statistics);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[3].Depth, 30);
  EXPECT_NEAR(points[3].Temperature, 3, 1e-12);
}

// Bottle casts: the median spacing (100 m) would start the grid far below the first bottles;
// the grid starts at the shallowest first bottle and steps down in the first spacing.
TEST(TSMean, GridStartsAtTheShallowestFirstLevel) {
  TMeanStatistics statistics;
  ASSERT_TRUE(BuildTSMeanGrid(statistics, 100, 2, 1000, 8));
  EXPECT_EQ(statistics.MeanGrid.front(), 2);
  EXPECT_EQ(statistics.MeanGrid[1], 10);
  EXPECT_EQ(statistics.MeanGrid.back(), 1000);
  const std::vector<double> depths = {2, 10, 100, 1000}, salinity = {36, 36, 35.5, 35}, temperature = {20, 19, 14, 6};
  ASSERT_TRUE(AddTSStation(statistics, depths, salinity, temperature));
  const auto points = TSMeanPoints(statistics);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.front().Depth, 2);
  EXPECT_EQ(points.front().Temperature, 20) << "the first point is the measured one, not an extrapolation";
}

TEST(TSMean, StationsThatCannotEnter) {
  TMeanStatistics statistics;
  EXPECT_FALSE(BuildTSMeanGrid(statistics, kNoGridStep, 100000, 0, kNoGridStep));  // nobody gave two levels
  EXPECT_FALSE(BuildTSMeanGrid(statistics, 1, 0, 1e12, kNoGridStep));  // a damaged depth, not a profile
  ASSERT_TRUE(BuildTSMeanGrid(statistics, 10, 0, 30, kNoGridStep));
  const std::vector<double> one = {5}, s = {35}, t = {4};
  EXPECT_FALSE(AddTSStation(statistics, one, s, t));
  const std::vector<double> between = {12, 18}, s2 = {35, 35}, t2 = {4, 4};
  EXPECT_FALSE(AddTSStation(statistics, between, s2, t2)) << "no node between its levels";
  EXPECT_EQ(statistics.MeanStations, 0);
  EXPECT_TRUE(TSMeanPoints(statistics).empty());
}

TEST(TSMean, FileHasFourColumnsWithTheDensityOfThePair) {
  const std::vector<TTSMeanPoint> points = {{0, 12.5, 34.25}, {10, 8, 35}};
  const auto lines = MeanFileLinesTS(false, points);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "         Z    Dens      MeanT     MeanS");
  EXPECT_EQ(MeanFileLinesTS(true, points)[0], "         Z    Dens    MeanTpot     MeanS");
  EXPECT_EQ(lines[1], "         0" + FormatFixed(Sigma0(34.25, 12.5), 10, 4) + "   12.5000   34.2500");
  EXPECT_EQ(lines[2].size(), 40u);
}

}  // namespace
}  // namespace zarnik
