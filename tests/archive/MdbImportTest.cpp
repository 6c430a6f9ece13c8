// MS Access files copied into SQLite, checked against what mdb-export prints for the same
// sample files, and the cache kept next to an archive.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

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

// Seventeen bytes changed in the Jet 3 sample (found by damaging it at random): libmdb then
// walks its catalogue without end, allocating as it goes. The import ends at its memory or
// time limit (small here), says the file is damaged and leaves no cache behind.
TEST_F(MdbImport, DamagedFileThatLibmdbCannotFinishIsRefused) {
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(kSamples + "testV1997.mdb", bytes));
  const std::pair<size_t, unsigned char> damage[] = {
      {14823, 193}, {16239, 226}, {36388, 101}, {42426, 0},   {44481, 252}, {45903, 156},
      {47110, 1},   {50120, 104}, {58902, 101}, {60500, 209}, {70686, 204}, {72992, 1},
      {75936, 218}, {88938, 199}, {92129, 87},  {94105, 230}, {97600, 156},
  };
  for (const auto& [offset, value] : damage) bytes[offset] = static_cast<char>(value);
  dir.WriteBytes("damaged.mdb", bytes);
  std::string error;
  EXPECT_FALSE(ImportMdbToSqlite(dir.File("damaged.mdb"), dir.File("cache.sqlite"), &error, &stats, {3, 256 << 20}));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("cache.sqlite")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename(), "damaged.mdb") << "left behind";
}

TEST_F(MdbImport, CacheIsReusedUntilTheArchiveChanges) {
  const std::string archive = dir.File("archive.mdb");
  std::filesystem::copy_file(kSamples + "testV1997.mdb", archive);
  TArchiveDatabase db;
  TArchiveOpenInfo info;
  // Not an archive (no archive tables), but the cache is made all the same.
  EXPECT_FALSE(OpenArchiveFile(archive, db, nullptr, &info));
  EXPECT_TRUE(info.Imported);
  EXPECT_EQ(info.CachePath, ArchiveCachePath(archive));
  EXPECT_EQ(std::filesystem::path(info.CachePath).parent_path(), std::filesystem::path(dir.Path()));
  EXPECT_FALSE(OpenArchiveFile(archive, db, nullptr, &info));
  EXPECT_FALSE(info.Imported);
  std::filesystem::last_write_time(archive, std::filesystem::last_write_time(info.CachePath) + std::chrono::seconds(5));
  EXPECT_FALSE(OpenArchiveFile(archive, db, nullptr, &info));
  EXPECT_TRUE(info.Imported);
}

}  // namespace
}  // namespace zarnik::test
