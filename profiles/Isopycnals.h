#pragma once
// Lines of equal density anomaly behind a T-S diagram: the contour grid, the automatic
// interval and the levels.
#include <vector>

#include "profiles/TSAspect.h"

namespace zarnik {

inline constexpr int kIsopycnalGridNodes = 40;

// Sigma0 on 40 x 40 nodes reaching one unit beyond the running ranges on every side.
struct TIsopycnalGrid {
  std::vector<double> Salinity;     // kIsopycnalGridNodes values, increasing
  std::vector<double> Temperature;  // kIsopycnalGridNodes values, increasing
  std::vector<double> Values;       // row by row: Values[t * nodes + s]
  double Minimum = 0;
  double Maximum = 0;
};
TIsopycnalGrid BuildIsopycnalGrid(const TTSRanges& ranges);

// A tenth of the node range: whole units when at least 1, otherwise rounded to its leading
// decimal digit (ties to the even multiple); then (0.2, 0.5) gives 0.2 and (0.5, 1) gives 0.5.
double AutomaticIsopycnalInterval(double nodeMinimum, double nodeMaximum);

// Whole multiples of `step` from below the minimum to above the maximum; a level within
// rounding of zero is exactly 0. Empty for a step that is not positive.
std::vector<double> IsopycnalLevels(double nodeMinimum, double nodeMaximum, double step);

// Interval and levels as a T-S window uses them: the manual step when asked for and usable,
// the automatic one otherwise. `step` receives the interval to remember.
std::vector<double> IsopycnalLevelsFor(const TIsopycnalGrid& grid, bool manualStep, double& step);

}  // namespace zarnik
