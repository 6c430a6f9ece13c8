#include "profiles/AxisFit.h"

#include <cmath>

namespace zarnik {

double MinimumAxisWidth(int code) {
  switch (code) {
    case 0:
    case 4:
    case 6:
      return 10;
    case 1:
    case 2:
    case 3:
    case 5:
      return 3;
    default:
      return 0;
  }
}

void TAxisRange::Include(std::span<const double> values) {
  for (double value : values) {
    if (!std::isfinite(value)) continue;
    if (value < Minimum) Minimum = value;
    if (value > Maximum) Maximum = value;
  }
}

TAxisLimits FitAxis(TAxisRange& range, std::span<const double> values, double width) {
  range.Include(values);
  TAxisLimits limits;
  if (width <= 0 || range.Empty()) return limits;
  // The widened range is kept, so later series of a window keep at least this span.
  if (range.Maximum - range.Minimum < width) {
    const double centre = (range.Minimum + range.Maximum) / 2;
    range.Minimum = centre - width / 2;
    range.Maximum = centre + width / 2;
  }
  limits.Automatic = false;
  limits.Minimum = range.Minimum;
  limits.Maximum = range.Maximum;
  return limits;
}

}  // namespace zarnik
