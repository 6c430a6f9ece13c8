// Costs of the relational archive. Read the figures as ratios from the same run:
// - importing the largest Access sample into its SQLite cache against mdb-export writing the
//   same tables as CSV (the import should take at most twice as long), and opening that
//   file again, which must reuse the cache (counter "imported" stays 0);
// - loading one station's levels (LoadArchiveLevels) from an archive of one million level
//   rows against the bare indexed SELECT of that station's rows (at most three times).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/ArchiveFile.h"
#include "archive/ArchiveLoader.h"
#include "archive/ArchiveWriter.h"
#include "archive/DataModule1.h"
#include "archive/MdbImport.h"
#include "common/UserInterfacePort.h"
#include "model/ZarnikContext.h"

namespace {

namespace fs = std::filesystem;

// The shared samples sit next to the main checkout, and two levels up from a worktree.
const char* const kAccessSampleName = "shared/data/mdb/nycflights13.mdb";
const char* const kAccessTables[] = {"Airlines", "Airports", "Flights", "Planes"};

std::string ScratchDirectory() {
  static const std::string dir = [] {
    const fs::path path = fs::temp_directory_path() / ("zarnik_archive_bench_" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path.string();
  }();
  return dir;
}

std::string AccessSample() {
  if (const char* path = std::getenv("ZARNIK_MDB_SAMPLE")) return path;
  for (const char* up : {"/../", "/../../"}) {
    const std::string path = std::string(ZARNIK_SOURCE_DIR) + up + kAccessSampleName;
    if (fs::exists(path)) return path;
  }
  return std::string(ZARNIK_SOURCE_DIR) + "/../" + kAccessSampleName;
}

void BM_MdbExportCsv(benchmark::State& state) {
  const std::string out = ScratchDirectory() + "/export.csv";
  for (auto _ : state) {
    for (const char* table : kAccessTables) {
      const std::string command = "mdb-export '" + AccessSample() + "' " + table + " > '" + out + "'";
      if (std::system(command.c_str()) != 0) state.SkipWithError("mdb-export failed");
    }
  }
}
BENCHMARK(BM_MdbExportCsv)->Unit(benchmark::kMillisecond);

void BM_ImportAccessIntoCache(benchmark::State& state) {
  const std::string cache = ScratchDirectory() + "/import.sqlite";
  for (auto _ : state) {
    fs::remove(cache);
    std::string error;
    if (!zarnik::ImportMdbToSqlite(AccessSample(), cache, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_ImportAccessIntoCache)->Unit(benchmark::kMillisecond);

void BM_OpenAccessArchiveAgain(benchmark::State& state) {
  // A copy in the scratch folder, so its cache is made there.
  const std::string archive = ScratchDirectory() + "/again.mdb";
  fs::copy_file(AccessSample(), archive, fs::copy_options::overwrite_existing);
  zarnik::TArchiveDatabase db;
  zarnik::TArchiveOpenInfo info;
  zarnik::OpenArchiveFile(archive, db, nullptr, &info);  // makes the cache
  long long imported = 0;
  for (auto _ : state) {
    // The sample has no archive tables, so the opening fails after the cache step.
    zarnik::OpenArchiveFile(archive, db, nullptr, &info);
    imported += info.Imported ? 1 : 0;
  }
  state.counters["imported"] = static_cast<double>(imported);
}
BENCHMARK(BM_OpenAccessArchiveAgain)->Unit(benchmark::kMicrosecond);

constexpr long long kCasts = 20000;
constexpr int kLevelsPerCast = 50;

// An archive of kCasts stations with kLevelsPerCast levels each: one million level rows.
const std::string& MillionLevelArchive() {
  static const std::string path = [] {
    const std::string file = ScratchDirectory() + "/million.sqlite";
    zarnik::TArchiveDatabase db;
    db.Open(file, true, true);
    zarnik::CreateArchiveSchema(db, {});
    db.Execute("PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF; BEGIN");
    db.Execute("INSERT INTO Ships VALUES (1,'Vityaz'); INSERT INTO Cruise_Titles VALUES (1,'Big',1,37000,37100,'Sea')");
    sqlite3_stmt* cast = nullptr;
    sqlite3_stmt* level = nullptr;
    sqlite3_prepare_v2(db.Handle(), "INSERT INTO Cast_Titles VALUES (?,1,37000,0.5,44,33,1000,'s')", -1, &cast, nullptr);
    sqlite3_prepare_v2(db.Handle(), "INSERT INTO PTS_Data (ID_Cast,Pres,Temp,PSal) VALUES (?,?,?,?)", -1, &level, nullptr);
    // Levels go in shuffled by station, as an archive filled cruise after cruise would
    // not keep one station's rows together.
    for (int k = 0; k < kLevelsPerCast; ++k) {
      for (long long id = 1; id <= kCasts; ++id) {
        if (k == 0) {
          sqlite3_bind_int64(cast, 1, id);
          sqlite3_step(cast);
          sqlite3_reset(cast);
        }
        sqlite3_bind_int64(level, 1, id);
        sqlite3_bind_double(level, 2, 10.0 * k);
        sqlite3_bind_double(level, 3, 20.0 - 0.3 * k);
        sqlite3_bind_double(level, 4, 35.0 + 0.01 * k);
        sqlite3_step(level);
        sqlite3_reset(level);
      }
    }
    sqlite3_finalize(cast);
    sqlite3_finalize(level);
    db.Execute("COMMIT");
    return file;
  }();
  return path;
}

void BM_BareIndexedSelectOfOneCast(benchmark::State& state) {
  zarnik::TArchiveDatabase db;
  db.Open(MillionLevelArchive(), false, false);
  long long id = 1;
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.Handle(), "Select ID_Cast, Pres, Temp, PSal from PTS_Data where ID_Cast = ? order by Pres",
                       -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, id);
    double sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      sum += sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3);
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
    id = (id + 7919) % kCasts + 1;
  }
}
BENCHMARK(BM_BareIndexedSelectOfOneCast)->Unit(benchmark::kMicrosecond);

void BM_LoadArchiveLevels(benchmark::State& state) {
  zarnik::RecordingPort port;
  zarnik::TZarnikContext context;
  context.Port = &port;
  zarnik::TDataModule1 module(port);
  module.Connect(MillionLevelArchive());
  zarnik::TCast cast;
  long long id = 1;
  for (auto _ : state) {
    cast.CastID = static_cast<std::int32_t>(id);
    zarnik::LoadArchiveLevels(context, module, cast);
    benchmark::DoNotOptimize(context.CastSet.TSProfile.data());
    id = (id + 7919) % kCasts + 1;
  }
  if (context.CastSet.TSProfile.size() != kLevelsPerCast) state.SkipWithError("wrong level count");
}
BENCHMARK(BM_LoadArchiveLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
