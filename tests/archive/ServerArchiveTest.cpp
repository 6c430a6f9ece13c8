// The archive on a PostgreSQL server: statements carried over from SQLite, connecting and
// its failures, a lost connection, cancelling, the copy of a file archive into the server
// (the same answers row for row, all or nothing) and flag edits that readers see whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <chrono>
#include <thread>

#include "ArchiveFixture.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveFlagEdit.h"
#include "archive/ArchiveLoader.h"
#include "archive/ArchiveServerCopy.h"
#include "archive/DataModule1.h"
#include "archive/SelectionLogic.h"
#include "common/UserInterfacePort.h"

namespace zarnik::test {
namespace {

std::vector<std::vector<std::string>> AllRows(TArchiveQuery& query) {
  std::vector<std::vector<std::string>> rows;
  for (query.First(); !query.Eof(); query.Next()) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < query.FieldCount(); ++c) row.push_back(query.IsNull(c) ? "NULL" : query.FieldText(c));
  }
  return rows;
}

struct StatementCase {
  const char* sqlite;
  const char* server;
};

TEST(ServerStatementText, PlaceholdersQuotedNamesAndCollationsCarryOver) {
  const StatementCase cases[] = {
      {"select ? , ?", "select $1 , $2"},
      // A "?" inside a literal or a quoted name is text, not a placeholder.
      {"where a = '?' and b = ?", "where a = '?' and b = $1"},
      {"where a = 'it''s ?' and b = ?", "where a = 'it''s ?' and b = $1"},
      {"from \"Params_in_Cast\" Prm", "from \"params_in_cast\" Prm"},
      {"where Cruise_Name = ? COLLATE BINARY", "where Cruise_Name = $1 COLLATE \"C\""},
      {"where x collate  binary", "where x COLLATE \"C\""},
      {"where x COLLATE \"C\" ILIKE ?", "where x COLLATE \"C\" ILIKE $1"},
      // Only the whole word: a column named like the keyword stays.
      {"select binary_flag, collated from t", "select binary_flag, collated from t"},
  };
  for (const StatementCase& c : cases) EXPECT_EQ(ServerStatementText(c.sqlite), c.server) << c.sqlite;
  EXPECT_TRUE(IsServerAddress("postgresql://host/db"));
  EXPECT_TRUE(IsServerAddress("PostgreS://host:5433/db"));
  EXPECT_FALSE(IsServerAddress("postgresql.sqlite"));
  EXPECT_FALSE(IsServerAddress("/data/postgresql://x"));
}

TEST(ServerConnect, AddressesWithPasswordsAndUnreachableServersAreRefusedWithTheReason) {
  struct Case {
    const char* address;
    const char* reason;
  };
  const Case cases[] = {
      {"postgresql://user:secret@localhost/archive", "the server address holds a password"},
      {"postgresql://localhost/archive?password=secret", "the server address holds a password"},
      {"postgresql://%2Fno%2Fsuch%2Ffolder/archive", "cannot connect to the archive server: "},
      {"postgresql://[broken/archive", "the server address is not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    RecordingPort port;
    TDataModule1 module(port);
    EXPECT_FALSE(module.Connect(c.address));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(std::string("Can't connect to the database\n") + c.reason, 0), 0u)
        << port.messages[0].text;
    // Nobody is asked for a password the server never wanted.
    EXPECT_TRUE(port.passwordPrompts.empty());
  }
}

class ServerArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_TEST_SERVER(ArchiveEngine::Server);
    archive = std::make_unique<ArchiveFixture>(std::vector<std::string>{"O2"}, ArchiveEngine::Server);
    const long long ship = archive->AddShip("Vityaz");
    cast = archive->AddCast(archive->AddCruise("North", ship, "Sea", 1995, 3), "1", 44, 33, 1995, 3);
    for (int level = 0; level < 200; ++level) archive->AddLevel(cast, level * 5.0, 10.0 - level * 0.01, 35.0);
    archive->Finish();
    ASSERT_TRUE(module.Connect(archive->Path()));
  }
  long long BackendOf(TArchiveDatabase& db) {
    TArchiveQuery query;
    EXPECT_TRUE(query.Open(db, "select pg_backend_pid()"));
    return static_cast<long long>(query.FieldNumber(0));
  }

  std::unique_ptr<ArchiveFixture> archive;
  long long cast = 0;
  RecordingPort port;
  TDataModule1 module{port};
};

TEST_F(ServerArchive, ALostConnectionIsSaidSoAndTheNextQueryConnectsAgain) {
  const long long backend = BackendOf(module.Database());
  TArchiveDatabase admin;
  ASSERT_TRUE(archive->OpenWriter(admin));
  ASSERT_TRUE(admin.ExecuteBound(TSqlFragment("select pg_terminate_backend(?::integer)", {backend})));
  EXPECT_FALSE(module.QueryCruiseNames());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind("the connection to the archive server was lost: ", 0), 0u) << port.messages[0].text;
  EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
  ASSERT_TRUE(module.QueryCruiseNames());
  EXPECT_EQ(module.DataQry.FieldText(0), "North");
  EXPECT_NE(BackendOf(module.Database()), backend);
}

TEST_F(ServerArchive, ALongStatementIsShownWithCancelAndStopsOnTheServer) {
  port.cancelTasks = true;
  TArchiveQuery query;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(query.Open(module.Database(), "select pg_sleep(30)", &error));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(error, "the query was cancelled");
  EXPECT_EQ(port.waits, std::vector<std::string>{"Querying the archive server..."});
  // Cancelling is the user's choice: a status line, no error box, and the connection serves on.
  port.cancelTasks = false;
  EXPECT_TRUE(module.QueryCruiseNames());
  EXPECT_TRUE(port.messages.empty());
  // Past its time limit a statement is stopped the same way, with its own reason.
  EXPECT_FALSE(query.Open(module.Database(), "select pg_sleep(30)", &error, {300, 1000}));
  EXPECT_EQ(error, "the statement did not come to an end within 0.3 s");
  EXPECT_FALSE(query.Open(module.Database(), "select generate_series(1, 2000)", &error, {60000, 1000}));
  EXPECT_EQ(error, "the result has more than 1000 fields");
}

TEST_F(ServerArchive, ARepeatedStatementGivesTheValuesOfTheTextForm) {
  // Rows of a repeated statement come in binary form: each type must read as the text form
  // reads it, down to the last bit of a double.
  const char* cases[] = {"0::numeric",
                         "-1.5::numeric",
                         "12345.678901::numeric",
                         "0.0000000001::numeric",
                         "123456789012345678901234567890.5::numeric",
                         "-0.000123::numeric",
                         "'NaN'::numeric",
                         "1.1::real",
                         "'-Infinity'::real",
                         "-0.1::double precision",
                         "'NaN'::double precision",
                         "(-32768)::smallint",
                         "2147483647::integer",
                         "(-9223372036854775808)::bigint",
                         "42::oid",
                         "true",
                         "false",
                         "'Ünïcode \t text'::text",
                         "'ab'::char(4)",
                         "'name'::name",
                         "NULL::double precision",
                         "'2024-01-02'::date"};
  for (const char* value : cases) {
    SCOPED_TRACE(value);
    const TSqlFragment statement(std::string("select ") + value + " as v");
    TArchiveQuery text, binary;
    std::string error;
    ASSERT_TRUE(text.Open(module.Database(), statement, &error)) << error;
    // Twice: the first run prepares the statement, the second finds it prepared.
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(binary.OpenRepeated(module.Database(), statement, &error)) << error;
      ASSERT_EQ(binary.RecordCount(), 1);
      binary.First();
      text.First();
      const TSqlValue& got = binary.Field(0);
      const TSqlValue& want = text.Field(0);
      ASSERT_EQ(got.index(), want.index());
      if (const auto* number = std::get_if<double>(&want); number && std::isnan(*number)) {
        EXPECT_TRUE(std::isnan(std::get<double>(got)));
      } else {
        EXPECT_EQ(got, want) << text.FieldText(0) << " against " << binary.FieldText(0);
      }
    }
  }
  // A statement bound with values runs prepared with each new value.
  for (long long id : {cast, cast + 1, cast}) {
    TArchiveQuery query;
    ASSERT_TRUE(query.OpenRepeated(module.Database(),
                                   "select count(*) from PTS_Data where ID_Cast = " + Bound(id)));
    EXPECT_EQ(query.FieldNumber(0), id == cast ? 200 : 0);
  }
}

TEST_F(ServerArchive, ReadersSeeAFlagEditWholeOrNotAtAll) {
  std::vector<TFlagEdit> edits;
  for (int level = 0; level < 200; ++level) edits.push_back({level * 5.0, 3});
  TArchiveDatabase writer;
  ASSERT_TRUE(archive->OpenWriter(writer));
  std::atomic<bool> done{false};
  std::string error;
  std::thread editing([&] {
    for (int round = 0; round < 6; ++round) {
      for (TFlagEdit& edit : edits) edit.Flag = round % 2 ? 0 : 3;
      EXPECT_TRUE(EditArchiveFlags(writer, cast, "Temp", edits, &error)) << error;
    }
    done = true;
  });
  std::set<size_t> seen;
  while (!done) {
    seen.insert(QueryArchiveFlags(module, cast, "Temperature").size());
  }
  editing.join();
  // Every read found all 200 levels flagged or none.
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](size_t n) { return n == 0 || n == 200; }))
      << "a reader saw " << *std::find_if(seen.begin(), seen.end(), [](size_t n) { return n != 0 && n != 200; })
      << " flagged levels";
  EXPECT_TRUE(port.messages.empty());
}

class FlagEdits : public ::testing::TestWithParam<ArchiveEngine> {};
INSTANTIATE_TEST_SUITE_P(Engines, FlagEdits, ::testing::Values(ArchiveEngine::File, ArchiveEngine::Server), EngineName);

TEST_P(FlagEdits, AnEditThatFailsHalfwayChangesNothing) {
  SKIP_WITHOUT_TEST_SERVER(GetParam());
  ArchiveFixture archive({"O2"}, GetParam());
  const long long cast = archive.AddCast(archive.AddCruise("North", archive.AddShip("V"), "Sea", 1995, 3), "1", 44, 33,
                                         1995, 3);
  for (double pres : {0.0, 10.0, 20.0}) {
    archive.AddLevel(cast, pres, 5.0, 35.0);
    archive.AddParameterLevel(cast, "O2", pres, 250.0);
  }
  std::string error;
  // The third level is not there: the two before it stay unflagged.
  EXPECT_FALSE(EditArchiveFlags(archive.Db(), cast, "Temp", {{0, 4}, {10, 4}, {15, 4}}, &error));
  EXPECT_EQ(error, "station " + std::to_string(cast) + " has no level at 15");
  EXPECT_FALSE(EditArchiveFlags(archive.Db(), cast, "Ships", {{0, 4}}, &error));
  EXPECT_EQ(error, "\"Ships\" is not a parameter of the archive");
  ASSERT_TRUE(EditArchiveFlags(archive.Db(), cast, "O2", {{10, 2}, {20, 3}}, &error)) << error;
  archive.Finish();
  RecordingPort port;
  TDataModule1 module(port);
  ASSERT_TRUE(module.Connect(archive.Path()));
  EXPECT_TRUE(QueryArchiveFlags(module, cast, "Temperature").empty());
  const auto oxygen = QueryArchiveFlags(module, cast, "O2");
  ASSERT_EQ(oxygen.size(), 2u);
  EXPECT_EQ(oxygen[1].Pres, 20);
  EXPECT_EQ(oxygen[1].Flag, 3);
}

// A file archive with awkward values, copied into the server: every statement of the
// selection dialog answers the same, row for row.
TEST(ServerCopy, TheServerAnswersEveryStatementAsTheFileDoes) {
  SKIP_WITHOUT_TEST_SERVER(ArchiveEngine::Server);
  ArchiveFixture file;
  const long long ship = file.AddShip("Akademik O'Neil");
  const long long other = file.AddShip("Витязь");
  // Start dates around the ends of days, months and years, before 1900 and far ahead, and
  // names whose order differs between byte order and a language's order.
  const double starts[] = {-1.25, 0, 36525.9999999999, 36525.999999, 45657.5, 2958465.0, -693593.0};
  const char* names[] = {"b-cruise", "B-cruise", "Ärzte", "a_c", "abc", "Caret^1", "Zeta"};
  long long id = 0;
  for (int i = 0; i < 7; ++i) {
    const long long cruise = ++id;
    file.Run("INSERT INTO Cruise_Titles VALUES (" + Bound(cruise) + "," + Bound(std::string(names[i])) + "," +
             Bound(i % 2 ? ship : other) + "," + Bound(starts[i]) + "," + Bound(starts[i] + 30) + "," +
             Bound(std::string(i % 3 ? "Black Sea" : "Barents' Sea")) + ")");
    for (int c = 0; c < 4; ++c) {
      const long long castId = 100 * cruise + c;
      file.Run("INSERT INTO Cast_Titles VALUES (" + Bound(castId) + "," + Bound(cruise) + "," +
               Bound(starts[i] + c * 40.3) + "," + Bound(0.1 * c) + "," + Bound(40.0 + c * 1.5) + "," +
               Bound(30.0 + i) + "," + Bound(c == 2 ? Null : TSqlValue(1000.0 + c)) + "," + Bound("st " + std::to_string(c)) + ")");
      file.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(castId) + ",'TEMP'),(" + Bound(castId) + ",'PSAL')");
      if (c % 2) file.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(castId) + ",'O2')");
      for (int level = 0; level < 5; ++level) {
        file.AddLevel(castId, level * 10.0, 10.0 / 3 - level, level == 3 ? Null : TSqlValue(35.1 + level * 1e-9));
        file.AddParameterLevel(castId, "O2", level * 10.0, 250.0 + level, level == 1 ? TSqlValue(4.0) : Null);
      }
    }
  }
  file.Finish();
  ServerScratchDatabase server;
  {
    TArchiveDatabase source;
    std::string error;
    ASSERT_TRUE(OpenArchiveFile(file.Path(), source, &error)) << error;
    TServerCopyStats stats;
    ASSERT_TRUE(CopyArchiveToServer(source, server.Address(), {}, &error, &stats)) << error;
    EXPECT_EQ(stats.Tables, 7);
    // A second load into the same database is refused and leaves the first as it was.
    EXPECT_FALSE(CopyArchiveToServer(source, server.Address(), {}, &error));
    EXPECT_EQ(error, "the server database already holds an archive (table Cruise_Titles)");
  }
  RecordingPort port;
  TDataModule1 onFile(port), onServer(port);
  ASSERT_TRUE(onFile.Connect(file.Path()));
  ASSERT_TRUE(onServer.Connect(server.Address()));
  std::array<bool, 12> someMonths{};
  someMonths[0] = someMonths[1] = someMonths[11] = true;
  std::array<bool, 12> allMonths{};
  allMonths.fill(true);
  TCheckList regions;
  regions.Items = {{"Barents' Sea", true}};
  const auto regionFilter = *RegionsFilter(regions);
  struct Query {
    const char* label;
    std::function<bool(TDataModule1&)> run;
    bool ordered;
  };
  const std::vector<Query> queries = {
      {"cruise names", [](TDataModule1& m) { return m.QueryCruiseNames(); }, true},
      {"names like", [](TDataModule1& m) { return m.QueryCruiseNamesLike(WildcardPattern("b*")); }, true},
      {"names like _", [](TDataModule1& m) { return m.QueryCruiseNamesLike("a_c"); }, true},
      {"names by params",
       [](TDataModule1& m) { return m.QueryCruiseNamesByParams(TSqlFragment("Prm.ParamAbr = ?", {std::string("O2")})); },
       true},
      {"ships", [](TDataModule1& m) { return m.QueryShips(); }, false},
      {"regions", [](TDataModule1& m) { return m.QueryRegions(); }, false},
      {"parameters", [](TDataModule1& m) { return m.QueryParameters(); }, true},
      {"years", [](TDataModule1& m) { return m.QueryYears(); }, false},
      {"cruises of 1999", [](TDataModule1& m) { return m.QueryCruisesOfYear("1999"); }, false},
      {"cruises of 1899", [](TDataModule1& m) { return m.QueryCruisesOfYear("1899"); }, false},
      {"cruises of a ship", [](TDataModule1& m) { return m.QueryCruisesOfShip("Витязь"); }, true},
      {"casts of a cruise", [](TDataModule1& m) { return m.QueryCastsOfCruise("B-cruise"); }, false},
      {"casts by area",
       [&](TDataModule1& m) {
         return m.QueryCastsByArea(1899, 2030, TSqlFragment(MonthsText(someMonths)), 41, 44, 30, 35, InitialParamFilter(1));
       },
       true},
      {"casts by region",
       [&](TDataModule1& m) {
         return m.QueryCastsByRegion(regionFilter, 0, 9999, TSqlFragment(MonthsText(allMonths)), InitialParamFilter(1));
       },
       true},
      {"parameter counts", [](TDataModule1& m) { return m.QueryParamCounts("Zeta"); }, true},
      {"levels", [](TDataModule1& m) { return m.QueryTS(301); }, true},
      {"levels of stations", [](TDataModule1& m) { return m.QueryTSOfCasts({703, 301, 9999, 100}); }, true},
      {"levels of other stations", [](TDataModule1& m) { return m.QueryTSOfCasts({101, 102}); }, true},
      {"oxygen", [](TDataModule1& m) { return m.QueryParam(301, "O2"); }, true},
      {"flags", [](TDataModule1& m) { return m.QueryParamFlags(301, "O2"); }, true},
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(q.label);
    ASSERT_TRUE(q.run(onFile));
    TArchiveQuery& fileQuery = std::string(q.label) == "parameter counts" ? onFile.ParamsQry : onFile.DataQry;
    auto expected = AllRows(fileQuery);
    ASSERT_TRUE(q.run(onServer));
    TArchiveQuery& serverQuery = std::string(q.label) == "parameter counts" ? onServer.ParamsQry : onServer.DataQry;
    auto actual = AllRows(serverQuery);
    if (!q.ordered) {
      std::sort(expected.begin(), expected.end());
      std::sort(actual.begin(), actual.end());
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(actual, expected);
  }
  EXPECT_TRUE(port.messages.empty());
  for (const char* name : {"b-cruise", "Ärzte", "Caret^1"}) {
    EXPECT_EQ(ArchiveCruiseInfo(onServer, name), ArchiveCruiseInfo(onFile, name)) << name;
  }
}

TEST(ServerCopy, ASourceThatFailsHalfwayLeavesTheServerDatabaseEmpty) {
  SKIP_WITHOUT_TEST_SERVER(ArchiveEngine::Server);
  ArchiveFixture file;
  file.AddCast(file.AddCruise("North", file.AddShip("V"), "Sea", 1995, 3), "1", 44, 33, 1995, 3);
  // SQLite keeps a text in a column declared INTEGER; the server's bigint does not take it.
  file.Run("INSERT INTO PTS_Data (ID_Cast, Pres) VALUES ('not a number', 5)");
  file.Finish();
  ServerScratchDatabase server;
  TArchiveDatabase source;
  std::string error;
  ASSERT_TRUE(OpenArchiveFile(file.Path(), source, &error)) << error;
  EXPECT_FALSE(CopyArchiveToServer(source, server.Address(), {}, &error));
  EXPECT_NE(error.find("pts_data"), std::string::npos) << error;
  TArchiveDatabase check;
  ASSERT_TRUE(check.OpenServer(server.Address(), {}, &error)) << error;
  EXPECT_TRUE(check.TableNames().empty());
  TArchiveQuery functions;
  ASSERT_TRUE(functions.Open(check, "select count(*) from pg_proc where proname = 'year' and "
                                    "pronamespace = current_schema()::regnamespace"));
  EXPECT_EQ(functions.FieldNumber(0), 0);
}

}  // namespace
}  // namespace zarnik::test
