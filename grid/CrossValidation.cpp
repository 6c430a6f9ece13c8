#include "grid/CrossValidation.h"

#include <cmath>

#include "grid/GriddingMethods.h"
#include "grid/ParallelRows.h"

namespace zarnik::grid {

namespace {

// Bilinear value of a grid at (x, y); NaN outside it or next to a blank node.
double GridValueAt(const Grid& grid, double x, double y) {
  const double fi = (x - grid.xMin) / grid.XStep(), fj = (y - grid.yMin) / grid.YStep();
  if (!(fi >= 0 && fi <= grid.nx - 1 && fj >= 0 && fj <= grid.ny - 1)) return NAN;
  const int i = std::min(static_cast<int>(fi), grid.nx - 2), j = std::min(static_cast<int>(fj), grid.ny - 2);
  const double u = fi - i, v = fj - j;
  const double a = grid.At(i, j), b = grid.At(i + 1, j), c = grid.At(i, j + 1), d = grid.At(i + 1, j + 1);
  if (Grid::IsBlank(a) || Grid::IsBlank(b) || Grid::IsBlank(c) || Grid::IsBlank(d)) return NAN;
  return (1 - v) * ((1 - u) * a + u * b) + v * ((1 - u) * c + u * d);
}

// The estimate at point k from the other points by gridding them: on a grid of 2 x 2
// nodes whose first node is the point, or for minimum curvature, whose surface depends on
// the grid, on the grid of the options.
double Refit(const std::vector<DataPoint>& points, size_t k, const GriddingOptions& options,
             std::vector<DataPoint>& others) {
  others.clear();
  for (size_t m = 0; m < points.size(); ++m)
    if (m != k) others.push_back(points[m]);
  GriddingOptions probe = options;
  probe.threads = 1;
  const DataPoint& p = points[k];
  if (options.method != GriddingMethod::MinimumCurvature) {
    const double step = 1e-3 * (1 + std::fabs(p.x) + std::fabs(p.y));
    probe.xMin = p.x;
    probe.xMax = p.x + step;
    probe.yMin = p.y;
    probe.yMax = p.y + step;
    probe.nx = probe.ny = 2;
  }
  std::string error;
  const Grid grid = GridData(others, probe, &error);
  if (grid.Empty()) return NAN;
  if (options.method != GriddingMethod::MinimumCurvature) {
    const double value = grid.At(0, 0);
    return Grid::IsBlank(value) ? NAN : value;
  }
  return GridValueAt(grid, p.x, p.y);
}

void Summarise(const std::vector<DataPoint>& points, MethodValidation& result) {
  double squares = 0, sum = 0;
  for (size_t k = 0; k < points.size(); ++k) {
    const double e = result.estimates[k] - points[k].z;
    if (!std::isfinite(e)) continue;
    ++result.used;
    squares += e * e;
    sum += e;
    if (result.worst < 0 || std::fabs(e) > std::fabs(result.maxError)) {
      result.maxError = e;
      result.worst = static_cast<int>(k);
    }
  }
  if (result.used > 0) {
    result.rmse = std::sqrt(squares / result.used);
    result.meanError = sum / result.used;
  }
}

}  // namespace

const std::vector<GriddingMethod>& ComparedMethods() {
  static const std::vector<GriddingMethod> methods = {
      GriddingMethod::Kriging,       GriddingMethod::InverseDistance,  GriddingMethod::RadialBasis,
      GriddingMethod::Triangulation, GriddingMethod::MinimumCurvature, GriddingMethod::NaturalNeighbor};
  return methods;
}

const char* MethodName(GriddingMethod method) {
  switch (method) {
    case GriddingMethod::Kriging: return "Kriging";
    case GriddingMethod::InverseDistance: return "InverseDistance";
    case GriddingMethod::RadialBasis: return "RadialBasis";
    case GriddingMethod::Triangulation: return "Triangulation";
    case GriddingMethod::NearestNeighbor: return "NearestNeighbor";
    case GriddingMethod::MinimumCurvature: return "MinCurvature";
    case GriddingMethod::NaturalNeighbor: return "NaturalNeighbor";
  }
  return "";
}

CrossValidation CrossValidate(const std::vector<DataPoint>& input, const GriddingOptions& options,
                              const std::vector<GriddingMethod>& methods) {
  CrossValidation result;
  bool finite = true;
  for (const auto& p : input) finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  if (finite) result.points = MergeDuplicatePoints(input, options.duplicates);
  const std::vector<DataPoint>& points = result.points;
  for (GriddingMethod method : methods) {
    MethodValidation validation;
    validation.method = method;
    if (!finite) {
      validation.error = "data points must be finite numbers";
    } else if (points.size() < 4) {
      // Three points left after one is taken away is the least any method grids.
      validation.error = "fewer than 4 distinct data points";
    } else {
      GriddingOptions methodOptions = options;
      methodOptions.method = method;
      validation.estimates.assign(points.size(), NAN);
      if (UsesOneSystem(points, methodOptions)) {
        validation.closedForm = true;
        if (!detail::KernelLeaveOneOut(points, detail::KernelFor(points, methodOptions), validation.estimates))
          validation.error = "the interpolation system is singular for these data";
      } else {
        // Radial basis functions refitted point by point keep the shape parameter of the
        // whole data set, as the closed form does.
        if (method == GriddingMethod::RadialBasis && methodOptions.rbfRSquared < 0)
          methodOptions.rbfRSquared = detail::KernelFor(points, methodOptions).radial->offset;
        detail::ParallelRows(static_cast<int>(points.size()), options.threads, [&] {
          return [&, others = std::vector<DataPoint>()](int k) mutable {
            validation.estimates[k] = Refit(points, static_cast<size_t>(k), methodOptions, others);
          };
        });
      }
      if (validation.error.empty()) Summarise(points, validation);
    }
    result.methods.push_back(std::move(validation));
  }
  return result;
}

}  // namespace zarnik::grid
