// "All profiles" of a profile window over 2000 stations of 500 levels, against loading and
// preparing those 2000 casts alone (same run, same files).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "chart/Chart.h"
#include "common/UserInterfacePort.h"
#include "gui/ProfileForm.h"
#include "model/CastFile.h"
#include "model/ProfilePreparation.h"
#include "model/ZarnikContext.h"

namespace {

namespace fs = std::filesystem;
using namespace zarnik;

// These sizes feed both the file writer and FillContext, so the casts always match the files: 2000
// files of 500 lines each.
constexpr int kStations = 2000;
constexpr int kLevels = 500;

const fs::path& DataDirectory() {
  // Written once per process. Trace for station 3, level 0: depth 2.0, T 22.3000, S 34.9700. Level
  // 499 lies at 1998.0.
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "zarnik_profiles_bench";
    fs::create_directories(d);
    char line[128];
    for (int i = 0; i < kStations; ++i) {
      std::ofstream out(d / (std::to_string(i) + ".dat"), std::ios::binary);
      for (int level = 0; level < kLevels; ++level) {
        const int length = std::snprintf(line, sizeof line, "%8.1f %9.4f %9.4f\r\n", 2.0 + level * 4.0,
                                         22 - level * 0.03 + (i % 7) * 0.1, 35 + level * 0.001 - (i % 5) * 0.01);
        out.write(line, length);
      }
    }
    return d;
  }();
  return dir;
}

// Adds 2000 casts named after the files 0.dat to 1999.dat, with distinct DateTime values, and
// makes the first one current. Only a pointer to port is kept, so port must outlive context; both
// callers declare port first.
void FillContext(TZarnikContext& context, RecordingPort& port) {
  context.Port = &port;
  context.ProgramState.FDataSource = dsDirectory;
  context.Cruises.resize(1);
  context.Cruises[0].DirName = DataDirectory().string();
  for (int i = 0; i < kStations; ++i) {
    TCast cast;
    cast.Name = std::to_string(i);
    cast.DateTime = 34000 + i;
    context.CastSet.Casts.push_back(cast);
  }
  context.CurrentCastIndex = 0;
  context.CurrentCast = context.CastSet.Casts[0];
}

// The offscreen platform is set only when none is given, and before QApplication is built. argc
// and argv are static because the application holds on to them for its whole life.
QApplication& Application() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "profiles_bench";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

// Loads and prepares every cast in turn with the current interpolation settings and draws nothing.
// This is the floor for the all-profiles button.
void BaselineLoadAndPrepare2000Casts(benchmark::State& state) {
  RecordingPort port;
  TZarnikContext context;
  FillContext(context, port);
  for (auto _ : state) {
    for (TCast& cast : context.CastSet.Casts) {
      LoadCast(context, cast);
      PrepareProfiles(context, context.ProgramState.InterType, context.ProgramState.InterStep);
      benchmark::DoNotOptimize(context.CastSet.TProfile.data());
    }
  }
}
BENCHMARK(BaselineLoadAndPrepare2000Casts)->Unit(benchmark::kMillisecond);

// Each iteration clicks the all-profiles button once. The series counter, taken from the last
// click, should be compared with the 2000 stations.
void AllProfilesOf2000Stations(benchmark::State& state) {
  Application();
  RecordingPort port;
  TZarnikContext context;
  FillContext(context, port);
  context.ProgramState.FVarCode = 0;
  TProfileFormServices services;
  services.Context = &context;
  TProfileForm form(services, 700);
  for (auto _ : state) {
    form.AllToolButtonClick();
    benchmark::DoNotOptimize(form.Chart()->SeriesCount());
  }
  state.counters["series"] = form.Chart()->SeriesCount();
}
BENCHMARK(AllProfilesOf2000Stations)->Unit(benchmark::kMillisecond);

}  // namespace
