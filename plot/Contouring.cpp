/*
 * Traces contour lines and filled bands over a grid, one cell at a time. ContourLines finds where
 * each cell crosses the level, using the four corners, or a triangle when exactly one corner is
 * blank. It labels each segment end with an edge id that the neighbouring cell shares, then chains
 * segments through those ids into polylines. BandPolygons clips each cell, or its triangles, to
 * the band by two successive value clips. SmoothPolyline rounds any polyline by corner cutting.
 */
#include "Contouring.h"

#include <array>
#include <cmath>
#include <unordered_map>

namespace zarnik::plot {

namespace {

struct Point {
  double x, y;
};

// Each end carries the id of the edge it lies on, so two segments that meet at one crossing name
// the same id.
struct Segment {
  long long edgeA, edgeB;
  Point a, b;
};

constexpr int kNoBlank = -1;
constexpr int kSeveralBlank = -2;

// The one blank corner of a cell, kNoBlank, or kSeveralBlank when two or more are blank.
int BlankCorner(const double (&z)[4]) {
  int found = kNoBlank;
  for (int k = 0; k < 4; ++k) {
    if (!IsBlankValue(z[k])) continue;
    if (found != kNoBlank) return kSeveralBlank;
    found = k;
  }
  return found;
}

// Edges are numbered so that neighbouring cells name a shared edge alike.
long long HorizontalEdge(const FieldGrid& grid, int i, int j) { return 2LL * (static_cast<long long>(j) * grid.nx + i); }
long long VerticalEdge(const FieldGrid& grid, int i, int j) { return 2LL * (static_cast<long long>(j) * grid.nx + i) + 1; }
// Edge k of cell (i, j) joins its corners k and k + 1 (counter-clockwise from south-west).
long long CellEdge(const FieldGrid& grid, int i, int j, int k) {
  switch (k) {
    case 0: return HorizontalEdge(grid, i, j);
    case 1: return VerticalEdge(grid, i + 1, j);
    case 2: return HorizontalEdge(grid, i, j + 1);
    default: return VerticalEdge(grid, i, j);
  }
}

Point Crossing(double x1, double y1, double z1, double x2, double y2, double z2, double level) {
  // t is the fraction of the way from node 1 to node 2; for example z1 = 2, z2 = 6 and level 3
  // give t = 0.25.
  double t = (z2 == z1) ? 0.5 : (level - z1) / (z2 - z1);
  return {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t};
}

}  // namespace

std::vector<Polyline> ContourLines(const FieldGrid& grid, double level) {
  std::vector<Polyline> lines;
  // Grids with fewer than two nodes on a side, a wrong value count or an empty extent give no
  // lines.
  if (!IsDrawable(grid)) return lines;
  std::vector<Segment> segments;
  for (int j = 0; j + 1 < grid.ny; ++j) {
    for (int i = 0; i + 1 < grid.nx; ++i) {
      // Corners counter-clockwise from the south-west one; a value equal to the level counts
      // as above it so that a line never runs through a node twice.
      double z[4] = {grid.At(i, j), grid.At(i + 1, j), grid.At(i + 1, j + 1), grid.At(i, j + 1)};
      double xs[4] = {grid.X(i), grid.X(i + 1), grid.X(i + 1), grid.X(i)};
      double ys[4] = {grid.Y(j), grid.Y(j), grid.Y(j + 1), grid.Y(j + 1)};
      int blank = BlankCorner(z);
      if (blank == kSeveralBlank) continue;
      if (blank >= 0) {
        // Next to a single blank node the three others still carry a triangle of data, so
        // lines reach closer to coasts and blanked areas.
        int t[3] = {(blank + 1) % 4, (blank + 2) % 4, (blank + 3) % 4};
        // The edges t[0]-t[1] and t[1]-t[2] are real cell edges. The diagonal t[2]-t[0] gets a
        // negative id that belongs to this cell alone, so a line reaching the diagonal ends there.
        long long ids[3] = {CellEdge(grid, i, j, t[0]), CellEdge(grid, i, j, t[1]),
                            -2LL * (static_cast<long long>(j) * grid.nx + i) - 1};
        std::vector<std::pair<long long, Point>> crossings;
        for (int k = 0; k < 3; ++k) {
          int a = t[k], b = t[(k + 1) % 3];
          if ((z[a] >= level) != (z[b] >= level)) {
            crossings.push_back({ids[k], Crossing(xs[a], ys[a], z[a], xs[b], ys[b], z[b], level)});
          }
        }
        // Three corners split into two sides cross either no edge or exactly two.
        if (crossings.size() == 2) {
          segments.push_back({crossings[0].first, crossings[1].first, crossings[0].second, crossings[1].second});
        }
        continue;
      }
      int code = 0;
      // Bit k is set when corner k is at or above the level. Code 0 or 15 means the whole cell
      // lies on one side.
      for (int k = 0; k < 4; ++k) code |= (z[k] >= level ? 1 : 0) << k;
      if (code == 0 || code == 15) continue;
      long long edges[4] = {CellEdge(grid, i, j, 0), CellEdge(grid, i, j, 1), CellEdge(grid, i, j, 2),
                            CellEdge(grid, i, j, 3)};
      auto point = [&](int edge) {
        int a = edge, b = (edge + 1) % 4;
        return Crossing(xs[a], ys[a], z[a], xs[b], ys[b], z[b], level);
      };
      auto add = [&](int e1, int e2) { segments.push_back({edges[e1], edges[e2], point(e1), point(e2)}); };
      // Edge k joins corner k and corner k+1.
      std::array<int, 4> crossed{};
      int count = 0;
      for (int k = 0; k < 4; ++k) {
        bool above1 = (code >> k) & 1, above2 = (code >> ((k + 1) % 4)) & 1;
        // Going round four corners the side changes an even number of times, so count is 0, 2 or
        // 4. It is 4 only for the saddle codes 5 and 10.
        if (above1 != above2) crossed[count++] = k;
      }
      if (count == 2) {
        add(crossed[0], crossed[1]);
      } else if (count == 4) {
        double centre = (z[0] + z[1] + z[2] + z[3]) / 4;
        bool centreAbove = centre >= level;
        bool corner0Above = code & 1;
        // Join the edges around the corners that differ from the centre.
        if (corner0Above == centreAbove) {
          add(0, 1);
          add(2, 3);
        } else {
          add(3, 0);
          add(1, 2);
        }
      }
    }
  }
  // Join segments through their shared edges.
  std::unordered_multimap<long long, size_t> byEdge;
  byEdge.reserve(segments.size() * 2);
  for (size_t s = 0; s < segments.size(); ++s) {
    byEdge.emplace(segments[s].edgeA, s);
    byEdge.emplace(segments[s].edgeB, s);
  }
  std::vector<bool> used(segments.size(), false);
  // Returns another unused segment on the edge, skipping the one just walked through, or -1 when
  // the line ends there.
  auto next = [&](long long edge, size_t from) -> long long {
    auto range = byEdge.equal_range(edge);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second != from && !used[it->second]) return static_cast<long long>(it->second);
    }
    return -1;
  };
  for (size_t s = 0; s < segments.size(); ++s) {
    if (used[s]) continue;
    used[s] = true;
    // The seed runs from a to b. The walk from edge B appends points, and the walk from edge A is
    // reversed and prepended, so the points stay in order along the line.
    std::vector<Point> forward{segments[s].a, segments[s].b};
    // Walk on from end B, then from end A, so an open line is found whole.
    for (int direction = 0; direction < 2; ++direction) {
      long long edge = direction == 0 ? segments[s].edgeB : segments[s].edgeA;
      size_t current = s;
      std::vector<Point> extension;
      while (true) {
        long long found = next(edge, current);
        if (found < 0) break;
        const Segment& segment = segments[static_cast<size_t>(found)];
        used[static_cast<size_t>(found)] = true;
        // A found segment is entered at the end that names the current edge and left through its
        // other end.
        if (segment.edgeA == edge) {
          extension.push_back(segment.b);
          edge = segment.edgeB;
        } else {
          extension.push_back(segment.a);
          edge = segment.edgeA;
        }
        current = static_cast<size_t>(found);
      }
      if (direction == 0) {
        forward.insert(forward.end(), extension.begin(), extension.end());
      } else {
        forward.insert(forward.begin(), extension.rbegin(), extension.rend());
      }
    }
    Polyline line;
    for (const Point& p : forward) {
      line.x.push_back(p.x);
      line.y.push_back(p.y);
    }
    // A ring walks back to the seed's edge A, where the neighbouring cell computes the crossing
    // with the nodes in reverse order. Its last point therefore matches the first only up to
    // rounding, hence the small tolerance. At least four points are needed: three distinct points
    // and the repeat.
    line.closed = forward.size() > 3 && std::hypot(forward.front().x - forward.back().x,
                                                    forward.front().y - forward.back().y) < 1e-12;
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

struct ZPoint {
  double x, y, z;
};

// Keeps the part of a polygon where z >= bound (keepAbove) or z < bound.
std::vector<ZPoint> ClipByValue(const std::vector<ZPoint>& polygon, double bound, bool keepAbove) {
  std::vector<ZPoint> out;
  size_t n = polygon.size();
  for (size_t k = 0; k < n; ++k) {
    const ZPoint& p = polygon[k];
    const ZPoint& q = polygon[(k + 1) % n];
    bool pIn = keepAbove ? p.z >= bound : p.z < bound;
    bool qIn = keepAbove ? q.z >= bound : q.z < bound;
    if (pIn) out.push_back(p);
    if (pIn != qIn) {
      double t = (q.z == p.z) ? 0.5 : (bound - p.z) / (q.z - p.z);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, bound});
    }
  }
  return out;
}

Polyline ToPolyline(const std::vector<ZPoint>& points) {
  Polyline polygon;
  for (const ZPoint& p : points) {
    polygon.x.push_back(p.x);
    polygon.y.push_back(p.y);
  }
  polygon.closed = true;
  return polygon;
}

}  // namespace

std::vector<Polyline> BandPolygons(const FieldGrid& grid, double low, double high) {
  std::vector<Polyline> polygons;
  // The same drawability rule as the contour lines, so both leave out the same cells.
  if (!IsDrawable(grid)) return polygons;
  for (int j = 0; j + 1 < grid.ny; ++j) {
    for (int i = 0; i + 1 < grid.nx; ++i) {
      ZPoint corners[4] = {{grid.X(i), grid.Y(j), grid.At(i, j)},
                           {grid.X(i + 1), grid.Y(j), grid.At(i + 1, j)},
                           {grid.X(i + 1), grid.Y(j + 1), grid.At(i + 1, j + 1)},
                           {grid.X(i), grid.Y(j + 1), grid.At(i, j + 1)}};
      double values[4] = {corners[0].z, corners[1].z, corners[2].z, corners[3].z};
      int blank = BlankCorner(values);
      if (blank == kSeveralBlank) continue;
      if (blank >= 0) {
        // The same corner triangle as in ContourLines, so bands and lines agree beside a single
        // blank node.
        std::vector<ZPoint> triangle{corners[(blank + 1) % 4], corners[(blank + 2) % 4], corners[(blank + 3) % 4]};
        // The first clip keeps z >= low and the second keeps z < high, matching low <= z < high.
        // With -inf or +inf one of the clips keeps everything, and fewer than three points left
        // means the triangle misses the band.
        std::vector<ZPoint> part = ClipByValue(ClipByValue(triangle, low, true), high, false);
        if (part.size() >= 3) polygons.push_back(ToPolyline(part));
        continue;
      }
      double zMin = corners[0].z, zMax = corners[0].z;
      for (const ZPoint& c : corners) {
        zMin = std::min(zMin, c.z);
        zMax = std::max(zMax, c.z);
      }
      // A cell wholly below the band or wholly at or above high adds nothing; a cell wholly inside
      // it adds its own four corners as one ring.
      if (zMax < low || zMin >= high) continue;
      if (zMin >= low && zMax < high) {
        Polyline whole;
        for (const ZPoint& c : corners) {
          whole.x.push_back(c.x);
          whole.y.push_back(c.y);
        }
        whole.closed = true;
        polygons.push_back(std::move(whole));
        continue;
      }
      // Four triangles around the centre keep the bands consistent with the saddle choice
      // of the contour lines.
      ZPoint centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                    (corners[0].z + corners[1].z + corners[2].z + corners[3].z) / 4};
      for (int k = 0; k < 4; ++k) {
        std::vector<ZPoint> triangle{corners[k], corners[(k + 1) % 4], centre};
        std::vector<ZPoint> part = ClipByValue(ClipByValue(triangle, low, true), high, false);
        if (part.size() >= 3) polygons.push_back(ToPolyline(part));
      }
    }
  }
  return polygons;
}

// Each pass replaces every segment by the points at its quarter and three-quarter marks; for
// example, (0,0)-(4,0) gives (1,0) and (3,0). Open lines keep their first and last points, and
// rings are closed again by repeating the first new point. Smoothing stops early once fewer than
// three points remain.
Polyline SmoothPolyline(const Polyline& line, int passes) {
  Polyline current = line;
  for (int pass = 0; pass < passes; ++pass) {
    size_t n = current.x.size();
    if (n < 3) return current;
    Polyline next;
    next.closed = current.closed;
    if (!current.closed) {
      next.x.push_back(current.x.front());
      next.y.push_back(current.y.front());
    }
    // For a ring whose last point repeats its first, as ContourLines produces, these n - 1
    // segments include the closing one.
    size_t segments = current.closed ? n - 1 : n - 1;
    for (size_t k = 0; k < segments; ++k) {
      double x0 = current.x[k], y0 = current.y[k], x1 = current.x[k + 1], y1 = current.y[k + 1];
      next.x.push_back(0.75 * x0 + 0.25 * x1);
      next.y.push_back(0.75 * y0 + 0.25 * y1);
      next.x.push_back(0.25 * x0 + 0.75 * x1);
      next.y.push_back(0.25 * y0 + 0.75 * y1);
    }
    if (current.closed) {
      next.x.push_back(next.x.front());
      next.y.push_back(next.y.front());
    } else {
      next.x.push_back(current.x.back());
      next.y.push_back(current.y.back());
    }
    current = std::move(next);
  }
  return current;
}

}  // namespace zarnik::plot
