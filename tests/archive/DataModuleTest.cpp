// The data module on archives the tests write: connecting, the queries' results, and what a
// failing connection or statement shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "ArchiveFixture.h"
#include "DamagedAccessSample.h"
#include "archive/ArchiveFile.h"
#include "archive/DataModule1.h"
#include "archive/SelectionLogic.h"
#include "common/UserInterfacePort.h"

namespace zarnik::test {
namespace {

// Collects field 0 of every row; this leaves the cursor at Eof.
std::vector<std::string> FirstColumn(TArchiveQuery& query) {
  std::vector<std::string> values;
  for (query.First(); !query.Eof(); query.Next()) values.push_back(query.FieldText(0));
  return values;
}

// Empty bytes stand for both the empty file and the missing one; the loop at 307 tells them apart
// by the label.
struct NotAnArchiveCase {
  const char* label;
  std::string bytes;  // empty: no file at all
  const char* reason;
};

// The connection message says why: the first line is the program's, the second the reason.
void ExpectConnectionMessage(const RecordingPort& port, const std::string& reason) {
  // Exactly one message per failed connection, with no second box for the same failure.
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Can't connect to the database\n" + reason);
  EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
}

TEST(DataModuleConnect, FilesThatAreNotArchivesGiveTheConnectionMessageWithTheReason) {
  // The length argument keeps the NUL, so the header is the full 16 bytes. The 4096 filler bytes
  // after it are not valid pages.
  std::string sqliteHeaderThenJunk("SQLite format 3\0", 16);
  sqliteHeaderThenJunk += std::string(4096, '\x5a');
  const NotAnArchiveCase cases[] = {
      {"text file", "Cruise_Titles;Cast_Titles\r\n1;2\r\n",
       "the file is neither a SQLite database nor an MS Access file"},
      {"empty file", std::string(), "the file is neither a SQLite database nor an MS Access file"},
      {"damaged SQLite pages", sqliteHeaderThenJunk,
       "the file cannot be read as a SQLite database: file is not a database"},
      {"missing file", "", "file not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirectory dir(c.label);
    const std::string path = dir.File("archive.sqlite");
    // For the missing-file case nothing is written, so Connect meets no file at the path.
    if (std::string(c.label) != "missing file") dir.WriteBytes("archive.sqlite", c.bytes);
    RecordingPort port;
    TDataModule1 module(port);
    EXPECT_FALSE(module.Connect(path));
    EXPECT_FALSE(module.Connected());
    ExpectConnectionMessage(port, c.reason);
    // Later queries fail the way every failing statement does.
    EXPECT_FALSE(module.QueryCruiseNames());
    // The failing query adds its own message after the connection message.
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[1].text, "Bad Query");
    // A failed statement leaves no rows behind.
    EXPECT_EQ(module.DataQry.RecordCount(), 0);
  }
}

TEST(DataModuleConnect, SqliteFileWithoutTheArchiveTablesIsRefused) {
  TempDirectory dir;
  TArchiveDatabase db;
  ASSERT_TRUE(db.Open(dir.File("other.sqlite"), true, true));
  ASSERT_TRUE(db.Execute("CREATE TABLE Cruise_Titles (ID_Cruise INTEGER)"));
  db.Close();
  RecordingPort port;
  TDataModule1 module(port);
  EXPECT_FALSE(module.Connect(dir.File("other.sqlite"), true));
  ExpectConnectionMessage(port, "в таблице Cruise_Titles нет столбца Cruise_Name");
}

// A file in the archive's schema with one part replaced by something that is not a plain
// table. A view over an unbounded recursive query never came back from the opening check;
// none of these may be opened, and each is refused at once, naming the part.
TEST(DataModuleConnect, ArchivesWithViewsOrAlienSchemaAreRefusedAtOnce) {
  // A recursive query with no end; reading anything through it would never finish.
  const std::string endless = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) ";
  struct Case {
    const char* label;
    std::string change;
    const char* reason;
  } cases[] = {
      {"a view over an endless query for a table",
       "DROP TABLE Cruise_Titles; CREATE VIEW Cruise_Titles AS " + endless +
           "SELECT x AS ID_Cruise, 'c' AS Cruise_Name, 1 AS Ship_Code, 0 AS Start_Date, 0 AS End_Date, "
           "'r' AS Reg FROM n",
       "the archive holds a view \"Cruise_Titles\"; an archive holds tables only"},
      {"a view for a parameter table",
       "DROP TABLE O2; CREATE VIEW O2 AS " + endless + "SELECT x AS ID_Cast, x AS Pres, x AS O2, NULL AS FO2 FROM n",
       "the archive holds a view \"O2\"; an archive holds tables only"},
      {"a view beside the tables", "CREATE VIEW Extra AS " + endless + "SELECT x FROM n",
       "the archive holds a view \"Extra\"; an archive holds tables only"},
      {"a virtual table", "DROP TABLE Ships; CREATE VIRTUAL TABLE Ships USING fts5(Ship_Code, Ship_Name)",
       "the archive holds a virtual table \"Ships\"; an archive holds plain tables only"},
      {"a table missing", "DROP TABLE Vocab_PLOVEN", "the file has no table Vocab_PLOVEN of the archive"},
      {"a column missing", "DROP TABLE PTS_Data; CREATE TABLE PTS_Data (ID_Cast INTEGER, Pres REAL, Temp REAL)",
       "table PTS_Data has no column PSal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ArchiveFixture archive;
    archive.AddCast(archive.AddCruise("A03", archive.AddShip("Vityaz"), "Sea", 1993, 9), "1", 40, -30, 1993, 9);
    // The change is applied to a complete archive, so each case differs from a valid one in a
    // single part.
    ASSERT_TRUE(archive.Db().Execute(c.change));
    archive.Finish();
    RecordingPort port;
    TDataModule1 module(port);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(module.Connect(archive.Path()));
    // Five seconds bounds the check: the refusal must come from the schema alone, without reading
    // the view.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ExpectConnectionMessage(port, c.reason);
  }
}

// The last guard: whatever a statement meets, it ends within its time and its result within
// its size, with the reason.
TEST(ArchiveStatements, StopAtTheirTimeAndSizeLimits) {
  ArchiveFixture archive;
  const std::string endless = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) ";
  std::string error;
  TArchiveQuery query;
  const auto started = std::chrono::steady_clock::now();
  // The limits are {milliseconds, fields}: 300 ms reads back as "0.3 s". count(*) over the endless
  // query never returns a row, so the time limit ends it.
  EXPECT_FALSE(query.Open(archive.Db().Handle(), endless + "SELECT count(*) FROM n", &error, {300, 1000}));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(error, "the statement did not come to an end within 0.3 s");
  EXPECT_FALSE(query.Active());
  // Each row has two fields, so row 501 takes the result past 1000 fields, long before the 60 s
  // limit.
  EXPECT_FALSE(query.Open(archive.Db().Handle(), endless + "SELECT x, x FROM n", &error, {60000, 1000}));
  EXPECT_EQ(error, "the result has more than 1000 fields");
  EXPECT_EQ(query.RecordCount(), 0);
  // Within both limits the statement runs as always, and the connection keeps no deadline.
  EXPECT_TRUE(query.Open(archive.Db().Handle(), endless + "SELECT x FROM n LIMIT 500", &error, {300, 1000}));
  EXPECT_EQ(query.RecordCount(), 500);
  // Waits past the earlier 300 ms deadline. The statement that follows proves no deadline remains
  // on the connection.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(archive.Db().Execute("CREATE TABLE Later (x INTEGER)"));
}

TEST(DataModuleConnect, AccessFileIsImportedThroughTheWatchedTaskAndMayBeCancelled) {
  TempDirectory dir;
  std::filesystem::copy_file(std::string(ZARNIK_TEST_DATA) + "/archive/testV1997.mdb", dir.File("archive.mdb"));
  RecordingPort port;
  // The port cancels every watched task it is handed, as a user pressing cancel would.
  port.cancelTasks = true;
  TDataModule1 module(port);
  // A damaged file, whose import would run to its time limit.
  EXPECT_FALSE(module.Connect(WriteDamagedAccessSample(dir), true));
  // The import runs as a watched task, and its wait text names the file.
  EXPECT_EQ(port.waits, std::vector<std::string>{"Чтение файла MS Access damaged.mdb..."});
  // Cancelling is the user's own choice: no error box, the status line says what happened.
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(port.statuses.back(), "Архив не открыт: чтение файла MS Access прервано");
  // A cancelled import leaves no cache file for the damaged archive.
  EXPECT_FALSE(std::filesystem::exists(ArchiveCachePath(dir.File("damaged.mdb"))));

  port.cancelTasks = false;
  // The undamaged file imports fully, only to be refused for lacking the archive tables.
  EXPECT_FALSE(module.Connect(dir.File("archive.mdb")));
  // The second connection adds one more wait, for the second import.
  EXPECT_EQ(port.waits.size(), 2u);
  ExpectConnectionMessage(port, "the file has no table Cruise_Titles of the archive");
}

TEST(DataModuleConnect, DeletesTheAccessLockFileOnly) {
  TempDirectory dir;
  std::filesystem::copy_file(std::string(ZARNIK_TEST_DATA) + "/archive/testV1997.mdb", dir.File("archive.mdb"));
  dir.Write("archive.ldb", "lock");
  dir.Write("archive.mdb.txt", "keep");
  RecordingPort port;
  TDataModule1 module(port);
  module.Connect(dir.File("archive.mdb"));  // an Access file, but not an archive
  EXPECT_FALSE(std::filesystem::exists(dir.File("archive.ldb")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("archive.mdb.txt")));
  // rfind with position 0 checks that the text starts with the program's first line.
  EXPECT_EQ(port.messages.at(0).text.rfind("Can't connect to the database\n", 0), 0u);
}

// SQLite answered the space-time query by area by reading all of Params_in_Cast. Archives
// written by the program have the indexes that spare it; an archive file without them gets
// them when it is opened for writing, never when it is opened to be read, and the rows of the
// queries by area and by region stay the same.
TEST(ArchiveIndexes, SpaceTimeQueriesUseIndexesOfNewArchivesAndOfFilesOpenedForWriting) {
  ArchiveFixture archive;
  const long long ship = archive.AddShip("Vityaz");
  // Builds 4 cruises of 5 casts. Cruise c sails in year 2000 + c, in the Aegean when c is odd and
  // the Black Sea when it is even, at longitude 20 + 3c. Cast k lies at latitude 30 + 4k, in month
  // 1 + k.
  for (int c = 0; c < 4; ++c) {
    const long long cruise = archive.AddCruise("C" + std::to_string(c), ship, c % 2 ? "Aegean" : "Black Sea", 2000 + c);
    for (int k = 0; k < 5; ++k) archive.AddCast(cruise, std::to_string(k), 30 + 4 * k, 20 + 3 * c, 2000 + c, 1 + k);
  }
  std::array<bool, 12> months{};
  months.fill(true);
  const TSqlFragment monthsText(MonthsText(months));
  TCheckList regions;
  regions.Items = {{"Black Sea", true}};
  // RegionsFilter gives something dereferenceable; a single ticked region is expected to yield a
  // filter.
  const TSqlFragment regionsText = *RegionsFilter(regions);
  struct Answer {
    std::vector<std::string> area, region;  // station rows, fields joined
    // The EXPLAIN QUERY PLAN text of the area query.
    std::string areaPlan;
  };
  // Each call connects a fresh module to the file as it is at that moment, so changes to the
  // indexes are seen.
  auto ask = [&] {
    RecordingPort port;
    TDataModule1 module(port);
    Answer answer;
    EXPECT_TRUE(module.Connect(archive.Path()));
    auto rows = [&] {
      std::vector<std::string> out;
      TArchiveQuery& query = module.DataQry;
      for (query.First(); !query.Eof(); query.Next()) {
        std::string row;
        // Fields are joined with "|" so whole rows can be compared as strings.
        for (int f = 0; f < query.FieldCount(); ++f) row += query.FieldText(f) + "|";
        out.push_back(row);
      }
      return out;
    };
    auto plan = [&] {
      TArchiveQuery explain;
      std::string lines;
      // The plan does not depend on the values, so nulls stand for them.
      const std::string& sql = module.DataQry.SQL();
      // One null per "?" placeholder in the statement.
      const std::vector<TSqlValue> nulls(static_cast<size_t>(std::count(sql.begin(), sql.end(), '?')));
      EXPECT_TRUE(explain.Open(module.Database(), TSqlFragment("EXPLAIN QUERY PLAN " + sql, nulls)));
      // The last column of an EXPLAIN QUERY PLAN row is the step's text.
      for (explain.First(); !explain.Eof(); explain.Next()) lines += explain.FieldText(explain.FieldCount() - 1) + "\n";
      return lines;
    };
    EXPECT_TRUE(module.QueryCastsByArea(2000, 2010, monthsText, 33, 43, 19, 25, InitialParamFilter(1)));
    answer.area = rows();
    answer.areaPlan = plan();
    EXPECT_TRUE(module.QueryCastsByRegion(regionsText, 2000, 2010, monthsText, InitialParamFilter(1)));
    answer.region = rows();
    EXPECT_TRUE(port.messages.empty());
    return answer;
  };
  // An indexed plan has no SCAN step and searches both Cast_Titles and the Params_in_Cast alias
  // Prm by index.
  auto expectIndexed = [](const Answer& answer) {
    EXPECT_EQ(answer.areaPlan.find("SCAN"), std::string::npos) << answer.areaPlan;
    EXPECT_NE(answer.areaPlan.find("SEARCH Cast_Titles USING INDEX Cast_Titles_Lat_Lon"), std::string::npos)
        << answer.areaPlan;
    EXPECT_NE(answer.areaPlan.find("SEARCH Prm USING COVERING INDEX Params_in_Cast_ID_Cast_ParamAbr"),
              std::string::npos)
        << answer.areaPlan;
  };
  // The rows, worked out from what was written: latitudes 34, 38 and 42 of cruises 0 and 1
  // (longitudes 20 and 23); the Black Sea cruises 0 and 2.
  archive.Finish();
  const Answer written = ask();
  expectIndexed(written);
  EXPECT_EQ(written.area.size(), 6u);
  EXPECT_EQ(written.region.size(), 10u);

  // The same archive as an older writer left it: the station index on Params_in_Cast only.
  {
    TArchiveDatabase older;
    ASSERT_TRUE(archive.OpenWriter(older));
    // Replaces the two newer indexes with the older single-column one.
    ASSERT_TRUE(older.Execute("DROP INDEX Params_in_Cast_ID_Cast_ParamAbr; DROP INDEX Cast_Titles_Lat_Lon; "
                              "CREATE INDEX Params_in_Cast_ID_Cast ON Params_in_Cast (ID_Cast)"));
  }
  const auto bytes = [&] {
    std::ifstream in(archive.Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string before = bytes();
  const Answer read = ask();
  // Without the covering index the area query reads all of Prm, yet the rows match those of the
  // indexed archive.
  EXPECT_NE(read.areaPlan.find("SCAN Prm"), std::string::npos) << read.areaPlan;
  EXPECT_EQ(read.area, written.area);
  EXPECT_EQ(read.region, written.region);
  TArchiveDatabase reader;
  ASSERT_TRUE(OpenArchiveFile(archive.Path(), reader));
  reader.Close();
  // Opening to read must leave the file's bytes unchanged, so no index is added then.
  EXPECT_EQ(bytes(), before);  // reading changes nothing

  TArchiveDatabase writer;
  std::string error;
  // Opening for writing adds the missing indexes, as the plan checked after it shows.
  ASSERT_TRUE(OpenArchiveForWriting(archive.Path(), writer, &error)) << error;
  writer.Close();
  const Answer reopened = ask();
  expectIndexed(reopened);
  EXPECT_EQ(reopened.area, written.area);
  EXPECT_EQ(reopened.region, written.region);

  // What cannot be opened for writing says why, in the language asked for.
  TempDirectory dir;
  dir.WriteBytes("notes.txt", "Cruise_Titles\r\n");
  TArchiveOpenOptions russian;
  russian.Russian = true;
  // Without the Russian option the reason is in English.
  EXPECT_FALSE(OpenArchiveForWriting(dir.File("notes.txt"), writer, &error));
  EXPECT_EQ(error, "only an archive in a SQLite file can be changed");
  EXPECT_FALSE(OpenArchiveForWriting(dir.File("none.sqlite"), writer, &error, russian));
  EXPECT_EQ(error, "файл не найден");
  // A failed open leaves the writer closed.
  EXPECT_FALSE(writer.IsOpen());
}

class DataModuleQueries : public ::testing::TestWithParam<ArchiveEngine> {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_TEST_SERVER(GetParam());
    const long long ship = archive.AddShip("Akademik O'Neil");
    const long long other = archive.AddShip("Vityaz");
    // Names a LIKE pattern or a quoted literal would confuse.
    const char* names[] = {"O'Brien 1", "50% north", "50X north", "a_c", "abc", "Caret^1", "Caret_1x"};
    // Years run from 1990 to 1996, one per name. Odd years go to Vityaz and even years to Akademik
    // O'Neil, which gives the five cruises expected at 609.
    int year = 1990;
    for (const char* name : names) {
      const long long cruise = archive.AddCruise(name, year % 2 ? other : ship, "Black Sea", year, 3);
      archive.AddCast(cruise, std::string(name) + "-st", 40, 30, year, 3);
      ++year;
    }
    const long long twoCasts = archive.AddCruise("Twin", ship, "Barents' Sea", 2005, 7);
    archive.AddCast(twoCasts, "1", 44, 33, 2005, 7);
    archive.AddCast(twoCasts, "2", 45, 34, 2005, 8);
    archive.Finish();
    ASSERT_TRUE(module.Connect(archive.Path()));
  }

  // Declared before module, so the archive exists before the module's fields are built.
  ArchiveFixture archive{{"O2"}, GetParam()};
  RecordingPort port;
  TDataModule1 module{port};
};

INSTANTIATE_TEST_SUITE_P(Engines, DataModuleQueries, ::testing::Values(ArchiveEngine::File, ArchiveEngine::Server),
                         EngineName);

TEST_P(DataModuleQueries, CruiseNamesWithQuotesPercentAndCaretsAreFoundExactly) {
  // Each name is one a LIKE pattern or quote would confuse with another: "a_c" with "abc", "50%
  // north" with "50X north". An exact match must return that single cruise.
  for (const std::string name : {"O'Brien 1", "50% north", "a_c", "Caret^1"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(module.QueryCastsOfCruise(name));
    EXPECT_EQ(FirstColumn(module.DataQry), std::vector<std::string>{name});
    EXPECT_EQ(module.CruiseCastCount(name), "1");
    ASSERT_TRUE(module.QueryParamCounts(name));
    // Two parameter rows per cruise, the same two listed in the information lines below.
    EXPECT_EQ(module.ParamsQry.RecordCount(), 2);
  }
  EXPECT_TRUE(port.messages.empty());
}

TEST_P(DataModuleQueries, CruiseInformationLines) {
  const std::vector<std::string> expected = {
      "Ship:  Akademik O'Neil", "Cruise:  Twin", "From:  01.07.2005", "To:     21.07.2005", "Stations: 2", "",
      "PSAL - 2",               "TEMP - 2"};
  EXPECT_EQ(ArchiveCruiseInfo(module, "Twin"), expected);
}

TEST_P(DataModuleQueries, WildcardPatternSelectsByName) {
  // "?" stands for one character. The third character of "50% north" is "%", and the next is a
  // space, not "n", so this pattern matches nothing.
  ASSERT_TRUE(module.QueryCruiseNamesLike(WildcardPattern("50?n*")));
  EXPECT_TRUE(FirstColumn(module.DataQry).empty());
  ASSERT_TRUE(module.QueryCruiseNamesLike(WildcardPattern("50? *")));
  // "?" matches the literal "%" just as it matches "X".
  EXPECT_EQ(FirstColumn(module.DataQry), (std::vector<std::string>{"50% north", "50X north"}));
  ASSERT_TRUE(module.QueryCruiseNamesLike(WildcardPattern("caret*")));  // ASCII case is ignored
  EXPECT_EQ(FirstColumn(module.DataQry), (std::vector<std::string>{"Caret^1", "Caret_1x"}));
}

TEST_P(DataModuleQueries, YearsShipsAndCruisesOfAYearOrShip) {
  ASSERT_TRUE(module.QueryYears());
  auto years = FirstColumn(module.DataQry);
  // The statement has no order; the list sorts them.
  std::sort(years.begin(), years.end());
  // Seven cruises in 1990–1996 plus Twin in 2005 make 8 years.
  EXPECT_EQ(years.size(), 8u);
  EXPECT_EQ(years.front(), "1990");
  ASSERT_TRUE(module.QueryCruisesOfYear("1992"));
  EXPECT_EQ(FirstColumn(module.DataQry), std::vector<std::string>{"50X north"});
  ASSERT_TRUE(module.QueryCruisesOfShip("Akademik O'Neil"));
  EXPECT_EQ(FirstColumn(module.DataQry),
            (std::vector<std::string>{"50X north", "Caret_1x", "O'Brien 1", "Twin", "abc"}));
}

TEST_P(DataModuleQueries, SpaceTimeQueryByAreaYearsAndMonths) {
  std::array<bool, 12> months{};
  months[7] = true;  // August
  // Only Twin's casts lie at latitude 40–50 and longitude 30–40. Of these, only station "2" was
  // taken in August.
  ASSERT_TRUE(module.QueryCastsByArea(2000, 2010, TSqlFragment(MonthsText(months)), 40, 50, 30, 40,
                                      InitialParamFilter(1)));
  ASSERT_EQ(module.DataQry.RecordCount(), 1);
  module.DataQry.First();
  EXPECT_EQ(module.StationNameField(), "2");
  // Both casts of the cruise carry two parameters each; "distinct" keeps one row per cast.
  months.fill(true);
  ASSERT_TRUE(module.QueryCastsByArea(2005, 2005, TSqlFragment(MonthsText(months)), 40, 50, 30, 40,
                                      InitialParamFilter(1)));
  EXPECT_EQ(module.DataQry.RecordCount(), 2);
}

// The region name is bound as a value, so its quote cannot end a literal.
TEST_P(DataModuleQueries, RegionNameWithQuoteIsBound) {
  TCheckList regions;
  regions.Items = {{"Barents' Sea", true}};
  const auto filter = RegionsFilter(regions);
  ASSERT_TRUE(filter);
  std::array<bool, 12> months{};
  months.fill(true);
  ASSERT_TRUE(module.QueryCastsByRegion(*filter, 1900, 2100, TSqlFragment(MonthsText(months)), InitialParamFilter(1)));
  EXPECT_EQ(module.DataQry.RecordCount(), 2);
}

TEST_P(DataModuleQueries, NoMonthTickedIsABadQuery) {
  // Run first so that DataQry has a statement and rows, which the failed query must clear.
  ASSERT_TRUE(module.QueryCruiseNames());
  EXPECT_FALSE(module.QueryCastsByArea(1900, 2100, TSqlFragment(MonthsText({})), -90, 90, -180, 180,
                                       InitialParamFilter(1)));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Bad Query");
  EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(module.DataQry.SQL().empty());
  EXPECT_EQ(module.DataQry.RecordCount(), 0);
}

// Codes outside the vocabulary are refused before any statement runs. Each of the two calls adds
// one message, hence two per code.
TEST_P(DataModuleQueries, ParameterCodesOutsideTheVocabularyNeverReachAStatement) {
  for (const std::string code : {"O2 from O2; --", "Ships", "NOPE"}) {
    SCOPED_TRACE(code);
    port.messages.clear();
    EXPECT_FALSE(module.QueryParam(1, code));
    EXPECT_FALSE(module.QueryParamFlags(1, code));
    EXPECT_EQ(port.messages.size(), 2u);
  }
  // Codes in the vocabulary, including the TS field PSal, are accepted.
  EXPECT_TRUE(module.QueryParam(1, "O2"));
  EXPECT_TRUE(module.QueryTSFlags(1, "PSal"));
}

class ArchiveTreeRebuild : public ::testing::TestWithParam<ArchiveEngine> {};
INSTANTIATE_TEST_SUITE_P(Engines, ArchiveTreeRebuild, ::testing::Values(ArchiveEngine::File, ArchiveEngine::Server),
                         EngineName);

TEST_P(ArchiveTreeRebuild, ListsOnlyTheCruisesWithTheFilteredParameters) {
  SKIP_WITHOUT_TEST_SERVER(GetParam());
  ArchiveFixture archive({"O2"}, GetParam());
  const long long north = archive.AddCruise("North", archive.AddShip("Vityaz"), "Sea", 1995, 3);
  // Only this cast receives an O2 row in Params_in_Cast, so only cruise North carries the filtered
  // parameter.
  const long long withOxygen = archive.AddCast(north, "1", 44, 33, 1995, 3);
  archive.AddCast(archive.AddCruise("South", archive.AddShip("Poseidon"), "Sea", 2001, 5), "1", 41, 30, 2001, 5);
  archive.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(withOxygen) + ",'O2')");
  archive.Finish();
  RecordingPort port;
  TDataModule1 module(port);
  ASSERT_TRUE(module.Connect(archive.Path()));

  TSelectionState selection;
  selection.ArchiveParamCodes = {"O2"};
  selection.Params.Items = {{"O2 - Oxygen", true}};
  UpdateParamFilters(selection, 1, true, true);
  // A stale ticked cruise and latitude edit that the rebuild must replace.
  selection.SelectedCruises.Items = {{"South", true}};
  selection.LatFromEdit = "0";
  ArchiveTreeRebuildClick(module, selection);
  EXPECT_TRUE(port.messages.empty());
  auto texts = [](const TCheckList& list) {
    std::vector<std::string> result;
    for (const auto& item : list.Items) result.push_back(item.Text);
    return result;
  };
  // South has no O2, so the rebuilt lists hold only North with its year and ship.
  EXPECT_EQ(texts(selection.CruiseByName), std::vector<std::string>{"North"});
  EXPECT_EQ(texts(selection.Years), std::vector<std::string>{"1995"});
  EXPECT_EQ(texts(selection.Ships), std::vector<std::string>{"Vityaz"});
  EXPECT_TRUE(selection.SelectedCruises.Items.empty());
  EXPECT_EQ(selection.YearFromEdit, "1995");
  EXPECT_EQ(selection.YearToEdit, "1995");
  EXPECT_EQ(selection.LatFromEdit, "32");
}

}  // namespace
}  // namespace zarnik::test
