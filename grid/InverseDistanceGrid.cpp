#include <cmath>
#include <cstring>

#include "grid/GriddingMethods.h"

namespace zarnik::grid::detail {

namespace {

// Weighted mean with weights 1 / d^power; a node on a data point takes that point's value.
template <typename Indices>
double Weighted(const std::vector<DataPoint>& points, const Indices& indices, size_t count, double x, double y,
                double power) {
  double sumWeights = 0, sumValues = 0;
  const bool square = power == 2;
  for (size_t n = 0; n < count; ++n) {
    const DataPoint& p = points[indices(n)];
    const double dx = p.x - x, dy = p.y - y, d2 = dx * dx + dy * dy;
    if (d2 == 0) return p.z;
    const double w = square ? 1 / d2 : std::pow(d2, -power / 2);
    sumWeights += w;
    sumValues += w * p.z;
  }
  return sumWeights > 0 ? sumValues / sumWeights : Grid::kBlank;
}

// All points, power 2: the common case of large data sets. Two lanes and two accumulators
// per lane keep the divisions in flight; a node on a data point shows as an infinite
// weight and is settled afterwards.
class AllPointsSquare {
 public:
  explicit AllPointsSquare(const std::vector<DataPoint>& points) {
    for (const auto& p : points) {
      x_.push_back(p.x);
      y_.push_back(p.y);
      z_.push_back(p.z);
    }
  }

  double operator()(double x, double y) const {
    typedef double Lanes __attribute__((vector_size(16)));
    const size_t n = x_.size();
    Lanes weights0 = {0, 0}, weights1 = {0, 0}, values0 = {0, 0}, values1 = {0, 0};
    const Lanes px = {x, x}, py = {y, y};
    size_t k = 0;
    for (; k + 4 <= n; k += 4) {
      Lanes x0, x1, y0, y1, z0, z1;
      std::memcpy(&x0, &x_[k], sizeof x0);
      std::memcpy(&x1, &x_[k + 2], sizeof x1);
      std::memcpy(&y0, &y_[k], sizeof y0);
      std::memcpy(&y1, &y_[k + 2], sizeof y1);
      std::memcpy(&z0, &z_[k], sizeof z0);
      std::memcpy(&z1, &z_[k + 2], sizeof z1);
      const Lanes dx0 = x0 - px, dy0 = y0 - py, dx1 = x1 - px, dy1 = y1 - py;
      const Lanes w0 = 1 / (dx0 * dx0 + dy0 * dy0), w1 = 1 / (dx1 * dx1 + dy1 * dy1);
      weights0 += w0;
      weights1 += w1;
      values0 += w0 * z0;
      values1 += w1 * z1;
    }
    double sumWeights = (weights0[0] + weights1[0]) + (weights0[1] + weights1[1]);
    double sumValues = (values0[0] + values1[0]) + (values0[1] + values1[1]);
    for (; k < n; ++k) {
      const double dx = x_[k] - x, dy = y_[k] - y, w = 1 / (dx * dx + dy * dy);
      sumWeights += w;
      sumValues += w * z_[k];
    }
    if (!std::isfinite(sumWeights) || !std::isfinite(sumValues)) {
      // On a data point, or so close that its weight overflows: the nearest point decides.
      size_t nearest = 0;
      double best = HUGE_VAL;
      for (size_t m = 0; m < n; ++m) {
        const double dx = x_[m] - x, dy = y_[m] - y, d2 = dx * dx + dy * dy;
        if (d2 < best) {
          best = d2;
          nearest = m;
        }
      }
      return z_[nearest];
    }
    return sumWeights > 0 ? sumValues / sumWeights : Grid::kBlank;
  }

 private:
  std::vector<double> x_, y_, z_;
};

}  // namespace

bool InverseDistanceGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                         std::string* error) {
  if (!(options.power > 0) || !std::isfinite(options.power)) {
    if (error) *error = "the inverse distance power must be positive";
    return false;
  }
  if (!options.searchEnable && options.power == 2) {
    const AllPointsSquare weighted(points);
    for (int j = 0; j < out.ny; ++j)
      for (int i = 0; i < out.nx; ++i) out.At(i, j) = weighted(out.X(i), out.Y(j));
    return true;
  }
  if (!options.searchEnable) {
    auto all = [](size_t n) { return n; };
    for (int j = 0; j < out.ny; ++j)
      for (int i = 0; i < out.nx; ++i)
        out.At(i, j) = Weighted(points, all, points.size(), out.X(i), out.Y(j), options.power);
    return true;
  }
  const PointSearch search = SearchFor(points, options, out);
  const int minimum = MinimumNeighbours(points, options);
  std::vector<int> subset;
  for (int j = 0; j < out.ny; ++j) {
    for (int i = 0; i < out.nx; ++i) {
      search.Nearest(out.X(i), out.Y(j), std::max(options.searchMaxData, minimum), subset);
      if (subset.empty() || static_cast<int>(subset.size()) < minimum) {
        out.At(i, j) = Grid::kBlank;
        continue;
      }
      auto chosen = [&](size_t n) { return static_cast<size_t>(subset[n]); };
      out.At(i, j) = Weighted(points, chosen, subset.size(), out.X(i), out.Y(j), options.power);
    }
  }
  return true;
}

}  // namespace zarnik::grid::detail
