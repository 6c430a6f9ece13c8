// Sibson's natural neighbour interpolation on the Delaunay triangulation: a node takes the
// data values weighted by the areas its Voronoi cell would take from theirs if it were
// inserted as a data point. Nodes outside the convex hull of the data stay blank.
#include <algorithm>
#include <cmath>
#include <map>

#include "grid/Delaunay.h"
#include "grid/GriddingMethods.h"
#include "grid/ParallelRows.h"

namespace zarnik::grid::detail {

namespace {

struct Vec {
  double x, y;
};

double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

// Centre of the circle through the origin, a and b (given relative to the origin).
Vec Circumcentre(Vec a, Vec b) {
  const double d = 2 * Cross(a, b);
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y;
  return {(b.y * a2 - a.y * b2) / d, (a.x * b2 - b.x * a2) / d};
}

class NaturalNeighbours {
 public:
  NaturalNeighbours(const std::vector<DataPoint>& points, std::vector<std::array<int, 3>> triangles)
      : p_(points), t_(std::move(triangles)), n_(t_.size(), {-1, -1, -1}) {
    // Neighbour across the edge opposite each corner, from the directed edges.
    std::map<std::pair<int, int>, std::pair<int, int>> edges;
    for (size_t t = 0; t < t_.size(); ++t)
      for (int k = 0; k < 3; ++k) edges[{t_[t][(k + 1) % 3], t_[t][(k + 2) % 3]}] = {static_cast<int>(t), k};
    for (size_t t = 0; t < t_.size(); ++t)
      for (int k = 0; k < 3; ++k) {
        auto it = edges.find({t_[t][(k + 2) % 3], t_[t][(k + 1) % 3]});
        if (it != edges.end()) n_[t][k] = it->second.first;
      }
  }

  const std::vector<std::array<int, 3>>& Triangles() const { return t_; }

  // The estimate at q inside triangle `start`. `cavity` and `inCavity` are scratch space
  // of the calling thread (inCavity sized to the triangles, all false).
  double Estimate(double qx, double qy, int start, std::vector<int>& cavity, std::vector<char>& inCavity) const {
    auto rel = [&](int v) { return Vec{p_[v].x - qx, p_[v].y - qy}; };
    const auto& s = t_[start];
    for (int k = 0; k < 3; ++k) {
      const Vec r = rel(s[k]);
      if (r.x == 0 && r.y == 0) return p_[s[k]].z;
    }
    // The triangles whose circumcircle holds q: the ones q's insertion would remove.
    cavity.assign(1, start);
    inCavity[start] = 1;
    for (size_t c = 0; c < cavity.size(); ++c)
      for (int k = 0; k < 3; ++k) {
        const int m = n_[cavity[c]][k];
        if (m < 0 || inCavity[m] || !InCircle(m, qx, qy)) continue;
        inCavity[m] = 1;
        cavity.push_back(m);
      }
    double result = Sibson(qx, qy, cavity, inCavity);
    for (int t : cavity) inCavity[t] = 0;
    if (!std::isfinite(result)) result = Linear(qx, qy, start);
    return result;
  }

 private:
  bool InCircle(int t, double qx, double qy) const {
    const auto& v = t_[t];
    const double ax = p_[v[0]].x - qx, ay = p_[v[0]].y - qy, bx = p_[v[1]].x - qx, by = p_[v[1]].y - qy;
    const double cx = p_[v[2]].x - qx, cy = p_[v[2]].y - qy;
    const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) + (bx * bx + by * by) * (cx * ay - ax * cy) +
                       (cx * cx + cy * cy) * (ax * by - bx * ay);
    return det > 0;
  }

  double Linear(double qx, double qy, int t) const {
    const DataPoint &a = p_[t_[t][0]], &b = p_[t_[t][1]], &c = p_[t_[t][2]];
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double la = ((b.x - qx) * (c.y - qy) - (b.y - qy) * (c.x - qx)) / area;
    const double lb = ((c.x - qx) * (a.y - qy) - (c.y - qy) * (a.x - qx)) / area;
    return la * a.z + lb * b.z + (1 - la - lb) * c.z;
  }

  // q's new Voronoi cell has a corner at the circumcentre of q with each edge of the
  // cavity's outline. The part of it taken from neighbour v lies between the corners of
  // the outline edges that meet at v and the old Voronoi corners of v inside the cavity:
  // the circumcentres of the cavity triangles around v.
  double Sibson(double qx, double qy, const std::vector<int>& cavity, const std::vector<char>& inCavity) const {
    auto rel = [&](int v) { return Vec{p_[v].x - qx, p_[v].y - qy}; };
    // Outline edges a -> b (q on their left), keyed by a, with their cavity triangle.
    struct Edge {
      int a, b, triangle;
    };
    std::vector<Edge> outline;
    for (int t : cavity)
      for (int k = 0; k < 3; ++k) {
        const int m = n_[t][k];
        if (m >= 0 && inCavity[m]) continue;
        outline.push_back({t_[t][(k + 1) % 3], t_[t][(k + 2) % 3], t});
      }
    const size_t count = outline.size();
    if (count < 3) return NAN;
    std::vector<size_t> order{0};
    order.reserve(count);
    for (size_t step = 1; step < count; ++step) {
      const int b = outline[order.back()].b;
      size_t next = count;
      for (size_t e = 0; e < count; ++e)
        if (outline[e].a == b) next = e;
      if (next == count) return NAN;
      order.push_back(next);
    }
    if (outline[order.back()].b != outline[order[0]].a) return NAN;
    double scale = 0;
    for (const auto& e : outline) scale = std::max({scale, std::fabs(rel(e.a).x), std::fabs(rel(e.a).y)});
    std::vector<Vec> corner(count);
    for (size_t i = 0; i < count; ++i) {
      const Edge& e = outline[order[i]];
      const Vec a = rel(e.a), b = rel(e.b);
      // q on a hull edge: the new cell is unbounded, and the limit of Sibson's weights there
      // is linear interpolation along the edge.
      if (Cross(a, b) <= 1e-12 * scale * scale) return NAN;
      corner[i] = Circumcentre(a, b);
    }
    double total = 0, weighted = 0;
    std::vector<Vec> polygon;
    for (size_t i = 0; i < count; ++i) {
      const Edge& in = outline[order[(i + count - 1) % count]];
      const Edge& out = outline[order[i]];
      const int v = out.a;
      polygon.assign(1, corner[(i + count - 1) % count]);
      // Clockwise around v from the triangle of the incoming edge to that of the outgoing.
      int t = in.triangle;
      for (size_t guard = 0; guard <= cavity.size(); ++guard) {
        const auto& tv = t_[t];
        const Vec a = rel(tv[0]), b = rel(tv[1]), c = rel(tv[2]);
        // The circumcentre of a, b, c relative to q, through the one of (b - a, c - a).
        const Vec centre = Circumcentre({b.x - a.x, b.y - a.y}, {c.x - a.x, c.y - a.y});
        polygon.push_back({centre.x + a.x, centre.y + a.y});
        if (t == out.triangle) break;
        const int k = tv[0] == v ? 0 : tv[1] == v ? 1 : 2;
        t = n_[t][(k + 2) % 3];
        if (t < 0 || !inCavity[t]) return NAN;
      }
      polygon.push_back(corner[i]);
      double area = 0;
      for (size_t k = 0; k < polygon.size(); ++k) area += Cross(polygon[k], polygon[(k + 1) % polygon.size()]);
      area = std::fabs(area) / 2;
      total += area;
      weighted += area * p_[v].z;
    }
    return total > 0 ? weighted / total : NAN;
  }

  const std::vector<DataPoint>& p_;
  std::vector<std::array<int, 3>> t_;
  std::vector<std::array<int, 3>> n_;
};

}  // namespace

bool NaturalNeighborGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                         std::string* error) {
  std::vector<std::array<int, 3>> triangles;
  if (!TriangulatePoints(points, triangles, error)) return false;
  const NaturalNeighbours nn(points, std::move(triangles));
  // The triangle holding each node, found as the linear interpolation finds it; nodes
  // outside every triangle keep -1 and stay blank.
  std::vector<int> holder(static_cast<size_t>(out.nx) * out.ny, -1);
  const double dx = out.XStep(), dy = out.YStep();
  const auto& ts = nn.Triangles();
  for (size_t t = 0; t < ts.size(); ++t) {
    const DataPoint &a = points[ts[t][0]], &b = points[ts[t][1]], &c = points[ts[t][2]];
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(area > 0)) continue;
    const double tolerance = 1e-12;
    const int i0 = ClampedIndex(std::ceil((std::min({a.x, b.x, c.x}) - out.xMin) / dx - 1e-9), 0, out.nx);
    const int i1 = ClampedIndex(std::floor((std::max({a.x, b.x, c.x}) - out.xMin) / dx + 1e-9), -1, out.nx - 1);
    const int j0 = ClampedIndex(std::ceil((std::min({a.y, b.y, c.y}) - out.yMin) / dy - 1e-9), 0, out.ny);
    const int j1 = ClampedIndex(std::floor((std::max({a.y, b.y, c.y}) - out.yMin) / dy + 1e-9), -1, out.ny - 1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const double x = out.X(i), y = out.Y(j);
        const double la = ((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / area;
        const double lb = ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / area;
        if (la < -tolerance || lb < -tolerance || 1 - la - lb < -tolerance) continue;
        holder[static_cast<size_t>(j) * out.nx + i] = static_cast<int>(t);
      }
  }
  ParallelRows(out.ny, options.threads, [&] {
    return [&, cavity = std::vector<int>(), inCavity = std::vector<char>(ts.size(), 0)](int j) mutable {
      for (int i = 0; i < out.nx; ++i) {
        const int t = holder[static_cast<size_t>(j) * out.nx + i];
        out.At(i, j) = t < 0 ? Grid::kBlank : nn.Estimate(out.X(i), out.Y(j), t, cavity, inCavity);
      }
    };
  });
  return true;
}

}  // namespace zarnik::grid::detail
