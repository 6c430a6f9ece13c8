#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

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

TEST(ContourLines, BlankNodesCutLinesAtTheEdgeOfTheData) {
  const double b = FieldGrid::kBlank;
  // One blank corner: the other three corners still carry the line, which ends on the
  // diagonal between them, here at (1.5, 0.5).
  FieldGrid one = MakeGrid(3, 2, {0, 1, b, 0, 1, 2});
  std::vector<Polyline> lines = ContourLines(one, 1.5);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].x.size(), 2u);
  std::vector<std::pair<double, double>> ends = {{lines[0].x[0], lines[0].y[0]}, {lines[0].x[1], lines[0].y[1]}};
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends[0], std::make_pair(1.5, 0.5));
  EXPECT_EQ(ends[1], std::make_pair(1.5, 1.0));
  // Two blank corners leave nothing to draw in that cell.
  FieldGrid two = MakeGrid(3, 2, {0, 1, b, 0, 1, b});
  EXPECT_TRUE(ContourLines(two, 1.5).empty());
  EXPECT_EQ(ContourLines(two, 0.5).size(), 1u);
  // The bands cover the full cell and the triangle, nothing of the blank corner.
  const double inf = std::numeric_limits<double>::infinity();
  double area = 0;
  for (const Polyline& polygon : BandPolygons(one, -inf, inf)) area += PolygonArea(polygon);
  EXPECT_NEAR(area, 1.5, 1e-12);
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

namespace zarnik::plot {
namespace {

TEST(InterpolateGrid, BilinearInsideAndPlanarBesideOneBlankNode) {
  const double b = FieldGrid::kBlank;
  FieldGrid full = MakeGrid(2, 2, {0, 2, 4, 10});
  EXPECT_DOUBLE_EQ(InterpolateGrid(full, 0.5, 0.5), 4);
  EXPECT_TRUE(IsBlankValue(InterpolateGrid(full, 1.5, 0.5)));
  // z = x + 2y on the three nodes left of a blank north-east corner.
  for (int blank = 0; blank < 4; ++blank) {
    std::vector<double> z = {0, 1, 2, 3};
    z[blank] = b;
    FieldGrid grid = MakeGrid(2, 2, z);
    // A point well inside the triangle opposite the blank corner, and one next to the blank node.
    double nearX = (blank == 1 || blank == 3) ? 0.9 : 0.1, nearY = blank >= 2 ? 0.9 : 0.1;
    EXPECT_DOUBLE_EQ(InterpolateGrid(grid, 1 - nearX, 1 - nearY), (1 - nearX) + 2 * (1 - nearY)) << blank;
    EXPECT_TRUE(IsBlankValue(InterpolateGrid(grid, nearX, nearY))) << blank;
  }
}

}  // namespace
}  // namespace zarnik::plot
