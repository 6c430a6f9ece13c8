#pragma once
// The interpolators behind GridData. Each fills the nodes of `out`, whose layout is set,
// from points without duplicates.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grid/Gridding.h"
#include "grid/PointSearch.h"

namespace zarnik::grid::detail {

// The search ellipse of the options; a radius <= 0 becomes one far beyond data and grid.
PointSearch SearchFor(const std::vector<DataPoint>& points, const GriddingOptions& options, const Grid& out);
// Smallest number of neighbours a node needs, at most the number of points.
int MinimumNeighbours(const std::vector<DataPoint>& points, const GriddingOptions& options);

// Kriging and radial basis functions share one form: z(p) = sum w_a k(p - p_a) + c with
// [K 1; 1' 0] [w; c] = [z; 0]. For kriging k is the variogram (the dual form of ordinary
// kriging), for radial basis functions the basis function.
using Kernel = std::function<double(double dx, double dy)>;

// The common kernels (a linear variogram, the multiquadric) have the form
// scale * sqrt(|T (dx, dy)|^2 + offset), T turning the separation by `angle` and dividing
// its component across that axis by the anisotropy ratio. Given this form, the
// coordinates are turned once and the per-node sums run without calls through `Kernel`.
struct RadialKernel {
  double angleDegrees = 0, ratio = 1, scale = 1, offset = 0;
};

// The kernel GridData uses for kriging (the variogram) or radial basis functions (the
// multiquadric, its R^2 from the points' extent unless the options give it).
struct KernelSpec {
  Kernel kernel;
  std::optional<RadialKernel> radial;
};
KernelSpec KernelFor(const std::vector<DataPoint>& points, const GriddingOptions& options);

// Leave-one-out estimates at every point of a system over all points, in closed form
// (Rippa, 1999): with [K 1; 1' 0] c = [z; 0], leaving point i out changes the estimate at
// it by c_i / (A^-1)_ii. False when the system is singular.
bool KernelLeaveOneOut(const std::vector<DataPoint>& points, const KernelSpec& spec, std::vector<double>& estimates);

bool KernelGrid(const std::vector<DataPoint>& points, const Kernel& kernel, const RadialKernel* radial,
                const GriddingOptions& options, Grid& out, std::string* error);

// The kriging standard error at every node, with the neighbourhood of the options.
bool KrigingErrorGrid(const std::vector<DataPoint>& points, const Kernel& variogram, const GriddingOptions& options,
                      Grid& out);
// Blanks the nodes farther than `distance` from every point; distance <= 0 blanks none.
void BlankBeyond(const std::vector<DataPoint>& points, double distance, Grid& grid);

bool InverseDistanceGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                         std::string* error);
bool NearestNeighborGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                         std::string* error);
bool MinimumCurvatureGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                          std::string* error);
bool NaturalNeighborGrid(const std::vector<DataPoint>& points, const GriddingOptions& options, Grid& out,
                         std::string* error);
bool TriangulationGrid(const std::vector<DataPoint>& points, Grid& out, std::string* error);
// The Delaunay triangles of the points, as indices into them; the linear and the natural
// neighbour gridders share them.
bool TriangulatePoints(const std::vector<DataPoint>& points, std::vector<std::array<int, 3>>& triangles,
                       std::string* error);

}  // namespace zarnik::grid::detail
