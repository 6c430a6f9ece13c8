#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarnik {
namespace {

// Values of f(x, y) on the nodes, rows of y.
template <typename Function>
std::vector<double> Sample(const std::vector<double>& xs, const std::vector<double>& ys, Function f) {
  std::vector<double> values;
  for (double y : ys)
    for (double x : xs) values.push_back(f(x, y));
  return values;
}

TEST(ContourSeries, PlaneCrossesUnevenColumnsWhereTheLevelLies) {
  auto chart = test::MakeChart();
  TContourSeries* contour = chart->AddContourSeries();
  const std::vector<double> xs{0, 1, 3, 6};
  const std::vector<double> ys{0, 10, 25};
  ASSERT_TRUE(contour->SetGrid(xs, ys, Sample(xs, ys, [](double x, double) { return 2 * x; })));
  contour->SetLevels({4, 9, 100});

  // z = 4 at x = 2, inside the cell 1..3; z = 9 at x = 4.5, inside 3..6.
  struct LevelCase {
    int level;
    double x;
  };
  for (const LevelCase c : {LevelCase{0, 2.0}, LevelCase{1, 4.5}}) {
    SCOPED_TRACE(c.level);
    const auto segments = contour->LevelSegments(c.level);
    ASSERT_EQ(segments.size(), 2u);  // one per row of cells
    for (const TContourSegment& s : segments) {
      EXPECT_DOUBLE_EQ(s.from.x(), c.x);
      EXPECT_DOUBLE_EQ(s.to.x(), c.x);
    }
    const auto lines = contour->LevelLines(c.level);
    ASSERT_EQ(lines.size(), 1u);  // joined across the rows into one line
    ASSERT_EQ(lines[0].size(), 3);
    std::vector<double> depths{lines[0][0].y(), lines[0][1].y(), lines[0][2].y()};
    std::sort(depths.begin(), depths.end());
    EXPECT_EQ(depths, ys);
  }
  EXPECT_TRUE(contour->LevelSegments(2).empty());  // above every node
  EXPECT_TRUE(contour->LevelSegments(3).empty());  // no such level
}

TEST(ContourSeries, PeakGivesOneClosedLineAtTheRightRadius) {
  auto chart = test::MakeChart();
  TContourSeries* contour = chart->AddContourSeries();
  std::vector<double> axis;
  for (int i = 0; i <= 40; ++i) axis.push_back(-2 + i * 0.1);
  ASSERT_TRUE(contour->SetGrid(axis, axis, Sample(axis, axis, [](double x, double y) { return 4 - x * x - y * y; })));
  contour->SetLevels({3});  // the circle of radius 1
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smoothed" : "plain");
    contour->SetSmoothing(smooth, 2);
    const auto lines = contour->LevelLines(0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].front(), lines[0].back());
    for (const QPointF& p : lines[0]) EXPECT_NEAR(std::hypot(p.x(), p.y()), 1.0, 0.01);
  }
  // Smoothing adds points between the crossings but still passes through them.
  contour->SetSmoothing(false);
  const QPolygonF plain = contour->LevelLines(0)[0];
  contour->SetSmoothing(true, 2);
  const QPolygonF smooth = contour->LevelLines(0)[0];
  EXPECT_GT(smooth.size(), 4 * (plain.size() - 1));
  for (const QPointF& p : plain) EXPECT_TRUE(smooth.contains(p));
}

TEST(ContourSeries, SaddleAndMissingNodesAreHandled) {
  auto chart = test::MakeChart();
  TContourSeries* contour = chart->AddContourSeries();
  // Corners (0,0)=1, (1,0)=0, (1,1)=1, (0,1)=0: the centre mean 0.5 is above the level 0.4,
  // so the high corners join through the centre and the low corners are cut off.
  ASSERT_TRUE(contour->SetGrid({0, 1}, {0, 1}, {1, 0, 0, 1}));
  contour->SetLevels({0.4});
  const auto segments = contour->LevelSegments(0);
  ASSERT_EQ(segments.size(), 2u);
  for (const TContourSegment& s : segments) {
    const QPointF middle = (s.from + s.to) / 2;
    const bool nearLowCorner = (middle.x() > 0.5 && middle.y() < 0.5) || (middle.x() < 0.5 && middle.y() > 0.5);
    EXPECT_TRUE(nearLowCorner) << middle.x() << "," << middle.y();
  }

  // A missing node leaves the four cells around it empty.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> xs{0, 1, 2, 3, 4};
  std::vector<double> values = Sample(xs, xs, [](double x, double) { return x; });
  values[2 * 5 + 2] = nan;
  ASSERT_TRUE(contour->SetGrid(xs, xs, values));
  contour->SetLevels({1.5, 3.5});
  EXPECT_EQ(contour->LevelSegments(0).size(), 2u);  // cells x 1..2 at rows 0..1 and 2..3 lost
  EXPECT_EQ(contour->LevelSegments(1).size(), 4u);
  EXPECT_EQ(contour->LevelLines(0).size(), 2u);
}

TEST(ContourSeries, RejectsGridsThatDoNotFit) {
  auto chart = test::MakeChart();
  TContourSeries* contour = chart->AddContourSeries();
  ASSERT_TRUE(contour->SetGrid({0, 1}, {0, 1}, {0, 1, 2, 3}));
  EXPECT_FALSE(contour->SetGrid({0, 1, 2}, {0, 1}, {0, 1, 2, 3}));  // too few values
  EXPECT_FALSE(contour->SetGrid({0, 2, 1}, {0, 1}, {0, 1, 2, 3, 4, 5}));  // columns out of order
  EXPECT_EQ(contour->GridX().size(), 2u);  // the old grid stays
}

TEST(ContourSeries, DrawsEachLevelInItsColourAndWidensTheAxes) {
  auto chart = test::MakeChart(400, 300);
  TContourSeries* contour = chart->AddContourSeries();
  const std::vector<double> xs{30, 32, 34, 36, 38};
  const std::vector<double> ys{0, 5, 10, 15, 20};
  ASSERT_TRUE(contour->SetGrid(xs, ys, Sample(xs, ys, [](double x, double) { return x; })));
  contour->SetLevels({33, 37});
  contour->SetLineWidth(3);
  contour->SetColor(Qt::darkGreen);
  contour->SetLevelColor(1, Qt::magenta);
  EXPECT_DOUBLE_EQ(chart->BottomAxis().Minimum(), 30);
  EXPECT_DOUBLE_EQ(chart->LeftAxis().Maximum(), 20);

  const QImage image = chart->RenderToImage();
  const double y = chart->LeftAxis().CalcPosValue(10);
  for (const auto& [level, colour] : {std::pair{33.0, QColor(Qt::darkGreen)}, std::pair{37.0, QColor(Qt::magenta)}}) {
    const QPointF at(chart->BottomAxis().CalcPosValue(level), y);
    EXPECT_TRUE(test::NearColor(test::PixelAt(image, at), colour)) << level;
    EXPECT_TRUE(test::NearColor(test::PixelAt(image, at + QPointF(12, 0)), Qt::white)) << level;
  }
}

}  // namespace
}  // namespace zarnik
