#include "formats/CfNetcdfWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDirectory.h"
#include "formats/CfNetcdfReader.h"
#include "model/DayCount.h"
#include "science/PressureDepth.h"

namespace zarnik {
namespace {

std::vector<TExchangeCast> SampleCasts() {
  TExchangeCast a;
  a.Cruise = "06MT20010507";
  a.Ship = "Meteor";
  a.Station = "17";
  a.CastNumber = 2;
  a.Lat = 36.8758;
  a.Lon = -8.5263;
  a.DateTime = *EncodeDate(1993, 9, 23) + (22 * 60 + 22) / 1440.0;
  a.SeaDepth = 742;
  a.Depth = {8.3, 47.9, 97.1};
  a.Parameters = {{"Temp", "CTDTMP", "ITS-90", {16.5035, 14.9273, 13.9775}, {2, 3, 2}},
                  {"PSal", "CTDSAL", "PSS-78", {36.1461, NAN, 36.0031}, {2, 9, 4}},
                  {"Oxygen", "OXYGEN", "UMOL/KG", {253.0, 215.3, 193.2}, {}}};
  TExchangeCast b;
  b.Cruise = "Argo 6900972";
  b.Station = "13D";
  b.Lat = -40.0;
  b.Lon = 179.5;
  b.DateTime = 0;  // no date
  b.Pressure = {5, 1000};
  b.Depth = {DepthFromPressure(5, -40), DepthFromPressure(1000, -40)};
  b.Parameters = {{"Temp", "TEMP_ADJUSTED", "degree_Celsius", {15.0, 4.0}, {2, 1}},
                  {"Nitrate", "NITRAT", "UMOL/KG", {1.5, 30.25}, {}}};
  return {a, b};
}

TEST(CfNetcdfWriter, ExportThenImportGivesBackTheCasts) {
  test::TempDirectory directory;
  const std::string path = directory.File("export.nc");
  const std::vector<TExchangeCast> casts = SampleCasts();
  std::string error;
  ASSERT_TRUE(WriteCfNetcdfFile(path, casts, error)) << error;
  const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(report.Casts.size(), casts.size());
  for (size_t c = 0; c < casts.size(); ++c) {
    const TExchangeCast& want = casts[c];
    const TExchangeCast& got = report.Casts[c];
    SCOPED_TRACE(want.Station);
    EXPECT_EQ(got.Cruise, want.Cruise);
    EXPECT_EQ(got.Ship, want.Ship);
    EXPECT_EQ(got.Station, want.Station);
    EXPECT_EQ(got.CastNumber, want.CastNumber);
    EXPECT_EQ(got.Lat, want.Lat);
    EXPECT_EQ(got.Lon, want.Lon);
    EXPECT_NEAR(got.DateTime, want.DateTime, 1e-9);
    EXPECT_EQ(got.SeaDepth, want.SeaDepth);
    EXPECT_EQ(got.Depth, want.Depth);
    EXPECT_EQ(got.Pressure, want.Pressure);
    ASSERT_EQ(got.Parameters.size(), want.Parameters.size());
    for (size_t p = 0; p < want.Parameters.size(); ++p) {
      const TExchangeParameter& wp = want.Parameters[p];
      const TExchangeParameter& gp = got.Parameters[p];
      EXPECT_EQ(gp.Code, wp.Code);
      ASSERT_EQ(gp.Values.size(), wp.Values.size());
      for (size_t k = 0; k < wp.Values.size(); ++k) {
        if (std::isnan(wp.Values[k])) EXPECT_TRUE(std::isnan(gp.Values[k]));
        else EXPECT_EQ(gp.Values[k], wp.Values[k]);
      }
      EXPECT_EQ(gp.Flags, wp.Flags) << wp.Code;
    }
  }
}

// What other tools see: the header as ncdump prints it (when netcdf-bin is installed).
TEST(CfNetcdfWriter, HeaderFollowsTheConventions) {
  if (std::system("command -v ncdump > /dev/null 2>&1") != 0) GTEST_SKIP() << "ncdump is not installed";
  test::TempDirectory directory;
  const std::string path = directory.File("export.nc");
  std::string error;
  ASSERT_TRUE(WriteCfNetcdfFile(path, SampleCasts(), error)) << error;
  const std::string header = directory.File("header.cdl");
  ASSERT_EQ(std::system(("ncdump -h '" + path + "' > '" + header + "'").c_str()), 0);
  std::ifstream in(header);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* part : {"profile = 2 ;", "obs = 5 ;", ":Conventions = \"CF-1.8\"", ":featureType = \"profile\"",
                           "row_size:sample_dimension = \"obs\"", "profile:cf_role = \"profile_id\"",
                           "temperature:standard_name = \"sea_water_temperature\"", "temperature:units = \"degree_Celsius\"",
                           "salinity:standard_name = \"sea_water_practical_salinity\"", "depth:standard_name = \"depth\"",
                           "depth:positive = \"down\"", "pressure:standard_name = \"sea_water_pressure\"",
                           "temperature:ancillary_variables = \"temperature_flag\"",
                           "temperature_flag:flag_values = 1b, 2b, 3b, 4b, 5b, 6b, 9b",
                           "time:units = \"days since 1950-01-01 00:00:00\"", "Oxygen:units = \"UMOL/KG\""})
    EXPECT_NE(text.str().find(part), std::string::npos) << part << "\n" << text.str();
  // Oxygen and nitrate came without flags, so they have no flag variable.
  EXPECT_EQ(text.str().find("Oxygen_flag"), std::string::npos);
}

TEST(CfNetcdfWriter, FailedWriteLeavesTheOldFile) {
  test::TempDirectory directory;
  const std::string path = directory.File("export.nc");
  { std::ofstream(path) << "old"; }
  std::string error;
  EXPECT_FALSE(WriteCfNetcdfFile(path, {}, error));
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_FALSE(WriteCfNetcdfFile(directory.File("no such folder/x.nc"), SampleCasts(), error));
  std::ifstream in(path);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

}  // namespace
}  // namespace zarnik
