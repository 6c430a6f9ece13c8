#pragma once
// Nearest data points inside a search ellipse, through a bucket grid so that each query
// looks at the points nearby only.
#include <vector>

#include "grid/DataFile.h"

namespace zarnik::grid {

class PointSearch {
 public:
  // radius1 lies along `angleDegrees` (from the x axis), radius2 across it; both > 0.
  PointSearch(const std::vector<DataPoint>& points, double radius1, double radius2, double angleDegrees);

  // Indices of at most `maxCount` points nearest to (x, y) in the ellipse's metric, inside
  // the ellipse, sorted by index. Of points at equal distance the lower index is nearer.
  void Nearest(double x, double y, int maxCount, std::vector<int>& result) const;

  // The last query of a walk from node to node: the farthest of its nearest points bounds
  // the next query's, so the next query only looks inside that distance plus the step.
  struct Walk {
    double u = 0, v = 0, reach = -1;
  };
  // As Nearest, for a query that follows the one `walk` remembers (with the same maxCount).
  void Nearest(double x, double y, int maxCount, std::vector<int>& result, Walk& walk) const;

 private:
  void ToFrame(double x, double y, double& u, double& v) const;
  // Nearest in the frame; returns the distance of the farthest point returned (-1: none).
  double NearestInFrame(double u, double v, int maxCount, double bound, std::vector<int>& result) const;

  std::vector<double> u_, v_;
  double cosine_, sine_, radius1_, radius2_;
  double uMin_ = 0, vMin_ = 0, cell_ = 1;
  int columns_ = 1, rows_ = 1;
  // Points ordered by cell, with their frame coordinates beside them for a cache-friendly walk.
  std::vector<int> cellStart_, cellPoints_;
  std::vector<double> cellU_, cellV_;
};

}  // namespace zarnik::grid
