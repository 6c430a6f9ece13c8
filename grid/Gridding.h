#pragma once
// Interpolation of scattered data onto a regular grid.
#include <string>
#include <vector>

#include "grid/DataFile.h"
#include "grid/Grid.h"

namespace zarnik::grid {

enum class GriddingMethod {
  Kriging,
  InverseDistance,
  RadialBasis,
  Triangulation,
  NearestNeighbor,
  MinimumCurvature,
  NaturalNeighbor
};

// Continuous curvature splines in tension. A data point nearest to a node ties that node;
// of several points nearest to one node only the closest counts, and points farther than
// half a spacing outside the grid are not used.
struct MinimumCurvatureOptions {
  // Sweeps stop when no node changes by more than this (z units); <= 0: 1e-4 of the rms
  // of the data about their least-squares plane.
  double maxResidual = 0;
  // Sweeps on the final grid at most; a grid k times coarser gets k times as many.
  int maxIterations = 500;
  // 0: minimum curvature; towards 1: a harmonic surface without overshoot. Inside, and
  // along the edges.
  double internalTension = 0, boundaryTension = 0;
  // Over-relaxation of the sweeps, in (0, 2).
  double relaxation = 1.4;
};

struct VariogramComponent {
  enum Type { Linear, Spherical, Exponential, Gaussian, Nugget, Power, Quadratic, Cubic, Pentaspherical, Logarithmic };
  Type type = Linear;
  // Linear: slope = sill / range. Power: sill * h^power. Nugget: sill for h > 0.
  double sill = 1;
  double range = 1;
  double power = 1;
  // Geometric anisotropy: the ratio of the minor to the major range (<= 1) and the
  // direction of the major axis in degrees counter-clockwise from the x axis. The
  // separation is turned into the axes' frame and its minor-axis component divided by the
  // ratio: ratio 0.25 at angle 0 makes a step along y count as four steps along x.
  double anisotropyRatio = 1;
  double anisotropyAngle = 0;
};

struct GriddingOptions {
  GriddingMethod method = GriddingMethod::Kriging;
  // Empty: the default linear variogram (slope 1, isotropic).
  std::vector<VariogramComponent> variogram;
  // Inverse distance weighting power.
  double power = 2;
  // Radial basis (multiquadric) shape parameter R^2; negative: chosen from the data extent.
  double rbfRSquared = -1;
  // Search neighbourhood; when disabled every data point enters each estimate.
  bool searchEnable = false;
  // Radius 1 along the direction `searchAngle` (degrees from the x axis), radius 2 across it.
  // Radius 2 <= 0 takes radius 1; radius 1 <= 0 sets no limit.
  double searchRadius1 = 0, searchRadius2 = 0, searchAngle = 0;
  // Nearest `searchMaxData` points inside the search ellipse; a node with fewer than
  // `searchMinData` (at most the number of points) stays blank.
  int searchMinData = 8;
  int searchMaxData = 64;
  // Data points at the same location are always merged into one, with the median, the
  // mean or the first of their z values.
  enum class Duplicates { Median, Mean, First };
  Duplicates duplicates = Duplicates::Median;
  // Grid layout. nx/ny <= 0 or xMin >= xMax (yMin >= yMax) take defaults from the data
  // extent (100 columns along the longer side).
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int nx = 0, ny = 0;
  MinimumCurvatureOptions minimumCurvature;
  // Nodes farther than this from every data point are blank in the result (and in the
  // standard error grid); <= 0: none. A line of stations then colours a band, not the map.
  double blankDistance = 0;
  // Threads for the per-node work; 0: one per core. The grid does not depend on it.
  int threads = 0;
};

// Returns an empty grid with `error` set when the data cannot be gridded (fewer than 3
// distinct points, collinear data for triangulation, singular systems, bad layout).
// Kriging and radial basis functions over all data solve one system for the whole grid;
// beyond 3000 points they use the 64 nearest points of each node instead.
// With `standardError` and kriging, that grid receives the kriging standard error at each
// node (same layout; blank where the estimate is blank).
Grid GridData(const std::vector<DataPoint>& points, const GriddingOptions& options, std::string* error,
              Grid* standardError = nullptr);

// Merges points at the same location as GridData does.
std::vector<DataPoint> MergeDuplicatePoints(const std::vector<DataPoint>& points, GriddingOptions::Duplicates rule);

// True when GridData solves one system over all the (merged) points for these options:
// kriging or radial basis functions without a search and with at most 3000 points.
bool UsesOneSystem(const std::vector<DataPoint>& points, const GriddingOptions& options);

// Merges points at the same location (within a billionth of the data extent along each axis)
// into one with the median z, in the order of first appearance.
std::vector<DataPoint> MergeDuplicatesMedian(const std::vector<DataPoint>& points);

}  // namespace zarnik::grid
