/*
 * Derives new grids from existing ones: smoothing by repeated 3x3 means, blanking inside or
 * outside BLN polygons, a directional first derivative, and nodes computed by an Expression either
 * over grids A and B or over X and Y alone. Each routine builds a separate result grid instead of
 * changing its input. Blank nodes of used inputs stay blank, and expression results that are not
 * finite or reach the blank level are stored as kBlank. The two expression routines first split
 * "C=..." or "Z=..." with SplitAssignment, parse once, then evaluate node by node.
 */
#include "grid/GridOperations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/NumberFormat.h"
#include "grid/Expression.h"

namespace zarnik::grid {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Splits "C=expression" into the expression after checking the name on the left.
bool SplitAssignment(const std::string& function, char name, std::string& expression, std::string* error) {
  // Text without "=" is taken as the expression itself, so "A+B" and "C=A+B" are equivalent. The
  // left side is compared after removing blanks and upper-casing, so " c = A*2" passes with the
  // expression " A*2".
  auto equals = function.find('=');
  if (equals == std::string::npos) {
    expression = function;
    return true;
  }
  std::string left = function.substr(0, equals);
  left.erase(std::remove_if(left.begin(), left.end(), [](unsigned char c) { return std::isspace(c); }), left.end());
  if (left.size() != 1 || std::toupper(static_cast<unsigned char>(left[0])) != name) {
    SetError(error, "bad function \"" + function + "\": it must read " + std::string(1, name) + "=...");
    return false;
  }
  expression = function.substr(equals + 1);
  return true;
}

// Nodes inside a closed polygon (even-odd rule, the closing edge implied), found row by row
// from the crossings of the edges with each node row so that coast lines with many
// thousands of points stay cheap.
void MarkInside(const Grid& grid, const BlnPolygon& polygon, std::vector<char>& inside) {
  // Entries of inside are set to 1 and never cleared, so several polygons marked into one vector
  // form their union.
  const auto& p = polygon.points;
  if (p.size() < 3) return;
  double pxMin = p[0].first, pxMax = pxMin, pyMin = p[0].second, pyMax = pyMin;
  for (const auto& [x, y] : p) {
    pxMin = std::min(pxMin, x);
    pxMax = std::max(pxMax, x);
    pyMin = std::min(pyMin, y);
    pyMax = std::max(pyMax, y);
  }
  if (pxMax < grid.xMin || pxMin > grid.xMax || pyMax < grid.yMin || pyMin > grid.yMax) return;
  const double dy = grid.YStep(), dx = grid.XStep();
  std::vector<std::vector<double>> crossings(grid.ny);
  for (size_t k = 0; k < p.size(); ++k) {
    auto [x1, y1] = p[k];
    auto [x2, y2] = p[(k + 1) % p.size()];
    // A horizontal edge has no single crossing with a node row, so it is skipped; the edges
    // meeting it supply the crossings.
    if (y1 == y2) continue;
    double lo = std::min(y1, y2), hi = std::max(y1, y2);
    int j0 = ClampedIndex(std::floor((lo - grid.yMin) / dy), 0, grid.ny - 1);
    int j1 = ClampedIndex(std::ceil((hi - grid.yMin) / dy), 0, grid.ny - 1);
    for (int j = j0; j <= j1; ++j) {
      double y = grid.Y(j);
      // This half-open test counts a row through a vertex for only one of the two edges meeting
      // there when the outline continues past it, which keeps the crossings paired. For an edge
      // from y = 0 to y = 2, a row at y = 0 counts and a row at y = 2 does not.
      if ((y1 <= y) == (y2 <= y)) continue;
      crossings[j].push_back(x1 + (y - y1) * (x2 - x1) / (y2 - y1));
    }
  }
  // The sorted crossings pair up as entry and exit, and nodes with c[k] <= x < c[k+1] are inside.
  // The scan starts one column early to absorb rounding. With xMin 0, spacing 1 and crossings 2.5
  // and 5, it starts at i = 2, marks columns 3 and 4, and stops at 5.
  for (int j = 0; j < grid.ny; ++j) {
    auto& c = crossings[j];
    std::sort(c.begin(), c.end());
    for (size_t k = 0; k + 1 < c.size(); k += 2) {
      int i0 = ClampedIndex(std::ceil((c[k] - grid.xMin) / dx) - 1, 0, grid.nx);
      for (int i = i0; i < grid.nx; ++i) {
        double x = grid.X(i);
        if (x >= c[k + 1]) break;
        if (x >= c[k]) inside[static_cast<size_t>(j) * grid.nx + i] = 1;
      }
    }
  }
}

}  // namespace

// Each pass reads only current and writes only next, so a new value never feeds its neighbours in
// the same pass. Blank nodes are skipped and so stay blank in both copies. Zero or negative passes
// return an unchanged copy.
Grid FilterNinePixelAverage(const Grid& grid, int passes) {
  Grid current = grid;
  Grid next = grid;
  for (int pass = 0; pass < passes; ++pass) {
    for (int j = 0; j < grid.ny; ++j) {
      for (int i = 0; i < grid.nx; ++i) {
        if (Grid::IsBlank(current.At(i, j))) continue;
        // Neighbours beyond the edges or blanked are left out of the mean rather than
        // blanking the node, so the map keeps its border.
        double sum = 0;
        // count is at least 1 because the centre node is non-blank. A corner node with its three
        // neighbours present averages four values.
        int count = 0;
        for (int b = std::max(0, j - 1); b <= std::min(grid.ny - 1, j + 1); ++b) {
          for (int a = std::max(0, i - 1); a <= std::min(grid.nx - 1, i + 1); ++a) {
            double v = current.At(a, b);
            if (Grid::IsBlank(v)) continue;
            sum += v;
            ++count;
          }
        }
        next.At(i, j) = sum / count;
      }
    }
    std::swap(current, next);
  }
  return current;
}

// Flag 0 marks a polygon whose outside is blanked; any other flag blanks its inside. A node inside
// a blank-inside polygon is blanked even when a blank-outside polygon would keep it. Polygons with
// fewer than three points are ignored.
Grid BlankWithBln(const Grid& grid, const std::vector<BlnPolygon>& polygons) {
  Grid out = grid;
  const size_t count = grid.z.size();
  std::vector<char> blankInside(count, 0), keepOutside(count, 0);
  bool anyOutsidePolygon = false;
  for (const auto& polygon : polygons) {
    if (polygon.points.size() < 3) continue;
    if (polygon.flag == 0) {
      anyOutsidePolygon = true;
      MarkInside(grid, polygon, keepOutside);
    } else {
      MarkInside(grid, polygon, blankInside);
    }
  }
  // Several "blank outside" polygons keep the nodes inside any of them.
  for (size_t k = 0; k < count; ++k)
    if (blankInside[k] || (anyOutsidePolygon && !keepOutside[k])) out.z[k] = Grid::kBlank;
  return out;
}

Grid FirstDerivative(const Grid& grid, double directionDegrees) {
  Grid out = grid;
  if (grid.Empty()) return out;
  const double angle = directionDegrees * std::numbers::pi / 180;
  double cx = std::cos(angle), cy = std::sin(angle);
  // cos(90 degrees) comes out near 6e-17 rather than 0. Snapping it to 0 means a slope along y
  // alone never needs x neighbours, so a node with blank east and west neighbours still gets a
  // value.
  if (std::fabs(cx) < 1e-12) cx = 0;
  if (std::fabs(cy) < 1e-12) cy = 0;
  // Central difference where both neighbours exist, one-sided next to an edge or a blank.
  auto slope = [&](int i, int j, int di, int dj, double step, int size, int index, double& result) {
    // Example with step 10 and z values 1, 3, 7 along a row: the middle node gets (7-1)/20 = 0.3,
    // the first (3-1)/10 = 0.2, and the last (7-3)/10 = 0.4. The lambda returns false, blanking
    // the node, when neither neighbour is usable.
    double here = grid.At(i, j);
    bool hasBefore = index > 0 && !Grid::IsBlank(grid.At(i - di, j - dj));
    bool hasAfter = index < size - 1 && !Grid::IsBlank(grid.At(i + di, j + dj));
    if (hasBefore && hasAfter)
      result = (grid.At(i + di, j + dj) - grid.At(i - di, j - dj)) / (2 * step);
    else if (hasAfter)
      result = (grid.At(i + di, j + dj) - here) / step;
    else if (hasBefore)
      result = (here - grid.At(i - di, j - dj)) / step;
    else
      return false;
    return true;
  };
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      double& target = out.At(i, j);
      if (Grid::IsBlank(grid.At(i, j))) {
        target = Grid::kBlank;
        continue;
      }
      double gx = 0, gy = 0;
      bool ok = true;
      if (cx != 0) ok = grid.nx > 1 && slope(i, j, 1, 0, grid.XStep(), grid.nx, i, gx);
      if (ok && cy != 0) ok = grid.ny > 1 && slope(i, j, 0, 1, grid.YStep(), grid.ny, j, gy);
      target = ok ? cx * gx + cy * gy : Grid::kBlank;
    }
  }
  return out;
}

bool GridMath(const std::string& function, const Grid* a, const Grid* b, Grid& out, std::string* error) {
  std::string text;
  if (!SplitAssignment(function, 'C', text, error)) return false;
  Expression expression;
  if (!expression.Parse(text, error)) return false;
  if (expression.Uses(Expression::kA) && !a) {
    SetError(error, "function \"" + function + "\" uses A but no grid A is given");
    return false;
  }
  if (expression.Uses(Expression::kB) && !b) {
    SetError(error, "function \"" + function + "\" uses B but no grid B is given");
    return false;
  }
  const Grid* layout = a ? a : b;
  if (!layout || layout->Empty()) {
    SetError(error, "function \"" + function + "\": no input grid");
    return false;
  }
  if (a && b && !a->SameGeometry(*b)) {
    SetError(error, "grids A and B differ in size or limits");
    return false;
  }
  Grid result = *layout;
  const bool useA = a && expression.Uses(Expression::kA), useB = b && expression.Uses(Expression::kB);
  double values[Expression::kVariableCount] = {};
  for (int j = 0; j < result.ny; ++j) {
    for (int i = 0; i < result.nx; ++i) {
      const size_t k = static_cast<size_t>(j) * result.nx + i;
      values[Expression::kA] = a ? a->z[k] : 0;
      values[Expression::kB] = b ? b->z[k] : 0;
      values[Expression::kX] = result.X(i);
      values[Expression::kY] = result.Y(j);
      // A node is blanked only where a grid the expression actually uses is blank. With "C=A+X", a
      // blank in B leaves the node computed, and C and Z are read as 0.
      if ((useA && Grid::IsBlank(values[Expression::kA])) || (useB && Grid::IsBlank(values[Expression::kB]))) {
        result.z[k] = Grid::kBlank;
        continue;
      }
      double v = expression.Evaluate(values);
      result.z[k] = std::isfinite(v) && !Grid::IsBlank(v) ? v : Grid::kBlank;
    }
  }
  out = std::move(result);
  return true;
}

bool GridFunction(const std::string& function, double xMin, double xMax, double xInc, double yMin, double yMax,
                  double yInc, Grid& out, std::string* error) {
  std::string text;
  if (!SplitAssignment(function, 'Z', text, error)) return false;
  Expression expression;
  if (!expression.Parse(text, error)) return false;
  if (expression.Uses(Expression::kA) || expression.Uses(Expression::kB) || expression.Uses(Expression::kC) ||
      expression.Uses(Expression::kZ)) {
    SetError(error, "function \"" + function + "\" may use X and Y only");
    return false;
  }
  // The limits and spacings come as 15-digit texts: the node count is the nearest whole
  // number, and the given maximum is kept when it agrees with it so that the grid lines up
  // with grids gridded over the same limits.
  auto axis = [&](double lo, double hi, double inc, const char* name, int& count, double& top) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(inc) || !(inc > 0) || !(hi > lo)) {
      SetError(error, std::string("bad ") + name + " limits or increment for \"" + function + "\"");
      return false;
    }
    double steps = (hi - lo) / inc;
    if (steps > 100000) {
      SetError(error, std::string("too many nodes along ") + name + " for \"" + function + "\"");
      return false;
    }
    // Example: lo 0, hi 10, inc 2.5 gives 4 steps, 5 nodes and top 10. An inc of 3 gives 3.33
    // steps, rounded to 3, so 4 nodes and top 9, because 9 lies farther than a millionth of inc
    // from 10. Fewer than half a step rounds to one node, which is refused below.
    count = static_cast<int>(std::lround(steps)) + 1;
    top = std::fabs((count - 1) * inc - (hi - lo)) <= 1e-6 * inc ? hi : lo + (count - 1) * inc;
    if (count < 2) {
      SetError(error, std::string("fewer than two nodes along ") + name + " for \"" + function + "\"");
      return false;
    }
    return true;
  };
  Grid result;
  int nx = 0, ny = 0;
  if (!axis(xMin, xMax, xInc, "x", nx, result.xMax) || !axis(yMin, yMax, yInc, "y", ny, result.yMax)) return false;
  // This is the same 25,000,000-node ceiling the grid reader's header check applies.
  if (static_cast<long long>(nx) * ny > 25000000LL) {
    SetError(error, "too many nodes for \"" + function + "\"");
    return false;
  }
  result.xMin = xMin;
  result.yMin = yMin;
  result.Resize(nx, ny);
  double values[Expression::kVariableCount] = {};
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      values[Expression::kX] = result.X(i);
      values[Expression::kY] = result.Y(j);
      double v = expression.Evaluate(values);
      result.At(i, j) = std::isfinite(v) && !Grid::IsBlank(v) ? v : Grid::kBlank;
    }
  }
  out = std::move(result);
  return true;
}

}  // namespace zarnik::grid
