#pragma once
// The mean profile of several stations: a common vertical grid whose step is the most usual
// level spacing, and per-node running mean, variance, minimum and maximum.
#include <span>
#include <vector>

namespace zarnik {

// Step used while no spacing has been seen; a grid built from it has no nodes.
inline constexpr double kNoGridStep = 10000;
// The most nodes a mean's depth grid may have: a depth far off in a damaged file would
// otherwise ask for billions of them.
inline constexpr double kMostMeanGridNodes = 1e7;

// Spacing histogram of the stations' vertical coordinates (positive differences only): bins of
// 1 m up to 1000 m, or of 0.005 kg/m3 up to 7000 bins on a density axis. The step is the
// median bin: the first whose running total exceeds half the count.
class TGridStepHistogram {
 public:
  explicit TGridStepHistogram(bool density)
      : density_(density), bins_(density ? 7000 : 1000, 0), firstBins_(bins_.size(), 0) {}
  void AddProfile(std::span<const double> verticals);
  double Step() const;
  // The median of the profiles' first spacings (kNoGridStep without any): the spacing of the
  // data near the top, which the median step of bottle casts overstates many times.
  double NearSurfaceStep() const;
  int Count() const { return count_; }

 private:
  int Bin(double difference) const;
  double StepOfBin(size_t bin) const;
  static size_t MedianBin(const std::vector<int>& bins, int count);

  bool density_;
  std::vector<int> bins_;
  std::vector<int> firstBins_;
  int count_ = 0;
  int firstCount_ = 0;
};

struct TMeanStatistics {
  std::vector<double> MeanGrid;
  std::vector<int> MeanCount;
  std::vector<double> MeanValue;
  std::vector<double> MeanSecond;  // running mean of depth on a density grid
  std::vector<double> MeanVar;
  std::vector<double> MeanMin;
  std::vector<double> MeanMax;
  int MeanStations = 0;
  double Step = kNoGridStep;

  // Nodes step x ceil(first / step) ... down to the deepest last coordinate; false (and no
  // nodes) when nothing spans the grid, as when no station gave two levels. With a
  // `nearSurfaceStep`, the part above the first of those nodes is not left out: nodes from the
  // shallowest first coordinate down in that step lead the grid, so the mean covers what its
  // stations cover (bottle casts with a median spacing of 150 m would start 150 m down).
  bool BuildGrid(double step, double smallestFirst, double largestLast, double nearSurfaceStep = 0);
  int NodeCount() const { return static_cast<int>(MeanGrid.size()); }

  // One station in depth mode: its levels interpolated onto the nodes it spans.
  void AddStation(std::span<const double> verticals, std::span<const double> values);
  // One station on a density grid: only points denser than the point before them count; the
  // depth behind each node enters MeanSecond.
  void AddDensityStation(std::span<const double> densities, std::span<const double> values,
                         std::span<const double> depths);

  double Rms(int node) const;

  // Index range [begin, end) of the nodes within [first, last]; false when it is empty.
  bool NodeRange(double first, double last, int& begin, int& end) const;

 private:
  void Enter(int node, double value);
};

}  // namespace zarnik
