#include "profiles/XYPairing.h"

#include <algorithm>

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

}  // namespace zarnik
