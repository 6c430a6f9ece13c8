// Reading CF-netCDF profiles. Read the figures as a ratio from the same run: importing
// 10,000 casts of 100 levels from a contiguous ragged-array file (ReadCfNetcdfFile: layout,
// units, flags, one exchange cast per profile) against reading the same variables with bare
// netCDF-C calls (nc_open, nc_get_var_double into one array per variable, nc_close). The
// import should take at most twice as long; on a loaded machine compare the processor times.
#include <benchmark/benchmark.h>
#include <netcdf.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/CfNetcdfReader.h"
#include "formats/CfNetcdfWriter.h"
#include "model/DayCount.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCasts = 10000;
constexpr int kLevels = 100;

// Written once per run by the program's own writer: temperature and salinity with flags.
const std::string& RaggedFile() {
  static const std::string path = [] {
    const fs::path dir = fs::temp_directory_path() / ("zarnik_netcdf_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "profiles.nc").string();
    std::vector<zarnik::TExchangeCast> casts(kCasts);
    for (int c = 0; c < kCasts; ++c) {
      zarnik::TExchangeCast& cast = casts[static_cast<size_t>(c)];
      cast.Cruise = "BENCH";
      cast.Station = std::to_string(c + 1);
      cast.Lat = -60 + 120.0 * c / kCasts;
      cast.Lon = -180 + 0.036 * c;
      cast.DateTime = *zarnik::EncodeDate(2020, 1, 1) + c * 0.1;
      cast.Depth.resize(kLevels);
      zarnik::TExchangeParameter t{"Temp", "TEMP", "degree_Celsius", std::vector<double>(kLevels), std::vector<int>(kLevels, 2)};
      zarnik::TExchangeParameter s{"PSal", "PSAL", "1", std::vector<double>(kLevels), std::vector<int>(kLevels, 2)};
      for (int k = 0; k < kLevels; ++k) {
        cast.Depth[static_cast<size_t>(k)] = 5.0 + 20.0 * k;
        t.Values[static_cast<size_t>(k)] = 25.0 - 0.2 * k + 0.001 * c;
        s.Values[static_cast<size_t>(k)] = 35.0 + 0.001 * k;
      }
      // As in archived data, most profiles are flagged good throughout; every tenth has one
      // questionable temperature.
      if (c % 10 == 0) t.Flags[kLevels / 2] = 3;
      cast.Parameters = {std::move(t), std::move(s)};
    }
    std::string error;
    if (!zarnik::WriteCfNetcdfFile(file, casts, error)) std::fprintf(stderr, "%s\n", error.c_str());
    return file;
  }();
  return path;
}

void BM_BareNetcdfCalls(benchmark::State& state) {
  const std::string& path = RaggedFile();
  double sum = 0;
  for (auto _ : state) {
    int id = -1;
    if (nc_open(path.c_str(), NC_NOWRITE, &id) != NC_NOERR) {
      state.SkipWithError("nc_open failed");
      break;
    }
    // Every variable kept in an array of its own, as a program that reads the values holds them.
    std::vector<std::vector<double>> columns;
    for (const char* name : {"row_size", "latitude", "longitude", "time", "depth", "temperature", "temperature_flag",
                             "salinity", "salinity_flag"}) {
      std::vector<double>& values = columns.emplace_back();
      int var = -1, dims[NC_MAX_VAR_DIMS], ndims = 0;
      nc_inq_varid(id, name, &var);
      nc_inq_varndims(id, var, &ndims);
      nc_inq_vardimid(id, var, dims);
      size_t length = 0;
      nc_inq_dimlen(id, dims[0], &length);
      values.resize(length);
      nc_get_var_double(id, var, values.data());
      sum += values[length - 1];
    }
    nc_close(id);
  }
  benchmark::DoNotOptimize(sum);
  state.counters["levels"] = static_cast<double>(kCasts) * kLevels;
}
BENCHMARK(BM_BareNetcdfCalls)->Unit(benchmark::kMillisecond);

void BM_ImportCfNetcdfFile(benchmark::State& state) {
  const std::string& path = RaggedFile();
  size_t casts = 0;
  for (auto _ : state) {
    std::string error;
    const zarnik::TExchangeReadReport report = zarnik::ReadCfNetcdfFile(path, error);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    casts = report.Casts.size();
    benchmark::DoNotOptimize(report.Casts.data());
  }
  state.counters["casts"] = static_cast<double>(casts);
}
BENCHMARK(BM_ImportCfNetcdfFile)->Unit(benchmark::kMillisecond);

}  // namespace
