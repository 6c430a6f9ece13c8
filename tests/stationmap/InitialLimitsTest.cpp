#include "stationmap/InitialLimits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stationmap/SchemeView.h"

namespace zarnik {
namespace {

TEST(InitialLimitsTest, SmallExtentRoundsToHalfDegreesWithAFullStepOfMargin) {
  // 0.2° of longitude by 0.1° of latitude: under 20 miles, so 30-minute steps. 44.0 and 37.0
  // already lie on a multiple and move one whole step outwards.
  TInitialLimits r = ComputeInitialLimits({44.0, 44.1, 37.0, 37.2}, 100, 100);
  EXPECT_DOUBLE_EQ(r.MinLat, 43.5);
  EXPECT_DOUBLE_EQ(r.MaxLat, 44.5);
  // Square window at 44°: the longitude span is the one widened, symmetrically about 37°.
  EXPECT_NEAR((r.MinLon + r.MaxLon) / 2, 37.0, 1e-12);
  EXPECT_GT(r.SpanLon, 1.0);
  EXPECT_NEAR(r.SpanLon * r.CosMidLat / r.SpanLat, r.Aspect, 1e-12);
  EXPECT_NEAR(r.CosMidLat, std::cos(44.05 * M_PI / 180), 1e-12);
}

TEST(InitialLimitsTest, RoundingStepFollowsTheExtentInMiles) {
  struct Case {
    double extent;
    int step;
  } cases[] = {{0, 30}, {19.99, 30}, {20, 60}, {99.9, 60}, {100, 120}, {299, 120}, {300, 240}, {5000, 240}};
  for (auto c : cases) EXPECT_EQ(RoundingStepMinutes(c.extent), c.step) << c.extent;
}

TEST(InitialLimitsTest, MeridionalSectionTakesTheStepOfItsLatitudeExtent) {
  // 2° north-south, 0.05° east-west: 120 miles along the meridian, so whole 2° steps even
  // though the east-west extent (2 miles) exceeds the latitude span written in degrees.
  TInitialLimits r = ComputeInitialLimits({40.0, 42.0, 10.0, 10.05}, 100, 400);
  EXPECT_DOUBLE_EQ(r.MinLon, 8.0);
  EXPECT_DOUBLE_EQ(r.MaxLon, 12.0);
}

TEST(InitialLimitsTest, NegativeCoordinatesRoundOutwards) {
  TInitialLimits r = ComputeInitialLimits({-10.2, -10.1, -20.4, -20.3}, 100, 100);
  EXPECT_DOUBLE_EQ(r.MinLat, -10.5);
  EXPECT_DOUBLE_EQ(r.MaxLat, -10.0);
}

TEST(InitialLimitsTest, WideWindowWidensLongitudesNarrowWindowLatitudes) {
  for (auto [w, h] : {std::pair{800, 400}, std::pair{300, 900}}) {
    TInitialLimits r = ComputeInitialLimits({30, 40, 10, 30}, w, h);
    EXPECT_NEAR(r.SpanLon * r.CosMidLat / r.SpanLat, static_cast<double>(w) / h, 1e-12) << w << "x" << h;
    EXPECT_LE(r.MinLat, 30);
    EXPECT_GE(r.MaxLat, 40);
    EXPECT_LE(r.MinLon, 10);
    EXPECT_GE(r.MaxLon, 30);
  }
}

TEST(InitialLimitsTest, LatitudesStayBetweenThePoles) {
  struct Case {
    TMapBounds stations;
    int width, height;
    bool proportional;  // the globe is tall enough for the window's shape
  } cases[] = {
      {{38, 46, 10, 30}, 110, 600, true},     // a strip of a window: the band leans on the north pole
      {{-70, -62, 0, 100}, 200, 700, true},   // and on the south pole
      {{-60, 80, -180, 180}, 800, 600, false},  // the whole ocean: more than the globe's height
      {{89.9, 89.95, 0, 1}, 400, 400, true},  // rounding outwards stops at the pole
  };
  for (const Case& c : cases) {
    TInitialLimits r = ComputeInitialLimits(c.stations, c.width, c.height);
    SCOPED_TRACE(std::to_string(c.stations.MinLat) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_GE(r.MinLat, -90);
    EXPECT_LE(r.MaxLat, 90);
    EXPECT_LE(r.MinLat, c.stations.MinLat);
    EXPECT_GE(r.MaxLat, c.stations.MaxLat);
    EXPECT_LE(r.MinLon, c.stations.MinLon);
    EXPECT_GE(r.MaxLon, c.stations.MaxLon);
    if (c.proportional) {
      EXPECT_NEAR(r.SpanLon * r.CosMidLat / r.SpanLat, static_cast<double>(c.width) / c.height, 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(r.SpanLat, 180);
    }
  }
}

TEST(InitialLimitsTest, MidLatitudeCosine) {
  EXPECT_DOUBLE_EQ(CosMidLatitude(-10, 10), 1.0);
  EXPECT_DOUBLE_EQ(CosMidLatitude(90, 90), 0.1);
  EXPECT_DOUBLE_EQ(CosMidLatitude(-90, -90), 0.1);
  EXPECT_NEAR(CosMidLatitude(50, 70), 0.5, 1e-12);
}

TEST(InitialLimitsTest, FixedRegionsOfArchiveKinds) {
  EXPECT_FALSE(FixedRegion(0));
  EXPECT_FALSE(FixedRegion(4));
  auto region = FixedRegion(6);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->MinLon, -72);
  EXPECT_EQ(region->MaxLat, 16);
  EXPECT_EQ(FixedRegion(5)->MinLon, 27.5);
  EXPECT_EQ(FixedRegion(2)->MaxLon, 42);
}

TEST(InitialLimitsTest, ZoomInNarrowsUntilTheLimitsWouldCross) {
  TMapBounds limits{40, 50, 10, 30};
  auto in = ZoomInLimits(limits, 1.0);
  ASSERT_TRUE(in);
  EXPECT_DOUBLE_EQ(in->MinLat, 42);
  EXPECT_DOUBLE_EQ(in->MaxLat, 48);
  double k = std::cos(45 * M_PI / 180);
  EXPECT_NEAR(in->MinLon, 10 + 2 / k, 1e-12);
  // A window much wider than the longitude span makes the longitudes cross.
  EXPECT_FALSE(ZoomInLimits({40, 50, 10, 12}, 3.0));
}

TEST(InitialLimitsTest, ZoomOutStopsAtThePolesAndTheDateLine) {
  TMapBounds out = ZoomOutLimits({60, 85, -170, 170}, 2.0);
  EXPECT_DOUBLE_EQ(out.MinLat, 35);
  EXPECT_DOUBLE_EQ(out.MaxLat, 90);
  EXPECT_DOUBLE_EQ(out.MinLon, -180);
  EXPECT_DOUBLE_EQ(out.MaxLon, 180);
}

TEST(SchemeViewTest, ProjectionRoundTripAndZoomToRect) {
  TSchemeView v;
  v.Resize(400, 200);
  v.FMinLon = 10, v.FMaxLon = 30, v.FMinLat = 40, v.FMaxLat = 50;
  v.ResetView();
  EXPECT_EQ(v.LonToX(10), 0);
  EXPECT_EQ(v.LonToX(30), 400);
  EXPECT_EQ(v.LatToY(50), 0);
  EXPECT_EQ(v.LatToY(45), 100);
  EXPECT_DOUBLE_EQ(v.XToLon(200), 20);
  EXPECT_DOUBLE_EQ(v.YToLat(200), 40);
  // Halves go to the even pixel: 12.5 -> 12, 17.5 -> 18.
  EXPECT_EQ(v.LonToX(10.625), 12);
  EXPECT_EQ(v.LonToX(10.875), 18);

  // The dragged quarter fills the whole area.
  v.ZoomToRect(100, 50, 300, 150);
  EXPECT_EQ(v.LonToX(15), 0);
  EXPECT_EQ(v.LonToX(25), 400);
  EXPECT_EQ(v.LatToY(47.5), 0);
  EXPECT_EQ(v.LatToY(42.5), 200);
  v.TakeVisibleBounds();
  EXPECT_DOUBLE_EQ(v.FVisMinLon, 15);
  EXPECT_DOUBLE_EQ(v.FVisMaxLat, 47.5);
  // The limits themselves do not change.
  EXPECT_EQ(v.FMinLon, 10);

  v.Pan(10, -20);
  EXPECT_EQ(v.LonToX(15), 10);
  v.ResetView();
  EXPECT_EQ(v.LonToX(30), 400);
  EXPECT_DOUBLE_EQ(v.FVisMinLon, 10);
}

}  // namespace
}  // namespace zarnik
