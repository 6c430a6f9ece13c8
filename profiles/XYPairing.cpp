#include "profiles/XYPairing.h"

#include <algorithm>
#include <limits>

namespace zarnik {

TXYPairs PairByDepth(std::span<const double> xDepths, std::span<const double> xValues,
                     std::span<const double> yDepths, std::span<const double> yValues) {
  TXYPairs pairs;
  const size_t xCount = std::min(xDepths.size(), xValues.size());
  const size_t yCount = std::min(yDepths.size(), yValues.size());
  for (size_t i = 0; i < xCount; ++i) {
    for (size_t k = 0; k < yCount; ++k) {
      if (yDepths[k] == xDepths[i]) {
        pairs.X.push_back(xValues[i]);
        pairs.Y.push_back(yValues[k]);
        pairs.Depths.push_back(xDepths[i]);
        break;
      }
    }
  }
  return pairs;
}

std::vector<double> ValuesAtDepths(std::span<const double> depths, std::span<const double> zDepths,
                                   std::span<const double> zValues) {
  std::vector<double> values(depths.size(), std::numeric_limits<double>::quiet_NaN());
  const size_t count = std::min(zDepths.size(), zValues.size());
  for (size_t i = 0; i < depths.size(); ++i)
    for (size_t k = 0; k < count; ++k)
      if (zDepths[k] == depths[i]) {
        values[i] = zValues[k];
        break;
      }
  return values;
}

}  // namespace zarnik

#include "model/DerivedQuantities.h"

namespace zarnik {

TXYPairs XYPairsForLoadedCast(TDerivedQuantities& engine, int xCode, int xIndex, int yCode, int yIndex) {
  // The engine keeps its last results for a code it does not evaluate; start empty so that
  // such a code pairs nothing instead of the other variable's values.
  engine.VarDepths.clear();
  engine.VarValues.clear();
  engine.MakeVarDepths(xCode, xIndex, false);
  engine.MakeVarValues(xCode, xIndex);
  const std::vector<double> xDepths = engine.VarDepths, xValues = engine.VarValues;
  engine.VarDepths.clear();
  engine.VarValues.clear();
  engine.MakeVarDepths(yCode, yIndex, false);
  engine.MakeVarValues(yCode, yIndex);
  return PairByDepth(xDepths, xValues, engine.VarDepths, engine.VarValues);
}

std::vector<double> ThirdVariableForLoadedCast(TDerivedQuantities& engine, int code, int index,
                                               std::span<const double> depths) {
  engine.VarDepths.clear();
  engine.VarValues.clear();
  engine.MakeVarDepths(code, index, false);
  engine.MakeVarValues(code, index);
  return ValuesAtDepths(depths, engine.VarDepths, engine.VarValues);
}

}  // namespace zarnik
