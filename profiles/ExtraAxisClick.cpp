#include "profiles/ExtraAxisClick.h"

#include <cmath>

namespace zarnik {

int ExtraAxisAt(std::span<const double> linePositions, double start, double end, double x, double y) {
  if (!(x > start && x < end)) return 0;
  for (size_t k = 0; k < linePositions.size(); ++k)
    if (std::abs(y - linePositions[k]) < 5) return static_cast<int>(k) + 1;
  return 0;
}

}  // namespace zarnik
