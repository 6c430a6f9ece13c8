#include "surfer/LayerIntegrals.h"

#include <algorithm>

namespace zarnik {

namespace {

// Sum of (part of the interval inside the layer) x (interval mean).
double WeightedSum(std::span<const double> depths, std::span<const double> values, double top, double bottom) {
  const size_t n = std::min(depths.size(), values.size());
  double sum = 0;
  for (size_t i = 1; i < n; ++i) {
    const double inside = std::min(bottom, depths[i]) - std::max(top, depths[i - 1]);
    if (inside > 0) sum += inside * (values[i - 1] + values[i]) / 2;
  }
  return sum;
}

}  // namespace

double HeatStorage(std::span<const double> depths, std::span<const double> values, double top, double bottom) {
  return WeightedSum(depths, values, top, bottom) * 400 / 1000;
}

double SaltStorage(std::span<const double> depths, std::span<const double> values, double top, double bottom) {
  return WeightedSum(depths, values, top, bottom) / 1000;
}

double LayerAverage(std::span<const double> depths, std::span<const double> values, double top, double bottom) {
  if (bottom == top) return 0;
  return WeightedSum(depths, values, top, bottom) / (bottom - top);
}

}  // namespace zarnik
