// Costs of the seawater functions per call and of grid resampling per profile. Read the
// figures as ratios: per-call functions against Rho0 (one density polynomial), grid routines
// against a plain linear pass over the same grid, all from the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "science/Marine.h"
#include "science/ProfileInterpolation.h"

namespace {

// One water sample given as s, t and p. The p value is passed as is to PotTemp and BruntVaisala,
// and divided by ten for SigmaSTP and SoundSpeed.
struct Sample {
  double s, t, p;
};

// A spread of water samples so that no call can be folded into a constant.
const std::array<Sample, 64>& Samples() {
  // Trace: sample 0 is s 33, t 25, p 0, and sample 63 is s 36.15, t -0.2, p 5040. The values
  // change smoothly, so no call sees a constant.
  static const std::array<Sample, 64> samples = [] {
    std::array<Sample, 64> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = {33.0 + 0.05 * static_cast<double>(i), 25.0 - 0.4 * static_cast<double>(i), 80.0 * static_cast<double>(i)};
    return out;
  }();
  return samples;
}

// Each iteration evaluates one sample. i++ & 63 wraps the index through all 64 samples, since 64
// is a power of two. Items processed equal iterations, so the rate reads as calls per second.
template <typename Call>
void PerCall(benchmark::State& state, Call call) {
  const auto& samples = Samples();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& x = samples[i++ & 63];
    benchmark::DoNotOptimize(call(x));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Baseline_Rho0(benchmark::State& state) {
  PerCall(state, [](const Sample& x) { return zarnik::Rho0(x.s, x.t); });
}
void BM_PotTemp(benchmark::State& state) {
  PerCall(state, [](const Sample& x) { return zarnik::PotTemp(x.s, x.t, x.p); });
}
void BM_SigmaSTP(benchmark::State& state) {
  PerCall(state, [](const Sample& x) { return zarnik::SigmaSTP(x.s, x.t, x.p / 10); });
}
void BM_SoundSpeed(benchmark::State& state) {
  PerCall(state, [](const Sample& x) { return zarnik::SoundSpeed(x.s, x.t, x.p / 10); });
}
void BM_BruntVaisala(benchmark::State& state) {
  // Only s, t and p vary here. The first two arguments stay fixed at 0.002 and -0.01.
  PerCall(state, [](const Sample& x) { return zarnik::BruntVaisala(0.002, -0.01, x.s, x.t, x.p); });
}

// 5000 unevenly spaced levels down to about 10 km, resampled to 1 m.
struct Profile {
  std::vector<double> depths, values, grid;
  // Steps cycle through 1.5, 2.0 and 2.5 m. Over 4999 steps that is 1667 × 1.5 + 1666 × 2.0 + 1666
  // × 2.5, so the deepest level is 9997.5 m and the grid spans 0 to 9997.5 at 1 m.
  Profile() {
    double z = 0;
    for (int i = 0; i < 5000; ++i) {
      depths.push_back(z);
      // The profile decays from 22 at the surface toward 2 and carries a small sine ripple, so
      // linear and spline results differ.
      values.push_back(2 + 20 * std::exp(-z / 800) + 0.3 * std::sin(z / 37));
      z += 1.5 + (i % 3) * 0.5;
    }
    grid = zarnik::RegularGridDepths(depths.front(), depths.back(), 1.0);
  }
};

const Profile& DeepProfile() {
  static const Profile profile;
  return profile;
}

void BM_Baseline_LinearPass(benchmark::State& state) {
  const Profile& p = DeepProfile();
  std::vector<double> out(p.grid.size());
  for (auto _ : state) {
    std::size_t k = 0;
    for (std::size_t j = 0; j < p.grid.size(); ++j) {
      while (k + 2 < p.depths.size() && p.depths[k + 1] < p.grid[j]) ++k;
      out[j] = zarnik::LinearAt(p.grid[j], p.depths[k], p.values[k], p.depths[k + 1], p.values[k + 1]);
    }
    benchmark::DoNotOptimize(out.data());
    // ClobberMemory makes the writes into out count as observed, so the loop cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.counters["grid"] = static_cast<double>(p.grid.size());
}
void BM_InterpolateGrid(benchmark::State& state) {
  const Profile& p = DeepProfile();
  std::vector<double> out(p.grid.size());
  for (auto _ : state) {
    zarnik::InterpolateGrid(p.depths, p.values, p.grid, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["grid"] = static_cast<double>(p.grid.size());
}
void BM_SplineGrid(benchmark::State& state) {
  const Profile& p = DeepProfile();
  std::vector<double> out(p.grid.size());
  for (auto _ : state) {
    zarnik::SplineGrid(p.depths, p.values, p.grid, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["grid"] = static_cast<double>(p.grid.size());
}

}  // namespace

BENCHMARK(BM_Baseline_Rho0);
BENCHMARK(BM_PotTemp);
BENCHMARK(BM_SigmaSTP);
BENCHMARK(BM_SoundSpeed);
BENCHMARK(BM_BruntVaisala);
BENCHMARK(BM_Baseline_LinearPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterpolateGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplineGrid)->Unit(benchmark::kMicrosecond);
