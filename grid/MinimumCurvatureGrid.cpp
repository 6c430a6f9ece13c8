// Continuous curvature splines in tension (Smith and Wessel, Geophysics 55, 1990): the
// surface solves (1 - T) D4 z - T D2 z = 0 away from the data, with the tension T inside
// and on the edges chosen separately, and passes through the data. The equations are the
// finite differences of the paper's appendix, solved by over-relaxed Gauss-Seidel sweeps
// on a sequence of grids from coarse to fine, each started from the bilinear forecast of
// the one before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "grid/GriddingMethods.h"

namespace zarnik::grid::detail {

namespace {

// Compass neighbours of a node, two rows and columns around it.
enum Neighbour { N2, NW, N1, NE, W2, W1, E1, E2, SW, S1, SE, S2, kNeighbours };

// A data point nearer than this share of the spacing to a node fixes the node's value.
constexpr double kOnNode = 0.05;

std::vector<int> PrimeFactors(int n) {
  std::vector<int> factors;
  for (int f = 2; f * f <= n; ++f)
    while (n % f == 0) {
      factors.push_back(f);
      n /= f;
    }
  if (n > 1) factors.push_back(n);
  return factors;  // ascending
}

// The coarse-to-fine strides for a grid of columns x rows intervals: the greatest common
// divisor first, divided by its prime factors from the largest down; the coarsest grid has
// at least 4 nodes each way.
std::vector<int> Strides(int columns, int rows) {
  int stride = std::gcd(columns, rows);
  std::vector<int> factors = PrimeFactors(stride);
  while (!factors.empty() && (columns / stride + 1 < 4 || rows / stride + 1 < 4)) {
    stride /= factors.back();
    factors.pop_back();
  }
  std::vector<int> strides{stride};
  while (!factors.empty()) {
    stride /= factors.back();
    factors.pop_back();
    strides.push_back(stride);
  }
  return strides;
}

// How badly a layout converges: the coarsest grid's longer side (unknowns the first sweeps
// must settle without help) plus the largest refinement step (how rough its forecast is).
int LayoutCost(int columns, int rows) {
  const std::vector<int> strides = Strides(columns, rows);
  int step = 1;
  for (size_t k = 1; k < strides.size(); ++k) step = std::max(step, strides[k - 1] / strides[k]);
  return std::max(columns, rows) / strides.front() + 1 + step;
}

struct Extension {
  int west = 0, east = 0, south = 0, north = 0;
};

// A grid whose numbers of intervals share no useful factor has only its own size to work
// on and converges slowly or not at all. It is then solved on a slightly larger grid with
// the same spacing whose sizes factor well, and cut back to the nodes asked for.
Extension ChooseExtension(int columns, int rows) {
  const int acceptable = 16;
  int best = LayoutCost(columns, rows);
  if (best <= acceptable) return {};
  int bestX = 0, bestY = 0;
  double bestScore = best;
  const int reachX = std::max(8, columns / 8), reachY = std::max(8, rows / 8);
  for (int ex = 0; ex <= reachX; ++ex)
    for (int ey = 0; ey <= reachY; ++ey) {
      const int cost = LayoutCost(columns + ex, rows + ey);
      const double added =
          (static_cast<double>(columns + ex + 1) * (rows + ey + 1)) / ((columns + 1.0) * (rows + 1.0)) - 1;
      const double score = cost + 100 * added;
      if (score < bestScore) {
        bestScore = score;
        bestX = ex;
        bestY = ey;
      }
    }
  return {bestX / 2, bestX - bestX / 2, bestY / 2, bestY - bestY / 2};
}

struct Constraint {
  double x, y, z;  // z about the plane, divided by the rms
  int64_t index;   // nearest node of the current grid, row * columns + column
};

class Solver {
 public:
  Solver(const MinimumCurvatureOptions& options, double xMin, double yMin, double dx, double dy, int nx, int ny)
      : options_(options), xMin_(xMin), yMin_(yMin), dx_(dx), dy_(dy), nx_(nx), ny_(ny) {
    SetCoefficients();
  }

  // Fills `result` (nx * ny, south row first) from the data; false when no point falls
  // within half a spacing of the grid.
  bool Run(const std::vector<DataPoint>& points, std::vector<double>& result) {
    if (!Prepare(points)) return false;
    const std::vector<int> strides = Strides(nx_ - 1, ny_ - 1);
    stride_ = strides.front();
    SetLevel();
    u_.assign(static_cast<size_t>(mx_) * (cy_ + 4), 0.0);
    status_.assign(u_.size(), kFree);
    FindConstraints();
    Iterate();
    for (size_t k = 1; k < strides.size(); ++k) {
      const int previous = stride_;
      stride_ = strides[k];
      Refine(previous);
      Iterate();  // the forecast relaxes with the previous grid's nodes held
      FindConstraints();
      Iterate();
    }
    result.resize(static_cast<size_t>(nx_) * ny_);
    for (int j = 0; j < ny_; ++j)
      for (int i = 0; i < nx_; ++i)
        result[static_cast<size_t>(j) * nx_ + i] = u_[Node(i, j)] * rms_ + Plane(i, j);
    return true;
  }

 private:
  enum Status : unsigned char { kFree, kFixed, kQuadrant1, kQuadrant2, kQuadrant3, kQuadrant4 };

  struct Briggs {
    double b[6];
  };

  size_t Node(int i, int j) const { return static_cast<size_t>(j + 2) * mx_ + i + 2; }
  double Plane(double i, double j) const { return planeC_ + planeX_ * i + planeY_ * j; }

  void SetCoefficients() {
    const double t = options_.internalTension, loose = 1 - t;
    const double a = dx_ / dy_, a2 = a * a, a4 = a2 * a2, onePlus = 1 + a2;
    const double a0 = 1 / (6 * a4 * loose + 10 * a2 * loose + 8 * loose - 2 * onePlus + 4 * t * onePlus);
    alpha_ = a;
    constant1_ = 2 * loose * (1 + a4);
    constant2_ = 2 - t + 2 * loose * a2;
    double* c = data_;
    c[W2] = c[E2] = -loose;
    c[N2] = c[S2] = -loose * a4;
    c[W1] = c[E1] = 2 * loose * onePlus;
    c[N1] = c[S1] = c[W1] * a2;
    c[NW] = c[NE] = c[SW] = c[SE] = -2 * loose * a2;
    double* f = free_;
    f[W2] = f[E2] = -loose * a0;
    f[N2] = f[S2] = -loose * a4 * a0;
    f[W1] = f[E1] = (2 * c[W1] + t) * a0;
    f[N1] = f[S1] = f[W1] * a2;
    f[NW] = f[NE] = f[SW] = f[SE] = c[NW] * a0;
  }

  // Keeps the data on or within half a spacing of the grid, the nearest one to each node,
  // takes off their least-squares plane (in node units) and scales them by the rms left.
  bool Prepare(const std::vector<DataPoint>& points) {
    stride_ = 1;
    SetLevel();
    data_points_.clear();
    for (const auto& p : points) {
      Constraint c{p.x, p.y, p.z, 0};
      if (IndexOf(c)) data_points_.push_back(c);
    }
    if (data_points_.empty()) return false;
    SortByNode();
    std::vector<Constraint> kept;
    for (const auto& c : data_points_)
      if (kept.empty() || kept.back().index != c.index) kept.push_back(c);
    data_points_.swap(kept);

    const double n = static_cast<double>(data_points_.size());
    double sx = 0, sy = 0, sz = 0, sxx = 0, sxy = 0, sxz = 0, syy = 0, syz = 0;
    for (const auto& c : data_points_) {
      const double x = (c.x - xMin_) / dx_, y = (c.y - yMin_) / dy_;
      sx += x, sy += y, sz += c.z, sxx += x * x, sxy += x * y, sxz += x * c.z, syy += y * y, syz += y * c.z;
    }
    const double d = n * sxx * syy + 2 * sx * sy * sxy - n * sxy * sxy - sx * sx * syy - sy * sy * sxx;
    if (d != 0 && std::isfinite(d)) {
      planeC_ = (sz * sxx * syy + sx * sxy * syz + sy * sxy * sxz - sz * sxy * sxy - sx * sxz * syy - sy * syz * sxx) / d;
      planeX_ = (n * sxz * syy + sz * sy * sxy + sy * sx * syz - n * sxy * syz - sz * sx * syy - sy * sy * sxz) / d;
      planeY_ = (n * sxx * syz + sx * sy * sxz + sz * sx * sxy - n * sxy * sxz - sx * sx * syz - sz * sy * sxx) / d;
    } else {
      planeC_ = sz / n;
      planeX_ = planeY_ = 0;
    }
    double squares = 0;
    for (auto& c : data_points_) {
      c.z -= Plane((c.x - xMin_) / dx_, (c.y - yMin_) / dy_);
      squares += c.z * c.z;
    }
    rms_ = std::sqrt(squares / n);
    const double zScale = std::max({std::fabs(planeC_), rms_, 1e-300});
    if (!(rms_ > 1e-12 * zScale)) {
      // The data lie on a plane: nothing is left to bend.
      rms_ = 1;
      for (auto& c : data_points_) c.z = 0;
    } else {
      for (auto& c : data_points_) c.z /= rms_;
    }
    // The largest change of a sweep that counts as converged, in units of the rms.
    limit_ = options_.maxResidual > 0 ? options_.maxResidual / rms_ : 1e-4;
    return true;
  }

  void SetLevel() {
    cx_ = (nx_ - 1) / stride_ + 1;
    cy_ = (ny_ - 1) / stride_ + 1;
    mx_ = cx_ + 4;
    for (int k = 0; k < kNeighbours; ++k) offset_[k] = 0;
    offset_[N2] = 2 * mx_, offset_[NW] = mx_ - 1, offset_[N1] = mx_, offset_[NE] = mx_ + 1;
    offset_[W2] = -2, offset_[W1] = -1, offset_[E1] = 1, offset_[E2] = 2;
    offset_[SW] = -mx_ - 1, offset_[S1] = -mx_, offset_[SE] = -mx_ + 1, offset_[S2] = -2 * mx_;
  }

  // The nearest node of the current grid; false when it lies beyond the grid. With
  // `clamp`, a point kept at the final spacing (up to half of it outside) that rounds
  // beyond a coarser grid ties to that grid's edge node instead.
  bool IndexOf(Constraint& c, bool clamp = false) const {
    const double step = stride_;
    double fi = std::floor((c.x - xMin_) / (dx_ * step) + 0.5), fj = std::floor((c.y - yMin_) / (dy_ * step) + 0.5);
    if (clamp) {
      fi = std::clamp(fi, 0.0, cx_ - 1.0);
      fj = std::clamp(fj, 0.0, cy_ - 1.0);
    }
    if (!(fi >= 0 && fi < cx_ && fj >= 0 && fj < cy_)) return false;
    c.index = static_cast<int64_t>(fj) * cx_ + static_cast<int64_t>(fi);
    return true;
  }

  double NodeDistance2(const Constraint& c) const {
    const double x0 = xMin_ + (c.index % cx_) * stride_ * dx_, y0 = yMin_ + (c.index / cx_) * stride_ * dy_;
    return (c.x - x0) * (c.x - x0) + (c.y - y0) * (c.y - y0);
  }

  void SortByNode() {
    std::stable_sort(data_points_.begin(), data_points_.end(), [&](const Constraint& a, const Constraint& b) {
      if (a.index != b.index) return a.index < b.index;
      return NodeDistance2(a) < NodeDistance2(b);
    });
  }

  // Marks each node of the current grid with the data point nearest to it: its value when
  // the point is practically on the node, otherwise the Taylor coefficients (Briggs, 1974)
  // that tie the node to the point, turned so the point lies in the first quadrant.
  void FindConstraints() {
    for (auto& c : data_points_) IndexOf(c, true);
    SortByNode();
    std::fill(status_.begin(), status_.end(), kFree);
    briggs_.clear();
    int64_t last = -1;
    for (const auto& c : data_points_) {
      if (c.index == last) continue;
      last = c.index;
      const int i = static_cast<int>(c.index % cx_), j = static_cast<int>(c.index / cx_);
      const size_t node = Node(i, j);
      const double dx = (c.x - (xMin_ + i * stride_ * dx_)) / (stride_ * dx_);
      const double dy = (c.y - (yMin_ + j * stride_ * dy_)) / (stride_ * dy_);
      if (std::fabs(dx) < kOnNode && std::fabs(dy) < kOnNode) {
        status_[node] = kFixed;
        // The point moves onto the node, so the plane's change over that step goes with it.
        u_[node] = c.z + stride_ * (planeX_ * dx + planeY_ * dy) / rms_;
        continue;
      }
      double xx, yy;
      if (dy >= 0) {
        if (dx >= 0) status_[node] = kQuadrant1, xx = dx, yy = dy;
        else status_[node] = kQuadrant2, xx = dy, yy = -dx;
      } else {
        if (dx >= 0) status_[node] = kQuadrant4, xx = -dy, yy = dx;
        else status_[node] = kQuadrant3, xx = -dx, yy = -dy;
      }
      Briggs b;
      const double sum = xx + yy, inverse = 1 / (1 + sum), delta = inverse / sum;
      b.b[0] = (xx * xx + 2 * xx * yy + xx - yy * yy - yy) * delta;
      b.b[1] = 2 * (yy - xx + 1) * inverse;
      b.b[2] = 2 * (xx - yy + 1) * inverse;
      b.b[3] = (-xx * xx + 2 * xx * yy - xx + yy * yy + yy) * delta;
      const double b4 = 4 * delta;
      b.b[5] = 1 / (constant1_ + constant2_ * (b.b[0] + b.b[1] + b.b[2] + b.b[3] + b4));
      b.b[4] = b4 * c.z;
      briggs_.push_back(b);
    }
  }

  // The grid of the finer stride: the previous nodes are kept (and held during the next
  // sweeps), the nodes between them are filled bilinearly.
  void Refine(int previousStride) {
    const int px = cx_, py = cy_, pmx = mx_;
    const std::vector<double> previous = u_;
    SetLevel();
    const int expand = previousStride / stride_;
    u_.assign(static_cast<size_t>(mx_) * (cy_ + 4), 0.0);
    status_.assign(u_.size(), kFree);
    auto old = [&](int i, int j) { return previous[static_cast<size_t>(j + 2) * pmx + i + 2]; };
    for (int j = 0; j < cy_; ++j) {
      const int j0 = std::min(j / expand, py - 2 < 0 ? 0 : py - 2);
      const double fy = static_cast<double>(j - j0 * expand) / expand;
      for (int i = 0; i < cx_; ++i) {
        const int i0 = std::min(i / expand, px - 2 < 0 ? 0 : px - 2);
        const double fx = static_cast<double>(i - i0 * expand) / expand;
        const double c = old(i0, j0), sx = old(i0 + 1, j0) - c, sy = old(i0, j0 + 1) - c;
        const double sxy = old(i0 + 1, j0 + 1) - old(i0 + 1, j0) - sy;
        const size_t node = Node(i, j);
        if (i % expand == 0 && j % expand == 0) {
          u_[node] = old(i / expand, j / expand);
          status_[node] = kFixed;
        } else {
          u_[node] = c + sy * fy + fx * (sx + sxy * fy);
        }
      }
    }
  }

  // Equations to: the curvature and its normal derivative vanish across the
  // edges (with the boundary tension), and the twist at the corners.
  void SetBoundary() {
    const double tb = options_.boundaryTension, a = alpha_;
    const double x0 = 4 * (1 - tb) / (2 - tb), x1 = (3 * tb - 2) / (2 - tb);
    const double yDenominator = 2 * a * (1 - tb) + tb;
    const double y0 = 4 * a * (1 - tb) / yDenominator, y1 = (tb - 2 * a * (1 - tb)) / yDenominator;
    const double ep2 = a * a, em2 = 1 / (a * a), twoEp2 = 2 + 2 * ep2, twoEm2 = 2 + 2 * em2;
    const int* d = offset_;
    double* u = u_.data();
    for (int i = 0; i < cx_; ++i) {
      const size_t s = Node(i, 0), n = Node(i, cy_ - 1);
      u[s + d[S1]] = y0 * u[s] + y1 * u[s + d[N1]];
      u[n + d[N1]] = y0 * u[n] + y1 * u[n + d[S1]];
    }
    for (int j = 0; j < cy_; ++j) {
      const size_t w = Node(0, j), e = Node(cx_ - 1, j);
      u[w + d[W1]] = x1 * u[w + d[E1]] + x0 * u[w];
      u[e + d[E1]] = x1 * u[e + d[W1]] + x0 * u[e];
    }
    size_t n = Node(0, 0);
    u[n + d[SW]] = u[n + d[SE]] + u[n + d[NW]] - u[n + d[NE]];
    n = Node(0, cy_ - 1);
    u[n + d[NW]] = u[n + d[NE]] + u[n + d[SW]] - u[n + d[SE]];
    n = Node(cx_ - 1, 0);
    u[n + d[SE]] = u[n + d[SW]] + u[n + d[NE]] - u[n + d[NW]];
    n = Node(cx_ - 1, cy_ - 1);
    u[n + d[NE]] = u[n + d[NW]] + u[n + d[SE]] - u[n + d[SW]];
    for (int i = 0; i < cx_; ++i) {
      const size_t s = Node(i, 0), t = Node(i, cy_ - 1);
      u[s + d[S2]] = u[s + d[N2]] + em2 * (u[s + d[NW]] + u[s + d[NE]] - u[s + d[SW]] - u[s + d[SE]]) +
                     twoEm2 * (u[s + d[S1]] - u[s + d[N1]]);
      u[t + d[N2]] = u[t + d[S2]] + em2 * (u[t + d[SW]] + u[t + d[SE]] - u[t + d[NW]] - u[t + d[NE]]) +
                     twoEm2 * (u[t + d[N1]] - u[t + d[S1]]);
    }
    for (int j = 0; j < cy_; ++j) {
      const size_t w = Node(0, j), e = Node(cx_ - 1, j);
      u[w + d[W2]] = u[w + d[E2]] + ep2 * (u[w + d[NE]] + u[w + d[SE]] - u[w + d[NW]] - u[w + d[SW]]) +
                     twoEp2 * (u[w + d[W1]] - u[w + d[E1]]);
      u[e + d[E2]] = u[e + d[W2]] + ep2 * (u[e + d[NW]] + u[e + d[SW]] - u[e + d[NE]] - u[e + d[SE]]) +
                     twoEp2 * (u[e + d[E1]] - u[e + d[W1]]);
    }
  }

  // Over-relaxed sweeps, north row first, until no node moves by more than the limit
  // (finer limits and fewer sweeps on coarser grids, in proportion to the stride).
  void Iterate() {
    static constexpr Neighbour kQuadrantNodes[4][4] = {
        {NW, W1, S1, SE}, {SW, S1, E1, NE}, {SE, E1, N1, NW}, {NE, N1, W1, SW}};
    const double relaxNew = options_.relaxation, relaxOld = 1 - relaxNew;
    const long maxIterations = static_cast<long>(std::max(options_.maxIterations, 1)) * stride_;
    const double limit = limit_ / stride_;
    double* u = u_.data();
    const int* d = offset_;
    // The Briggs coefficients were made in the order of node index, south row first;
    // rows are swept from the north, so each row starts at its own first entry.
    std::vector<size_t> rowBriggs(cy_ + 1, 0);
    for (int j = 0; j < cy_; ++j) {
      size_t count = 0;
      for (int i = 0; i < cx_; ++i) count += status_[Node(i, j)] >= kQuadrant1;
      rowBriggs[j + 1] = rowBriggs[j] + count;
    }
    for (long iteration = 0; iteration < maxIterations; ++iteration) {
      SetBoundary();
      size_t briggs = 0;
      double largest = 0;
      for (int j = cy_ - 1; j >= 0; --j) {
        briggs = rowBriggs[j];
        size_t node = Node(0, j);
        for (int i = 0; i < cx_; ++i, ++node) {
          const unsigned char status = status_[node];
          if (status == kFixed) continue;
          double sum = 0;
          if (status == kFree) {
            for (int k = 0; k < kNeighbours; ++k) sum += u[node + d[k]] * free_[k];
          } else {
            for (int k = 0; k < kNeighbours; ++k) sum += u[node + d[k]] * data_[k];
            const double* b = briggs_[briggs++].b;
            const Neighbour* q = kQuadrantNodes[status - kQuadrant1];
            double tied = 0;
            for (int k = 0; k < 4; ++k) tied += b[k] * u[node + d[q[k]]];
            sum = (sum + constant2_ * (tied + b[4])) * b[5];
          }
          const double updated = u[node] * relaxOld + sum * relaxNew;
          largest = std::max(largest, std::fabs(updated - u[node]));
          u[node] = updated;
        }
      }
      if (largest <= limit) break;
    }
  }

  MinimumCurvatureOptions options_;
  double xMin_, yMin_, dx_, dy_;
  int nx_, ny_;
  int stride_ = 1, cx_ = 0, cy_ = 0, mx_ = 0;
  int offset_[kNeighbours] = {};
  double data_[kNeighbours] = {}, free_[kNeighbours] = {};
  double alpha_ = 1, constant1_ = 0, constant2_ = 0;
  double planeC_ = 0, planeX_ = 0, planeY_ = 0, rms_ = 1, limit_ = 1e-4;
  std::vector<Constraint> data_points_;
  std::vector<double> u_;
  std::vector<unsigned char> status_;
  std::vector<Briggs> briggs_;
};

}  // namespace

bool MinimumCurvatureGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                          std::string* error) {
  const MinimumCurvatureOptions& mc = options.minimumCurvature;
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  if (!(mc.internalTension >= 0 && mc.internalTension < 1) || !(mc.boundaryTension >= 0 && mc.boundaryTension < 1))
    return fail("minimum curvature tensions must lie in 0 .. 1 (1 excluded)");
  if (!(mc.relaxation > 0 && mc.relaxation < 2)) return fail("the relaxation factor must lie between 0 and 2");
  if (mc.maxIterations < 1) return fail("the number of iterations must be at least 1");
  if (!std::isfinite(mc.maxResidual)) return fail("the largest residual must be a number");
  if (out.nx < 4 || out.ny < 4) return fail("minimum curvature needs at least 4 x 4 nodes");
  const double dx = out.XStep(), dy = out.YStep();
  const Extension e = ChooseExtension(out.nx - 1, out.ny - 1);
  const int nx = out.nx + e.west + e.east, ny = out.ny + e.south + e.north;
  Solver solver(mc, out.xMin - e.west * dx, out.yMin - e.south * dy, dx, dy, nx, ny);
  std::vector<double> values;
  if (!solver.Run(points, values)) return fail("no data point lies on the grid");
  for (int j = 0; j < out.ny; ++j)
    for (int i = 0; i < out.nx; ++i)
      out.At(i, j) = values[static_cast<size_t>(j + e.south) * nx + i + e.west];
  return true;
}

}  // namespace zarnik::grid::detail
