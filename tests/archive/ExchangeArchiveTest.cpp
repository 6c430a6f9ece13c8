/*
 * Tests that exchange-format casts written into a new SQLite archive read back the same, through
 * TDataModule1 and through plain statements. Cast builds two-level casts whose parameters carry
 * values and per-level flags. WriteArchiveFromExchangeCasts stores them and fills
 * TExchangeArchiveStats; WriteArchiveImport does the same with a TImportResult and a language
 * switch. Each test writes into a fresh TempDirectory, so the target path exists beforehand only
 * when the test creates it.
 */
#include "archive/ExchangeArchive.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "TempDirectory.h"
#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveLoader.h"
#include "archive/DataModule1.h"
#include "common/UserInterfacePort.h"

namespace zarnik {
namespace {

using test::TempDirectory;

// Every call gives the same cruise, position, time and two levels; only the station and cast
// number vary. The NaN salinity at the first level, flagged 9, is a missing value with its own
// flag.
TExchangeCast Cast(const std::string& station, int castNumber) {
  TExchangeCast cast;
  cast.Cruise = "33RO20230101";
  cast.Ship = "33RO";
  cast.Station = station;
  cast.CastNumber = castNumber;
  cast.Lat = 36.5;
  cast.Lon = -52.25;
  // A day count plus a fraction of a day: 570 of the 1440 minutes is 09:30. The archive keeps the
  // two parts apart in Date_Cast and Time_Cast, as the read at the end of the next test checks.
  cast.DateTime = 44941 + 570.0 / 1440;
  cast.SeaDepth = 4500;
  cast.Depth = {9.93, 990.26};
  cast.Pressure = {10, 1000};
  cast.Parameters.push_back({"Temp", "CTDTMP", "ITS-90", {20.5, 4.1}, {2, 3}});
  cast.Parameters.push_back({"PSal", "SALNTY", "PSS-78", {NAN, 34.975}, {9, 4}});
  cast.Parameters.push_back({"Oxygen", "OXYGEN", "UMOL/KG", {210.4, 250.1}, {4, 2}});
  // A name that is an SQL word must not become a table of that name.
  cast.Parameters.push_back({"Select", "SELECT", "", {1, 2}, {}});
  return cast;
}

TEST(ExchangeArchive, CastsValuesAndFlagsReadBackThroughTheArchiveModule) {
  TempDirectory dir;
  const std::string path = dir.File("import.sqlite");
  TExchangeArchiveStats stats;
  std::string error;
  ASSERT_TRUE(WriteArchiveFromExchangeCasts(path, {Cast("5", 1), Cast("5", 2)}, false, stats, error)) << error;
  EXPECT_EQ(stats.Cruises, 1);
  EXPECT_EQ(stats.Casts, 2);
  // Per cast: two PTS rows, two oxygen rows, two rows of the renamed parameter.
  EXPECT_EQ(stats.Levels, 12);
  ASSERT_FALSE(stats.Notes.empty());
  // The note names the table that stands in for the SQL word, whose name starts with Select_.
  EXPECT_NE(stats.Notes[0].find("Select_"), std::string::npos);

  RecordingPort port;
  TDataModule1 module(port);
  ASSERT_TRUE(module.Connect(path)) << (port.messages.empty() ? "" : port.messages[0].text);
  // Looks up the cast with ID 2 by the archive's name Temperature, not by the exchange code CTDTMP
  // or the file's Temp; each level comes back with its pressure, value and flag.
  const auto temperature = QueryArchiveFlags(module, 2, "Temperature");
  ASSERT_EQ(temperature.size(), 2u);
  EXPECT_DOUBLE_EQ(temperature[0].Pres, 9.93);
  EXPECT_DOUBLE_EQ(temperature[0].Value, 20.5);
  EXPECT_EQ(temperature[0].Flag, 2);
  EXPECT_EQ(temperature[1].Flag, 3);
  const auto oxygen = QueryArchiveFlags(module, 2, "Oxygen");
  ASSERT_EQ(oxygen.size(), 2u);
  EXPECT_EQ(oxygen[0].Flag, 4);
  EXPECT_DOUBLE_EQ(oxygen[1].Value, 250.1);

  TArchiveDatabase db;
  ASSERT_TRUE(db.Open(path, false, false));
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "SELECT StationName, Date_Cast, Time_Cast, Lat, Lon, Depth FROM Cast_Titles "
                                            "ORDER BY ID_Cast", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "5");
  EXPECT_EQ(sqlite3_column_double(statement, 1), 44941);
  EXPECT_NEAR(sqlite3_column_double(statement, 2), 570.0 / 1440, 1e-9);
  EXPECT_EQ(sqlite3_column_double(statement, 3), 36.5);
  EXPECT_EQ(sqlite3_column_double(statement, 4), -52.25);
  EXPECT_EQ(sqlite3_column_double(statement, 5), 4500);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // A second cast of the same station is stored under the station name with its cast number
  // appended.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "5-2");
  sqlite3_finalize(statement);
}

// A parameter whose levels share one flag keeps it once; the archive stores it at every level.
TEST(ExchangeArchive, AFlagKeptOnceIsStoredAtEveryLevel) {
  TExchangeCast cast = Cast("5", 1);
  for (TExchangeParameter& parameter : cast.Parameters) {
    parameter.Flags.clear();
    // Temp gets efQuestionable and every other parameter efBad, which the loop below expects to
    // read back as 3 and 4.
    parameter.SameFlag = parameter.Code == "Temp" ? efQuestionable : efBad;
  }
  TempDirectory dir;
  const std::string path = dir.File("once.sqlite");
  TExchangeArchiveStats stats;
  std::string error;
  ASSERT_TRUE(WriteArchiveFromExchangeCasts(path, {cast}, false, stats, error)) << error;
  RecordingPort port;
  TDataModule1 module(port);
  ASSERT_TRUE(module.Connect(path));
  // Salinity is expected at both levels even though its first value is NaN, because the single
  // flag stands for every level.
  for (const auto& [name, flag, levels] : {std::tuple{"Temperature", 3, 2u}, std::tuple{"Salinity", 4, 2u}, std::tuple{"Oxygen", 4, 2u}}) {
    const auto flagged = QueryArchiveFlags(module, 1, name);
    EXPECT_EQ(flagged.size(), levels) << name;
    for (const auto& level : flagged) EXPECT_EQ(level.Flag, flag) << name << " " << level.Pres;
  }
}

TEST(ExchangeArchive, AnExistingFileIsKeptUnlessReplacingWasAskedFor) {
  TempDirectory dir;
  // An 8-byte file that is no archive; its size below shows whether the refused write touched it.
  const std::string path = dir.WriteBytes("old.sqlite", "precious");
  TExchangeArchiveStats stats;
  std::string error;
  EXPECT_FALSE(WriteArchiveFromExchangeCasts(path, {Cast("5", 1)}, false, stats, error));
  EXPECT_NE(error.find("exists"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(path), 8u);
  ASSERT_TRUE(WriteArchiveFromExchangeCasts(path, {Cast("5", 1)}, true, stats, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 8u);
  // Nothing but the archive is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

// What the archive store adds to an import report (the renamed table's note, its refusals)
// follows the user's language.
TEST(ExchangeArchive, NotesAndMessagesAreInTheUsersLanguage) {
  // Looks only for either of the two bytes it searches for; English text is expected to hold
  // neither.
  const auto cyrillic = [](const std::string& text) { return text.find("\xD0") != std::string::npos || text.find("\xD1") != std::string::npos; };
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "English");
    TempDirectory dir;
    const std::string path = dir.Path() + "/new.sqlite";
    TImportResult result;
    std::string error;
    ASSERT_TRUE(WriteArchiveImport(path, {Cast("5", 1)}, false, russian, result, error)) << error;
    ASSERT_EQ(result.Notes.size(), 1u);  // SELECT is stored under another name
    EXPECT_EQ(cyrillic(result.Notes[0]), russian) << result.Notes[0];
    // The first write created the file, so the same path without replace is now refused, and the
    // refusal's text is checked for its language.
    EXPECT_FALSE(WriteArchiveImport(path, {Cast("5", 1)}, false, russian, result, error));
    EXPECT_EQ(cyrillic(error), russian) << error;
    // An empty cast list is refused too, on a path that does not exist yet.
    EXPECT_FALSE(WriteArchiveImport(dir.Path() + "/empty.sqlite", {}, false, russian, result, error));
    EXPECT_EQ(cyrillic(error), russian) << error;
  }
}

}  // namespace
}  // namespace zarnik
