#pragma once
// Which stacked extra axis of a profile window a mouse release lies on.
#include <span>

namespace zarnik {

// The axis number k (1 = the first of `linePositions`) whose line the point lies on: strictly
// between the axes' ends `start` and `end` and less than 5 pixels above or below its line; 0
// for none.
int ExtraAxisAt(std::span<const double> linePositions, double start, double end, double x, double y);

}  // namespace zarnik
