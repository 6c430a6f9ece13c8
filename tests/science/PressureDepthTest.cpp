#include "science/PressureDepth.h"

#include <gtest/gtest.h>

namespace zarnik {
namespace {

TEST(PressureDepth, PressureFromDepthUndoesDepthFromPressure) {
  for (double latitude : {-75.0, -10.0, 0.0, 33.3, 89.0})
    for (double pressure : {0.5, 12.0, 1000.0, 6000.0, 11000.0})
      EXPECT_NEAR(PressureFromDepth(DepthFromPressure(pressure, latitude), latitude), pressure, 1e-8)
          << pressure << " dbar at " << latitude;
  // The published pair read backwards: 9712.653 m at 30 degrees is 10000 dbar.
  EXPECT_NEAR(PressureFromDepth(9712.653, 30), 10000, 1e-3);
}

}  // namespace
}  // namespace zarnik
