// The mean T-S curve and its file.
#include <gtest/gtest.h>

#include <vector>

#include "common/NumberFormat.h"
#include "profiles/TSMean.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

TEST(TSMean, MeansOnTheDepthGridExtendingTheFirstLayerUpwards) {
  TMeanStatistics statistics;
  ASSERT_TRUE(BuildTSMeanGrid(statistics, 10, 30));
  EXPECT_EQ(statistics.MeanGrid, (std::vector<double>{0, 10, 20, 30}));
  const std::vector<double> shallowDepths = {10, 20}, shallowS = {34, 35}, shallowT = {10, 8};
  const std::vector<double> deepDepths = {0, 10, 20, 30}, deepS = {35, 35, 35, 35}, deepT = {4, 4, 4, 4};
  ASSERT_TRUE(AddTSStation(statistics, shallowDepths, shallowS, shallowT));
  ASSERT_TRUE(AddTSStation(statistics, deepDepths, deepS, deepT));
  EXPECT_EQ(statistics.MeanStations, 2);
  EXPECT_EQ(statistics.MeanCount, (std::vector<int>{2, 2, 2, 1}));
  const std::vector<double> meanS = {34, 34.5, 35, 35}, meanT = {8, 7, 6, 4};
  for (size_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(statistics.MeanValue[j], meanS[j], 1e-12) << j;
    EXPECT_NEAR(statistics.MeanSecond[j], meanT[j], 1e-12) << j;
  }
  const auto points = TSMeanPoints(statistics);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[3].Depth, 30);
  EXPECT_NEAR(points[3].Temperature, 4, 1e-12);
}

TEST(TSMean, StationsThatCannotEnter) {
  TMeanStatistics statistics;
  EXPECT_FALSE(BuildTSMeanGrid(statistics, kNoGridStep, 0));  // nobody gave two levels
  EXPECT_FALSE(BuildTSMeanGrid(statistics, 1, 1e12));  // a damaged depth, not a profile
  ASSERT_TRUE(BuildTSMeanGrid(statistics, 10, 30));
  const std::vector<double> one = {5}, s = {35}, t = {4};
  EXPECT_FALSE(AddTSStation(statistics, one, s, t));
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
