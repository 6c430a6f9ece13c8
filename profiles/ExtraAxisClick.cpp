#include "profiles/ExtraAxisClick.h"

#include <cmath>

namespace zarnik {

int ExtraAxisAt(const TExtraAxisStack& stack, double x, double y) {
  if (!(x > stack.StartPixel && x < stack.EndPixel)) return 0;
  for (int k = 1; k <= stack.Count; ++k)
    if (std::abs(y - (stack.PlotBottom - k * stack.Spacing)) < 5) return k;
  return 0;
}

}  // namespace zarnik
