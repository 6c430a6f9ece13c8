// Level-by-level pairing of two variables in an X-Y diagram.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profiles/XYPairing.h"

namespace zarnik {
namespace {

using Values = std::vector<double>;

TEST(XYPairing, PairsOnlyEqualDepths) {
  struct Case {
    const char* name;
    Values xDepths, xValues, yDepths, yValues;
    Values expectX, expectY, expectDepths;
  };
  const Case cases[] = {
      {"temperature at 0, 10, 20 against salinity at 0, 20",
       {0, 10, 20}, {15, 12, 9}, {0, 20}, {34, 35}, {15, 9}, {34, 35}, {0, 20}},
      // Gradient positions: first depth, the deeper level of each layer, and the last depth again.
      {"gradient against a level variable",
       {0, 10, 20, 20}, {0.1, 0.2, 0.3, 0.3}, {0, 10, 20}, {5, 6, 7},
       {0.1, 0.2, 0.3, 0.3}, {5, 6, 7, 7}, {0, 10, 20, 20}},
      {"a repeated Y depth pairs with its first value",
       {10}, {1}, {10, 10}, {2, 3}, {1}, {2}, {10}},
      {"no common depth", {5, 15}, {1, 2}, {0, 10}, {3, 4}, {}, {}, {}},
      {"empty Y", {5}, {1}, {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const TXYPairs pairs = PairByDepth(c.xDepths, c.xValues, c.yDepths, c.yValues);
    EXPECT_EQ(pairs.X, c.expectX) << c.name;
    EXPECT_EQ(pairs.Y, c.expectY) << c.name;
    EXPECT_EQ(pairs.Depths, c.expectDepths) << c.name;
  }
}

TEST(XYPairing, ThirdVariableKeepsEveryPointInPlace) {
  // Pairs at 0, 10, 20 and 20 m (a gradient's last depth twice); oxygen measured at 0, 20, 30.
  const Values depths{0, 10, 20, 20};
  const Values z = ValuesAtDepths(depths, Values{0, 20, 30}, Values{250, 210, 200});
  ASSERT_EQ(z.size(), depths.size());
  EXPECT_EQ(z[0], 250);
  EXPECT_TRUE(std::isnan(z[1])) << "not measured at 10 m";
  EXPECT_EQ(z[2], 210);
  EXPECT_EQ(z[3], 210);
  for (double value : ValuesAtDepths(depths, Values{}, Values{})) EXPECT_TRUE(std::isnan(value));
}

}  // namespace
}  // namespace zarnik
