#include "profiles/StationColours.h"

#include <algorithm>
#include <cmath>

namespace zarnik {

namespace {

struct RampStop {
  double Position;
  std::uint8_t Red, Green, Blue;
};

// Hand-picked so that every colour has a contrast of at least 3 : 1 against a white chart.
constexpr RampStop kRamp[] = {
    {0.0, 40, 40, 150}, {0.2, 20, 110, 215}, {0.4, 0, 140, 120},
    {0.6, 80, 140, 0},  {0.8, 215, 110, 0},  {1.0, 160, 20, 50},
};

}  // namespace

std::vector<double> StationRampPositions(std::span<const double> dates, bool byDate) {
  const size_t count = dates.size();
  std::vector<double> positions(count, 0.0);
  if (count < 2) return positions;
  if (byDate) {
    const auto [first, last] = std::minmax_element(dates.begin(), dates.end());
    const double span = *last - *first;
    if (span > 0 && std::isfinite(span)) {
      for (size_t i = 0; i < count; ++i) positions[i] = (dates[i] - *first) / span;
      return positions;
    }
  }
  for (size_t i = 0; i < count; ++i) positions[i] = static_cast<double>(i) / static_cast<double>(count - 1);
  return positions;
}

TColor StationRampColor(double position) {
  if (!(position > 0)) position = 0;  // also a position that is not a number
  if (position > 1) position = 1;
  size_t upper = 1;
  while (upper + 1 < std::size(kRamp) && kRamp[upper].Position < position) ++upper;
  const RampStop& a = kRamp[upper - 1];
  const RampStop& b = kRamp[upper];
  const double t = (position - a.Position) / (b.Position - a.Position);
  auto mix = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (static_cast<double>(y) - x) * t));
  };
  return MakeColor(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue));
}

}  // namespace zarnik
