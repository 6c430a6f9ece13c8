// Importing WHP-Exchange CTD files: 10,000 casts of 100 levels read into exchange casts (and,
// separately, written as a directory data set), against reading the same files and splitting
// their lines into fields (same run, same files).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextFile.h"
#include "formats/DataSetImport.h"
#include "formats/WhpExchangeReader.h"

namespace {

namespace fs = std::filesystem;
using namespace zarnik;

constexpr int kCasts = 10000;
constexpr int kLevels = 100;

// One CTD file per cast: pressure, temperature, salinity and oxygen with their flags.
const std::vector<std::string>& CtdFiles() {
  static const std::vector<std::string> files = [] {
    const fs::path dir = fs::temp_directory_path() / "zarnik_import_bench";
    fs::create_directories(dir);
    std::vector<std::string> paths;
    char line[256];
    for (int cast = 0; cast < kCasts; ++cast) {
      const fs::path path = dir / ("c" + std::to_string(cast) + "_ct1.csv");
      paths.push_back(path.string());
      if (fs::exists(path)) continue;
      std::string text = "CTD,20240101ZARBENCH\n#benchmark\nNUMBER_HEADERS = 9\nEXPOCODE = 33RO20240101\n";
      text += "STNNBR = " + std::to_string(cast) + "\nCASTNO = 1\nDATE = 20240110\nTIME = 1200\n";
      std::snprintf(line, sizeof line, "LATITUDE = %.4f\nLONGITUDE = %.4f\nDEPTH = 5000\n", -60 + cast * 0.012, -170 + cast * 0.034);
      text += line;
      text += "CTDPRS,CTDPRS_FLAG_W,CTDTMP,CTDTMP_FLAG_W,CTDSAL,CTDSAL_FLAG_W,CTDOXY,CTDOXY_FLAG_W\n";
      text += "DBAR,,ITS-90,,PSS-78,,UMOL/KG,\n";
      for (int level = 0; level < kLevels; ++level) {
        std::snprintf(line, sizeof line, "%.1f,2,%.4f,2,%.4f,2,%.1f,2\n", 2.0 + level * 20, 20 - level * 0.15,
                      34.5 + level * 0.004, level % 17 == 0 ? -999.0 : 250 - level * 0.8);
        text += line;
      }
      text += "END_DATA\n";
      std::ofstream(path, std::ios::binary) << text;
    }
    return paths;
  }();
  return files;
}

void BaselineReadAndSplitLines(benchmark::State& state) {
  const auto& files = CtdFiles();
  for (auto _ : state) {
    size_t fields = 0;
    std::string bytes;
    for (const std::string& path : files) {
      ReadFileBytes(path, bytes);
      for (const std::string& line : SplitLines(bytes)) {
        std::string_view rest = line;
        while (true) {
          const size_t comma = rest.find(',');
          std::string field(rest.substr(0, comma));
          fields += field.size() > 0;
          if (comma == std::string_view::npos) break;
          rest.remove_prefix(comma + 1);
        }
      }
    }
    benchmark::DoNotOptimize(fields);
  }
  state.counters["casts"] = kCasts;
}
BENCHMARK(BaselineReadAndSplitLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportReadIntoCasts(benchmark::State& state) {
  const auto& files = CtdFiles();
  for (auto _ : state) {
    TExchangeReadReport report;
    report.Casts.reserve(kCasts);
    for (const std::string& path : files) {
      TFormatError error;
      if (!ReadWhpExchangeFile(path, report, error)) state.SkipWithError(error.Message(false).c_str());
    }
    if (report.Casts.size() != static_cast<size_t>(kCasts)) state.SkipWithError("casts missing");
    benchmark::DoNotOptimize(report.Casts.data());
  }
  state.counters["casts"] = kCasts;
}
BENCHMARK(ImportReadIntoCasts)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading and writing the directory data set, for the record (the target concerns reading).
void ImportIntoDataSet(benchmark::State& state) {
  const auto& files = CtdFiles();
  TExchangeReadReport report;
  for (const std::string& path : files) {
    TFormatError error;
    ReadWhpExchangeFile(path, report, error);
  }
  int run = 0;
  for (auto _ : state) {
    const fs::path target = fs::temp_directory_path() / ("zarnik_import_bench_set" + std::to_string(run++));
    fs::remove_all(target);
    TImportResult result;
    TFormatError error;
    if (!WriteExchangeDataSets(target.string(), report.Casts, result, error)) {
      state.SkipWithError(error.Message(false).c_str());
    }
    state.PauseTiming();
    fs::remove_all(target);
    state.ResumeTiming();
  }
}
BENCHMARK(ImportIntoDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
