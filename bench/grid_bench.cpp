// Gridding speed. Read each figure as a ratio to BM_InverseDistanceAll/2000 of the same
// run, which costs one weighted sum over all points per node and is the floor any method
// that looks at all the data can reach.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "grid/Gridding.h"
#include "grid/SquareWeightMean.h"

namespace {

using zarnik::grid::DataPoint;
using zarnik::grid::GridData;
using zarnik::grid::GriddingMethod;
using zarnik::grid::GriddingOptions;

// Stations scattered over a North Atlantic-sized box, a smooth field with some structure.
std::vector<DataPoint> Stations(int count) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> lon(-60, -10), lat(20, 55);
  std::vector<DataPoint> points;
  points.reserve(count);
  for (int k = 0; k < count; ++k) {
    double x = lon(random), y = lat(random);
    points.push_back({x, y, 15 + 5 * std::sin(x / 7) * std::cos(y / 5) + 0.1 * y});
  }
  return points;
}

GriddingOptions Layout(GriddingMethod method, int nx, int ny) {
  GriddingOptions options;
  options.method = method;
  options.xMin = -61;
  options.xMax = -9;
  options.yMin = 19;
  options.yMax = 56;
  options.nx = nx;
  options.ny = ny;
  return options;
}

void Run(benchmark::State& state, const std::vector<DataPoint>& points, const GriddingOptions& options) {
  std::string error;
  for (auto _ : state) {
    auto grid = GridData(points, options, &error);
    if (grid.Empty()) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(grid.z.data());
  }
}

void BM_InverseDistanceAll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), nx = static_cast<int>(state.range(1));
  Run(state, Stations(n), Layout(GriddingMethod::InverseDistance, nx, nx * 7 / 10));
}
BENCHMARK(BM_InverseDistanceAll)->Args({2000, 100})->Args({20000, 500})->Unit(benchmark::kMillisecond);

// One row of 500 nodes over 20000 points by each vector unit this processor has: the ratio
// of the units shows what the wide loops gain over the portable one.
void BM_InverseDistanceRow(benchmark::State& state) {
  using zarnik::grid::detail::VectorUnit;
  const auto units = zarnik::grid::detail::UsableVectorUnits();
  if (static_cast<size_t>(state.range(0)) >= units.size()) {
    state.SkipWithError("this processor has no such vector unit");
    return;
  }
  const zarnik::grid::detail::SquareWeightMean mean(Stations(20000), units[state.range(0)]);
  std::vector<double> x(500), out(500);
  for (int i = 0; i < 500; ++i) x[i] = -61 + 52.0 * i / 499;
  for (auto _ : state) {
    mean.Row(x.data(), 500, 37.5, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_InverseDistanceRow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The map run with more than 800 stations: search radius 2 degrees, nearest 64.
void BM_KrigingSearch(benchmark::State& state) {
  auto options = Layout(GriddingMethod::Kriging, 100, 70);
  options.searchEnable = true;
  options.searchRadius1 = options.searchRadius2 = 2;
  Run(state, Stations(static_cast<int>(state.range(0))), options);
}
BENCHMARK(BM_KrigingSearch)->Arg(2000)->Unit(benchmark::kMillisecond);

// All data in every estimate: one factorisation, then one sum per node.
void BM_KrigingAll(benchmark::State& state) {
  Run(state, Stations(static_cast<int>(state.range(0))), Layout(GriddingMethod::Kriging, 100, 100));
}
BENCHMARK(BM_KrigingAll)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RadialBasisAll(benchmark::State& state) {
  Run(state, Stations(static_cast<int>(state.range(0))), Layout(GriddingMethod::RadialBasis, 100, 70));
}
BENCHMARK(BM_RadialBasisAll)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Triangulation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), nx = static_cast<int>(state.range(1));
  Run(state, Stations(n), Layout(GriddingMethod::Triangulation, nx, nx * 7 / 10));
}
BENCHMARK(BM_Triangulation)->Args({2000, 100})->Args({20000, 500})->Unit(benchmark::kMillisecond);

}  // namespace
