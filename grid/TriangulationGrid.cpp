/*
 * Fills a grid by linear interpolation over a Delaunay triangulation of the data points. The
 * points' coordinates are copied into separate x and y arrays for the triangulator. Then each
 * triangle with positive signed area writes the nodes inside its bounding box whose barycentric
 * weights are all non-negative. Nodes outside every triangle keep the blank value.
 */
#include <algorithm>
#include <cmath>

#include "grid/Delaunay.h"
#include "grid/GriddingMethods.h"

namespace zarnik::grid::detail {

bool TriangulatePoints(const std::vector<DataPoint>& points, std::vector<std::array<int, 3>>& triangles,
                       std::string* error) {
  std::vector<double> xs(points.size()), ys(points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    xs[k] = points[k].x;
    ys[k] = points[k].y;
  }
  return DelaunayTriangulate(xs, ys, triangles, error);
}

bool TriangulationGrid(const std::vector<DataPoint>& points, Grid& out, std::string* error) {
  std::vector<std::array<int, 3>> triangles;
  if (!TriangulatePoints(points, triangles, error)) return false;
  std::fill(out.z.begin(), out.z.end(), Grid::kBlank);
  const double dx = out.XStep(), dy = out.YStep();
  for (const auto& t : triangles) {
    const DataPoint &a = points[t[0]], &b = points[t[1]], &c = points[t[2]];
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Zero, negative and NaN areas are all skipped, so degenerate and clockwise triangles write
    // nothing and the division by area below never divides by zero.
    if (!(area > 0)) continue;
    // Nodes on an edge shared by two triangles get the same value from both; the small
    // allowance keeps nodes lying exactly on the hull from being lost to rounding.
    const double tolerance = 1e-12;
    // The index range is the triangle's bounding box in node units, nudged by 1e-9 so a box edge
    // at 3.0000000001 steps still gives ceil to 3; the high ends may clamp to -1, which leaves the
    // loop empty.
    int i0 = ClampedIndex(std::ceil((std::min({a.x, b.x, c.x}) - out.xMin) / dx - 1e-9), 0, out.nx);
    int i1 = ClampedIndex(std::floor((std::max({a.x, b.x, c.x}) - out.xMin) / dx + 1e-9), -1, out.nx - 1);
    int j0 = ClampedIndex(std::ceil((std::min({a.y, b.y, c.y}) - out.yMin) / dy - 1e-9), 0, out.ny);
    int j1 = ClampedIndex(std::floor((std::max({a.y, b.y, c.y}) - out.yMin) / dy + 1e-9), -1, out.ny - 1);
    for (int j = j0; j <= j1; ++j) {
      const double y = out.Y(j);
      for (int i = i0; i <= i1; ++i) {
        const double x = out.X(i);
        // Barycentric weights: each is a sub-triangle's area over the whole; at vertex a, la = 1
        // and lb = lc = 0, so the node takes a.z.
        const double la = ((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / area;
        const double lb = ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / area;
        const double lc = 1 - la - lb;
        if (la < -tolerance || lb < -tolerance || lc < -tolerance) continue;
        out.At(i, j) = la * a.z + lb * b.z + lc * c.z;
      }
    }
  }
  return true;
}

}  // namespace zarnik::grid::detail
