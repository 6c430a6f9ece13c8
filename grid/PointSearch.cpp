#include "grid/PointSearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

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
}

void PointSearch::ToFrame(double x, double y, double& u, double& v) const {
  u = (x * cosine_ + y * sine_) / radius1_;
  v = (-x * sine_ + y * cosine_) / radius2_;
}

void PointSearch::Nearest(double x, double y, int maxCount, std::vector<int>& result) const {
  result.clear();
  if (u_.empty() || maxCount <= 0) return;
  double u, v;
  ToFrame(x, y, u, v);
  // Rings of cells around the query's cell, nearest first; a max-heap keeps the best
  // candidates and the walk stops once no farther ring can hold a closer point.
  const double fa = std::clamp((u - uMin_) / cell_, -1e15, 1e15), fb = std::clamp((v - vMin_) / cell_, -1e15, 1e15);
  const long ca = static_cast<long>(std::floor(fa)), cb = static_cast<long>(std::floor(fb));
  std::priority_queue<std::pair<double, int>> best;
  const long farthest = std::max({std::labs(ca), std::labs(columns_ - 1 - ca), std::labs(cb),
                                  std::labs(rows_ - 1 - cb)});
  // A query outside the buckets starts at the first ring that reaches them.
  const long nearest = std::max({0L, -ca, ca - (columns_ - 1), -cb, cb - (rows_ - 1)});
  for (long ring = nearest; ring <= farthest; ++ring) {
    const double ringDistance = std::max<long>(ring - 1, 0) * cell_;
    if (ringDistance > 1) break;
    if (static_cast<int>(best.size()) == maxCount && ringDistance * ringDistance > best.top().first) break;
    for (long b = cb - ring; b <= cb + ring; ++b) {
      if (b < 0 || b >= rows_) continue;
      const bool edgeRow = b == cb - ring || b == cb + ring;
      for (long a = ca - ring; a <= ca + ring; a += edgeRow ? 1 : 2 * ring) {
        if (a >= 0 && a < columns_) {
          const int cell = static_cast<int>(b * columns_ + a);
          for (int p = cellStart_[cell]; p < cellStart_[cell + 1]; ++p) {
            const int k = cellPoints_[p];
            const double du = u_[k] - u, dv = v_[k] - v, d2 = du * du + dv * dv;
            if (d2 > 1) continue;
            if (static_cast<int>(best.size()) < maxCount) {
              best.emplace(d2, k);
            } else if (d2 < best.top().first) {
              best.pop();
              best.emplace(d2, k);
            }
          }
        }
        if (ring == 0) break;
      }
    }
  }
  while (!best.empty()) {
    result.push_back(best.top().second);
    best.pop();
  }
  std::sort(result.begin(), result.end());
}

}  // namespace zarnik::grid
