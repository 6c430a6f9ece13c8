#include "formats/ArgoProfileFile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "NcFixture.h"
#include "TempDirectory.h"
#include "formats/CfNetcdfReader.h"
#include "model/DayCount.h"
#include "science/PressureDepth.h"

namespace zarnik {
namespace {

using test::FixedStrings;
using test::NcFixture;
constexpr double kFill = 99999;  // Argo's fill value of measurements and positions

// A core Argo profile file of one float, as the Argo user's manual lays it out: a real-time
// profile (adjusted values all fill), a delayed-mode one whose adjusted temperature has a
// value rejected as bad, and a profile whose position is flagged bad.
void WriteArgoFile(const std::string& path) {
  NcFixture nc(path);
  const int prof = nc.Dim("N_PROF", 3), levels = nc.Dim("N_LEVELS", 4), s8 = nc.Dim("STRING8", 8),
            s2 = nc.Dim("STRING2", 2), s14 = nc.Dim("DATE_TIME", 14);
  (void)s2;
  const int reference = nc.Var("REFERENCE_DATE_TIME", NC_CHAR, {s14});
  const int platform = nc.Var("PLATFORM_NUMBER", NC_CHAR, {prof, s8});
  const int cycle = nc.Var("CYCLE_NUMBER", NC_INT, {prof});
  nc.Numbers(cycle, "_FillValue", NC_INT, {99999});
  const int direction = nc.Var("DIRECTION", NC_CHAR, {prof});
  const int mode = nc.Var("DATA_MODE", NC_CHAR, {prof});
  const int juld = nc.Var("JULD", NC_DOUBLE, {prof});
  nc.Text(juld, "units", "days since 1950-01-01 00:00:00 UTC");
  nc.Numbers(juld, "_FillValue", NC_DOUBLE, {999999});
  const int juldQc = nc.Var("JULD_QC", NC_CHAR, {prof});
  const int lat = nc.Var("LATITUDE", NC_DOUBLE, {prof});
  nc.Text(lat, "units", "degree_north");
  nc.Numbers(lat, "_FillValue", NC_DOUBLE, {kFill});
  const int lon = nc.Var("LONGITUDE", NC_DOUBLE, {prof});
  nc.Text(lon, "units", "degree_east");
  nc.Numbers(lon, "_FillValue", NC_DOUBLE, {kFill});
  const int positionQc = nc.Var("POSITION_QC", NC_CHAR, {prof});
  struct Param {
    const char* name;
    const char* units;
    int raw = -1, rawQc = -1, adjusted = -1, adjustedQc = -1, error = -1;
  };
  Param params[] = {{"PRES", "decibar"}, {"TEMP", "degree_Celsius"}, {"PSAL", "psu"}};
  for (Param& p : params) {
    const std::string name = p.name;
    for (auto [suffix, slot] : {std::pair<const char*, int*>{"", &p.raw}, {"_ADJUSTED", &p.adjusted}, {"_ADJUSTED_ERROR", &p.error}}) {
      *slot = nc.Var(name + suffix, NC_FLOAT, {prof, levels});
      nc.Text(*slot, "units", p.units);
      nc.Numbers(*slot, "_FillValue", NC_FLOAT, {kFill});
    }
    p.rawQc = nc.Var(name + "_QC", NC_CHAR, {prof, levels});
    p.adjustedQc = nc.Var(name + "_ADJUSTED_QC", NC_CHAR, {prof, levels});
  }
  nc.EndDefine();
  const double F = kFill;
  nc.PutText(reference, "19500101000000");
  nc.PutText(platform, FixedStrings({"6900972 ", "6900972 ", "6900972 "}, 8));
  nc.Put(cycle, {12, 13, 14});
  nc.PutText(direction, "AAD");
  nc.PutText(mode, "RDR");
  nc.Put(juld, {20000.5, 20010.25, 20020.0});
  nc.PutText(juldQc, "111");
  nc.Put(lat, {39.89, 40.0, 41.0});
  nc.Put(lon, {-27.594, 350.0, -26.0});
  nc.PutText(positionQc, "114");
  // PRES
  nc.Put(params[0].raw, {0.5, 10, 100, F, /**/ 5, 50, 500, 1000, /**/ 1, 2, 3, 4});
  nc.PutText(params[0].rawQc, "111 1111" "1111");
  nc.Put(params[0].adjusted, {F, F, F, F, /**/ 4.9, 49.9, 499.9, 999.9, /**/ F, F, F, F});
  nc.PutText(params[0].adjustedQc, "    1111" "    ");
  // TEMP: the real-time profile's flags cover 1, 2 and 4; the delayed one rejected level 3.
  nc.Put(params[1].raw, {13.7, 13.6, 12.0, F, /**/ 15.1, 14.1, 30.0, 4.1, /**/ 1, 1, 1, 1});
  nc.PutText(params[1].rawQc, "124 " "1111" "1111");
  nc.Put(params[1].adjusted, {F, F, F, F, /**/ 15.0, 14.0, F, 4.0, /**/ F, F, F, F});
  nc.PutText(params[1].adjustedQc, "    " "1141" "    ");
  // PSAL: 3, 5, 8 and 0 on the way.
  nc.Put(params[2].raw, {35.8, 35.8, 35.7, F, /**/ 35.0, 35.1, 35.2, 35.0, /**/ 1, 1, 1, 1});
  nc.PutText(params[2].rawQc, "135 " "1111" "0000");
  nc.Put(params[2].adjusted, {F, F, F, F, /**/ 35.01, 35.11, 35.21, 35.01, /**/ F, F, F, F});
  nc.PutText(params[2].adjustedQc, "    " "1180" "    ");
}

TEST(ArgoProfileFile, AdjustedValuesFlagsDatesAndDepths) {
  test::TempDirectory directory;
  const std::string path = directory.File("6900972_prof.nc");
  WriteArgoFile(path);
  std::string error;
  const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(report.Casts.size(), 2u);
  ASSERT_EQ(report.Skipped.size(), 1u);
  EXPECT_NE(report.Skipped[0].find("cycle 14D"), std::string::npos) << report.Skipped[0];

  const TExchangeCast& realTime = report.Casts[0];
  EXPECT_EQ(realTime.Cruise, "Argo 6900972");
  EXPECT_EQ(realTime.Station, "12");
  EXPECT_NEAR(realTime.Lat, 39.89, 1e-12);
  EXPECT_NEAR(realTime.DateTime, *EncodeDate(1950, 1, 1) + 20000.5, 1e-9);
  EXPECT_EQ(DecodeDate(realTime.DateTime).Year, 2004);
  ASSERT_EQ(realTime.Depth.size(), 3u);  // the fourth level is fill
  EXPECT_EQ(realTime.Pressure, (std::vector<double>{0.5, 10, 100}));
  for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(realTime.Depth[k], DepthFromPressure(realTime.Pressure[k], 39.89));
  // About 99 m of depth for 100 dbar at 40 degrees.
  EXPECT_NEAR(realTime.Depth[2], 99.2, 0.1);
  ASSERT_EQ(realTime.Parameters.size(), 2u);
  EXPECT_EQ(realTime.Parameters[0].Name, "TEMP");
  EXPECT_EQ(realTime.Parameters[0].Code, "Temp");
  EXPECT_NEAR(realTime.Parameters[0].Values[1], 13.6, 1e-5);
  EXPECT_EQ(realTime.Parameters[0].Flags, (std::vector<int>{efGood, efGood, efBad}));
  EXPECT_EQ(realTime.Parameters[1].Flags, (std::vector<int>{efGood, efQuestionable, efGood}));

  const TExchangeCast& delayed = report.Casts[1];
  EXPECT_EQ(delayed.Station, "13");
  EXPECT_NEAR(delayed.Lon, -10.0, 1e-12);
  EXPECT_NEAR(delayed.Pressure[2], 499.9, 1e-4);
  const TExchangeParameter& temp = delayed.Parameters[0];
  EXPECT_EQ(temp.Name, "TEMP_ADJUSTED");
  EXPECT_NEAR(temp.Values[0], 15.0, 1e-5);
  // The rejected level stays missing: its raw 30.0 must not come back.
  EXPECT_TRUE(std::isnan(temp.Values[2]));
  EXPECT_EQ(temp.Flags[2], efBad);
  EXPECT_EQ(delayed.Parameters[1].Flags, (std::vector<int>{efGood, efGood, efQuestionable, efNotCalibrated}));
  bool adjustedNote = false;
  for (const std::string& note : report.Notes) adjustedNote = adjustedNote || note.find("1 of 2 profiles") != std::string::npos;
  EXPECT_TRUE(adjustedNote);
}

TEST(ArgoProfileFile, QcCharactersMapOntoWoceFlags) {
  const std::pair<char, int> cases[] = {{'0', efNotCalibrated}, {'1', efGood},         {'2', efGood},
                                        {'3', efQuestionable},  {'4', efBad},          {'5', efGood},
                                        {'8', efQuestionable},  {'9', efNotSampled},   {' ', efNone}};
  for (auto [qc, woce] : cases) EXPECT_EQ(ArgoQcToWoce(qc), woce) << qc;
}

}  // namespace
}  // namespace zarnik
