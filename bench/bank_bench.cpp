// Costs of the personal Paradox bank. Read the figures as ratios from the same run:
// - loading one station's levels (LoadKelvoLevels) from a bank of one million level rows
//   against the bare indexed SELECT of that station's rows on the bank's SQLite copy (at
//   most three times);
// - opening the bank again, which must reuse the copy (counter "imported" stays 0), against
//   the first opening that reads the .db files.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "archive/ArchiveFile.h"
#include "archive/KelvoDataModule.h"
#include "archive/KelvoLoader.h"
#include "archive/ParadoxTable.h"
#include "common/UserInterfacePort.h"
#include "model/ZarnikContext.h"

namespace {

namespace fs = std::filesystem;
using T = zarnik::TParadoxType;

constexpr long long kCasts = 20000;
constexpr int kLevelsPerCast = 50;

// A bank of kCasts stations with kLevelsPerCast levels each, written once per run.
const std::string& MillionLevelBank() {
  static const std::string directory = [] {
    const fs::path path = fs::temp_directory_path() / ("zarnik_bank_bench_" + std::to_string(::getpid()));
    fs::create_directories(path);
    zarnik::TParadoxTable cast, ts, ships, cruises;
    cast.Fields = {{"Ship", T::Alpha, 10}, {"Cruise", T::Alpha, 10}, {"Stage", T::Alpha, 5}, {"CastNo", T::Long},
                   {"Date", T::Date},     {"Time", T::Number},     {"Lat", T::Number},    {"Long", T::Number},
                   {"Depth", T::Number},  {"Station", T::Alpha, 12}, {"Year", T::Short},  {"Month", T::Short}};
    ts.Fields = {{"CastNo", T::Long}, {"Depth", T::Long}, {"T", T::Long}, {"S", T::Long}, {"QC", T::Alpha, 1}};
    ships.Fields = {{"Code", T::Alpha, 10}, {"Ship", T::Alpha, 30}};
    cruises.Fields = {{"CODE", T::Alpha, 10}, {"Cruise", T::Alpha, 10}, {"Stage", T::Alpha, 5}, {"MIN OF Date", T::Date}};
    for (long long id = 1; id <= kCasts; ++id) {
      cast.Rows.push_back({std::string("KN"), std::string("1"), std::string("1"), id, 37000.0, 12.0, 44.3, 33.45,
                           1000.0, std::string("s"), 2001LL, 4LL});
    }
    // Levels stored level by level across the stations, so one station's rows lie apart.
    for (int k = 0; k < kLevelsPerCast; ++k) {
      for (long long id = 1; id <= kCasts; ++id) {
        ts.Rows.push_back({id, static_cast<long long>(k) * 100, 200000LL - k * 3000, 180000LL + k * 10, zarnik::TSqlValue{}});
      }
    }
    zarnik::WriteParadoxTable((path / "Cast.db").string(), cast);
    zarnik::WriteParadoxTable((path / "TS.db").string(), ts);
    zarnik::WriteParadoxTable((path / "ID_Ship.db").string(), ships);
    zarnik::WriteParadoxTable((path / "Cruise.db").string(), cruises);
    return path.string();
  }();
  return directory;
}

void BM_FirstOpeningReadsTheTables(benchmark::State& state) {
  zarnik::RecordingPort port;
  zarnik::TKelvoDataModule module(port);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(zarnik::ArchiveCachePath(MillionLevelBank() + "/Cast.db"));
    state.ResumeTiming();
    module.Open(MillionLevelBank());
  }
}
BENCHMARK(BM_FirstOpeningReadsTheTables)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenBankAgain(benchmark::State& state) {
  zarnik::RecordingPort port;
  zarnik::TKelvoDataModule module(port);
  module.Open(MillionLevelBank());
  long long imported = 0;
  for (auto _ : state) {
    module.Open(MillionLevelBank());
    imported += module.OpenInfo().Imported ? 1 : 0;
  }
  state.counters["imported"] = static_cast<double>(imported);
}
BENCHMARK(BM_OpenBankAgain)->Unit(benchmark::kMicrosecond);

void BM_BareIndexedSelectOfOneStation(benchmark::State& state) {
  zarnik::RecordingPort port;
  zarnik::TKelvoDataModule module(port);
  module.Open(MillionLevelBank());
  const std::string sql = "Select CastNo, Depth, T, S, QC from '" + zarnik::QuotedTableName(module.TSFile()) +
                          "' where CastNo = ? order by Depth";
  long long id = 1;
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(module.Handle(), sql.c_str(), -1, &stmt, nullptr);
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
BENCHMARK(BM_BareIndexedSelectOfOneStation)->Unit(benchmark::kMicrosecond);

void BM_LoadKelvoLevels(benchmark::State& state) {
  zarnik::RecordingPort port;
  zarnik::TZarnikContext context;
  context.Port = &port;
  context.ProgramState.FBlankQCOnly = true;
  zarnik::TKelvoDataModule module(port);
  module.Open(MillionLevelBank());
  zarnik::TCast cast;
  long long id = 1;
  for (auto _ : state) {
    cast.CastID = static_cast<std::int32_t>(id);
    zarnik::LoadKelvoLevels(context, module, cast);
    benchmark::DoNotOptimize(context.CastSet.TSProfile.data());
    id = (id + 7919) % kCasts + 1;
  }
  if (context.CastSet.TSProfile.size() != kLevelsPerCast) state.SkipWithError("wrong level count");
}
BENCHMARK(BM_LoadKelvoLevels)->Unit(benchmark::kMicrosecond);

}  // namespace
