#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stationmap/CoordinateFrame.h"
#include "stationmap/CustomGrid.h"
#include "stationmap/SchemeView.h"

namespace zarnik {
namespace {

TSchemeView MakeView(double minLon, double maxLon, double minLat, double maxLat, int width, int height) {
  TSchemeView v;
  v.Resize(width, height);
  v.FMinLon = minLon, v.FMaxLon = maxLon, v.FMinLat = minLat, v.FMaxLat = maxLat;
  v.ResetView();
  return v;
}

std::vector<std::string> Labels(const std::vector<TFrameTick>& ticks) {
  std::vector<std::string> labels;
  for (const auto& t : ticks)
    if (!t.Label.empty()) labels.push_back(t.Label);
  return labels;
}

TEST(CoordinateFrameTest, LabelAndMinuteSteps) {
  struct {
    double span;
    int lon, lat;
  } steps[] = {{600, 1, 1}, {900, 1, 2}, {1200, 2, 2}, {2400, 5, 4}, {3600, 5, 10}, {7200, 10, 20}, {20000, 30, 20}};
  for (auto s : steps) {
    EXPECT_EQ(LonLabelStep(s.span), s.lon) << s.span;
    EXPECT_EQ(LatLabelStep(s.span), s.lat) << s.span;
  }
  struct {
    double value;
    bool latitude;
    int step;
  } minutes[] = {{1.4, false, 1}, {1.5, false, 2}, {2.4, false, 3}, {3.5, false, 5}, {7, false, 10},
                 {14, false, 20}, {23, false, 20}, {23, true, 30}, {42, true, 30}, {42.1, false, 0}};
  for (auto m : minutes) EXPECT_EQ(MinuteStep(m.value, m.latitude), m.step) << m.value << m.latitude;
}

TEST(CoordinateFrameTest, DegreeTicksWithLabelsOnlyAtTheLabelStep) {
  // 40° of longitude (2400'): labels every 5°, minute ticks off (2400 / 10 > 42).
  TSchemeView v = MakeView(-20, 20, 30, 50, 800, 400);
  TCoordinateFrame f = ComputeCoordinateFrame(v);
  EXPECT_EQ(f.LonTicks.size(), 41u);
  EXPECT_EQ(Labels(f.LonTicks), (std::vector<std::string>{"-20°", "-15°", "-10°", "-5°", "0°", "5°", "10°", "15°", "20°"}));
  EXPECT_TRUE(std::all_of(f.LonTicks.begin(), f.LonTicks.end(), [](const TFrameTick& t) { return t.Degree; }));
  auto zero = std::find_if(f.LonTicks.begin(), f.LonTicks.end(), [](const TFrameTick& t) { return t.Label == "0°"; });
  EXPECT_EQ(zero->Position, 400);
}

TEST(CoordinateFrameTest, NoLatitudesBeyondThePoles) {
  // A view that reaches past the north pole (as a pan can show): ticks stop at 90°.
  TSchemeView v = MakeView(0, 40, -31, 107, 200, 700);
  TCoordinateFrame f = ComputeCoordinateFrame(v);
  EXPECT_EQ(Labels(f.LatTicks), (std::vector<std::string>{"-20°", "0°", "20°", "40°", "60°", "80°"}));
  for (const auto& t : f.LatTicks) EXPECT_GE(t.Position, v.LatToY(90));
}

TEST(CoordinateFrameTest, MinuteLabelsBetweenDegrees) {
  // 1.5° of latitude (90'): minute step from 90 / 5 = 18 -> 20'.
  TSchemeView v = MakeView(36.5, 39.5, 43.75, 45.25, 600, 300);
  TCoordinateFrame f = ComputeCoordinateFrame(v);
  EXPECT_EQ(Labels(f.LatTicks), (std::vector<std::string>{"44°", "45°", "20'", "40'"}));
  for (const auto& t : f.LatTicks) {
    if (t.Label == "40'") EXPECT_EQ(t.Position, v.LatToY(44 + 40.0 / 60));
  }
}

TEST(CoordinateFrameTest, NoWholeDegreeInsideGivesOneCombinedLabel) {
  TSchemeView v = MakeView(30.1, 30.9, 44.1, 44.5, 800, 400);
  TCoordinateFrame f = ComputeCoordinateFrame(v);
  // 24' of latitude: step from 24 / 5 = 4.8 -> 5'.
  auto lat = Labels(f.LatTicks);
  ASSERT_FALSE(lat.empty());
  EXPECT_EQ(lat.front(), "44°10'");
  EXPECT_EQ(lat[1], "15'");
  EXPECT_EQ(lat.back(), "30'");
  // 48' of longitude: step from 4.8 -> 5'; combined on the first only.
  auto lon = Labels(f.LonTicks);
  EXPECT_EQ(lon.front(), "30°10'");
  EXPECT_EQ(std::count_if(lon.begin(), lon.end(), [](const std::string& s) { return s.find("°") != std::string::npos; }), 1);
}

TEST(CustomGridTest, TwentyMilesAtSixtyDegrees) {
  TSchemeView v = MakeView(0, 10, 55, 65, 500, 500);
  TCustomGridGeometry g = ComputeCustomGrid(v, {});
  EXPECT_NEAR(g.StepLon, 2.0 / 3, 1e-12);
  EXPECT_NEAR(g.StepLat, 1.0 / 3, 1e-12);
  EXPECT_EQ(g.X0, 0);
  EXPECT_EQ(g.Y0, 65);
  // Columns at 0, 2/3, ... 9 1/3 (15 lines, the next would be at the east limit); rows at
  // 65, 64 2/3, ... down to just above 55 (30 lines).
  EXPECT_EQ(g.Columns.size(), 15u);
  EXPECT_EQ(g.Rows.size(), 30u);
  EXPECT_EQ(g.Columns[1].X1, v.LonToX(2.0 / 3));
  EXPECT_EQ(g.Columns[1].X1, g.Columns[1].X2);  // no tilt: vertical
  EXPECT_EQ(g.Rows[3].Y1, v.LatToY(64));
}

TEST(CustomGridTest, TiltStartsOutsideTheMap) {
  TSchemeView v = MakeView(0, 10, 40, 50, 400, 400);
  TCustomGridGeometry positive = ComputeCustomGrid(v, {0, 0, 20, 20, 30});
  EXPECT_EQ(positive.X0, 0);
  EXPECT_GT(positive.Y0, 50);
  ASSERT_FALSE(positive.Rows.empty());
  EXPECT_GT(positive.Rows[0].Y2, positive.Rows[0].Y1);  // rows fall to the east
  EXPECT_LT(positive.Columns[0].X2, positive.Columns[0].X1);  // columns lean west at the bottom

  TCustomGridGeometry negative = ComputeCustomGrid(v, {0, 0, 20, 20, -30});
  EXPECT_LT(negative.X0, 0);
  EXPECT_EQ(negative.Y0, 50);
}

TEST(CustomGridTest, AngleRangeAndUnusableSteps) {
  EXPECT_EQ(NormalizedGridAngle(90), 0);
  EXPECT_EQ(NormalizedGridAngle(-90), 0);
  EXPECT_EQ(NormalizedGridAngle(120), 0);
  EXPECT_EQ(NormalizedGridAngle(89.9), 89.9);
  EXPECT_EQ(NormalizedGridAngle(-45), -45);
  TSchemeView v = MakeView(0, 10, 40, 50, 400, 400);
  for (double step : {0.0, -5.0}) {
    EXPECT_FALSE(GridStepUsable(step));
    TCustomGridGeometry g = ComputeCustomGrid(v, {0, 0, step, 20, 0});
    EXPECT_TRUE(g.Columns.empty() && g.Rows.empty());
  }
  // A tiny step still ends: the count of lines is bounded.
  TCustomGridGeometry dense = ComputeCustomGrid(v, {0, 0, 1e-6, 1e-6, 0});
  EXPECT_LE(dense.Columns.size(), 4000u);
}

TEST(CustomGridTest, ShiftByOneStepDropsTheFirstColumnAndRow) {
  TSchemeView v = MakeView(0, 10, 55, 65, 600, 600);
  TCustomGridGeometry plain = ComputeCustomGrid(v, {0, 0, 20, 20, 0});
  TCustomGridGeometry shifted = ComputeCustomGrid(v, {20, 20, 20, 20, 0});
  ASSERT_EQ(shifted.Columns.size() + 1, plain.Columns.size());
  ASSERT_EQ(shifted.Rows.size() + 1, plain.Rows.size());
  for (size_t i = 0; i < shifted.Columns.size(); ++i) EXPECT_NEAR(shifted.Columns[i].X1, plain.Columns[i + 1].X1, 1);
  for (size_t j = 0; j < shifted.Rows.size(); ++j) EXPECT_NEAR(shifted.Rows[j].Y1, plain.Rows[j + 1].Y1, 1);
}

}  // namespace
}  // namespace zarnik

namespace zarnik {
namespace {

TEST(CoordinateFrameTest, LongitudeLabelsWrapAcrossTheDateLine) {
  struct Case {
    double minLon, maxLon;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      // A view panned east over the date line: 185..205 are named -175..-155.
      {165, 205, {"165°", "170°", "175°", "180°", "-175°", "-170°", "-165°", "-160°", "-155°"}},
      // And west of it: -205..-185 are named 155..175; -180 is 180.
      {-205, -165, {"155°", "160°", "165°", "170°", "175°", "180°", "-175°", "-170°", "-165°"}},
      // Far beyond one turn: 530° is 170°.
      {525, 535, {"165°", "166°", "167°", "168°", "169°", "170°", "171°", "172°", "173°", "174°", "175°"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minLon);
    TSchemeView v = MakeView(c.minLon, c.maxLon, 30, 50, 800, 400);
    EXPECT_EQ(Labels(ComputeCoordinateFrame(v).LonTicks), c.labels);
  }
  // Latitudes are not wrapped.
  TSchemeView v = MakeView(0, 10, -80, -60, 400, 800);
  EXPECT_EQ(Labels(ComputeCoordinateFrame(v).LatTicks).front(), "-80°");
}

TEST(SchemeViewTest, ZoomAtKeepsThePointUnderThePointer) {
  TSchemeView v = MakeView(10, 30, 40, 50, 400, 200);
  const double lon = v.XToLon(100), lat = v.YToLat(150);
  ASSERT_TRUE(v.ZoomAt(100, 150, 2));
  EXPECT_NEAR(v.XToLon(100), lon, 0.05);
  EXPECT_NEAR(v.YToLat(150), lat, 0.05);
  EXPECT_NEAR(v.XToLon(400) - v.XToLon(0), 10, 0.05);
  // Ten steps in and out again come back to the same view within a pixel.
  for (int i = 0; i < 10; ++i) v.ZoomAt(250, 40, 1.25);
  for (int i = 0; i < 10; ++i) v.ZoomAt(250, 40, 0.8);
  EXPECT_NEAR(v.XToLon(100), lon, 20.0 / 400 * 2);
  // Zooming out ends at the limits; further out changes nothing.
  EXPECT_TRUE(v.ZoomAt(0, 0, 0.1));
  EXPECT_EQ(v.FViewLeft, 0);
  EXPECT_EQ(v.FViewRight, 400);
  EXPECT_FALSE(v.ZoomAt(0, 0, 0.5));
  EXPECT_FALSE(v.ZoomAt(0, 0, 0));
}

}  // namespace
}  // namespace zarnik
