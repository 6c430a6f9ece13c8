#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "profiles/MeanProfile.h"
#include "profiles/ProfileReadout.h"
#include "profiles/ProfileSaveFormat.h"

namespace zarnik {
namespace {

TEST(GridStep, MedianBinOfTheLevelSpacings) {
  struct Case {
    std::vector<double> verticals;
    bool density;
    double step;
  } cases[] = {
      {{0, 2, 4, 9, 14, 19}, false, 5},            // spacings 2, 2, 5, 5, 5
      {{0, 1, 2, 4, 6}, false, 2},                  // 1, 1, 2, 2: the bin must exceed half
      {{10, 10.3, 10.6, 20}, false, 1},            // below a metre counts as 1 m
      {{0, 5000}, false, 1000},                     // capped at 1000 m
      {{30, 20, 10, 15}, false, 5},                 // only positive differences count
      {{25.0, 25.01, 25.02, 25.05}, true, 0.01},   // density bins of 0.005
      {{25.0, 25.001, 25.002}, true, 0.005},
  };
  for (const auto& c : cases) {
    TGridStepHistogram histogram(c.density);
    histogram.AddProfile(c.verticals);
    EXPECT_NEAR(histogram.Step(), c.step, 1e-12) << c.verticals.size();
  }
  EXPECT_EQ(TGridStepHistogram(false).Step(), kNoGridStep);
}

TEST(MeanStatistics, RunningMeanAndSampleVarianceAtEachNode) {
  TMeanStatistics mean;
  ASSERT_TRUE(mean.BuildGrid(10, 10, 30));
  EXPECT_EQ(mean.MeanGrid, (std::vector<double>{10, 20, 30}));
  const std::vector<double> depths = {10, 20, 30};
  for (double offset : {1.0, 2.0, 3.0, 4.0}) mean.AddStation(depths, std::vector<double>{offset, offset + 10, offset + 20});
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(mean.MeanCount[j], 4);
    EXPECT_NEAR(mean.MeanValue[j], 2.5 + 10 * j, 1e-12);
    EXPECT_NEAR(mean.MeanVar[j], 5.0 / 3.0, 1e-12);  // sample variance of 1, 2, 3, 4
    EXPECT_EQ(mean.MeanMin[j], 1 + 10 * j);
    EXPECT_EQ(mean.MeanMax[j], 4 + 10 * j);
  }
}

TEST(MeanStatistics, StationsEnterOnlyTheNodesTheySpanBetweenTheirLevels) {
  TMeanStatistics mean;
  // Smallest first depth 3, largest last depth 47, step 10: nodes 10 ... 40.
  ASSERT_TRUE(mean.BuildGrid(10, 3, 47));
  EXPECT_EQ(mean.MeanGrid, (std::vector<double>{10, 20, 30, 40}));
  mean.AddStation(std::vector<double>{3, 25}, std::vector<double>{0, 22});
  mean.AddStation(std::vector<double>{15, 47}, std::vector<double>{15, 47});
  EXPECT_EQ(mean.MeanCount, (std::vector<int>{1, 2, 1, 1}));
  EXPECT_NEAR(mean.MeanValue[0], 7, 1e-12);
  EXPECT_NEAR(mean.MeanValue[1], (17 + 20) / 2.0, 1e-12);
  EXPECT_NEAR(mean.MeanValue[3], 40, 1e-12);
}

TEST(MeanStatistics, BottleCastsKeepTheUpperOceanInTheMean) {
  // Bottle-like spacing: a level in the top few metres, then 10 to 500 m apart. The median
  // spacing is 100 m, so a grid of multiples of it alone would start at 100 m although every
  // station has data in the top 5 m.
  const std::vector<double> standard = {10,  20,  30,  50,  75,   100,  125,  150,  200,  250,  300, 400,
                                        500, 600, 700, 800, 1000, 1200, 1500, 2000, 2500, 3000};
  TGridStepHistogram histogram(false);
  std::vector<std::vector<double>> stations;
  double smallestFirst = 1e9, largestLast = 0;
  for (double top : {2.0, 3.0, 5.0}) {
    std::vector<double> depths{top};
    depths.insert(depths.end(), standard.begin(), standard.end());
    histogram.AddProfile(depths);
    smallestFirst = std::min(smallestFirst, depths.front());
    largestLast = std::max(largestLast, depths.back());
    stations.push_back(depths);
  }
  EXPECT_EQ(histogram.Step(), 100);
  EXPECT_EQ(histogram.NearSurfaceStep(), 7);  // first spacings 8, 7 and 5
  TMeanStatistics mean;
  ASSERT_TRUE(mean.BuildGrid(histogram.Step(), smallestFirst, largestLast, histogram.NearSurfaceStep()));
  EXPECT_EQ(mean.MeanGrid.front(), 2);
  EXPECT_EQ(mean.MeanGrid.back(), 3000);
  // Leading nodes every 7 m down to the regular grid, which keeps its nodes.
  EXPECT_EQ(std::vector<double>(mean.MeanGrid.begin(), mean.MeanGrid.begin() + 3), (std::vector<double>{2, 9, 16}));
  EXPECT_NE(std::find(mean.MeanGrid.begin(), mean.MeanGrid.end(), 100.0), mean.MeanGrid.end());
  EXPECT_TRUE(std::is_sorted(mean.MeanGrid.begin(), mean.MeanGrid.end()));
  // A temperature falling 1 degree per 100 m: every node's mean lies on that line, and the
  // nodes of the top 10 m hold every station that reaches them.
  for (const auto& depths : stations) {
    std::vector<double> temperature;
    for (double z : depths) temperature.push_back(20 - 0.01 * z);
    mean.AddStation(depths, temperature);
  }
  for (int j = 0; j < mean.NodeCount(); ++j)
    EXPECT_NEAR(mean.MeanValue[j], 20 - 0.01 * mean.MeanGrid[j], 1e-9) << mean.MeanGrid[j];
  EXPECT_EQ(mean.MeanCount[0], 1);  // 2 m: only the station that starts there
  EXPECT_EQ(mean.MeanCount[1], 3);  // 9 m: all three
  // Profiles spaced evenly from the surface keep the median step alone.
  TMeanStatistics even;
  ASSERT_TRUE(even.BuildGrid(10, 0, 30, 10));
  EXPECT_EQ(even.MeanGrid, (std::vector<double>{0, 10, 20, 30}));
}

TEST(MeanStatistics, NoSpanGivesNoGrid) {
  TMeanStatistics mean;
  // What a mean without usable series would build from the start values.
  EXPECT_FALSE(mean.BuildGrid(kNoGridStep, 100000, 0));
  EXPECT_EQ(mean.NodeCount(), 0);
}

TEST(MeanStatistics, DensityStationSkipsPointsNotDenserThanTheOneBefore) {
  TMeanStatistics mean;
  ASSERT_TRUE(mean.BuildGrid(0.5, 25.0, 27.0));
  // The third point is an inversion and must not enter.
  mean.AddDensityStation(std::vector<double>{25.0, 26.0, 25.5, 27.0}, std::vector<double>{20, 10, 99, 4},
                         std::vector<double>{0, 100, 150, 300});
  ASSERT_EQ(mean.NodeCount(), 5);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(mean.MeanCount[j], 1) << j;
  EXPECT_NEAR(mean.MeanValue[1], 15, 1e-9);
  EXPECT_NEAR(mean.MeanSecond[1], 50, 1e-9);
  EXPECT_NEAR(mean.MeanValue[4], 4, 1e-9);
  EXPECT_NEAR(mean.MeanSecond[4], 300, 1e-9);
}

TEST(SaveFormat, MeanFileOfTwoStationsHasTheRussianHeaderAnEmptyLineAndSixColumns) {
  TMeanStatistics mean;
  ASSERT_TRUE(mean.BuildGrid(10, 0, 20));
  mean.AddStation(std::vector<double>{0, 10, 20}, std::vector<double>{15, 14, 12});
  mean.AddStation(std::vector<double>{0, 10}, std::vector<double>{17, 16});
  const auto lines = MeanFileLinesDepth(mean);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "         Z     Среднее       Мин        Макс        с.к.о.        N");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "         0     16.0000     15.0000     17.0000      1.4142         2");
  EXPECT_EQ(lines[4], "        20     12.0000     12.0000     12.0000      0.0000         1");
}

TEST(SaveFormat, DensityMeanAndProfileFiles) {
  const auto density = MeanFileLinesDensity("T", {{12.25, 26.5, 13.12345}});
  ASSERT_EQ(density.size(), 2u);
  EXPECT_EQ(density[0], "         Z    Dens     Mean T");
  EXPECT_EQ(density[1], "      12.2   26.5000   13.1235");
  const auto profile = ProfileFileLines({{{14.5, 0}, {13.25, 10}}, {{15, 5}}});
  ASSERT_EQ(profile.size(), 3u);
  EXPECT_EQ(profile[0], "        0.0000000000       14.5000000000");
  EXPECT_EQ(profile[2], "        5.0000000000       15.0000000000");
}

TEST(Readout, StatusLineAndPointCallout) {
  TStatusReadout readout;
  readout.Vertical = 12.46;
  readout.TopName = "T";
  readout.TopValue = 14.12345;
  EXPECT_EQ(StatusReadoutText(readout), "Z=12.5  T=14.1235");
  readout.HasBottom = true;
  readout.BottomName = "S";
  readout.BottomValue = 35;
  readout.ExtraAxes = {{"O2", 5.5}};
  EXPECT_EQ(StatusReadoutText(readout), "Z=12.5  T=14.1235  S=35.0000  O2=5.5000");
  readout.DensityAxis = true;
  readout.Vertical = 26.123456;
  EXPECT_EQ(StatusReadoutText(readout).substr(0, 17), "Sigma-t=26.1235  ");
  EXPECT_EQ(DepthPointReadout(100.04, "S", 35.1), "Z=100.0\rS=35.1000");
  EXPECT_EQ(DensityPointReadout(100, 27.25, "T", 4), "Z=100.0\rSigma-t=27.2500\rT=4.0000");
}

TEST(Readout, TSAndXYDiagrams) {
  // EOS-80 surface density of S=35, T=10 is 1026.9524 kg/m3.
  EXPECT_EQ(TSStatusReadoutText(10, 35), "T=10.0000  S=35.0000  Sigma-t=26.9524");
  EXPECT_EQ(TSPointReadout(47.94, 10, 35), "Z=47.9\rT=10.0000\rS=35.0000\rSigma-t=26.9524");
  EXPECT_EQ(XYStatusReadoutText(0.5, -1.25), "X=0.5000  Y=-1.2500");
  EXPECT_EQ(XYPointReadout(8.25, "PO4", 0.07, "NO3", 0.37), "Z=8.2\rPO4=0.0700\rNO3=0.3700");
}

}  // namespace
}  // namespace zarnik
