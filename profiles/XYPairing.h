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

// For every one of `depths`, the first value of a third variable at exactly that depth; not a
// number where it has none, so the points keep their places.
std::vector<double> ValuesAtDepths(std::span<const double> depths, std::span<const double> zDepths,
                                   std::span<const double> zValues);

}  // namespace zarnik

namespace zarnik {

class TDerivedQuantities;

// The pairs of the cast loaded last: both variables at their levels (layer variables at the
// deeper level of each layer), paired by depth.
TXYPairs XYPairsForLoadedCast(TDerivedQuantities& engine, int xCode, int xIndex, int yCode, int yIndex);
// A third variable of the cast loaded last at the depths of its pairs.
std::vector<double> ThirdVariableForLoadedCast(TDerivedQuantities& engine, int code, int index,
                                               std::span<const double> depths);

}  // namespace zarnik
