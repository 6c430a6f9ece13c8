// The standard error of ordinary kriging: with [G 1; 1' 0] [w; mu] = [g0; 1] at a node, the
// kriging variance is w'g0 + mu, the expected squared error of the estimate under the
// variogram. It is zero on data points and grows with the distance from them.
#include <Eigen/Dense>
#include <cmath>

#include "grid/GriddingMethods.h"
#include "grid/ParallelRows.h"

namespace zarnik::grid::detail {

namespace {

Eigen::MatrixXd KrigingSystem(const std::vector<DataPoint>& points, const std::vector<int>& subset,
                              const Kernel& variogram) {
  const int m = static_cast<int>(subset.size());
  Eigen::MatrixXd system(m + 1, m + 1);
  for (int a = 0; a < m; ++a) {
    for (int b = a; b < m; ++b) {
      const DataPoint &pa = points[subset[a]], &pb = points[subset[b]];
      system(a, b) = system(b, a) = a == b ? variogram(0, 0) : variogram(pa.x - pb.x, pa.y - pb.y);
    }
    system(a, m) = system(m, a) = 1;
  }
  system(m, m) = 0;
  return system;
}

double StandardError(const std::vector<DataPoint>& points, const std::vector<int>& subset, const Kernel& variogram,
                     const Eigen::PartialPivLU<Eigen::MatrixXd>& lu, double x, double y, Eigen::VectorXd& rhs) {
  const int m = static_cast<int>(subset.size());
  rhs.resize(m + 1);
  for (int a = 0; a < m; ++a) {
    const DataPoint& p = points[subset[a]];
    rhs(a) = variogram(p.x - x, p.y - y);
  }
  rhs(m) = 1;
  const Eigen::VectorXd solution = lu.solve(rhs);
  const double variance = solution.head(m).dot(rhs.head(m)) + solution(m);
  if (!std::isfinite(variance)) return Grid::kBlank;
  // Rounding leaves a tiny negative variance on data points.
  return std::sqrt(std::max(variance, 0.0));
}

}  // namespace

bool KrigingErrorGrid(const std::vector<DataPoint>& points, const Kernel& variogram, const GriddingOptions& options,
                      Grid& out) {
  if (!options.searchEnable) {
    std::vector<int> all(points.size());
    for (size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(KrigingSystem(points, all, variogram));
    ParallelRows(out.ny, options.threads, [&] {
      return [&, rhs = Eigen::VectorXd()](int j) mutable {
        for (int i = 0; i < out.nx; ++i) out.At(i, j) = StandardError(points, all, variogram, lu, out.X(i), out.Y(j), rhs);
      };
    });
    return true;
  }
  const PointSearch search = SearchFor(points, options, out);
  const int minimum = MinimumNeighbours(points, options);
  const int maximum = std::max(options.searchMaxData, minimum);
  ParallelRows(out.ny, options.threads, [&] {
    return [&, subset = std::vector<int>(), solvedSubset = std::vector<int>(), lu = Eigen::PartialPivLU<Eigen::MatrixXd>(),
            rhs = Eigen::VectorXd()](int j) mutable {
      for (int i = 0; i < out.nx; ++i) {
        search.Nearest(out.X(i), out.Y(j), maximum, subset);
        if (static_cast<int>(subset.size()) < minimum || subset.empty()) {
          out.At(i, j) = Grid::kBlank;
          continue;
        }
        if (subset != solvedSubset) {
          lu.compute(KrigingSystem(points, subset, variogram));
          solvedSubset = subset;
        }
        out.At(i, j) = StandardError(points, subset, variogram, lu, out.X(i), out.Y(j), rhs);
      }
    };
  });
  return true;
}

void BlankBeyond(const std::vector<DataPoint>& points, double distance, Grid& grid) {
  if (!(distance > 0) || points.empty()) return;
  // A search circle of the given radius: a node with no point inside it is blanked.
  const PointSearch search(points, distance, distance, 0);
  ParallelRows(grid.ny, 0, [&] {
    return [&, found = std::vector<int>()](int j) mutable {
      for (int i = 0; i < grid.nx; ++i) {
        search.Nearest(grid.X(i), grid.Y(j), 1, found);
        if (found.empty()) grid.At(i, j) = Grid::kBlank;
      }
    };
  });
}

}  // namespace zarnik::grid::detail
