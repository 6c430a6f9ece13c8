#include "science/OceanTbl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "science/Marine.h"

namespace zarnik {
namespace {

TEST(OceanTbl, VectorDirectionByQuadrant) {
  struct Case {
    double u, v, direction;
  };
  const Case cases[] = {{0, 0, 0},     {0, -1, 180},   {1, 0, 90},   {-1, 0, 270}, {1, 1, 45},
                        {1, -1, 135},  {-1, -1, 225},  {-1, 1, 315}, {0, 2, 0},    {std::sqrt(3.0), 1, 60}};
  for (const auto& c : cases) EXPECT_NEAR(VectorDirection(c.u, c.v), c.direction, 1e-12) << c.u << " " << c.v;
}

TEST(OceanTbl, ComponentsRoundTripThroughDirectionAndLength) {
  EXPECT_DOUBLE_EQ(VectorU(90, 2), 2.0);
  EXPECT_NEAR(VectorV(90, 2), 0.0, 1e-15);
  EXPECT_EQ(VectorLength(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(VectorLength(3, -4), 5.0);
  for (double direction : {0.0, 10.0, 89.0, 135.0, 180.0, 200.0, 271.0, 359.5}) {
    const double u = VectorU(direction, 0.7);
    const double v = VectorV(direction, 0.7);
    double back = VectorDirection(u, v);
    if (back > 359.999999) back -= 360;
    EXPECT_NEAR(back, direction, 1e-9) << direction;
    EXPECT_NEAR(VectorLength(u, v), 0.7, 1e-12) << direction;
  }
}

TEST(OceanTbl, DistancesAndAngles) {
  EXPECT_DOUBLE_EQ(DistMiles(0, 0, 1, 0), 60.0);
  EXPECT_NEAR(DistMiles(60, 0, 60, 1), 30.0, 1e-12);
  EXPECT_NEAR(DistMiles(10, 20, 13, 24), DistMiles(13, 24, 10, 20), 1e-12);
  EXPECT_DOUBLE_EQ(AngleFromMeridian(40, 10, 40, 12), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(AngleFromParallel(40, 10, 42, 10), std::numbers::pi / 2);
  EXPECT_EQ(AngleFromMeridian(40, 10, 42, 10), 0.0);
  EXPECT_EQ(AngleFromParallel(40, 10, 40, 12), 0.0);
  // On the equator a degree of longitude is a degree of latitude: the diagonal is at 45 degrees.
  EXPECT_NEAR(AngleFromMeridian(0, 0, 1, 1), std::numbers::pi / 4, 1e-12);
  EXPECT_NEAR(AngleFromMeridian(0, 0, 1, 1) + AngleFromParallel(0, 0, 1, 1), std::numbers::pi / 2, 1e-12);
}

class DynamicHeightTest : public ::testing::Test {
 protected:
  std::vector<double> z{0, 50, 100, 200};
  std::vector<double> t{20, 15, 10, 6};
  std::vector<double> s{35.0, 35.2, 35.1, 34.9};
  double Volume(int i) const { return CondSpecVolSTP(s[i], t[i], z[i] / 10); }
};

TEST_F(DynamicHeightTest, WholeProfileIsThePlainTrapezoidSum) {
  double expected = 0;
  for (int i = 1; i < 4; ++i) expected += (Volume(i - 1) + Volume(i)) / 2 * (z[i] - z[i - 1]);
  EXPECT_NEAR(DynamicHeight(z, t, s, 0, 200), expected, 1e-9);
  // Below the last depth the integral simply ends there.
  EXPECT_NEAR(DynamicHeight(z, t, s, 0, 1000), expected, 1e-9);
}

TEST_F(DynamicHeightTest, LimitsInsideOneLayerIntegrateOnlyBetweenThem) {
  // Two-level layers interpolate linearly, so the cut values are known independently.
  const double vTop = CondSpecVolSTP(35.04, 19.0, 1.0);
  const double vBottom = CondSpecVolSTP(35.16, 16.0, 4.0);
  EXPECT_NEAR(DynamicHeight(std::vector<double>{0, 50}, std::vector<double>{20, 15}, std::vector<double>{35.0, 35.2},
                            10, 40),
              (vTop + vBottom) / 2 * 30, 1e-9);
  // Limits on levels take the measured values.
  EXPECT_NEAR(DynamicHeight(z, t, s, 50, 100), (Volume(1) + Volume(2)) / 2 * 50, 1e-9);
}

TEST_F(DynamicHeightTest, UnusableUpperLimitOrEmptyProfileGivesTheInvalidValue) {
  EXPECT_EQ(DynamicHeight(z, t, s, -1, 100), -88.0);
  EXPECT_EQ(DynamicHeight(std::vector<double>{}, std::vector<double>{}, std::vector<double>{}, 0, 100), -88.0);
  EXPECT_EQ(DynamicHeight(std::vector<double>{10}, std::vector<double>{5}, std::vector<double>{35}, 10, 100), 0.0);
}

TEST(OceanTbl, GeostrophicVelocity) {
  // v = delta / (f L) with f = 1.458e-4 sin(lat), L in metres; heights in units that make cm/s.
  const double lat = 45, miles = 20, delta = 3.5;
  const double f = 1.458e-4 * std::sin(lat * std::numbers::pi / 180);
  EXPECT_NEAR(GeostrophicVelocity(lat, miles, 10 + delta, 10), delta / (f * miles * 1852), 1e-9);
  EXPECT_DOUBLE_EQ(GeostrophicVelocity(lat, miles, 10, 10 + delta), -GeostrophicVelocity(lat, miles, 10 + delta, 10));

  const double atThree = GeostrophicVelocity(3, miles, 12, 10);
  for (double nearEquator : {0.0, 1.0, 2.9}) EXPECT_EQ(GeostrophicVelocity(nearEquator, miles, 12, 10), atThree);
  EXPECT_EQ(GeostrophicVelocity(-1, miles, 12, 10), GeostrophicVelocity(-3, miles, 12, 10));
  EXPECT_DOUBLE_EQ(GeostrophicVelocity(-1, miles, 12, 10), -atThree);
  EXPECT_EQ(GeostrophicVelocity(lat, miles, 1.7e38, 10), 0.0);
  EXPECT_EQ(GeostrophicVelocity(lat, miles, 10, 1.7e38), 0.0);
  EXPECT_EQ(GeostrophicVelocity(lat, 0, 12, 10), 0.0);
}

}  // namespace
}  // namespace zarnik
