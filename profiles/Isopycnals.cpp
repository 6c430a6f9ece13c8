#include "profiles/Isopycnals.h"

#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

// A manual step far below the data's spread would ask for millions of contour lines.
constexpr int kMostIsopycnalLevels = 1000;

std::vector<double> Nodes(double first, double last) {
  std::vector<double> nodes(kIsopycnalGridNodes);
  const double step = (last - first) / (kIsopycnalGridNodes - 1);
  for (int i = 0; i < kIsopycnalGridNodes; ++i) nodes[i] = first + i * step;
  return nodes;
}

}  // namespace

TIsopycnalGrid BuildIsopycnalGrid(const TTSRanges& ranges) {
  TIsopycnalGrid grid;
  grid.Salinity = Nodes(ranges.SMin - 1, ranges.SMax + 1);
  grid.Temperature = Nodes(ranges.TMin - 1, ranges.TMax + 1);
  grid.Values.reserve(kIsopycnalGridNodes * kIsopycnalGridNodes);
  grid.Minimum = 1e300;
  grid.Maximum = -1e300;
  for (double t : grid.Temperature) {
    for (double s : grid.Salinity) {
      const double sigma = Sigma0(s, t);
      grid.Values.push_back(sigma);
      grid.Minimum = std::min(grid.Minimum, sigma);
      grid.Maximum = std::max(grid.Maximum, sigma);
    }
  }
  return grid;
}

double AutomaticIsopycnalInterval(double nodeMinimum, double nodeMaximum) {
  const double r = (nodeMaximum - nodeMinimum) / 10;
  // A flat grid has no interval of its own; one unit still gives a line through it.
  if (!std::isfinite(r) || r <= 0) return 1;
  double step;
  if (std::fabs(r) >= 1) {
    step = std::trunc(r);
  } else {
    // Scaling by a whole power of ten keeps 0.15 at 1.5 where dividing by 0.1 would not.
    const double scale = std::pow(10.0, -std::floor(std::log10(r)));
    step = RoundHalfEven(r * scale) / scale;
  }
  if (step > 0.2 && step < 0.5) step = 0.2;
  else if (step > 0.5 && step < 1) step = 0.5;
  return step;
}

std::vector<double> IsopycnalLevels(double nodeMinimum, double nodeMaximum, double step) {
  std::vector<double> levels;
  if (!(step > 0) || !std::isfinite(nodeMinimum) || !std::isfinite(nodeMaximum)) return levels;
  const double first = step * std::floor(nodeMinimum / step);
  const double last = step * std::ceil(nodeMaximum / step);
  const double count = RoundHalfEven((last - first) / step) + 1;
  if (count > kMostIsopycnalLevels) return levels;
  for (int w = 0; w < static_cast<int>(count); ++w) {
    double level = step * w + first;
    if (std::fabs(level) < step * 1e-9) level = 0;
    levels.push_back(level);
  }
  return levels;
}

std::vector<double> IsopycnalLevelsFor(const TIsopycnalGrid& grid, bool manualStep, double& step) {
  if (!manualStep || !(step > 0)) step = AutomaticIsopycnalInterval(grid.Minimum, grid.Maximum);
  std::vector<double> levels = IsopycnalLevels(grid.Minimum, grid.Maximum, step);
  if (levels.empty() && manualStep) {
    step = AutomaticIsopycnalInterval(grid.Minimum, grid.Maximum);
    levels = IsopycnalLevels(grid.Minimum, grid.Maximum, step);
  }
  return levels;
}

}  // namespace zarnik
