#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "grid/GriddingMethods.h"

namespace zarnik::grid::detail {

namespace {

// Solves [K 1; 1' 0] [w; c] = [z; 0] for the points `subset`; `solution` holds w then c.
//
// Valid variograms and the multiquadric are conditionally negative definite: -K is positive
// definite on the weights that sum to zero. A Householder reflection H that takes the ones
// vector to the first axis turns that subspace into the last m - 1 coordinates, so the
// weights come from a Cholesky factorisation of -(H K H) without its first row and column,
// half the work of an LU of the full system. Kernels without that property fall back to LU.
bool SolveWeights(const std::vector<DataPoint>& points, const std::vector<int>& subset, const Kernel& kernel,
                  Eigen::VectorXd& solution) {
  const int m = static_cast<int>(subset.size());
  Eigen::MatrixXd k(m, m);
  Eigen::VectorXd z(m);
  for (int a = 0; a < m; ++a) {
    const DataPoint& pa = points[subset[a]];
    k(a, a) = kernel(0, 0);
    for (int b = a + 1; b < m; ++b) {
      const DataPoint& pb = points[subset[b]];
      k(a, b) = k(b, a) = kernel(pa.x - pb.x, pa.y - pb.y);
    }
    z(a) = pa.z;
  }
  solution.resize(m + 1);
  if (m == 1) {
    solution << 0, z(0);
    return true;
  }
  auto accurate = [&] {
    if (!solution.allFinite()) return false;
    const Eigen::VectorXd w = solution.head(m);
    const double residual = (k * w + Eigen::VectorXd::Constant(m, solution(m)) - z).norm() + std::fabs(w.sum());
    return residual <= 1e-8 * std::max(z.norm(), 1e-300) + 1e-300;
  };

  Eigen::VectorXd v = Eigen::VectorXd::Ones(m);
  const double root = std::sqrt(static_cast<double>(m));
  v(0) += root;
  const double beta = 2 / v.squaredNorm();
  const Eigen::VectorXd kv = k * v;
  const double vkv = v.dot(kv);
  // H K H = K - beta (v u' + u v') with u = K v - (beta/2) (v'K v) v
  const Eigen::VectorXd u = kv - (beta / 2 * vkv) * v;
  Eigen::MatrixXd reflected = k;
  reflected.noalias() -= beta * (v * u.transpose());
  reflected.noalias() -= beta * (u * v.transpose());
  const Eigen::VectorXd hz = z - (beta * v.dot(z)) * v;
  Eigen::LLT<Eigen::MatrixXd> cholesky(-reflected.bottomRightCorner(m - 1, m - 1));
  if (cholesky.info() == Eigen::Success) {
    const Eigen::VectorXd y = cholesky.solve(-hz.tail(m - 1));
    // w = H [0; y]; the first row of the reflected system gives c.
    Eigen::VectorXd padded(m);
    padded << 0, y;
    solution.head(m) = padded - (beta * v.dot(padded)) * v;
    solution(m) = (reflected.row(0).tail(m - 1).dot(y) - hz(0)) / root;
    if (accurate()) return true;
  }

  Eigen::MatrixXd system(m + 1, m + 1);
  system.topLeftCorner(m, m) = k;
  system.col(m).head(m).setOnes();
  system.row(m).head(m).setOnes();
  system(m, m) = 0;
  Eigen::VectorXd rhs(m + 1);
  rhs << z, 0;
  solution = Eigen::PartialPivLU<Eigen::MatrixXd>(system).solve(rhs);
  return accurate();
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
