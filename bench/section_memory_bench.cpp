// Peak memory of a long section: the command-line companion's section run over N synthetic
// stations (20000 unless ZARNIK_SECTION_BENCH_STATIONS says otherwise), measured as the
// child's maximum resident set, against the size of the working file it writes. A run over
// the first 200 stations of the same set is the baseline: what the program needs anyway.
// The figure is peak / working file; memory must follow the largest cast, not the section.
// ZARNIK_SECTION_BENCH_BATCH names another build of the companion to measure instead.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 101;  // every 10 m down to 1000 m: the run writes 1001 lines per station

int StationCount() {
  const char* text = std::getenv("ZARNIK_SECTION_BENCH_STATIONS");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 20000;
}

// Written once per machine and station count and kept: a stations file along a parallel and
// one cast file per station (depth, T, S).
fs::path DataDirectory(int stations) {
  const fs::path d = fs::temp_directory_path() / ("zarnik_section_bench_" + std::to_string(stations));
  if (fs::exists(d / "complete")) return d;
  fs::create_directories(d);
  std::ofstream list(d / "stations.dat", std::ios::binary);
  char line[256];
  for (int s = 1; s <= stations; ++s) {
    const double lon = -60 + 100.0 * s / stations;
    int length = std::snprintf(line, sizeof line, "%-8d 1 %9.4f %10.4f 09.23.1993 22:22:00  %5d %7.1f\r\n", s, 40.0, lon,
                               4000, (kLevels - 1) * 10.0);
    list.write(line, length);
    std::ofstream cast(d / (std::to_string(s) + ".dat"), std::ios::binary);
    for (int level = 0; level < kLevels; ++level) {
      const double depth = level * 10.0;
      length = std::snprintf(line, sizeof line, "%7.1f %8.4f %8.4f\r\n", depth, 4 + 16 * std::exp(-depth / (300 + s % 50)),
                             35 + 0.0005 * level + 0.001 * (s % 7));
      cast.write(line, length);
    }
  }
  list.close();
  // The baseline's stations file: the first 200 stations of the same set.
  std::ifstream all(d / "stations.dat", std::ios::binary);
  std::ofstream first(d / "first200.dat", std::ios::binary);
  std::string text;
  for (int s = 0; s < 200 && std::getline(all, text); ++s) first << text << '\n';
  std::ofstream(d / "complete") << "1";
  return d;
}

struct ChildRun {
  int exitCode = -1;
  double peakMegabytes = 0;
  double seconds = 0;
};

// zarnik5-batch section over `stations` into `work`, with standard output and error dropped.
ChildRun RunSection(const fs::path& stations, const fs::path& work) {
  fs::remove_all(work);
  fs::create_directories(work);
  // Another build of the companion (an older one, for a figure before a change) can be named.
  const char* other = std::getenv("ZARNIK_SECTION_BENCH_BATCH");
  const std::string program = other && *other ? other : ZARNIK_BATCH;
  std::vector<std::string> arguments = {program, "section", stations.string(), "--dir", work.string(), "--code", "0",
                                        "--layer", "0:1000", "--kind", "longitude", "--start-dir", work.string()};
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ChildRun run;
  int status = 0;
  rusage usage{};
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakMegabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

double FileMegabytes(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : size / (1024.0 * 1024.0);
}

void SectionPeakMemory(benchmark::State& state) {
  const int stations = StationCount();
  const fs::path data = DataDirectory(stations);
  const fs::path work = fs::temp_directory_path() / "zarnik_section_bench_work";
  ChildRun baseline, full;
  double baselineFile = 0, fullFile = 0;
  for (auto _ : state) {
    baseline = RunSection(data / "first200.dat", work);
    baselineFile = FileMegabytes(work / "working.dat");
    full = RunSection(data / "stations.dat", work);
    fullFile = FileMegabytes(work / "working.dat");
  }
  fs::remove_all(work);
  if (baseline.exitCode != 0 || full.exitCode != 0) {
    state.SkipWithError(("the section run ended with " + std::to_string(full.exitCode) + " (baseline " +
                         std::to_string(baseline.exitCode) + ")")
                            .c_str());
  }
  state.counters["stations"] = stations;
  state.counters["baseline_peak_MB"] = baseline.peakMegabytes;
  state.counters["baseline_working_MB"] = baselineFile;
  state.counters["peak_MB"] = full.peakMegabytes;
  state.counters["working_MB"] = fullFile;
  state.counters["run_s"] = full.seconds;
  // The figure: peak memory as a share of the working file (target below 10 %).
  state.counters["peak_per_working_pct"] = fullFile > 0 ? 100 * full.peakMegabytes / fullFile : 0;
  state.counters["growth_over_baseline_MB"] = full.peakMegabytes - baseline.peakMegabytes;
}
BENCHMARK(SectionPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
