// Reading cast data files and loading a large directory data set, each against the plain
// reading it cannot avoid (same run, same files).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/FieldSplitter.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/ZarnikContext.h"

namespace {

namespace fs = std::filesystem;
using namespace zarnik;

// Creates a named folder under the system temporary directory. create_directories does nothing
// when the folder already exists, so a later run writes into the same place.
fs::path BenchDirectory(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("zarnik_model_bench_" + name);
  fs::create_directories(dir);
  return dir;
}

// A cast of 2000 levels with depth, T, S and 13 further columns, every tenth value missing.
const fs::path& CastDirectory() {
  // The static lambda runs once per process, on first use. The file is therefore written before
  // the first timed iteration, and both cast benchmarks read the same bytes.
  static const fs::path dir = [] {
    fs::path d = BenchDirectory("cast");
    std::ofstream out(d / "1.dat", std::ios::binary);
    char line[512];
    for (int level = 0; level < 2000; ++level) {
      // Trace: level 0 gives "     0.0   20.0000   35.0000". Level 1999 gives depth 4997.5, T
      // 2.0090 and S 35.7996.
      int length = std::snprintf(line, sizeof line, "%8.1f %9.4f %9.4f", level * 2.5, 20 - level * 0.009, 35 + level * 0.0004);
      out.write(line, length);
      // Columns 4 to 16 are the 13 further fields. For level 0, (0 + 10) % 10 == 0 puts -88 in
      // column 10. For level 6, columns 4 and 14 get it.
      for (int column = 4; column <= 16; ++column) {
        length = (level + column) % 10 == 0 ? std::snprintf(line, sizeof line, " %8d", -88)
                                             : std::snprintf(line, sizeof line, " %8.2f", column * 10 + level * 0.01);
        out.write(line, length);
      }
      // Every line ends in CR LF, so the readers handle a two-character terminator.
      out.write("\r\n", 2);
    }
    return d;
  }();
  return dir;
}

// Reads the whole file and splits each line into fields without converting any of them. This is
// the floor that ReadCastFileOf2000Levels is measured against.
void BaselineReadAndSplitCastFile(benchmark::State& state) {
  const std::string path = (CastDirectory() / "1.dat").string();
  for (auto _ : state) {
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    size_t fields = 0;
    for (const std::string& line : lines) {
      // SplitField advances position itself, starting from 1. The field returned together with
      // endOfLine is not counted.
      int position = 1;
      bool endOfLine = false;
      while (true) {
        std::string field = SplitField(line, position, endOfLine);
        if (endOfLine) break;
        benchmark::DoNotOptimize(field);
        ++fields;
      }
    }
    benchmark::DoNotOptimize(fields);
  }
}
BENCHMARK(BaselineReadAndSplitCastFile)->Unit(benchmark::kMicrosecond);

// Sets up one directory cruise over the cast folder, with 13 additional columns 4 to 16. The model
// thus handles the same fields the baseline splits.
void ReadCastFileOf2000Levels(benchmark::State& state) {
  TZarnikContext context;
  context.ProgramState.FDataSource = dsDirectory;
  context.Cruises.resize(1);
  context.Cruises[0].DirName = CastDirectory().string();
  for (int column = 4; column <= 16; ++column) context.Cruises[0].FAddData.push_back({"v", column});
  TCast cast;
  cast.Name = "1";
  for (auto _ : state) {
    ReadCastFile(context, cast);
    benchmark::DoNotOptimize(context.CastSet.TSProfile.data());
  }
  // Reports the length of TSProfile after the last read, to show how much of the file was taken
  // in.
  state.counters["levels"] = static_cast<double>(context.CastSet.TSProfile.size());
}
BENCHMARK(ReadCastFileOf2000Levels)->Unit(benchmark::kMicrosecond);

constexpr int kStations = 20000;

// A data set of 20000 stations, each with its cast data file.
const fs::path& DataSetDirectory() {
  // stations.dat is rewritten in every process. Cast files that already exist are kept, which
  // saves 20000 file creations on later runs.
  static const fs::path dir = [] {
    fs::path d = BenchDirectory("dataset");
    std::ofstream stations(d / "stations.dat", std::ios::binary);
    char line[256];
    for (int i = 0; i < kStations; ++i) {
      // Trace for i = 13: "13 1 30.1300 -39.8700 02.14.2003 13:13:00 1013 913.0".
      const int length = std::snprintf(line, sizeof line, "%d 1 %.4f %.4f %02d.%02d.%04d %02d:%02d:00 %d %.1f\r\n", i,
                                       30 + (i % 900) * 0.01, -40 + (i % 700) * 0.01, 1 + i % 12, 1 + i % 28,
                                       1990 + i % 30, i % 24, i % 60, 1000 + i % 4000, 900.0 + i % 3000);
      stations.write(line, length);
      const fs::path cast = d / (std::to_string(i) + ".dat");
      if (!fs::exists(cast)) std::ofstream(cast, std::ios::binary) << "0 10 35\r\n";
    }
    return d;
  }();
  return dir;
}

void BaselineReadStationsAndTestFiles(benchmark::State& state) {
  const fs::path dir = DataSetDirectory();
  const std::string stationsFile = (dir / "stations.dat").string();
  for (auto _ : state) {
    std::vector<std::string> lines;
    ReadTextLines(stationsFile, lines);
    int found = 0;
    for (const std::string& line : lines) {
      int position = 1;
      bool endOfLine = false;
      const std::string name = SplitField(line, position, endOfLine);
      // Uses the program's own JoinPath and FileExists, so the baseline pays the same per-path
      // cost as the loader.
      if (FileExists(JoinPath(dir.string(), name + ".dat"))) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BaselineReadStationsAndTestFiles)->Unit(benchmark::kMillisecond);

// Loads the whole set through LoadCastSet with StationsDepth and ZondDepth on. The counter shows
// how many casts the last load kept.
void LoadCastSetOf20000Stations(benchmark::State& state) {
  const fs::path dir = DataSetDirectory();
  TZarnikContext context;
  context.ProgramState.FDataSource = dsDirectory;
  context.Cruises.resize(1);
  context.Cruises[0].DirName = dir.string();
  context.Cruises[0].StationsName = (dir / "stations.dat").string();
  context.Cruises[0].StationsDepth = true;
  context.Cruises[0].ZondDepth = true;
  for (auto _ : state) {
    LoadCastSet(context);
    benchmark::DoNotOptimize(context.CastSet.Casts.data());
  }
  state.counters["stations"] = static_cast<double>(context.CastSet.Casts.size());
}
BENCHMARK(LoadCastSetOf20000Stations)->Unit(benchmark::kMillisecond);

}  // namespace
