#include "grid/Gridding.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "grid/GriddingMethods.h"
#include "grid/ParallelRows.h"
#include "grid/Variogram.h"

namespace zarnik::grid {

namespace {

// Points closer than this share of the data extent along each axis count as one location:
// coordinates that differ only by rounding would otherwise make the systems singular.
constexpr double kDuplicateTolerance = 1e-9;

struct PointBox {
  double xMin, xMax, yMin, yMax;
};

// The smallest rectangle holding every point; the points must not be empty.
PointBox PointBounds(const std::vector<DataPoint>& points) {
  PointBox box{points[0].x, points[0].x, points[0].y, points[0].y};
  for (const auto& p : points) {
    box.xMin = std::min(box.xMin, p.x);
    box.xMax = std::max(box.xMax, p.x);
    box.yMin = std::min(box.yMin, p.y);
    box.yMax = std::max(box.yMax, p.y);
  }
  return box;
}

std::vector<DataPoint> MergeDuplicates(const std::vector<DataPoint>& points, GriddingOptions::Duplicates rule) {
  const size_t n = points.size();
  if (n == 0) return {};
  const auto [xMin, xMax, yMin, yMax] = PointBounds(points);
  const double xTolerance = kDuplicateTolerance * (xMax - xMin), yTolerance = kDuplicateTolerance * (yMax - yMin);
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return points[a].x != points[b].x ? points[a].x < points[b].x : a < b;
  });
  // Each point joins the group of the earliest point within tolerance, so a group is
  // represented by its first appearance and the result keeps the input order.
  std::vector<size_t> group(n);
  std::iota(group.begin(), group.end(), 0);
  auto root = [&](size_t k) {
    while (group[k] != k) k = group[k] = group[group[k]];
    return k;
  };
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = a + 1; b < n && points[order[b]].x - points[order[a]].x <= xTolerance; ++b) {
      if (std::fabs(points[order[b]].y - points[order[a]].y) > yTolerance) continue;
      size_t ra = root(order[a]), rb = root(order[b]);
      if (ra != rb) group[std::max(ra, rb)] = std::min(ra, rb);
    }
  }
  std::vector<std::vector<double>> values(n);
  for (size_t k = 0; k < n; ++k) values[root(k)].push_back(points[k].z);
  std::vector<DataPoint> result;
  for (size_t k = 0; k < n; ++k) {
    auto& v = values[k];
    if (v.empty()) continue;
    double z = v[0];
    if (rule == GriddingOptions::Duplicates::Median && v.size() > 1) {
      std::sort(v.begin(), v.end());
      const size_t m = v.size() / 2;
      z = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    } else if (rule == GriddingOptions::Duplicates::Mean && v.size() > 1) {
      z = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    }
    result.push_back({points[k].x, points[k].y, z});
  }
  return result;
}

bool SetLayout(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out, std::string* error) {
  double xMin = options.xMin, xMax = options.xMax, yMin = options.yMin, yMax = options.yMax;
  if (!(xMax > xMin) || !(yMax > yMin) || !std::isfinite(xMin) || !std::isfinite(xMax) || !std::isfinite(yMin) ||
      !std::isfinite(yMax)) {
    xMin = xMax = points[0].x;
    yMin = yMax = points[0].y;
    for (const auto& p : points) {
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
  }
  int nx = options.nx, ny = options.ny;
  if (nx <= 0 || ny <= 0) {
    const double width = xMax - xMin, height = yMax - yMin;
    if (width >= height) {
      nx = 100;
      ny = std::max(2, static_cast<int>(std::lround(99 * height / width)) + 1);
    } else {
      ny = 100;
      nx = std::max(2, static_cast<int>(std::lround(99 * width / height)) + 1);
    }
  }
  if (nx < 2 || ny < 2 || nx > 20000 || ny > 20000 || static_cast<long long>(nx) * ny > 25000000LL) {
    if (error) *error = "bad grid size " + std::to_string(nx) + " x " + std::to_string(ny);
    return false;
  }
  out.xMin = xMin;
  out.xMax = xMax;
  out.yMin = yMin;
  out.yMax = yMax;
  out.Resize(nx, ny);
  return true;
}

// Systems over all points grow with the cube of their number; beyond this many points a
// kriging or radial basis grid uses the nearest points of each node instead.
constexpr size_t kMaxPointsInOneSystem = 3000;
constexpr int kAutomaticNeighbours = 64;

GriddingOptions WithAutomaticNeighbourhood(const std::vector<DataPoint>& points, const GriddingOptions& options,
                                           const Grid& out) {
  GriddingOptions result = options;
  const bool solvesSystems = options.method == GriddingMethod::Kriging ||
                             options.method == GriddingMethod::RadialBasis;
  if (!solvesSystems || options.searchEnable || points.size() <= kMaxPointsInOneSystem) return result;
  result.searchEnable = true;
  result.searchMinData = 1;
  result.searchMaxData = kAutomaticNeighbours;
  // Unlimited radii shaped like the variogram's anisotropy, so that "nearest" on a section
  // means nearest in the metric the variogram uses, not in degrees against metres.
  double extent = std::hypot(out.xMax - out.xMin, out.yMax - out.yMin);
  for (const auto& p : points) extent = std::max({extent, std::fabs(p.x - out.xMin), std::fabs(p.y - out.yMin)});
  const double far = 10 * extent + 1;
  result.searchRadius1 = far;
  result.searchRadius2 = far;
  result.searchAngle = 0;
  if (options.method == GriddingMethod::Kriging && !options.variogram.empty()) {
    const auto& first = options.variogram.front();
    if (first.anisotropyRatio > 0 && std::isfinite(first.anisotropyRatio)) {
      result.searchRadius2 = far * first.anisotropyRatio;
      result.searchAngle = first.anisotropyAngle;
    }
  }
  return result;
}

}  // namespace

std::vector<DataPoint> MergeDuplicatesMedian(const std::vector<DataPoint>& points) {
  return MergeDuplicates(points, GriddingOptions::Duplicates::Median);
}

std::vector<DataPoint> MergeDuplicatePoints(const std::vector<DataPoint>& points, GriddingOptions::Duplicates rule) {
  return MergeDuplicates(points, rule);
}

bool UsesOneSystem(const std::vector<DataPoint>& points, const GriddingOptions& options) {
  const bool solvesSystems = options.method == GriddingMethod::Kriging || options.method == GriddingMethod::RadialBasis;
  return solvesSystems && !options.searchEnable && points.size() <= kMaxPointsInOneSystem;
}

namespace detail {

PointSearch SearchFor(const std::vector<DataPoint>& points, const GriddingOptions& options, const Grid& out) {
  double xMin = out.xMin, xMax = out.xMax, yMin = out.yMin, yMax = out.yMax;
  for (const auto& p : points) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  const double far = 10 * std::max(std::hypot(xMax - xMin, yMax - yMin), 1e-300);
  const double r1 = options.searchRadius1 > 0 ? options.searchRadius1 : far;
  const double r2 = options.searchRadius2 > 0 ? options.searchRadius2 : r1 == far ? far : r1;
  return PointSearch(points, r1, r2, options.searchAngle);
}

KernelSpec KernelFor(const std::vector<DataPoint>& points, const GriddingOptions& options) {
  KernelSpec spec;
  if (options.method == GriddingMethod::Kriging) {
    const Variogram variogram(options.variogram);
    // One linear component (or none: the default) has the radial form.
    if (options.variogram.empty()) spec.radial = RadialKernel{};
    if (options.variogram.size() == 1 && options.variogram[0].type == VariogramComponent::Linear) {
      const auto& c = options.variogram[0];
      const bool ratioUsable = c.anisotropyRatio > 0 && std::isfinite(c.anisotropyRatio);
      spec.radial =
          RadialKernel{c.anisotropyAngle, ratioUsable ? c.anisotropyRatio : 1, c.sill / (c.range > 0 ? c.range : 1), 0};
    }
    spec.kernel = [variogram](double dx, double dy) { return variogram(dx, dy); };
    return spec;
  }
  double r2 = options.rbfRSquared;
  if (r2 < 0) {
    const auto [xMin, xMax, yMin, yMax] = PointBounds(points);
    const double diagonal2 = (xMax - xMin) * (xMax - xMin) + (yMax - yMin) * (yMax - yMin);
    r2 = diagonal2 / (25.0 * static_cast<double>(points.size()));
  }
  spec.radial = RadialKernel{0, 1, 1, r2};
  spec.kernel = [r2](double dx, double dy) { return std::sqrt(dx * dx + dy * dy + r2); };
  return spec;
}

int MinimumNeighbours(const std::vector<DataPoint>& points, const GriddingOptions& options) {
  return std::clamp(options.searchMinData, 1, std::max<int>(1, static_cast<int>(points.size())));
}

bool NearestNeighborGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                         std::string*) {
  GriddingOptions nearest = options;
  if (!nearest.searchEnable) nearest.searchRadius1 = nearest.searchRadius2 = 0;
  const PointSearch search = SearchFor(points, nearest, out);
  ParallelRows(out.ny, options.threads, [&] {
    return [&, found = std::vector<int>()](int j) mutable {
      for (int i = 0; i < out.nx; ++i) {
        search.Nearest(out.X(i), out.Y(j), 1, found);
        out.At(i, j) = found.empty() ? Grid::kBlank : points[found[0]].z;
      }
    };
  });
  return true;
}

}  // namespace detail

Grid GridData(const std::vector<DataPoint>& input, const GriddingOptions& options, std::string* error,
              Grid* standardError) {
  for (const auto& p : input) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || Grid::IsBlank(p.z)) {
      if (error) *error = "data points must be finite numbers";
      return {};
    }
  }
  // Points on top of each other would make every interpolation system singular, so they
  // are always merged; the option chooses how their values combine.
  const std::vector<DataPoint> points = MergeDuplicates(input, options.duplicates);
  if (points.size() < 3) {
    if (error) *error = "fewer than 3 distinct data points";
    return {};
  }
  Grid out;
  if (!SetLayout(points, options, out, error)) return {};
  const GriddingOptions effective = WithAutomaticNeighbourhood(points, options, out);
  bool ok = false;
  switch (effective.method) {
    case GriddingMethod::Kriging:
    case GriddingMethod::RadialBasis: {
      const detail::KernelSpec spec = detail::KernelFor(points, effective);
      ok = detail::KernelGrid(points, spec.kernel, spec.radial ? &*spec.radial : nullptr, effective, out, error);
      break;
    }
    case GriddingMethod::InverseDistance: ok = detail::InverseDistanceGrid(points, effective, out, error); break;
    case GriddingMethod::Triangulation: ok = detail::TriangulationGrid(points, out, error); break;
    case GriddingMethod::MinimumCurvature: ok = detail::MinimumCurvatureGrid(points, effective, out, error); break;
    case GriddingMethod::NaturalNeighbor: ok = detail::NaturalNeighborGrid(points, effective, out, error); break;
    case GriddingMethod::NearestNeighbor: ok = detail::NearestNeighborGrid(points, effective, out, error); break;
  }
  if (!ok) return {};
  for (double& v : out.z)
    if (!std::isfinite(v)) v = Grid::kBlank;
  detail::BlankBeyond(points, options.blankDistance, out);
  if (standardError && effective.method == GriddingMethod::Kriging) {
    *standardError = out;
    detail::KrigingErrorGrid(points, detail::KernelFor(points, effective).kernel, effective, *standardError);
    for (size_t k = 0; k < out.z.size(); ++k)
      if (Grid::IsBlank(out.z[k])) standardError->z[k] = Grid::kBlank;
  }
  return out;
}

}  // namespace zarnik::grid
