#pragma once
// An X-Y diagram pairs two variables of one cast level by level.
#include <span>
#include <vector>

namespace zarnik {

struct TXYPairs {
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<double> Depths;  // depth of each pair
};

// For every X position in order, the first Y position at exactly the same depth; X positions
// without one are left out.
TXYPairs PairByDepth(std::span<const double> xDepths, std::span<const double> xValues,
                     std::span<const double> yDepths, std::span<const double> yValues);

}  // namespace zarnik

namespace zarnik {

class TDerivedQuantities;

// The pairs of the cast loaded last: both variables at their levels (layer variables at the
// deeper level of each layer), paired by depth.
TXYPairs XYPairsForLoadedCast(TDerivedQuantities& engine, int xCode, int xIndex, int yCode, int yIndex);

}  // namespace zarnik
