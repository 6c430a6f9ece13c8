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

}  // namespace

int TGridStepHistogram::Bin(double difference) const {
  const double scaled = density_ ? difference / kDensityBin : difference;
  const long long bin = scaled < 1 ? 1 : RoundHalfEvenToInt(scaled);
  return static_cast<int>(std::clamp<long long>(bin, 1, static_cast<long long>(bins_.size())));
}

double TGridStepHistogram::StepOfBin(size_t bin) const {
  return density_ ? bin * kDensityBin : static_cast<double>(bin);
}

size_t TGridStepHistogram::MedianBin(const std::vector<int>& bins, int count) {
  const int half = count / 2;
  int total = 0;
  for (size_t b = 0; b < bins.size(); ++b) {
    total += bins[b];
    if (total > half) return b + 1;
  }
  return 0;
}

void TGridStepHistogram::AddProfile(std::span<const double> verticals) {
  bool first = true;
  for (size_t i = 1; i < verticals.size(); ++i) {
    const double difference = verticals[i] - verticals[i - 1];
    if (!(difference > 0)) continue;
    const int bin = Bin(difference);
    ++bins_[bin - 1];
    ++count_;
    if (first) {
      ++firstBins_[bin - 1];
      ++firstCount_;
      first = false;
    }
  }
}

double TGridStepHistogram::Step() const {
  if (count_ == 0) return kNoGridStep;
  const size_t bin = MedianBin(bins_, count_);
  return bin > 0 ? StepOfBin(bin) : kNoGridStep;
}

double TGridStepHistogram::NearSurfaceStep() const {
  if (firstCount_ == 0) return kNoGridStep;
  const size_t bin = MedianBin(firstBins_, firstCount_);
  return bin > 0 ? StepOfBin(bin) : kNoGridStep;
}

bool TMeanStatistics::BuildGrid(double step, double smallestFirst, double largestLast, double nearSurfaceStep) {
  Step = step;
  MeanStations = 0;
  const double first = CeilQuotient(smallestFirst, step);
  const double count = std::floor(largestLast / step + 1 + kQuotientTolerance) - first;
  const int nodes = step > 0 && count > 0 && count < kMostMeanGridNodes ? static_cast<int>(count) : 0;
  MeanGrid.clear();
  if (step > 0 && nearSurfaceStep > 0 && nearSurfaceStep < step && largestLast >= smallestFirst) {
    const double firstRegular = nodes > 0 ? step * first : largestLast + nearSurfaceStep;
    // A leading node closer to the first regular one than a quarter of the step adds nothing.
    const double end = std::min(firstRegular - nearSurfaceStep / 4, largestLast + kQuotientTolerance);
    for (double node = smallestFirst; node < end && MeanGrid.size() < kMostMeanGridNodes; node += nearSurfaceStep)
      MeanGrid.push_back(node);
  }
  for (int j = 0; j < nodes; ++j) MeanGrid.push_back(step * (first + j));
  const size_t total = MeanGrid.size();
  MeanCount.assign(total, 0);
  MeanValue.assign(total, 0);
  MeanSecond.assign(total, 0);
  MeanVar.assign(total, 0);
  MeanMin.assign(total, 1e9);
  MeanMax.assign(total, -1e9);
  return total > 0;
}

bool TMeanStatistics::NodeRange(double first, double last, int& begin, int& end) const {
  if (MeanGrid.empty()) return false;
  // Nodes are multiples of the step computed in floating point: a rounding error must not
  // drop a node that a station's first or last level reaches.
  const double slack = kQuotientTolerance * std::max(1.0, std::fabs(Step));
  begin = static_cast<int>(std::lower_bound(MeanGrid.begin(), MeanGrid.end(), first - slack) - MeanGrid.begin());
  end = static_cast<int>(std::upper_bound(MeanGrid.begin(), MeanGrid.end(), last + slack) - MeanGrid.begin());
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
