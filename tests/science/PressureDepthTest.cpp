#include "science/PressureDepth.h"

#include <gtest/gtest.h>

namespace zarnik {
namespace {

TEST(PressureDepth, PublishedCheckValueAndRoundTrip) {
  // The check value of the UNESCO 1983 report: 10000 dbar at 30 degrees is 9712.653 m.
  EXPECT_NEAR(DepthFromPressure(10000, 30), 9712.653, 5e-4);
  // Gravity grows towards the poles, so the same pressure lies shallower there.
  EXPECT_LT(DepthFromPressure(1000, 80), DepthFromPressure(1000, 0));
  EXPECT_DOUBLE_EQ(DepthFromPressure(0, 45), 0);
  for (double latitude : {-75.0, -10.0, 0.0, 33.3, 89.0})
    for (double pressure : {0.5, 12.0, 1000.0, 6000.0, 11000.0})
      EXPECT_NEAR(PressureFromDepth(DepthFromPressure(pressure, latitude), latitude), pressure, 1e-8)
          << pressure << " dbar at " << latitude;
}

}  // namespace
}  // namespace zarnik
