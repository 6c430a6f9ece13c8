#pragma once
// The grids the layers draw: z[j * nx + i], row j = 0 at yMin (south).
#include "grid/Grid.h"

namespace zarnik::plot {

using FieldGrid = grid::Grid;

bool IsBlankValue(double value);
bool IsDrawable(const FieldGrid& grid);
// Range of the non-blank values; false when every node is blank.
bool GridValueRange(const FieldGrid& grid, double& low, double& high);
// Bilinear value at (x, y); blank outside the grid or next to a blank node.
double InterpolateGrid(const FieldGrid& grid, double x, double y);

}  // namespace zarnik::plot
