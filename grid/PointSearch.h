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
  // the ellipse, sorted by index.
  void Nearest(double x, double y, int maxCount, std::vector<int>& result) const;

 private:
  void ToFrame(double x, double y, double& u, double& v) const;

  std::vector<double> u_, v_;
  double cosine_, sine_, radius1_, radius2_;
  double uMin_ = 0, vMin_ = 0, cell_ = 1;
  int columns_ = 1, rows_ = 1;
  std::vector<int> cellStart_, cellPoints_;
};

}  // namespace zarnik::grid
