#include "formats/DataSetImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "TempDirectory.h"
#include "common/TextFile.h"
#include "common/UserInterfacePort.h"
#include "model/CastCoordinates.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/Settings.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

using test::TempDirectory;

TExchangeCast Cast(const std::string& cruise, const std::string& station, int castNumber, double lat) {
  TExchangeCast cast;
  cast.Cruise = cruise;
  cast.Station = station;
  cast.CastNumber = castNumber;
  cast.Lat = lat;
  cast.Lon = -52.25;
  cast.DateTime = 44941 + 570.0 / 1440;
  cast.SeaDepth = 4500;
  cast.Depth = {9.93, 500.5, 990.26};
  cast.Parameters.push_back({"Temp", "CTDTMP", "ITS-90", {20.5, 10.25, 4.1}, {2, 2, 4}});
  cast.Parameters.push_back({"PSal", "SALNTY", "PSS-78", {NAN, 35.5, 34.975}, {9, 3, 2}});
  cast.Parameters.push_back({"CTDSal", "CTDSAL", "PSS-78", {36.1, 35.4, 34.97}, {2, 2, 2}});
  cast.Parameters.push_back({"Oxygen", "OXYGEN", "UMOL/KG", {210.4, NAN, 250.1}, {2, 9, 6}});
  cast.Parameters.push_back({"CFC_11", "CFC-11", "PMOL/KG", {1.25, NAN, NAN}, {}});
  return cast;
}

TEST(DataSetImport, WrittenSetLoadsThroughItsSettingsFileWithGoodValuesOnly) {
  TempDirectory dir;
  const std::string target = dir.File("imported set");
  TImportResult result;
  TFormatError error;
  ASSERT_TRUE(WriteExchangeDataSets(target, {Cast("33RO20230101", "5", 1, 36.5), Cast("33RO20230101", "5", 2, 36.6),
                                             Cast("A/B", "st 7", 1, -10.25)},
                                    result, error))
      << error.Message(false);
  EXPECT_EQ(result.Casts, 3);
  EXPECT_EQ(result.Levels, 9);
  EXPECT_EQ(result.SettingsFile, std::filesystem::absolute(target).string() + "/import.rce");

  TZarnikContext context;
  RecordingPort port;
  context.Port = &port;
  context.ProgramState.FDataSource = dsDirectory;  // the directory edition's source
  context.SurferState.DirName = "/home/user/Surfer";   // the work directory of the running program
  ASSERT_TRUE(LoadSettings(context, result.SettingsFile)) << (port.messages.empty() ? "" : port.messages[0].text);
  // The import knows no work directory; opening its data sets must not take the program's
  // away, or no map or section could be drawn from them.
  EXPECT_EQ(context.SurferState.DirName, "/home/user/Surfer");
  ASSERT_EQ(context.Cruises.size(), 2u);
  ASSERT_TRUE(LoadCastSet(context)) << (port.messages.empty() ? "" : port.messages[0].text);
  ASSERT_EQ(context.CastSet.Casts.size(), 3u);
  TCast& second = context.CastSet.Casts[1];
  EXPECT_EQ(second.Name.Str(), "5");
  EXPECT_NEAR(CastLatitude(context, second), 36.6, 1e-5);
  EXPECT_NEAR(CastLongitude(context, second), -52.25, 1e-5);
  EXPECT_NEAR(second.DateTime, 44941 + 570.0 / 1440, 1e-6);
  EXPECT_EQ(second.StationDepth, 4500);
  const TCast& third = context.CastSet.Casts[2];
  EXPECT_EQ(third.Name.Str(), "st_7");
  EXPECT_NEAR(CastLatitude(context, third), -10.25, 1e-5);

  // The cast data file of cast 2 of station 5.
  ReadCastFile(context, second);
  const TCastSet& set = context.CastSet;
  // Temperature flagged bad at the deepest level is missing there.
  ASSERT_EQ(set.TProfile.size(), 2u);
  EXPECT_DOUBLE_EQ(set.TProfile[0].Depth, 9.93);
  EXPECT_DOUBLE_EQ(set.TProfile[1].Value, 10.25);
  // Salinity: bottle where good, the CTD's where the bottle is missing (9) or questionable (3).
  ASSERT_EQ(set.SProfile.size(), 3u);
  EXPECT_DOUBLE_EQ(set.SProfile[0].Value, 36.1);
  EXPECT_DOUBLE_EQ(set.SProfile[1].Value, 35.4);
  EXPECT_DOUBLE_EQ(set.SProfile[2].Value, 34.975);
  // O2 is the first chemical variable; a mean of replicates (6) counts as good.
  ASSERT_GE(set.AddProfiles.size(), 1u);
  ASSERT_EQ(set.AddProfiles[0].size(), 2u);
  EXPECT_DOUBLE_EQ(set.AddProfiles[0][1].Value, 250.1);
  EXPECT_EQ(context.Cruises[0].FAddData.at(0).Name, "O2");
  EXPECT_FALSE(result.Notes.empty());
}

// Most netCDF profile files store single precision: 16.5035 in such a file widens to the double
// 16.5034999847412..., which is not what the file says and must not reach the cast files.
TEST(DataSetImport, SinglePrecisionValuesAreWrittenAsTheFileGivesThem) {
  TempDirectory dir;
  const std::string target = dir.File("set");
  TExchangeCast cast = Cast("C", "1", 1, 10);
  cast.Parameters.resize(1);
  cast.Parameters[0].Values = {static_cast<float>(16.5035), static_cast<float>(-0.0155), 4.1};
  cast.Parameters[0].Flags = {2, 2, 2};
  TImportResult result;
  TFormatError error;
  ASSERT_TRUE(WriteExchangeDataSets(target, {cast}, result, error)) << error.Message(false);
  std::string text;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(target))
    if (entry.path().filename() == "1.dat") {
      ASSERT_TRUE(ReadFileBytes(entry.path().string(), text));
    }
  EXPECT_NE(text.find("9.930 16.5035 "), std::string::npos) << text;
  EXPECT_NE(text.find("500.500 -0.0155 "), std::string::npos) << text;
  EXPECT_NE(text.find("990.260 4.1 "), std::string::npos) << text;
}

TEST(DataSetImport, AFolderThatHoldsFilesIsNotTouched) {
  TempDirectory dir;
  dir.Write("keep.txt", "mine\n");
  TImportResult result;
  TFormatError error;
  EXPECT_FALSE(WriteExchangeDataSets(dir.Path(), {Cast("C", "1", 1, 10)}, result, error));
  EXPECT_NE(error.English.find("not an empty folder"), std::string::npos);
  EXPECT_FALSE(error.Russian.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
  // Nothing is left beside it either.
  const auto parent = std::filesystem::path(dir.Path()).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(parent)) {
    EXPECT_EQ(entry.path().filename().string().find(std::filesystem::path(dir.Path()).filename().string() + "."),
              std::string::npos)
        << entry.path();
  }
}

}  // namespace
}  // namespace zarnik
