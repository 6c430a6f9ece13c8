#include "profiles/MeanProfile.h"

#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"
#include "science/ProfileInterpolation.h"

namespace zarnik {

namespace {

constexpr double kDensityBin = 0.005;
// Grid coordinates are multiples of the step; a quotient that misses a whole number by a
// rounding error must not drop or add a node.
constexpr double kQuotientTolerance = 1e-9;

double CeilQuotient(double value, double step) { return std::ceil(value / step - kQuotientTolerance); }
double FloorQuotient(double value, double step) { return std::floor(value / step + kQuotientTolerance); }

}  // namespace

void TGridStepHistogram::AddProfile(std::span<const double> verticals) {
  for (size_t i = 1; i < verticals.size(); ++i) {
    const double difference = verticals[i] - verticals[i - 1];
    if (!(difference > 0)) continue;
    const double scaled = density_ ? difference / kDensityBin : difference;
    long long bin = scaled < 1 ? 1 : RoundHalfEvenToInt(scaled);
    bin = std::clamp<long long>(bin, 1, static_cast<long long>(bins_.size()));
    ++bins_[bin - 1];
    ++count_;
  }
}

double TGridStepHistogram::Step() const {
  if (count_ == 0) return kNoGridStep;
  const int half = count_ / 2;
  int total = 0;
  for (size_t b = 0; b < bins_.size(); ++b) {
    total += bins_[b];
    if (total > half) return density_ ? (b + 1) * kDensityBin : static_cast<double>(b + 1);
  }
  return kNoGridStep;
}

bool TMeanStatistics::BuildGrid(double step, double smallestFirst, double largestLast) {
  Step = step;
  MeanStations = 0;
  const double first = CeilQuotient(smallestFirst, step);
  const double count = std::floor(largestLast / step + 1 + kQuotientTolerance) - first;
  const int nodes = step > 0 && count > 0 && count < kMostMeanGridNodes ? static_cast<int>(count) : 0;
  MeanGrid.assign(nodes, 0);
  for (int j = 0; j < nodes; ++j) MeanGrid[j] = step * (first + j);
  MeanCount.assign(nodes, 0);
  MeanValue.assign(nodes, 0);
  MeanSecond.assign(nodes, 0);
  MeanVar.assign(nodes, 0);
  MeanMin.assign(nodes, 1e9);
  MeanMax.assign(nodes, -1e9);
  return nodes > 0;
}

bool TMeanStatistics::NodeRange(double first, double last, int& begin, int& end) const {
  if (MeanGrid.empty()) return false;
  const double gridStart = CeilQuotient(MeanGrid.front(), Step);
  begin = std::max(0, static_cast<int>(CeilQuotient(first, Step) - gridStart));
  end = std::min(NodeCount(), static_cast<int>(FloorQuotient(last, Step) - gridStart) + 1);
  return begin < end;
}

void TMeanStatistics::Enter(int node, double value) {
  const int n = ++MeanCount[node];
  const double mean = MeanValue[node];
  // The variance is updated with the mean before this station.
  MeanVar[node] = n == 1 ? 0 : (value - mean) * (value - mean) / n + (n - 2) * MeanVar[node] / (n - 1);
  MeanValue[node] = mean + (value - mean) / n;
  MeanMin[node] = std::min(MeanMin[node], value);
  MeanMax[node] = std::max(MeanMax[node], value);
}

void TMeanStatistics::AddStation(std::span<const double> verticals, std::span<const double> values) {
  if (verticals.empty() || verticals.size() != values.size()) return;
  int begin = 0;
  int end = 0;
  if (!NodeRange(verticals.front(), verticals.back(), begin, end)) return;
  const std::span<const double> targets(MeanGrid.data() + begin, static_cast<size_t>(end - begin));
  const std::vector<double> interpolated = InterpolateGrid(verticals, values, targets);
  for (int j = begin; j < end; ++j) Enter(j, interpolated[j - begin]);
}

void TMeanStatistics::AddDensityStation(std::span<const double> densities, std::span<const double> values,
                                        std::span<const double> depths) {
  if (densities.empty() || densities.size() != values.size() || densities.size() != depths.size()) return;
  std::vector<double> usedDensities, usedValues, usedDepths;
  for (size_t i = 0; i < densities.size(); ++i) {
    if (i > 0 && !(densities[i] > usedDensities.back())) continue;
    usedDensities.push_back(densities[i]);
    usedValues.push_back(values[i]);
    usedDepths.push_back(depths[i]);
  }
  int begin = 0;
  int end = 0;
  if (!NodeRange(usedDensities.front(), usedDensities.back(), begin, end)) return;
  const std::span<const double> targets(MeanGrid.data() + begin, static_cast<size_t>(end - begin));
  const std::vector<double> valueAt = InterpolateGrid(usedDensities, usedValues, targets);
  const std::vector<double> depthAt = InterpolateGrid(usedDensities, usedDepths, targets);
  for (int j = begin; j < end; ++j) {
    Enter(j, valueAt[j - begin]);
    MeanSecond[j] += (depthAt[j - begin] - MeanSecond[j]) / MeanCount[j];
  }
}

double TMeanStatistics::Rms(int node) const { return std::sqrt(std::max(0.0, MeanVar[node])); }

}  // namespace zarnik
