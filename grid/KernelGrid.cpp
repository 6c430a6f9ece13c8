#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

#include "grid/GriddingMethods.h"
#include "grid/MovingSystem.h"
#include "grid/ParallelRows.h"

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
  // Accepts a solution whose residual is as small as rounding allows for the system (a
  // small backward error): points very close together with different values make the
  // system ill-conditioned and the weights large, which is then what the data ask for.
  const double kNorm = k.norm() + std::sqrt(static_cast<double>(m));
  auto accurate = [&] {
    if (!solution.allFinite()) return false;
    const Eigen::VectorXd w = solution.head(m);
    const double residual = (k * w + Eigen::VectorXd::Constant(m, solution(m)) - z).norm() + std::fabs(w.sum());
    return residual <= 1e-10 * (kNorm * solution.norm() + z.norm()) + 1e-300;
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

// sum w_a scale sqrt(|p - p_a|^2 + offset) + c over all points, in two lanes with two
// accumulators each so that the square roots overlap.
class RadialSum {
 public:
  RadialSum(const std::vector<DataPoint>& points, const Eigen::VectorXd& solution, double scale, double offset)
      : offset_(offset), constant_(solution(static_cast<Eigen::Index>(points.size()))) {
    for (size_t k = 0; k < points.size(); ++k) {
      x_.push_back(points[k].x);
      y_.push_back(points[k].y);
      w_.push_back(scale * solution(static_cast<Eigen::Index>(k)));
    }
  }

  double operator()(double x, double y) const {
    const size_t n = x_.size();
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    size_t k = 0;
    for (; k + 4 <= n; k += 4) {
      s0 += w_[k] * Root(x_[k] - x, y_[k] - y);
      s1 += w_[k + 1] * Root(x_[k + 1] - x, y_[k + 1] - y);
      s2 += w_[k + 2] * Root(x_[k + 2] - x, y_[k + 2] - y);
      s3 += w_[k + 3] * Root(x_[k + 3] - x, y_[k + 3] - y);
    }
    for (; k < n; ++k) s0 += w_[k] * Root(x_[k] - x, y_[k] - y);
    return (s0 + s1) + (s2 + s3) + constant_;
  }

 private:
  // The argument is never negative, so the library's error path is never needed.
  double Root(double dx, double dy) const { return __builtin_sqrt(dx * dx + dy * dy + offset_); }

  std::vector<double> x_, y_, w_;
  double offset_, constant_;
};

// scale sqrt(dx^2 + dy^2 + offset), called directly rather than through a Kernel.
struct RadialFunction {
  double scale, offset;
  double operator()(double dx, double dy) const { return scale * __builtin_sqrt(dx * dx + dy * dy + offset); }
};

// Neighbourhoods up to this size are carried from node to node; larger ones are solved
// at each node (their factors would take much memory per thread).
constexpr int kLargestMovingSystem = 512;

}  // namespace

bool KernelLeaveOneOut(const std::vector<DataPoint>& original, const KernelSpec& spec, std::vector<double>& estimates) {
  const int m = static_cast<int>(original.size());
  const RadialKernel* radial = spec.radial ? &*spec.radial : nullptr;
  const double angle = radial ? radial->angleDegrees * std::numbers::pi / 180 : 0;
  const double cosine = std::cos(angle), sine = std::sin(angle), across = radial ? 1 / radial->ratio : 1;
  Eigen::MatrixXd system(m + 1, m + 1);
  for (int a = 0; a < m; ++a) {
    for (int b = a; b < m; ++b) {
      const double dx = original[a].x - original[b].x, dy = original[a].y - original[b].y;
      double k;
      if (radial) {
        const double u = dx * cosine + dy * sine, v = (-dx * sine + dy * cosine) * across;
        k = radial->scale * std::sqrt(u * u + v * v + radial->offset);
      } else {
        k = spec.kernel(dx, dy);
      }
      system(a, b) = system(b, a) = k;
    }
    system(a, m) = system(m, a) = 1;
  }
  system(m, m) = 0;
  Eigen::VectorXd rhs(m + 1);
  for (int a = 0; a < m; ++a) rhs(a) = original[a].z;
  rhs(m) = 0;
  const Eigen::PartialPivLU<Eigen::MatrixXd> lu(system);
  const Eigen::MatrixXd inverse = lu.inverse();
  const Eigen::VectorXd c = inverse * rhs;
  if (!inverse.allFinite() || !c.allFinite()) return false;
  // The factorisation must actually solve the system, not just return numbers.
  if ((system * c - rhs).norm() > 1e-8 * (system.norm() * c.norm() + rhs.norm())) return false;
  estimates.resize(m);
  for (int a = 0; a < m; ++a) estimates[a] = original[a].z - c(a) / inverse(a, a);
  return true;
}

bool KernelGrid(const std::vector<DataPoint>& original, const Kernel& generic, const RadialKernel* radial,
                const GriddingOptions& options, Grid& out, std::string* error) {
  auto fail = [&] {
    if (error) *error = "the interpolation system is singular for these data";
    return false;
  };
  // With a radial kernel the systems and sums work on turned coordinates; nodes are turned
  // the same way before each estimate. The search stays in the original coordinates.
  const double angle = radial ? radial->angleDegrees * std::numbers::pi / 180 : 0;
  const double cosine = std::cos(angle), sine = std::sin(angle), across = radial ? 1 / radial->ratio : 1;
  auto turn = [&](double x, double y) { return std::pair{x * cosine + y * sine, (-x * sine + y * cosine) * across}; };
  std::vector<DataPoint> turned;
  if (radial) {
    turned.reserve(original.size());
    for (const auto& p : original) {
      auto [u, v] = turn(p.x, p.y);
      turned.push_back({u, v, p.z});
    }
  }
  const std::vector<DataPoint>& points = radial ? turned : original;
  const double scale = radial ? radial->scale : 1, offset = radial ? radial->offset : 0;
  const Kernel kernel = radial ? Kernel([scale, offset](double dx, double dy) {
    return scale * std::sqrt(dx * dx + dy * dy + offset);
  })
                               : generic;
  auto node = [&](int i, int j) { return radial ? turn(out.X(i), out.Y(j)) : std::pair{out.X(i), out.Y(j)}; };

  if (!options.searchEnable) {
    // All data in every estimate: one factorisation serves the whole grid.
    std::vector<int> all(points.size());
    for (size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
    Eigen::VectorXd solution;
    if (!SolveWeights(points, all, kernel, solution)) return fail();
    if (radial) {
      const RadialSum sum(points, solution, scale, offset);
      ParallelRows(out.ny, options.threads, [&] {
        return [&](int j) {
          for (int i = 0; i < out.nx; ++i) {
            auto [x, y] = node(i, j);
            out.At(i, j) = sum(x, y);
          }
        };
      });
    } else {
      ParallelRows(out.ny, options.threads, [&] {
        return [&](int j) {
          for (int i = 0; i < out.nx; ++i) {
            auto [x, y] = node(i, j);
            out.At(i, j) = Estimate(points, all, kernel, solution, x, y);
          }
        };
      });
    }
    return true;
  }
  const PointSearch search = SearchFor(original, options, out);
  const int minimum = MinimumNeighbours(original, options);
  const int maximum = std::max(options.searchMaxData, minimum);
  // Each thread carries one system along a row (MovingSystem); systems it cannot solve go
  // through SolveWeights, whose last solution is kept: neighbouring nodes often share their
  // data points, and a system solved again from the same points gives the same weights.
  // Every row starts afresh, so the result does not depend on how rows are shared out.
  // Rows run along x; in turned coordinates that is the turned x axis.
  const auto [travelX, travelY] = radial ? turn(1, 0) : std::pair{1.0, 0.0};
  auto rows = [&](const auto& function) {
    using Function = std::decay_t<decltype(function)>;
    const bool moving = maximum <= kLargestMovingSystem;
    ParallelRows(out.ny, options.threads, [&] {
      return [&, subset = std::vector<int>(), solvedSubset = std::vector<int>(), solution = Eigen::VectorXd(),
              solved = false,
              system = MovingSystem<Function>(points, function, moving ? maximum : 0, travelX, travelY)](int j) mutable {
        system.Reset();
        PointSearch::Walk walk;
        for (int i = 0; i < out.nx; ++i) {
          search.Nearest(out.X(i), out.Y(j), maximum, subset, walk);
          if (static_cast<int>(subset.size()) < minimum || subset.empty()) {
            out.At(i, j) = Grid::kBlank;
            continue;
          }
          auto [x, y] = node(i, j);
          if (moving && system.Solve(subset)) {
            out.At(i, j) = system.Estimate(x, y);
            continue;
          }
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
      };
    });
  };
  if (radial) {
    rows(RadialFunction{scale, offset});
  } else {
    rows([&generic](double dx, double dy) { return generic(dx, dy); });
  }
  return true;
}

}  // namespace zarnik::grid::detail
