#include "grid/PointSearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zarnik::grid {

PointSearch::PointSearch(const std::vector<DataPoint>& points, double radius1, double radius2, double angleDegrees)
    : cosine_(std::cos(angleDegrees * std::numbers::pi / 180)),
      sine_(std::sin(angleDegrees * std::numbers::pi / 180)),
      radius1_(radius1),
      radius2_(radius2) {
  const size_t n = points.size();
  u_.resize(n);
  v_.resize(n);
  for (size_t k = 0; k < n; ++k) ToFrame(points[k].x, points[k].y, u_[k], v_[k]);
  if (n == 0) return;
  auto [uLo, uHi] = std::minmax_element(u_.begin(), u_.end());
  auto [vLo, vHi] = std::minmax_element(v_.begin(), v_.end());
  uMin_ = *uLo;
  vMin_ = *vLo;
  double width = std::max(*uHi - uMin_, 1e-300), height = std::max(*vHi - vMin_, 1e-300);
  // About two points per cell, and no cell smaller than needed for a unit search circle
  // to cover a handful of cells.
  double cell = std::sqrt(width * height / std::max<size_t>(n / 2, 1));
  cell = std::max({cell, width / 2048, height / 2048});
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  cell_ = cell;
  columns_ = std::clamp(static_cast<int>(width / cell) + 1, 1, 2049);
  rows_ = std::clamp(static_cast<int>(height / cell) + 1, 1, 2049);
  std::vector<int> cellOf(n);
  cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (size_t k = 0; k < n; ++k) {
    int a = std::clamp(static_cast<int>((u_[k] - uMin_) / cell_), 0, columns_ - 1);
    int b = std::clamp(static_cast<int>((v_[k] - vMin_) / cell_), 0, rows_ - 1);
    cellOf[k] = b * columns_ + a;
    ++cellStart_[cellOf[k] + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellPoints_.resize(n);
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t k = 0; k < n; ++k) cellPoints_[fill[cellOf[k]]++] = static_cast<int>(k);
  cellU_.resize(n);
  cellV_.resize(n);
  for (size_t p = 0; p < n; ++p) {
    cellU_[p] = u_[cellPoints_[p]];
    cellV_[p] = v_[cellPoints_[p]];
  }
}

void PointSearch::ToFrame(double x, double y, double& u, double& v) const {
  u = (x * cosine_ + y * sine_) / radius1_;
  v = (-x * sine_ + y * cosine_) / radius2_;
}

void PointSearch::Nearest(double x, double y, int maxCount, std::vector<int>& result) const {
  double u, v;
  ToFrame(x, y, u, v);
  NearestInFrame(u, v, maxCount, -1, result);
}

void PointSearch::Nearest(double x, double y, int maxCount, std::vector<int>& result, Walk& walk) const {
  double u, v;
  ToFrame(x, y, u, v);
  // Every point the last query found lies within its reach plus the step of this one, so at
  // least that many points are that near; no nearer point can lie farther out.
  // (The margin covers rounding.)
  const double bound = walk.reach >= 0 ? (walk.reach + std::hypot(u - walk.u, v - walk.v)) * (1 + 1e-9) : -1;
  double reach = NearestInFrame(u, v, maxCount, bound, result);
  if (static_cast<int>(result.size()) < maxCount && bound >= 0) reach = NearestInFrame(u, v, maxCount, -1, result);
  walk = {u, v, static_cast<int>(result.size()) < maxCount ? -1 : reach};
}

double PointSearch::NearestInFrame(double u, double v, int maxCount, double bound, std::vector<int>& result) const {
  result.clear();
  if (u_.empty() || maxCount <= 0) return -1;
  // Rings of cells around the query's cell, nearest first, gather candidates; the walk
  // stops once no farther ring can hold a point closer than the maxCount-th found. Of
  // points at equal distance the lower index counts as nearer, whatever the walk's order.
  const double fa = std::clamp((u - uMin_) / cell_, -1e15, 1e15), fb = std::clamp((v - vMin_) / cell_, -1e15, 1e15);
  const long ca = static_cast<long>(std::floor(fa)), cb = static_cast<long>(std::floor(fb));
  std::vector<std::pair<double, int>> candidates;
  candidates.reserve(static_cast<size_t>(std::min(maxCount, 4096)) * 3);
  const long farthest = std::max({std::labs(ca), std::labs(columns_ - 1 - ca), std::labs(cb),
                                  std::labs(rows_ - 1 - cb)});
  // A query outside the buckets starts at the first ring that reaches them.
  const long nearest = std::max({0L, -ca, ca - (columns_ - 1), -cb, cb - (rows_ - 1)});
  // Points beyond the search ellipse or the bound never count.
  double limit2 = 1;
  long last = farthest;
  if (bound >= 0 && bound < 1) {
    limit2 = bound * bound;
    last = std::min(last, static_cast<long>(bound / cell_) + 1);
  }
  for (long ring = nearest; ring <= last; ++ring) {
    const double ringDistance = static_cast<double>(std::max<long>(ring - 1, 0)) * cell_;
    if (ringDistance * ringDistance > limit2) break;
    if (static_cast<int>(candidates.size()) >= maxCount) {
      const auto nth = candidates.begin() + (maxCount - 1);
      std::nth_element(candidates.begin(), nth, candidates.end());
      candidates.resize(static_cast<size_t>(maxCount));
      limit2 = candidates.back().first;
      if (ringDistance * ringDistance > limit2) break;
    }
    for (long b = cb - ring; b <= cb + ring; ++b) {
      if (b < 0 || b >= rows_) continue;
      const bool edgeRow = b == cb - ring || b == cb + ring;
      for (long a = ca - ring; a <= ca + ring; a += edgeRow ? 1 : 2 * ring) {
        if (a >= 0 && a < columns_) {
          const int cell = static_cast<int>(b * columns_ + a);
          for (int p = cellStart_[cell]; p < cellStart_[cell + 1]; ++p) {
            const double du = cellU_[p] - u, dv = cellV_[p] - v, d2 = du * du + dv * dv;
            if (d2 <= limit2) candidates.emplace_back(d2, cellPoints_[p]);
          }
        }
        if (ring == 0) break;
      }
    }
  }
  if (static_cast<int>(candidates.size()) > maxCount) {
    std::nth_element(candidates.begin(), candidates.begin() + (maxCount - 1), candidates.end());
    candidates.resize(static_cast<size_t>(maxCount));
  }
  double reach2 = -1;
  for (const auto& candidate : candidates) {
    result.push_back(candidate.second);
    reach2 = std::max(reach2, candidate.first);
  }
  std::sort(result.begin(), result.end());
  return reach2 < 0 ? -1 : std::sqrt(reach2);
}

}  // namespace zarnik::grid
