// A database file put in the place of one whose writer crashed must not be rolled back or
// forward with the old file's leftovers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "TempDirectory.h"
#include "archive/DatabaseReplacement.h"

namespace zarnik::test {
namespace {

namespace fs = std::filesystem;

void Sql(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "") << sql;
}

sqlite3* OpenFile(const std::string& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  return db;
}

std::string Text(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  std::string result;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    if (!result.empty()) result += ",";
    const unsigned char* text = sqlite3_column_text(statement, 0);
    result += text ? reinterpret_cast<const char*>(text) : "NULL";
  }
  sqlite3_finalize(statement);
  return result;
}

// The old file with many pages, so that its leftovers reach the pages of the new one.
void WriteOldFile(sqlite3* db) {
  Sql(db, "CREATE TABLE Old(x); BEGIN");
  for (int k = 0; k < 200; ++k) Sql(db, "INSERT INTO Old VALUES (printf('%.500c', 'o'))");
  Sql(db, "COMMIT");
}

// Leaves beside `path` what a writer that died in the middle of a transaction leaves.
void CrashWhileWriting(const std::string& path, bool writeAheadLog) {
  sqlite3* db = OpenFile(path);
  WriteOldFile(db);
  if (writeAheadLog) {
    // Committed pages still only in the log; closing would fold them into the file.
    Sql(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; UPDATE Old SET x = 'committed'");
    fs::copy_file(path + "-wal", path + "-wal.kept");
    sqlite3_close(db);
    fs::rename(path + "-wal.kept", path + "-wal");
  } else {
    Sql(db, "PRAGMA cache_size=1; BEGIN; DELETE FROM Old");
    fs::copy_file(path + "-journal", path + "-journal.kept");
    Sql(db, "ROLLBACK");
    sqlite3_close(db);
    fs::rename(path + "-journal.kept", path + "-journal");
  }
}

TEST(DatabaseReplacementTest, TheOldFilesLeftoversDoNotReachTheNewFile) {
  for (const bool writeAheadLog : {false, true}) {
    SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
    TempDirectory dir;
    const std::string target = dir.File("archive.sqlite"), built = dir.File("archive.sqlite.new");
    CrashWhileWriting(target, writeAheadLog);
    ASSERT_TRUE(fs::exists(target + (writeAheadLog ? "-wal" : "-journal")));
    sqlite3* fresh = OpenFile(built);
    Sql(fresh, "CREATE TABLE New(y); INSERT INTO New VALUES ('new')");
    sqlite3_close(fresh);

    std::string error;
    ASSERT_TRUE(ReplaceDatabaseFile(built, target, true, error)) << error;
    sqlite3* db = OpenFile(target);
    EXPECT_EQ(Text(db, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Text(db, "SELECT name FROM sqlite_master"), "New");
    EXPECT_EQ(Text(db, "SELECT y FROM New"), "new");
    sqlite3_close(db);
    for (const char* suffix : {"-journal", "-wal", ".new-journal", ".new-wal"})
      EXPECT_FALSE(fs::exists(target + suffix)) << suffix;
  }
}

TEST(DatabaseReplacementTest, AFailedReplacementKeepsTheOldFileWithItsJournal) {
  TempDirectory dir;
  const std::string target = dir.File("archive.sqlite");
  CrashWhileWriting(target, false);
  std::string error;
  // Without `replace`, an existing file stays; so does the journal its next opener needs.
  sqlite3* fresh = OpenFile(dir.File("built"));
  Sql(fresh, "CREATE TABLE New(y)");
  sqlite3_close(fresh);
  EXPECT_FALSE(ReplaceDatabaseFile(dir.File("built"), target, false, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::exists(target + "-journal"));
  sqlite3* db = OpenFile(target);
  EXPECT_EQ(Text(db, "SELECT count(*) FROM Old"), "200");
  EXPECT_EQ(Text(db, "PRAGMA integrity_check"), "ok");
  sqlite3_close(db);
}

}  // namespace
}  // namespace zarnik::test
