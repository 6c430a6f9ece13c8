/*
 * Helpers that read a grid for drawing. They decide what counts as blank (non-finite, or the
 * grid's own blank mark), when a grid can be drawn at all, and the range of its data. They also
 * give its value at any point by bilinear interpolation, or by a plane through three nodes beside
 * a single blank one.
 */
#include "FieldGrid.h"

#include <algorithm>
#include <cmath>

namespace zarnik::plot {

bool IsBlankValue(double value) { return !std::isfinite(value) || FieldGrid::IsBlank(value); }

bool IsDrawable(const FieldGrid& grid) {
  return grid.nx >= 2 && grid.ny >= 2 && grid.z.size() == static_cast<size_t>(grid.nx) * grid.ny &&
         grid.xMax > grid.xMin && grid.yMax > grid.yMin;
}

bool GridValueRange(const FieldGrid& grid, double& low, double& high) {
  bool any = false;
  for (double value : grid.z) {
    if (IsBlankValue(value)) continue;
    if (!any) {
      low = high = value;
      any = true;
    } else {
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
  return any;
}

double InterpolateGrid(const FieldGrid& grid, double x, double y) {
  if (!IsDrawable(grid)) return FieldGrid::kBlank;
  double fx = (x - grid.xMin) / (grid.xMax - grid.xMin) * (grid.nx - 1);
  double fy = (y - grid.yMin) / (grid.yMax - grid.yMin) * (grid.ny - 1);
  // The small tolerance lets points on the border, up to rounding, count as inside.
  if (fx < -1e-9 || fy < -1e-9 || fx > grid.nx - 1 + 1e-9 || fy > grid.ny - 1 + 1e-9) return FieldGrid::kBlank;
  // Clamping to nx - 2 keeps x = xMax in the last cell with tx = 1 rather than one cell past it.
  int i = std::clamp(static_cast<int>(std::floor(fx)), 0, grid.nx - 2);
  int j = std::clamp(static_cast<int>(std::floor(fy)), 0, grid.ny - 2);
  double tx = std::clamp(fx - i, 0.0, 1.0), ty = std::clamp(fy - j, 0.0, 1.0);
  double a = grid.At(i, j), b = grid.At(i + 1, j), c = grid.At(i, j + 1), d = grid.At(i + 1, j + 1);
  int blanks = IsBlankValue(a) + IsBlankValue(b) + IsBlankValue(c) + IsBlankValue(d);
  if (blanks == 0) return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
  if (blanks > 1) return FieldGrid::kBlank;
  // Beside one blank node the other three span a triangle; outside it there is no value.
  if (IsBlankValue(a)) {
    if (tx + ty < 1) return FieldGrid::kBlank;
    return d + (1 - tx) * (c - d) + (1 - ty) * (b - d);
  }
  if (IsBlankValue(d)) {
    if (tx + ty > 1) return FieldGrid::kBlank;
    return a + tx * (b - a) + ty * (c - a);
  }
  if (IsBlankValue(b)) {
    if (tx > ty) return FieldGrid::kBlank;
    return c + (1 - ty) * (a - c) + tx * (d - c);
  }
  if (ty > tx) return FieldGrid::kBlank;  // c blank
  return b + (1 - tx) * (a - b) + ty * (d - b);
}

}  // namespace zarnik::plot
