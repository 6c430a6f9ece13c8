#include <gtest/gtest.h>

#include <cmath>

#include "plot/Contouring.h"
#include "plot/FrameRenderer.h"

namespace zarnik::plot {
namespace {

FieldGrid MakeGrid(int nx, int ny, std::vector<double> z) {
  FieldGrid grid;
  grid.nx = nx, grid.ny = ny;
  grid.xMin = 0, grid.xMax = nx - 1, grid.yMin = 0, grid.yMax = ny - 1;
  grid.z = std::move(z);
  return grid;
}

double PolygonArea(const Polyline& polygon) {
  double area = 0;
  size_t n = polygon.x.size();
  for (size_t k = 0; k < n; ++k) {
    size_t m = (k + 1) % n;
    area += polygon.x[k] * polygon.y[m] - polygon.x[m] * polygon.y[k];
  }
  return std::fabs(area) / 2;
}

TEST(ContourLines, LineAcrossCellsIsJoinedIntoOne) {
  // z = x on a 3 x 3 grid: the 0.5 line is the vertical x = 0.5 through both rows of cells.
  FieldGrid grid = MakeGrid(3, 3, {0, 1, 2, 0, 1, 2, 0, 1, 2});
  std::vector<Polyline> lines = ContourLines(grid, 0.5);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].x.size(), 3u);
  for (double x : lines[0].x) EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(std::min(lines[0].y.front(), lines[0].y.back()), 0);
  EXPECT_DOUBLE_EQ(std::max(lines[0].y.front(), lines[0].y.back()), 2);
  EXPECT_FALSE(lines[0].closed);
}

TEST(ContourLines, PeakGivesOneClosedRing) {
  FieldGrid grid = MakeGrid(3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0});
  std::vector<Polyline> lines = ContourLines(grid, 0.5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].closed);
  EXPECT_EQ(lines[0].x.size(), 5u);  // four crossings and the closing point
  EXPECT_NEAR(PolygonArea(lines[0]), 0.5, 1e-12);
}

TEST(ContourLines, CellsWithBlankCornersAreLeftOut) {
  const double b = FieldGrid::kBlank;
  FieldGrid grid = MakeGrid(3, 2, {0, 1, b, 0, 1, 2});
  std::vector<Polyline> lines = ContourLines(grid, 1.5);  // only in the blanked cell
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(ContourLines(grid, 0.5).size(), 1u);
}

TEST(BandPolygons, BandsTileTheGridWithoutGapsOrOverlaps) {
  FieldGrid grid = MakeGrid(4, 3, {0, 3, 1, 2, 2, 0.5, 3, 1, 1, 2, 0, 3});  // saddles included
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> bounds = {-inf, 0.7, 1.4, 2.2, inf};
  double total = 0;
  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    for (const Polyline& polygon : BandPolygons(grid, bounds[k], bounds[k + 1])) total += PolygonArea(polygon);
  }
  EXPECT_NEAR(total, 3.0 * 2.0, 1e-9);
  // z = x: the band 0..0.5 covers half of the first column of cells.
  FieldGrid ramp = MakeGrid(3, 2, {0, 1, 2, 0, 1, 2});
  double half = 0;
  for (const Polyline& polygon : BandPolygons(ramp, 0, 0.5)) half += PolygonArea(polygon);
  EXPECT_NEAR(half, 0.5, 1e-12);
}

TEST(AxisTicks, StepsAreReadableAndCoverTheRange) {
  EXPECT_EQ(AxisTicks(-500, 0), (std::vector<double>{-500, -400, -300, -200, -100, 0}));
  EXPECT_EQ(AxisTicks(-20.1, -9.9), (std::vector<double>{-20, -18, -16, -14, -12, -10}));
  EXPECT_EQ(AxisTicks(35, 45, 4), (std::vector<double>{35, 37.5, 40, 42.5, 45}));
  EXPECT_TRUE(AxisTicks(1, 1).empty());
}

}  // namespace
}  // namespace zarnik::plot
