#include <cmath>

#include "grid/GriddingMethods.h"
#include "grid/ParallelRows.h"
#include "grid/SquareWeightMean.h"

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

}  // namespace

bool InverseDistanceGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                         std::string* error) {
  if (!(options.power > 0) || !std::isfinite(options.power)) {
    if (error) *error = "the inverse distance power must be positive";
    return false;
  }
  if (!options.searchEnable && options.power == 2) {
    const SquareWeightMean weighted(points);
    std::vector<double> x(out.nx);
    for (int i = 0; i < out.nx; ++i) x[i] = out.X(i);
    ParallelRows(out.ny, options.threads, [&] {
      return [&, row = std::vector<double>(out.nx)](int j) mutable {
        weighted.Row(x.data(), out.nx, out.Y(j), row.data());
        for (int i = 0; i < out.nx; ++i) out.At(i, j) = row[i];
      };
    });
    return true;
  }
  if (!options.searchEnable) {
    auto all = [](size_t n) { return n; };
    ParallelRows(out.ny, options.threads, [&] {
      return [&](int j) {
        for (int i = 0; i < out.nx; ++i)
          out.At(i, j) = Weighted(points, all, points.size(), out.X(i), out.Y(j), options.power);
      };
    });
    return true;
  }
  const PointSearch search = SearchFor(points, options, out);
  const int minimum = MinimumNeighbours(points, options);
  ParallelRows(out.ny, options.threads, [&] {
    return [&, subset = std::vector<int>()](int j) mutable {
      for (int i = 0; i < out.nx; ++i) {
        search.Nearest(out.X(i), out.Y(j), std::max(options.searchMaxData, minimum), subset);
        if (subset.empty() || static_cast<int>(subset.size()) < minimum) {
          out.At(i, j) = Grid::kBlank;
          continue;
        }
        auto chosen = [&](size_t n) { return static_cast<size_t>(subset[n]); };
        out.At(i, j) = Weighted(points, chosen, subset.size(), out.X(i), out.Y(j), options.power);
      }
    };
  });
  return true;
}

}  // namespace zarnik::grid::detail
