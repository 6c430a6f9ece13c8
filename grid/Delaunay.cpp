#include "grid/Delaunay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarnik::grid {

namespace {

using Int = std::int64_t;
using Wide = __int128;

struct Point {
  Int x, y;
};

Int Orient(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Positive when d lies inside the circle through the counter-clockwise a, b, c.
Wide InCircle(const Point& a, const Point& b, const Point& c, const Point& d) {
  const Wide adx = a.x - d.x, ady = a.y - d.y, bdx = b.x - d.x, bdy = b.y - d.y, cdx = c.x - d.x, cdy = c.y - d.y;
  const Wide alift = adx * adx + ady * ady, blift = bdx * bdx + bdy * bdy, clift = cdx * cdx + cdy * cdy;
  return alift * (bdx * cdy - cdx * bdy) + blift * (cdx * ady - adx * cdy) + clift * (adx * bdy - bdx * ady);
}

std::uint64_t HilbertIndex(std::uint32_t x, std::uint32_t y, int bits) {
  const std::uint32_t size = 1u << bits;
  std::uint64_t d = 0;
  for (std::uint32_t s = size / 2; s > 0; s /= 2) {
    std::uint32_t rx = (x & s) > 0, ry = (y & s) > 0;
    d += static_cast<std::uint64_t>(s) * s * ((3 * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = size - 1 - x;
        y = size - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

struct Triangle {
  int v[3];
  int n[3];  // n[k] lies across the edge opposite v[k]
  bool alive;
};

// Bowyer-Watson insertion with "ghost" triangles: every hull edge carries a triangle whose
// third vertex is the point at infinity, so points outside the hull need no super-triangle
// (whose finite corners would spoil the hull).
class Mesh {
 public:
  explicit Mesh(std::vector<Point> points) : p_(std::move(points)), ghost_(static_cast<int>(p_.size())) {}

  bool Start(int a, int b, int c) {
    if (Orient(p_[a], p_[b], p_[c]) < 0) std::swap(b, c);
    int t0 = Add(a, b, c);
    int ga = Add(c, b, ghost_), gb = Add(a, c, ghost_), gc = Add(b, a, ghost_);
    int all[4] = {t0, ga, gb, gc};
    for (int s : all)
      for (int k = 0; k < 3; ++k) {
        int u = t_[s].v[(k + 1) % 3], w = t_[s].v[(k + 2) % 3];
        for (int o : all)
          if (o != s && HasEdge(o, w, u)) t_[s].n[k] = o;
      }
    last_ = t0;
    return true;
  }

  // A point that coincides with a vertex is left out.
  void Insert(int point) {
    const Point& q = p_[point];
    int start = Locate(q);
    if (start < 0) return;
    ++stamp_;
    if (mark_.size() < t_.size()) mark_.resize(t_.size() * 2, 0);
    cavity_.assign(1, start);
    mark_[start] = stamp_;
    boundary_.clear();
    for (size_t c = 0; c < cavity_.size(); ++c) {
      int t = cavity_[c];
      for (int k = 0; k < 3; ++k) {
        int nb = t_[t].n[k];
        if (mark_[nb] == stamp_) continue;
        if (mark_[nb] != -stamp_ && InConflict(nb, q)) {
          mark_[nb] = stamp_;
          cavity_.push_back(nb);
        } else {
          mark_[nb] = -stamp_;
        }
      }
    }
    for (int t : cavity_)
      for (int k = 0; k < 3; ++k) {
        int nb = t_[t].n[k];
        if (mark_[nb] == stamp_) continue;
        int slot = 0;
        while (t_[nb].n[slot] != t) ++slot;
        boundary_.push_back({t_[t].v[(k + 1) % 3], t_[t].v[(k + 2) % 3], nb, slot});
      }
    for (int t : cavity_) {
      t_[t].alive = false;
      free_.push_back(t);
    }
    created_.clear();
    for (const auto& e : boundary_) {
      int t = Add(e.u, e.w, point);
      t_[t].n[2] = e.outside;
      // The slot was found before any cavity index was reused for a new triangle.
      t_[e.outside].n[e.slot] = t;
      created_.push_back(t);
      if (e.u != ghost_ && e.w != ghost_) last_ = t;
    }
    // New triangle (u, w, q): across w-q lies the one starting at w, across q-u the one
    // ending at u.
    for (int t : created_) {
      for (int o : created_) {
        if (t_[o].v[0] == t_[t].v[1]) t_[t].n[0] = o;
        if (t_[o].v[1] == t_[t].v[0]) t_[t].n[1] = o;
      }
    }
  }

  void RealTriangles(std::vector<std::array<int, 3>>& out) const {
    for (const auto& t : t_)
      if (t.alive && t.v[0] != ghost_ && t.v[1] != ghost_ && t.v[2] != ghost_) out.push_back({t.v[0], t.v[1], t.v[2]});
  }

 private:
  struct Edge {
    int u, w, outside, slot;
  };

  int Add(int a, int b, int c) {
    Triangle t{{a, b, c}, {-1, -1, -1}, true};
    if (!free_.empty()) {
      int index = free_.back();
      free_.pop_back();
      t_[index] = t;
      return index;
    }
    t_.push_back(t);
    return static_cast<int>(t_.size()) - 1;
  }

  bool HasEdge(int t, int u, int w) const {
    for (int k = 0; k < 3; ++k)
      if (t_[t].v[k] == u && t_[t].v[(k + 1) % 3] == w) return true;
    return false;
  }

  bool IsGhost(int t) const { return t_[t].v[0] == ghost_ || t_[t].v[1] == ghost_ || t_[t].v[2] == ghost_; }

  bool InConflict(int t, const Point& q) const {
    const auto& v = t_[t].v;
    for (int k = 0; k < 3; ++k) {
      if (v[k] != ghost_) continue;
      // Ghost (u, w, infinity): the open half-plane beyond the hull edge u-w, plus the
      // open edge itself.
      const Point& u = p_[v[(k + 1) % 3]];
      const Point& w = p_[v[(k + 2) % 3]];
      Int o = Orient(u, w, q);
      if (o != 0) return o > 0;
      Wide dot = static_cast<Wide>(q.x - u.x) * (w.x - u.x) + static_cast<Wide>(q.y - u.y) * (w.y - u.y);
      Wide length = static_cast<Wide>(w.x - u.x) * (w.x - u.x) + static_cast<Wide>(w.y - u.y) * (w.y - u.y);
      return dot > 0 && dot < length;
    }
    return InCircle(p_[v[0]], p_[v[1]], p_[v[2]], q) > 0;
  }

  // Walks from the last new triangle towards q; returns a triangle in conflict with q, or
  // -1 when q is already a vertex.
  int Locate(const Point& q) {
    int t = last_;
    size_t steps = 0;
    const size_t limit = 4 * t_.size() + 16;
    while (steps++ < limit) {
      const auto& v = t_[t].v;
      int next = -1;
      for (int r = 0; r < 3 && next < 0; ++r) {
        int k = (r + static_cast<int>(steps)) % 3;
        if (Orient(p_[v[(k + 1) % 3]], p_[v[(k + 2) % 3]], q) < 0) next = t_[t].n[k];
      }
      if (next < 0) {
        for (int k = 0; k < 3; ++k)
          if (p_[v[k]].x == q.x && p_[v[k]].y == q.y) return -1;
        return t;
      }
      if (IsGhost(next)) return next;
      t = next;
    }
    // Not expected on a Delaunay mesh; a plain scan keeps the result right regardless.
    for (size_t s = 0; s < t_.size(); ++s)
      if (t_[s].alive && InConflict(static_cast<int>(s), q)) return static_cast<int>(s);
    return -1;
  }

  std::vector<Point> p_;
  int ghost_;
  std::vector<Triangle> t_;
  std::vector<int> free_, cavity_, created_;
  std::vector<Edge> boundary_;
  std::vector<int> mark_;
  int stamp_ = 0;
  int last_ = 0;
};

}  // namespace

bool DelaunayTriangulate(const std::vector<double>& x, const std::vector<double>& y,
                         std::vector<std::array<int, 3>>& triangles, std::string* error) {
  triangles.clear();
  const size_t n = std::min(x.size(), y.size());
  if (n < 3) {
    if (error) *error = "fewer than 3 points to triangulate";
    return false;
  }
  double xMin = x[0], xMax = x[0], yMin = y[0], yMax = y[0];
  for (size_t k = 0; k < n; ++k) {
    xMin = std::min(xMin, x[k]);
    xMax = std::max(xMax, x[k]);
    yMin = std::min(yMin, y[k]);
    yMax = std::max(yMax, y[k]);
  }
  const double extent = std::max(xMax - xMin, yMax - yMin);
  if (!(extent > 0) || !std::isfinite(extent)) {
    if (error) *error = "all points coincide";
    return false;
  }
  // A power of two keeps the scaling itself exact, so points that are exactly collinear or
  // cocircular in the data (whole or binary-fraction coordinates) stay so on the lattice.
  const double scale = std::exp2(std::floor(std::log2(static_cast<double>(1 << 26) / extent)));
  std::vector<Point> points(n);
  for (size_t k = 0; k < n; ++k)
    points[k] = {static_cast<Int>(std::llround((x[k] - xMin) * scale)), static_cast<Int>(std::llround((y[k] - yMin) * scale))};

  // Points in Hilbert order keep each walk short; coinciding points are dropped.
  std::vector<std::pair<std::uint64_t, int>> order(n);
  for (size_t k = 0; k < n; ++k)
    order[k] = {HilbertIndex(static_cast<std::uint32_t>(std::min<Int>(points[k].x >> 10, 65535)),
                             static_cast<std::uint32_t>(std::min<Int>(points[k].y >> 10, 65535)), 16),
                static_cast<int>(k)};
  std::sort(order.begin(), order.end());
  std::vector<int> unique;
  {
    std::vector<int> byPosition(n);
    for (size_t k = 0; k < n; ++k) byPosition[k] = static_cast<int>(k);
    std::sort(byPosition.begin(), byPosition.end(), [&](int a, int b) {
      return points[a].x != points[b].x ? points[a].x < points[b].x
                                        : points[a].y != points[b].y ? points[a].y < points[b].y : a < b;
    });
    std::vector<char> keep(n, 0);
    for (size_t k = 0; k < n; ++k) {
      int a = byPosition[k];
      keep[a] = k == 0 || points[a].x != points[byPosition[k - 1]].x || points[a].y != points[byPosition[k - 1]].y;
    }
    for (const auto& [key, k] : order)
      if (keep[k]) unique.push_back(k);
  }
  if (unique.size() < 3) {
    if (error) *error = "fewer than 3 distinct points to triangulate";
    return false;
  }
  size_t third = 2;
  while (third < unique.size() && Orient(points[unique[0]], points[unique[1]], points[unique[third]]) == 0) ++third;
  if (third == unique.size()) {
    if (error) *error = "all points lie on one line";
    return false;
  }
  Mesh mesh(points);
  mesh.Start(unique[0], unique[1], unique[third]);
  for (size_t k = 2; k < unique.size(); ++k)
    if (k != third) mesh.Insert(unique[k]);
  mesh.RealTriangles(triangles);
  return true;
}

}  // namespace zarnik::grid
