// The colours that tell the stations of an "all profiles" window apart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profiles/StationColours.h"

namespace zarnik {
namespace {

TEST(StationColours, PositionsByOrderOrByDate) {
  struct Case {
    std::vector<double> dates;
    bool byDate;
    std::vector<double> positions;
  };
  const Case cases[] = {
      {{5, 1, 9, 3, 7}, false, {0, 0.25, 0.5, 0.75, 1}},
      // Dates out of order keep their stations: the earliest is 0, the latest 1.
      {{10, 12, 11, 20}, true, {0, 0.2, 0.1, 1}},
      {{4, 4, 4}, true, {0, 0.5, 1}},  // one date for all: by order
      {{7}, true, {0}},
      {{}, false, {}},
  };
  for (const Case& c : cases) {
    const auto positions = StationRampPositions(c.dates, c.byDate);
    ASSERT_EQ(positions.size(), c.positions.size());
    for (size_t i = 0; i < positions.size(); ++i) EXPECT_NEAR(positions[i], c.positions[i], 1e-12) << i;
  }
}

double Luminance(TColor color) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(color)) + 0.7152 * linear(GreenOf(color)) + 0.0722 * linear(BlueOf(color));
}

double Distance(TColor a, TColor b) {
  return std::hypot(RedOf(a) - RedOf(b), GreenOf(a) - GreenOf(b), BlueOf(a) - BlueOf(b));
}

TEST(StationColours, RampStandsOutOnWhiteAndTellsNeighboursApart) {
  // Contrast against white of at least 3 : 1 (white has luminance 1), as thin lines need.
  for (int i = 0; i <= 100; ++i) {
    const TColor color = StationRampColor(i / 100.0);
    EXPECT_GE(1.05 / (Luminance(color) + 0.05), 3.0) << i;
  }
  // Ten stations: each colour differs visibly from the next one.
  for (int i = 0; i < 9; ++i) EXPECT_GT(Distance(StationRampColor(i / 9.0), StationRampColor((i + 1) / 9.0)), 35) << i;
  EXPECT_GT(Distance(StationRampColor(0), StationRampColor(1)), 150);
  EXPECT_EQ(StationRampColor(-3), StationRampColor(0));
  EXPECT_EQ(StationRampColor(7), StationRampColor(1));
  EXPECT_EQ(StationRampColor(std::nan("")), StationRampColor(0));
}

}  // namespace
}  // namespace zarnik
