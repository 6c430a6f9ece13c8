// MS Access files copied into SQLite, checked against what mdb-export prints for the same
// sample files, and the cache kept next to an archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "DamagedAccessSample.h"
#include "TempDirectory.h"
#include "archive/ArchiveFile.h"
#include "archive/MdbImport.h"
#include "common/TextFile.h"
#include "model/DayCount.h"

namespace zarnik::test {
namespace {

const std::string kSamples = std::string(ZARNIK_TEST_DATA) + "/archive/";

TArchiveQuery Select(TArchiveDatabase& db, const std::string& sql) {
  TArchiveQuery query;
  std::string error;
  EXPECT_TRUE(query.Open(db.Handle(), TSqlFragment(sql), &error)) << error;
  query.First();
  return query;
}

class MdbImport : public ::testing::Test {
 protected:
  TArchiveDatabase Import(const std::string& sample) {
    TArchiveDatabase db;
    std::string error;
    EXPECT_TRUE(ImportMdbToSqlite(kSamples + sample, dir.File("cache.sqlite"), &error, &stats)) << error;
    EXPECT_TRUE(db.Open(dir.File("cache.sqlite"), false, false, &error)) << error;
    return db;
  }
  TempDirectory dir;
  TMdbImportStats stats;
};

TEST_F(MdbImport, Jet3TablesTypesAndValues) {
  TArchiveDatabase db = Import("testV1997.mdb");
  EXPECT_EQ(stats.Tables, 4);
  EXPECT_EQ(stats.Rows, 2);
  for (const char* table : {"Table1", "Table2", "Table3", "Table4"}) EXPECT_TRUE(db.HasTable(table)) << table;
  EXPECT_EQ(db.TableColumns("Table2").size(), 89u);
  // mdb-export: "abcdefg","hijklmnop",2,222,333333333,444.555,"09/21/74 00:00:00",3.5000,1
  TArchiveQuery row = Select(db, "select A,B,C,D,E,F,G,H,I from Table1 where A='abcdefg'");
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_EQ(row.FieldText("B"), "hijklmnop");
  EXPECT_EQ(std::get<long long>(row.Field("C")), 2);
  EXPECT_EQ(std::get<long long>(row.Field("D")), 222);
  EXPECT_EQ(std::get<long long>(row.Field("E")), 333333333);
  EXPECT_EQ(std::get<double>(row.Field("F")), 444.555);
  EXPECT_EQ(std::get<double>(row.Field("G")), *EncodeDate(1974, 9, 21));
  EXPECT_EQ(std::get<double>(row.Field("H")), 3.5);
  EXPECT_EQ(std::get<long long>(row.Field("I")), 1);
  EXPECT_EQ(Select(db, "select Year(G), Month(G) from Table1 where A='a'").FieldText(0), "1981");
}

TEST_F(MdbImport, AceDatesTimesAndNulls) {
  TArchiveDatabase db = Import("extDateTestV2019.accdb");
  EXPECT_EQ(Select(db, "select count(*) from Table1").FieldText(0), "9");
  // mdb-export: 6,"row6",,"06/14/21 22:45:12",...
  TArchiveQuery row6 = Select(db, "select DateNormal, DateExt from Table1 where ID=6");
  const double expected = *EncodeDate(2021, 6, 14) + (22 * 3600 + 45 * 60 + 12) / 86400.0;
  EXPECT_NEAR(row6.FieldNumber(0), expected, 1e-9);
  EXPECT_TRUE(row6.IsNull(1));  // a type libmdb cannot decode stays empty
  // mdb-export: 5,"row5",,,,"12/30/99 00:00:00"
  TArchiveQuery row5 = Select(db, "select DateNormal, DateExtStr, DateNormalCalc, Field1 from Table1 where ID=5");
  EXPECT_TRUE(row5.IsNull(0));
  EXPECT_TRUE(row5.IsNull(1));
  EXPECT_EQ(row5.FieldNumber(2), 0);  // 30 December 1899 is day 0
  EXPECT_EQ(row5.FieldText(3), "row5");
}

TEST_F(MdbImport, NotAnAccessFileLeavesNoCache) {
  dir.Write("fake.mdb", "Standard Jet DB? no\n");
  std::string error;
  EXPECT_FALSE(ImportMdbToSqlite(dir.File("fake.mdb"), dir.File("cache.sqlite"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("cache.sqlite")));
}

// The import of the damaged file ends at its memory or time limit (small here), says the
// file is damaged and leaves no cache behind.
TEST_F(MdbImport, DamagedFileThatLibmdbCannotFinishIsRefused) {
  const std::string damagedFile = WriteDamagedAccessSample(dir);
  std::string error;
  EXPECT_FALSE(ImportMdbToSqlite(damagedFile, dir.File("cache.sqlite"), &error, &stats, {3, 256 << 20}));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("cache.sqlite")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename(), "damaged.mdb") << "left behind";
}

// The import runs in its child while the caller watches it: the child tells its progress up
// to the end, and Cancel ends it at once, long before its time limit, leaving nothing.
TEST_F(MdbImport, ImportIsWatchedAndCanBeCancelled) {
  TMdbImport import;
  ASSERT_TRUE(import.Start(kSamples + "extDateTestV2019.accdb", dir.File("cache.sqlite")));
  std::vector<double> seen;
  while (!import.Poll(2)) seen.push_back(import.Progress());
  ASSERT_EQ(import.Outcome(), TMdbImport::TOutcome::Done) << import.Error();
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(import.Progress(), 1.0);  // told by the child once the copy is in place
  EXPECT_EQ(import.Stats().Rows, 9);

  const std::string damagedFile = WriteDamagedAccessSample(dir);
  TMdbImport damaged;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(damaged.Start(damagedFile, dir.File("damaged.sqlite")));
  EXPECT_GE(damaged.Seconds(), 60);
  EXPECT_FALSE(damaged.Poll(300));
  damaged.Cancel();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_EQ(damaged.Outcome(), TMdbImport::TOutcome::Cancelled);
  EXPECT_TRUE(damaged.Poll(0));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "damaged.mdb" || name == "cache.sqlite") << name << " left behind";
  }
}

// Opening through OpenArchiveFile: the watcher gets the import, and a damaged file's reason
// names the time limit.
TEST_F(MdbImport, OpeningWatchesTheImportAndGivesTheReason) {
  const std::string damagedFile = WriteDamagedAccessSample(dir);
  TArchiveOpenOptions options;
  options.ImportLimits = {2, 256 << 20};
  int watched = 0;
  options.WaitForImport = [&](TBackgroundTask& task) {
    ++watched;
    while (!task.Poll(100)) {
    }
    return true;
  };
  TArchiveDatabase db;
  std::string error;
  TArchiveOpenInfo info;
  EXPECT_FALSE(OpenArchiveFile(damagedFile, db, &error, &info, options));
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(error, "the file is damaged: reading it did not come to an end within 2 s and the memory allowed");
  EXPECT_FALSE(info.Imported);
  EXPECT_FALSE(std::filesystem::exists(info.CachePath));

  options.Russian = true;
  options.WaitForImport = [&](TBackgroundTask&) { return false; };  // the user cancels
  EXPECT_FALSE(OpenArchiveFile(damagedFile, db, &error, &info, options));
  EXPECT_TRUE(info.Cancelled);
  EXPECT_EQ(error, "чтение файла MS Access прервано");
  EXPECT_FALSE(std::filesystem::exists(info.CachePath));
}

// The cache is used only while the Access file is the one it was made from. Restoring an
// older backup with cp -p gives the file time stamps older than the cache; a backup may even
// have the same size and time stamp. Only touching the file changes nothing.
TEST_F(MdbImport, CacheFollowsTheFilesContentsNotItsTimeStamp) {
  namespace fs = std::filesystem;
  std::string original;
  ASSERT_TRUE(ReadFileBytes(kSamples + "testV1997.mdb", original));
  std::string edited = original;
  const size_t text = original.find("hijklmnop");
  ASSERT_NE(text, std::string::npos);
  edited[text + 8] = 'Q';  // the same size, one letter of one value changed
  const std::string archive = dir.File("archive.mdb");
  const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  struct Step {
    const char* what;
    const std::string* bytes;  // null: the contents stay
    bool touch;                // the time stamp becomes the present
    bool imported;
    const char* value;
  };
  const Step steps[] = {
      {"first opening", &original, false, true, "hijklmnop"},
      {"opened again", nullptr, false, false, "hijklmnop"},
      {"touched only", nullptr, true, false, "hijklmnop"},
      {"older backup restored with its time stamp", &edited, false, true, "hijklmnoQ"},
      {"another backup of the same size and time stamp", &original, false, true, "hijklmnop"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.bytes) {
      dir.WriteBytes("archive.mdb", *step.bytes);
      fs::last_write_time(archive, twoHoursAgo);
    }
    if (step.touch) fs::last_write_time(archive, fs::file_time_type::clock::now());
    TArchiveDatabase db;
    TArchiveOpenInfo info;
    // Not an archive (no archive tables), but the cache is made all the same.
    EXPECT_FALSE(OpenArchiveFile(archive, db, nullptr, &info));
    EXPECT_EQ(info.Imported, step.imported);
    EXPECT_EQ(info.CachePath, ArchiveCachePath(archive));
    EXPECT_EQ(fs::path(info.CachePath).parent_path(), fs::path(dir.Path()));
    TArchiveDatabase cache;
    ASSERT_TRUE(cache.Open(info.CachePath, false, false));
    EXPECT_EQ(Select(cache, "select B from Table1 where A='abcdefg'").FieldText(0), step.value);
  }
}

}  // namespace
}  // namespace zarnik::test
