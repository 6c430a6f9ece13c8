#pragma once
// Fitting a horizontal axis of a profile window to the data drawn on it.
#include <span>

namespace zarnik {

// The narrowest span an axis of the code may show, so that a nearly uniform profile is not
// blown up into noise; 0 leaves the scaling to the chart.
double MinimumAxisWidth(int code);

// The data range seen so far on one axis; a full redraw starts it empty.
struct TAxisRange {
  double Minimum = 1e9;
  double Maximum = -1e9;
  void Reset() {
    Minimum = 1e9;
    Maximum = -1e9;
  }
  void Include(std::span<const double> values);
  bool Empty() const { return Minimum > Maximum; }
};

struct TAxisLimits {
  bool Automatic = true;
  double Minimum = 0;
  double Maximum = 0;
};

// Widens `range` by `values`, then gives the axis limits: the range, at least `width` wide
// around its centre; automatic scaling when `width` is 0 or nothing was drawn.
TAxisLimits FitAxis(TAxisRange& range, std::span<const double> values, double width);

}  // namespace zarnik
