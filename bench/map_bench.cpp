// A map run at 100 m over 10000 stations of 500 levels, against loading and preparing the
// same casts alone (same run, same files): the map's own work is the difference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ProfilePreparation.h"
#include "model/ZarnikContext.h"
#include "surfer/MapRun.h"

namespace {

namespace fs = std::filesystem;
using namespace zarnik;

constexpr int kStations = 10000;
constexpr int kLevels = 500;

// Written once per machine and kept: 10000 cast files of 500 levels (depth, T, S).
const fs::path& DataDirectory() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "zarnik_map_bench_data";
    if (fs::exists(d / "complete")) return d;
    fs::create_directories(d);
    std::ofstream stations(d / "stations.dat", std::ios::binary);
    char line[256];
    for (int s = 1; s <= kStations; ++s) {
      const double lat = 30 + (s % 100) * 0.1;
      const double lon = -40 + (s / 100) * 0.1;
      int length = std::snprintf(line, sizeof line, "%-8d 1 %9.4f %10.4f 09.23.1993 22:22:00  %5d %7.1f\r\n", s, lat, lon, 5000,
                                 kLevels * 5.0);
      stations.write(line, length);
      std::ofstream cast(d / (std::to_string(s) + ".dat"), std::ios::binary);
      for (int level = 1; level <= kLevels; ++level) {
        const double depth = level * 5.0;
        length = std::snprintf(line, sizeof line, "%7.1f %8.4f %8.4f\r\n", depth, 4 + 16 * std::exp(-depth / (300 + s % 50)),
                               35 + 0.0005 * level + 0.001 * (s % 7));
        cast.write(line, length);
      }
    }
    std::ofstream(d / "complete") << "1";
    return d;
  }();
  return dir;
}

struct LoadedSet {
  TZarnikContext context;
  RecordingPort port;
  LoadedSet() {
    context.Port = &port;
    context.ProgramState.FDataSource = dsDirectory;
    ResetModelForDataSet(context, (DataDirectory() / "stations.dat").string(), true);
    context.Cruises.assign(1, TCruiseItem{});
    DefaultCruiseOptions(context);
    LoadCastSet(context);
    const fs::path work = fs::temp_directory_path() / "zarnik_map_bench_work";
    fs::create_directories(work);
    context.StartDir = work.string();
    context.SurferState.DirName = work.string();
  }
};

LoadedSet& Loaded() {
  static LoadedSet set;
  return set;
}

void BaselineLoadAndPrepareCasts(benchmark::State& state) {
  TZarnikContext& context = Loaded().context;
  for (auto _ : state) {
    for (TCast& cast : context.CastSet.Casts) {
      LoadCast(context, cast);
      PrepareProfiles(context, context.ProgramState.InterType, context.ProgramState.InterStep);
    }
    benchmark::DoNotOptimize(context.CastSet.TSProfile.data());
  }
  state.counters["stations"] = static_cast<double>(context.CastSet.Casts.size());
}
BENCHMARK(BaselineLoadAndPrepareCasts)->Unit(benchmark::kMillisecond)->Iterations(3);

void MapRunTemperatureAt100m(benchmark::State& state) {
  TZarnikContext& context = Loaded().context;
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FMapSurface = 0;
  context.ProgramState.FLevel = 100;
  TMapRunOptions options;
  options.StartScripter = false;
  options.Cosine = 0.8;
  int accepted = 0;
  for (auto _ : state) {
    TMapRun run(context, options);
    run.BuildMap();
    accepted = run.AcceptedCount;
  }
  state.counters["accepted"] = accepted;
}
BENCHMARK(MapRunTemperatureAt100m)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
