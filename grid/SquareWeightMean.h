#pragma once
// Inverse distance weighting with power 2 over all points, the common case of large data
// sets: every node needs a weight for every point, so the loops are written for the
// processor's vector unit.
#include <vector>

#include "grid/DataFile.h"

namespace zarnik::grid::detail {

// Portable: two lanes of plain divisions, on every processor. Avx2: four lanes of
// divisions. Avx512: eight lanes; the reciprocals start from the processor's 14-bit
// estimate and two Newton steps refine them to the last bit or two of a double, far below
// any difference the data can show; three points share one reciprocal, of the product of
// their squared distances. Avx512Divider: as Avx512, with half of the reciprocals
// from the divider, which then works beside the multiply-add units (AMD processors).
enum class VectorUnit { Portable, Avx2, Avx512, Avx512Divider };

// The units this processor runs, Portable first and the fastest last.
std::vector<VectorUnit> UsableVectorUnits();

class SquareWeightMean {
 public:
  // Uses the fastest usable unit.
  explicit SquareWeightMean(const std::vector<DataPoint>& points);
  SquareWeightMean(const std::vector<DataPoint>& points, VectorUnit unit);

  // Estimates at the nodes (x[k], y), k < count: sum(z / d^2) / sum(1 / d^2); a node on a
  // data point (or so close that its weight overflows) takes the nearest point's value.
  void Row(const double* x, int count, double y, double* out) const;

 private:
  double Nearest(double x, double y) const;

  std::vector<double> x_, y_, z_;
  // The points' bounds, for the check of the reciprocal estimates' range in Row.
  double xLow_ = 0, xHigh_ = 0, yLow_ = 0, yHigh_ = 0;
  VectorUnit unit_;
};

}  // namespace zarnik::grid::detail
