#include "formats/ExchangeExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDirectory.h"
#include "common/NumberFormat.h"
#include "formats/CfNetcdfReader.h"
#include "formats/WhpExchangeWriter.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"
#include "science/PressureDepth.h"

namespace zarnik {
namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The two stations of the small test data set (a piece of the demo cruise), with the oxygen
// column as an additional variable.
class ExchangeExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.Port = &port;
    context.ProgramState.FDataSource = dsDirectory;
    ResetModelForDataSet(context, std::string(ZARNIK_TEST_DATA) + "/model/engine/stations.dat", true);
    context.Cruises.assign(1, TCruiseItem{});
    DefaultCruiseOptions(context);
    context.Cruises[0].StationsDepth = true;
    context.Cruises[0].FAddData = {{"O2", 4}};
    TVarInfo oxygen;
    oxygen.RusName = "O2";
    context.ProgramState.FAddVarInfo = {oxygen};
    ASSERT_TRUE(LoadCastSet(context));
    ASSERT_EQ(context.CastSet.Casts.size(), 2u);
  }
  TZarnikContext context;
  RecordingPort port;
  test::TempDirectory directory;
};

TEST_F(ExchangeExportTest, BottleFileHoldsEveryLevelWithPressureAndMissingValues) {
  const std::string path = directory.File("engine_hy1.csv");
  TExportResult result;
  std::string error;
  ASSERT_TRUE(ExportLoadedStations(context, TExportFormat::WhpBottle, path, false, {}, result, error)) << error;
  EXPECT_EQ(result.Casts, 2);
  EXPECT_EQ(result.Levels, 5 + 16);
  const std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 1 + 1 + 2 + 21 + 1u);
  EXPECT_EQ(lines[0].rfind("BOTTLE,", 0), 0u);
  EXPECT_EQ(lines[1][0], '#');
  EXPECT_EQ(lines[2], "EXPOCODE,SECT_ID,STNNBR,CASTNO,SAMPNO,DATE,TIME,LATITUDE,LONGITUDE,DEPTH,CTDPRS,CTDTMP,CTDSAL,OXYGEN");
  EXPECT_EQ(lines[3], ",,,,,,,,,METERS,DBAR,ITS-90,PSS-78,");
  EXPECT_EQ(lines.back(), "END_DATA");

  // Station 3, first level: 8.3 m.
  std::vector<std::string> first = Fields(lines[4]);
  ASSERT_EQ(first.size(), 14u);
  const std::vector<std::string> head(first.begin(), first.begin() + 10);
  EXPECT_EQ(head, (std::vector<std::string>{"engine", "", "3", "1", "1", "19930923", "2222", "36.8758", "-8.5263", "202"}));
  // The pressure written is the one whose depth is the level's depth (a little more than 8.3).
  const double pressure = *ParseDouble(first[10]);
  EXPECT_GT(pressure, 8.3);
  EXPECT_NEAR(DepthFromPressure(pressure, 36.8758), 8.3, 1e-4);
  EXPECT_EQ(first[11], "16.5035");
  EXPECT_EQ(first[12], "36.1461");
  EXPECT_EQ(first[13], "253");
  // Station 4 at 247 m has no salinity.
  const std::vector<std::string> gap = Fields(lines[4 + 5 + 5]);
  EXPECT_EQ(gap[2], "4");
  EXPECT_EQ(gap[4], "6");
  EXPECT_NEAR(DepthFromPressure(*ParseDouble(gap[10]), 36.7187), 247.0, 1e-4);
  EXPECT_EQ(gap[12], "-999");
  // The windows' station is loaded again afterwards.
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ExchangeExportTest, NetcdfExportReadsBackAsLoaded) {
  const std::string path = directory.File("engine.nc");
  TExportResult result;
  std::string error;
  ASSERT_TRUE(ExportLoadedStations(context, TExportFormat::CfNetcdf, path, false, {}, result, error)) << error;
  const TExchangeReadReport report = ReadCfNetcdfFile(path, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(report.Casts.size(), 2u);
  for (size_t c = 0; c < 2; ++c) {
    TCast station = context.CastSet.Casts[c];
    ASSERT_TRUE(LoadCast(context, station));
    const TExchangeCast& cast = report.Casts[c];
    EXPECT_EQ(cast.Station, station.Name.Str());
    EXPECT_EQ(cast.Cruise, "engine");
    EXPECT_NEAR(cast.DateTime, station.DateTime, 1e-9);
    ASSERT_EQ(cast.Parameters.size(), 3u);
    const auto& temperature = context.CastSet.TProfile;
    ASSERT_EQ(cast.Depth.size(), temperature.size());
    for (size_t k = 0; k < temperature.size(); ++k) {
      EXPECT_EQ(cast.Depth[k], temperature[k].Depth);
      EXPECT_EQ(cast.Parameters[0].Values[k], temperature[k].Value);
    }
    EXPECT_EQ(cast.Parameters[2].Code, "O2");
    EXPECT_EQ(cast.Parameters[2].Values[0], context.CastSet.AddProfiles[0][0].Value);
  }
  EXPECT_EQ(report.Casts[0].Lat, 36.8758);
  EXPECT_EQ(report.Casts[1].Lon, -8.6197);
  EXPECT_EQ(report.Casts[1].SeaDepth, 742);
}

TEST_F(ExchangeExportTest, MarkedStationsAndArchiveFlags) {
  context.CastSet.Casts[1].Marked = true;
  // An archive's answer: temperature at 50.1 m of station 4 is questionable, a flag at a depth
  // the station does not have is ignored.
  TExportFlagLookup flags = [](const TCast& cast, const std::string& name) -> std::vector<TExportFlaggedLevel> {
    if (cast.Name.Str() == "4" && name == "Temperature") return {{50.1, 3}, {60.0, 4}};
    return {};
  };
  const std::string path = directory.File("marked_hy1.csv");
  TExportResult result;
  std::string error;
  ASSERT_TRUE(ExportLoadedStations(context, TExportFormat::WhpBottle, path, true, flags, result, error)) << error;
  EXPECT_EQ(result.Casts, 1);
  EXPECT_EQ(result.Flags, 1);
  const std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 4 + 16 + 1u);
  EXPECT_EQ(lines[2], "EXPOCODE,SECT_ID,STNNBR,CASTNO,SAMPNO,DATE,TIME,LATITUDE,LONGITUDE,DEPTH,CTDPRS,CTDTMP,CTDTMP_FLAG_W,CTDSAL,OXYGEN");
  EXPECT_EQ(Fields(lines[4])[12], "2");
  EXPECT_EQ(Fields(lines[5])[12], "3");

  const std::string netcdf = directory.File("marked.nc");
  ASSERT_TRUE(ExportLoadedStations(context, TExportFormat::CfNetcdf, netcdf, true, flags, result, error)) << error;
  const TExchangeReadReport report = ReadCfNetcdfFile(netcdf, error);
  ASSERT_EQ(report.Casts.size(), 1u);
  std::vector<int> expected(16, efNone);
  expected[1] = efQuestionable;
  EXPECT_EQ(report.Casts[0].Parameters[0].Flags, expected);

  // Nothing marked: nothing written, and the user is told why.
  context.CastSet.Casts[1].Marked = false;
  const std::string none = directory.File("none.csv");
  EXPECT_FALSE(ExportLoadedStations(context, TExportFormat::WhpBottle, none, true, flags, result, error));
  EXPECT_NE(error.find("no station is marked"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(none));
}

TEST_F(ExchangeExportTest, CtdFilesGoIntoANewFolder) {
  const std::string folder = directory.File("ctd");
  TExportResult result;
  std::string error;
  ASSERT_TRUE(ExportLoadedStations(context, TExportFormat::WhpCtd, folder, false, {}, result, error)) << error;
  ASSERT_EQ(result.Files.size(), 2u);
  const std::vector<std::string> lines = Lines(folder + "/engine_4_1_ct1.csv");
  ASSERT_EQ(lines.size(), 2 + 10 + 2 + 16 + 1u);
  EXPECT_EQ(lines[0].rfind("CTD,", 0), 0u);
  const std::vector<std::string> header(lines.begin() + 2, lines.begin() + 12);
  EXPECT_EQ(header, (std::vector<std::string>{"NUMBER_HEADERS = 10", "EXPOCODE = engine", "SECT_ID = ", "STNNBR = 4",
                                              "CASTNO = 1", "DATE = 19930924", "TIME = 0013", "LATITUDE = 36.7187",
                                              "LONGITUDE = -8.6197", "DEPTH = 742"}));
  EXPECT_EQ(lines[12], "CTDPRS,CTDTMP,CTDSAL,OXYGEN");
  EXPECT_EQ(lines[13], "DBAR,ITS-90,PSS-78,");
  EXPECT_EQ(lines.back(), "END_DATA");

  // A folder holding files of its own is not written over.
  EXPECT_FALSE(ExportLoadedStations(context, TExportFormat::WhpCtd, folder, false, {}, result, error));
  EXPECT_NE(error.find("not empty"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

}  // namespace
}  // namespace zarnik
