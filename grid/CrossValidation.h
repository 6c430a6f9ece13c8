#pragma once
// Leave-one-out cross-validation of the gridding methods: each data point is estimated
// from all the others, and the differences tell how well a method reproduces the field
// where it is known.
#include <string>
#include <vector>

#include "grid/Gridding.h"

namespace zarnik::grid {

struct MethodValidation {
  GriddingMethod method = GriddingMethod::Kriging;
  // Set when the method could not be applied to these data at all.
  std::string error;
  // Estimate of each point from the others, in the order of CrossValidation::points;
  // NaN where the others give none (outside their hull, or off the grid).
  std::vector<double> estimates;
  // Over the points with an estimate; error = estimate - observation.
  int used = 0;
  double rmse = 0, meanError = 0, maxError = 0;
  // The point with the largest absolute error (an index into the points).
  int worst = -1;
  // Kriging and radial basis functions over all points: the closed form from one
  // factorised system; otherwise one refit per point.
  bool closedForm = false;
};

struct CrossValidation {
  std::vector<DataPoint> points;  // the data with duplicates merged, as the gridding sees them
  std::vector<MethodValidation> methods;
};

// The methods the report compares, in its order.
const std::vector<GriddingMethod>& ComparedMethods();
const char* MethodName(GriddingMethod method);

// Cross-validates `methods` on `input` with the settings of `options` (search, variogram,
// duplicates; the grid layout only matters to minimum curvature, whose estimates are read
// off its grid). Fewer than 4 distinct points give every method an error.
CrossValidation CrossValidate(const std::vector<DataPoint>& input, const GriddingOptions& options,
                              const std::vector<GriddingMethod>& methods);

}  // namespace zarnik::grid
