#pragma once
// A regular grid of z values over a rectangle, as the Surfer grid files hold it.
#include <string>
#include <vector>

namespace zarnik::grid {

struct Grid {
  int nx = 0, ny = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  // z[j * nx + i]; row j = 0 is the south row (yMin), i runs west to east.
  std::vector<double> z;

  // Surfer's value for a node without data.
  static constexpr double kBlank = 1.70141e38;

  static bool IsBlank(double v) { return v >= kBlank * 0.999; }

  // Node spacing; 0 when the grid has a single column or row.
  double XStep() const { return nx > 1 ? (xMax - xMin) / (nx - 1) : 0.0; }
  double YStep() const { return ny > 1 ? (yMax - yMin) / (ny - 1) : 0.0; }
  double X(int i) const { return nx > 1 ? xMin + (xMax - xMin) * i / (nx - 1) : xMin; }
  double Y(int j) const { return ny > 1 ? yMin + (yMax - yMin) * j / (ny - 1) : yMin; }
  double At(int i, int j) const { return z[static_cast<size_t>(j) * nx + i]; }
  double& At(int i, int j) { return z[static_cast<size_t>(j) * nx + i]; }
  bool Empty() const { return nx <= 0 || ny <= 0; }

  // Sizes the grid and fills every node with `value`.
  void Resize(int columns, int rows, double value = kBlank);

  // Extremes of the non-blank nodes; kBlank when every node is blank.
  double ZMin() const;
  double ZMax() const;

  // True when both grids have the same node layout (counts and limits).
  bool SameGeometry(const Grid& other) const;
};

// A fractional node index (already rounded up or down) clamped to [lo, hi] before it is
// converted, so that coordinates far outside the grid cannot overflow an int.
inline int ClampedIndex(double index, int lo, int hi) {
  if (!(index >= lo)) return lo;
  if (index > hi) return hi;
  return static_cast<int>(index);
}

// Reads a Surfer ASCII ("DSAA") or Surfer 6 binary ("DSBB") grid.
bool ReadGrid(const std::string& path, Grid& grid, std::string* error);

// Writes a Surfer ASCII grid ("DSAA", rows south to north, z limits of the non-blank nodes
// on line 5), whole or not at all.
bool WriteGridAscii(const std::string& path, const Grid& grid, std::string* error);

}  // namespace zarnik::grid
