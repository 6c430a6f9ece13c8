// Cast data files: the level arrays of one station, and their preparation.
#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "common/UserInterfacePort.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/ProfilePreparation.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

using test::TempDirectory;

class CastFileTest : public ::testing::Test {
 protected:
  CastFileTest() {
    context.Port = &port;
    context.ProgramState.FDataSource = dsDirectory;
    context.Cruises.resize(1);
    context.Cruises[0].DirName = dir.Path();
    context.Cruises[0].StationsName = dir.File("stations.dat");
    cast.Name = "7";
  }
  bool Load(const std::string& text) {
    dir.Write("7.dat", text);
    return LoadCast(context, cast);
  }
  std::vector<double> Depths(const std::vector<TDepthValue>& levels) const {
    std::vector<double> depths;
    for (const auto& level : levels) depths.push_back(level.Depth);
    return depths;
  }

  TempDirectory dir;
  RecordingPort port;
  TZarnikContext context;
  TCast cast;
  const TCastSet& set = context.CastSet;
};

TEST_F(CastFileTest, DepthThatDoesNotIncreaseDropsTheLineForEveryVariable) {
  context.Cruises[0].FAddData = {{"O2", 4}};
  ASSERT_TRUE(Load("0 10.0 35.0 200\n10 9.0 35.1 210\n10 8.0 35.2 220\n20 7.0 35.3 230\n"));
  const std::vector<double> expected = {0, 10, 20};
  EXPECT_EQ(Depths(set.TProfile), expected);
  EXPECT_EQ(Depths(set.SProfile), expected);
  EXPECT_EQ(Depths(set.AddProfiles[0]), expected);
  ASSERT_EQ(set.TSProfile.size(), 3u);
  EXPECT_EQ(set.TSProfile[1].T, 9.0);
  EXPECT_EQ(set.AddProfiles[0][1].Value, 210);
  EXPECT_EQ(cast.CastDepth, 20) << "a zero cast depth takes the last line's depth";
}

TEST_F(CastFileTest, AbsenceCodeByRounding) {
  ASSERT_TRUE(Load("0 -88.4 35\n10 -87.6 35\n20 -88.5 35\n30 -87.5 35\n40 -87.4 35\n50 -88.6 35\n"));
  // -88.5 rounds to the even -88; -87.5 also goes to -88.
  EXPECT_EQ(Depths(set.TProfile), (std::vector<double>{40, 50}));
  EXPECT_EQ(set.SProfile.size(), 6u);
  EXPECT_EQ(set.TSProfile.size(), 2u);

  context.Cruises[0].AbsenceCode = -9;
  ASSERT_TRUE(Load("0 -9.2 35\n10 -88 35\n"));
  EXPECT_EQ(Depths(set.TProfile), (std::vector<double>{10}));
}

TEST_F(CastFileTest, AdditionalValuesGetDensityOnlyWhereTemperatureAndSalinityCameBefore) {
  context.Cruises[0].FAddData = {{"O2", 4}, {"first", 1}};
  context.ProgramState.Zcol = 2;
  context.ProgramState.Tcol = 3;
  context.ProgramState.Scol = 4;
  // Column 4 is both salinity and the additional item 0; item 1 comes before the depth.
  ASSERT_TRUE(Load("5 0 10 35\n6 100 -88 35\n7 200 4 34.9\n"));
  ASSERT_EQ(set.AddSigmaProfiles[0].size(), 2u);
  EXPECT_EQ(set.AddSigmaProfiles[0][1].Depth, 200);
  EXPECT_NEAR(set.AddSigmaProfiles[0][1].Sigma, Sigma0(34.9, 4), 1e-12);
  EXPECT_EQ(set.AddSigmaProfiles[0][1].Value, 34.9);
  EXPECT_EQ(Depths(set.AddProfiles[0]), (std::vector<double>{0, 100, 200}));
  // Item 1 is read while the depth is still the previous line's, so it never counts.
  EXPECT_TRUE(set.AddProfiles[1].empty());
  EXPECT_TRUE(set.AddSigmaProfiles[1].empty());

  context.ProgramState.FPotentialDensity = true;
  ASSERT_TRUE(Load("5 0 10 35\n6 100 -88 35\n7 2000 4 34.9\n"));
  EXPECT_NEAR(set.AddSigmaProfiles[0][1].Sigma, Sigma0(34.9, PotTemp(34.9, 4, 2000)), 1e-12);
}

TEST_F(CastFileTest, AdditionalArraysStayStrictlyIncreasingWhenDepthsGoBack) {
  context.Cruises[0].FAddData = {{"O2", 4}};
  ASSERT_TRUE(Load("0 10 35 1\n10 9 35 2\n5 8 35 3\n7 7 35 4\n20 6 35 5\n"));
  EXPECT_EQ(Depths(set.TProfile), (std::vector<double>{0, 10, 20}));
  EXPECT_EQ(Depths(set.AddProfiles[0]), (std::vector<double>{0, 10, 20}));
}

TEST_F(CastFileTest, CurrentsNeedBothComponentsAndTheCategory) {
  const std::string text = "0 10 35 0.5 -0.5\n10 9 35 -88 0.4\n20 8 35 0.3 0.2\n";
  for (size_t code = 38; code <= 42; ++code) context.VarInfo[code].Absent = true;
  ASSERT_TRUE(Load(text));
  EXPECT_TRUE(set.StreamProfile.empty()) << "currents are absent unless the category has them";
  for (size_t code = 38; code <= 42; ++code) context.VarInfo[code].Absent = false;
  ASSERT_TRUE(Load(text));
  ASSERT_EQ(set.StreamProfile.size(), 2u);
  EXPECT_EQ(set.StreamProfile[1].Depth, 20);
  EXPECT_EQ(set.StreamProfile[1].U, 0.3);
  EXPECT_EQ(set.StreamProfile[1].V, 0.2);
}

TEST_F(CastFileTest, AbsentTemperatureColumnIsNotRead) {
  context.VarInfo[0].Absent = true;
  ASSERT_TRUE(Load("0 text 35\n10 more 35.1\n"));
  EXPECT_TRUE(set.TProfile.empty());
  EXPECT_TRUE(set.TSProfile.empty());
  EXPECT_EQ(set.SProfile.size(), 2u);
}

TEST_F(CastFileTest, HeaderLinesAreSkippedAndTheirNumbersCountInMessages) {
  context.Cruises[0].NRowOmitted = 2;
  EXPECT_FALSE(Load("Depth T S\nm C psu\n0 10 35\n10 x9 35\n20 8 35\n"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "File " + dir.File("7.dat") + ", line 4: \"x9\" is not a valid number");
  EXPECT_EQ(Depths(set.TProfile), (std::vector<double>{0})) << "levels read before the error stay";
}

TEST_F(CastFileTest, EmptyMissingAndGarbageFiles) {
  ASSERT_TRUE(Load(""));
  EXPECT_TRUE(set.TProfile.empty());
  EXPECT_EQ(cast.CastDepth, -88);

  cast.CastDepth = 1500;
  ASSERT_TRUE(Load("0 10 35\n"));
  EXPECT_EQ(cast.CastDepth, 1500) << "a known cast depth stays";

  cast.Name = "8";
  EXPECT_FALSE(LoadCast(context, cast));
  EXPECT_EQ(port.messages.back().text, "File " + dir.File("8.dat") + " not found");

  cast.Name = "7";
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  dir.WriteBytes("7.dat", garbage);
  LoadCast(context, cast);  // must not crash; a message is fine
  dir.WriteBytes("7.dat", "0 10 35\n10 9 35\n20 8");  // truncated mid-line
  EXPECT_TRUE(LoadCast(context, cast));
  EXPECT_EQ(set.TProfile.size(), 3u);
}

TEST_F(CastFileTest, StationsOfLaterCastsAndLongNamesReadTheirOwnFiles) {
  dir.Write("stations.dat", "7 1 44.3 33.4 06.15.2005 10:30\n7 2 44.3 33.4 06.16.2005 10:30\nABCDEFGHIJKLMN 1 44.3 33.4 06.17.2005 10:30\n");
  dir.Write("7.dat", "0 1 35\n");
  dir.Write("7-2.dat", "0 2 35\n10 2.5 35\n");
  dir.Write("ABCDEFGHIJKLMN.dat", "0 3 35\n");
  ASSERT_TRUE(LoadCastSet(context));
  ASSERT_EQ(set.Casts.size(), 3u);
  const double expected[] = {1, 2, 3};
  for (size_t i = 0; i < 3; ++i) {
    TCast station = set.Casts[i];
    ASSERT_TRUE(LoadCast(context, station)) << i;
    EXPECT_EQ(set.TProfile.front().Value, expected[i]) << i;
  }
  EXPECT_EQ(set.Casts[2].Name.Str(), "ABCDEFGHIJKL");
}

TEST(CastFile, DemoStationThree) {
  TZarnikContext context;
  context.ProgramState.FDataSource = dsDirectory;
  context.Cruises.resize(1);
  context.Cruises[0].DirName = ZARNIK_SOURCE_DIR "/data/Demo";
  context.Cruises[0].FAddData = {{"O2", 4}, {"PO4", 7}};
  TCast cast;
  cast.Name = "3";
  ASSERT_TRUE(LoadCast(context, cast));
  ASSERT_EQ(context.CastSet.TSProfile.size(), 5u);
  EXPECT_EQ(context.CastSet.TSProfile[0].Depth, 8.3);
  EXPECT_EQ(context.CastSet.TSProfile[0].T, 16.5035);
  EXPECT_EQ(context.CastSet.TSProfile[0].S, 36.1461);
  EXPECT_EQ(context.CastSet.AddProfiles[1][0].Value, 0.07);
  EXPECT_EQ(context.CastSet.AddSigmaProfiles[0].size(), 5u);
}

class PrepareProfilesTest : public ::testing::Test {
 protected:
  PrepareProfilesTest() {
    for (double depth : {0.0, 10.0, 20.0, 30.0}) {
      set.TProfile.push_back({depth, 20 - depth / 10});
      set.SProfile.push_back({depth, 35 + depth / 100});
      set.TSProfile.push_back({depth, 20 - depth / 10, 35 + depth / 100});
    }
    set.AddProfiles = {{{0, 1}, {10, 2}, {20, 4}, {30, 8}}};
    set.AddSigmaProfiles = {{{0, 25, 1}, {10, 26, 2}, {20, 27, 4}, {30, 28, 8}}};
  }
  TZarnikContext context;
  TCastSet& set = context.CastSet;
};

TEST_F(PrepareProfilesTest, ResamplesEveryArrayButTheDensityOnes) {
  PrepareProfiles(context, itReinRoss, 5);
  ASSERT_EQ(set.TProfile.size(), 7u);
  EXPECT_EQ(set.TProfile[3].Depth, 15);
  EXPECT_NEAR(set.TProfile[3].Value, 18.5, 1e-12);
  ASSERT_EQ(set.TSProfile.size(), 7u);
  EXPECT_NEAR(set.TSProfile[6].S, 35.3, 1e-12);
  ASSERT_EQ(set.AddProfiles[0].size(), 7u);
  EXPECT_NEAR(set.AddProfiles[0][1].Value, 1.5, 1e-12);  // first interval: straight line
  EXPECT_EQ(set.AddSigmaProfiles[0].size(), 4u);
}

TEST_F(PrepareProfilesTest, SmoothsAfterResamplingAndCarriesDensity) {
  context.ProgramState.SmoothPoints = 3;
  PrepareProfiles(context, itNone, 0);
  ASSERT_EQ(set.TProfile.size(), 2u);
  EXPECT_EQ(set.TProfile[0].Depth, 10);
  EXPECT_NEAR(set.TProfile[0].Value, 19, 1e-12);
  ASSERT_EQ(set.AddSigmaProfiles[0].size(), 2u);
  EXPECT_EQ(set.AddSigmaProfiles[0][1].Sigma, 27);
  EXPECT_NEAR(set.AddSigmaProfiles[0][1].Value, 14.0 / 3, 1e-12);
}

TEST_F(PrepareProfilesTest, SplineGridThenEvenWindow) {
  context.ProgramState.SmoothPoints = 2;
  PrepareProfiles(context, itSpline, 10);
  ASSERT_EQ(set.TProfile.size(), 2u);
  EXPECT_EQ(set.TProfile[0].Depth, 10);
  EXPECT_NEAR(set.TProfile[0].Value, 19.5, 1e-9);
}

// A step that would give more than a million depths leaves the levels as loaded, and says so.
TEST_F(PrepareProfilesTest, StepGivingMoreThanAMillionDepthsIsReported) {
  EXPECT_FALSE(PrepareProfiles(context, itReinRoss, 1e-5));  // 30 m in steps of 0.01 mm
  EXPECT_EQ(set.TProfile.size(), 4u);
  EXPECT_EQ(set.TSProfile.size(), 4u);
  EXPECT_EQ(TooManyDepthsText(context, 1e-5),
            "the interpolation step of 0.00001 m gives more than a million depths; levels used as measured");
  EXPECT_TRUE(PrepareProfiles(context, itReinRoss, 5));
  EXPECT_EQ(set.TProfile.size(), 7u);
}

TEST_F(PrepareProfilesTest, ArraysOfAbsentVariablesAreLeftAlone) {
  context.VarInfo[1].Absent = true;
  PrepareProfiles(context, itReinRoss, 5);
  EXPECT_EQ(set.TProfile.size(), 7u);
  EXPECT_EQ(set.SProfile.size(), 4u);
  EXPECT_EQ(set.TSProfile.size(), 4u);
}

}  // namespace
}  // namespace zarnik
