#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "grid/GriddingMethods.h"

namespace zarnik::grid::detail {

namespace {

// Solves [K 1; 1' 0] [w; c] = [z; 0] for the points `subset`.
bool SolveWeights(const std::vector<DataPoint>& points, const std::vector<int>& subset, const Kernel& kernel,
                  Eigen::VectorXd& solution) {
  const int m = static_cast<int>(subset.size());
  Eigen::MatrixXd system(m + 1, m + 1);
  Eigen::VectorXd rhs(m + 1);
  for (int a = 0; a < m; ++a) {
    const DataPoint& pa = points[subset[a]];
    system(a, a) = kernel(0, 0);
    for (int b = a + 1; b < m; ++b) {
      const DataPoint& pb = points[subset[b]];
      system(a, b) = system(b, a) = kernel(pa.x - pb.x, pa.y - pb.y);
    }
    system(a, m) = system(m, a) = 1;
    rhs(a) = pa.z;
  }
  system(m, m) = 0;
  rhs(m) = 0;
  Eigen::PartialPivLU<Eigen::MatrixXd> lu(system);
  solution = lu.solve(rhs);
  if (!solution.allFinite()) return false;
  // A singular system (points on top of each other after all, a degenerate variogram)
  // shows as a solution that does not reproduce the data.
  const double residual = (system * solution - rhs).norm();
  return residual <= 1e-6 * std::max(rhs.norm(), 1e-300) + 1e-300;
}

double Estimate(const std::vector<DataPoint>& points, const std::vector<int>& subset, const Kernel& kernel,
                const Eigen::VectorXd& solution, double x, double y) {
  const int m = static_cast<int>(subset.size());
  double sum = solution(m);
  for (int a = 0; a < m; ++a) {
    const DataPoint& p = points[subset[a]];
    sum += solution(a) * kernel(x - p.x, y - p.y);
  }
  return sum;
}

}  // namespace

bool KernelGrid(const std::vector<DataPoint>& points, const Kernel& kernel, const GriddingOptions& options, Grid& out,
                std::string* error) {
  auto fail = [&] {
    if (error) *error = "the interpolation system is singular for these data";
    return false;
  };
  if (!options.searchEnable) {
    // All data in every estimate: one factorisation serves the whole grid.
    std::vector<int> all(points.size());
    for (size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
    Eigen::VectorXd solution;
    if (!SolveWeights(points, all, kernel, solution)) return fail();
    for (int j = 0; j < out.ny; ++j)
      for (int i = 0; i < out.nx; ++i) out.At(i, j) = Estimate(points, all, kernel, solution, out.X(i), out.Y(j));
    return true;
  }
  const PointSearch search = SearchFor(points, options, out);
  const int minimum = MinimumNeighbours(points, options);
  const int maximum = std::max(options.searchMaxData, minimum);
  std::vector<int> subset, solvedSubset;
  Eigen::VectorXd solution;
  bool solved = false;
  for (int j = 0; j < out.ny; ++j) {
    for (int i = 0; i < out.nx; ++i) {
      const double x = out.X(i), y = out.Y(j);
      search.Nearest(x, y, maximum, subset);
      if (static_cast<int>(subset.size()) < minimum || subset.empty()) {
        out.At(i, j) = Grid::kBlank;
        continue;
      }
      // Neighbouring nodes often share their data points; their system is solved once.
      if (!solved || subset != solvedSubset) {
        solved = SolveWeights(points, subset, kernel, solution);
        solvedSubset = subset;
        if (!solved) {
          out.At(i, j) = Grid::kBlank;
          continue;
        }
      }
      out.At(i, j) = Estimate(points, subset, kernel, solution, x, y);
    }
  }
  return true;
}

}  // namespace zarnik::grid::detail
