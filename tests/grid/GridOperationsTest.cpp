// Filter, blanking, derivatives, grid math and grid functions on small hand-made grids.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "grid/GridOperations.h"

namespace zarnik::grid {
namespace {

constexpr double B = Grid::kBlank;

Grid MakeGrid(int nx, int ny, double xMin, double xMax, double yMin, double yMax, std::vector<double> z) {
  Grid g;
  g.xMin = xMin;
  g.xMax = xMax;
  g.yMin = yMin;
  g.yMax = yMax;
  g.Resize(nx, ny);
  g.z = std::move(z);
  return g;
}

Grid Plane(double a, double b, int nx = 6, int ny = 5) {
  Grid g = MakeGrid(nx, ny, 0, 0.5 * (nx - 1), 10, 10 + 2.0 * (ny - 1), {});
  g.Resize(nx, ny);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) g.At(i, j) = a * g.X(i) + b * g.Y(j);
  return g;
}

TEST(FilterNinePixelAverage, MeansOverAvailableNeighbours) {
  Grid g = MakeGrid(3, 3, 0, 2, 0, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  Grid once = FilterNinePixelAverage(g, 1);
  EXPECT_DOUBLE_EQ(once.At(1, 1), 5);
  EXPECT_DOUBLE_EQ(once.At(0, 0), (1 + 2 + 4 + 5) / 4.0);
  EXPECT_DOUBLE_EQ(once.At(1, 0), (1 + 2 + 3 + 4 + 5 + 6) / 6.0);
  Grid twice = FilterNinePixelAverage(g, 2);
  EXPECT_DOUBLE_EQ(twice.At(0, 0), (once.At(0, 0) + once.At(1, 0) + once.At(0, 1) + once.At(1, 1)) / 4);
  EXPECT_EQ(FilterNinePixelAverage(g, 0).z, g.z);

  Grid holed = MakeGrid(3, 3, 0, 2, 0, 2, {1, 2, 3, 4, B, 6, 7, 8, 9});
  Grid filtered = FilterNinePixelAverage(holed, 3);
  EXPECT_TRUE(Grid::IsBlank(filtered.At(1, 1)));
  EXPECT_DOUBLE_EQ(FilterNinePixelAverage(holed, 1).At(0, 0), (1 + 2 + 4) / 3.0);
}

int CountBlanks(const Grid& g) {
  int n = 0;
  for (double v : g.z) n += Grid::IsBlank(v);
  return n;
}

TEST(BlankWithBln, FlagChoosesInsideOrOutside) {
  Grid g = Plane(1, 1, 11, 11);
  g.xMax = g.yMax = 10;
  g.yMin = 0;
  // Interior nodes x 3..5, y 3..6: 12 of 121.
  BlnPolygon box{{{2.5, 2.5}, {5.5, 2.5}, {5.5, 6.5}, {2.5, 6.5}}, 1, ""};
  Grid inside = BlankWithBln(g, {box});
  EXPECT_EQ(CountBlanks(inside), 12);
  EXPECT_TRUE(Grid::IsBlank(inside.At(4, 5)));
  EXPECT_FALSE(Grid::IsBlank(inside.At(7, 5)));

  box.flag = 0;
  EXPECT_EQ(CountBlanks(BlankWithBln(g, {box})), 121 - 12);
  // Two "outside" polygons keep what lies in either.
  BlnPolygon second{{{7.5, 7.5}, {8.5, 7.5}, {8.5, 8.5}, {7.5, 8.5}, {7.5, 7.5}}, 0, ""};
  EXPECT_EQ(CountBlanks(BlankWithBln(g, {box, second})), 121 - 13);
  // Lines with fewer than three points enclose nothing.
  EXPECT_EQ(CountBlanks(BlankWithBln(g, {BlnPolygon{{{0, 0}, {10, 10}}, 1, ""}})), 0);
}

TEST(BlankWithBln, StarPolygonMatchesPointInPolygonTest) {
  Grid g = MakeGrid(41, 31, -10, 10, -7.5, 7.5, {});
  g.Resize(41, 31, 1.0);
  BlnPolygon star;
  star.flag = 1;
  for (int k = 0; k < 14; ++k) {
    double angle = 2 * std::numbers::pi * k / 14 + 0.013, radius = k % 2 ? 3.1 : 8.3;
    star.points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  Grid blanked = BlankWithBln(g, {star});
  for (int j = 0; j < g.ny; ++j)
    for (int i = 0; i < g.nx; ++i) {
      const double x = g.X(i), y = g.Y(j);
      bool inside = false;
      const auto& p = star.points;
      for (size_t a = 0, b = p.size() - 1; a < p.size(); b = a++)
        if ((p[a].second > y) != (p[b].second > y) &&
            x < (p[b].first - p[a].first) * (y - p[a].second) / (p[b].second - p[a].second) + p[a].first)
          inside = !inside;
      EXPECT_EQ(Grid::IsBlank(blanked.At(i, j)), inside) << x << " " << y;
    }
}

TEST(FirstDerivative, PlaneGivesItsSlopes) {
  Grid g = Plane(2, 3);
  g.At(2, 2) = B;
  struct Case {
    double direction, expected;
  };
  for (const auto& c : {Case{0, 2}, Case{90, 3}, Case{45, 5 / std::sqrt(2.0)}, Case{180, -2}}) {
    Grid d = FirstDerivative(g, c.direction);
    for (int j = 0; j < g.ny; ++j)
      for (int i = 0; i < g.nx; ++i) {
        if (i == 2 && j == 2)
          EXPECT_TRUE(Grid::IsBlank(d.At(i, j)));
        else
          EXPECT_NEAR(d.At(i, j), c.expected, 1e-9) << c.direction << " at " << i << "," << j;
      }
  }
}

TEST(FirstDerivative, CentralInsideOneSidedAtEdgesAndBlanks) {
  // z = x^2 with spacing 1: central differences give 2x exactly, one-sided ones x +- 1/2.
  Grid g = MakeGrid(5, 2, 0, 4, 0, 1, {0, 1, 4, 9, 16, 0, 1, 4, B, 16});
  Grid d = FirstDerivative(g, 0);
  EXPECT_DOUBLE_EQ(d.At(0, 0), 1);
  EXPECT_DOUBLE_EQ(d.At(2, 0), 4);
  EXPECT_DOUBLE_EQ(d.At(4, 0), 7);
  EXPECT_DOUBLE_EQ(d.At(2, 1), 3);              // left-sided: its east neighbour is blank
  EXPECT_TRUE(Grid::IsBlank(d.At(4, 1)));       // both x neighbours missing
  EXPECT_TRUE(Grid::IsBlank(d.At(3, 1)));
}

TEST(GridMath, EvaluatesNodeByNode) {
  Grid a = MakeGrid(2, 2, 0, 1, 0, 1, {3, -2, 0.5, B});
  Grid b = MakeGrid(2, 2, 0, 1, 0, 1, {4, 1, B, 2});
  struct Case {
    const char* function;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"C=sqrt(A*A+B*B)", {5, std::sqrt(5.0), B, B}},
      {"C=-A*B", {-12, 2, B, B}},
      {"C=fabs(A*-2)", {6, 4, 1, B}},
      {"C=(A/0.5-B)/60/1.852/100", {2 / 11112.0, -5 / 11112.0, B, B}},
      {"c = sqrt(A)", {std::sqrt(3.0), B, std::sqrt(0.5), B}},  // no root of a negative
      {"C=A/0", {B, B, B, B}},
  };
  for (const auto& c : cases) {
    Grid out;
    std::string error;
    ASSERT_TRUE(GridMath(c.function, &a, &b, out, &error)) << c.function << ": " << error;
    ASSERT_EQ(out.z.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      if (c.expected[k] == B)
        EXPECT_TRUE(Grid::IsBlank(out.z[k])) << c.function << " node " << k;
      else
        EXPECT_NEAR(out.z[k], c.expected[k], 1e-15) << c.function << " node " << k;
    }
  }
  // A grid B that the function does not use neither blanks nodes nor is required.
  Grid out;
  ASSERT_TRUE(GridMath("C=A*2", &a, nullptr, out, nullptr));
  EXPECT_EQ(out.z[2], 1);
}

TEST(GridMath, RefusesWhatItCannotCompute) {
  Grid a = MakeGrid(2, 2, 0, 1, 0, 1, {1, 2, 3, 4});
  Grid other = MakeGrid(2, 2, 0, 2, 0, 1, {1, 2, 3, 4});
  struct Case {
    const char* function;
    const Grid* b;
  };
  const Case cases[] = {{"C=A+B", nullptr}, {"C=A+B", &other}, {"D=A", &a}, {"C=A+", &a}, {"C=system(A)", &a}};
  for (const auto& c : cases) {
    Grid out;
    std::string error;
    EXPECT_FALSE(GridMath(c.function, &a, c.b, out, &error)) << c.function;
    EXPECT_FALSE(error.empty()) << c.function;
    EXPECT_TRUE(out.Empty()) << c.function;
  }
}

TEST(GridFunction, GeostrophicFactorOnMapNodesBlankNearTheEquator) {
  // The map script's line: limits and increments as 15-digit texts of (max - min) / (n - 1);
  // 10 / (111120 m x 2 Omega) over sin(latitude), blank within 3 degrees of the equator.
  const double xMin = -30.5, xMax = 10.25, yMin = -20, yMax = 65.5;
  const int nx = 100, ny = 137;
  Grid out;
  std::string error;
  ASSERT_TRUE(GridFunction("z=if(abs(Y)<3,1.70141E38,0.617234571851536/sin(d2r(Y)))", xMin, xMax, 0.411616161616162,
                           yMin, yMax, 0.628676470588235, out, &error))
      << error;
  EXPECT_EQ(out.nx, nx);
  EXPECT_EQ(out.ny, ny);
  EXPECT_EQ(out.xMax, xMax);
  EXPECT_EQ(out.yMax, yMax);
  int blank = 0;
  for (int j = 0; j < ny; ++j) {
    const double latitude = out.Y(j);
    if (std::fabs(latitude) < 3) {
      EXPECT_TRUE(Grid::IsBlank(out.At(7, j))) << latitude;
      ++blank;
    } else {
      EXPECT_NEAR(out.At(7, j), 0.617234571851536 / std::sin(latitude * std::numbers::pi / 180), 1e-12) << latitude;
    }
  }
  EXPECT_EQ(blank, 9);  // -2.40 .. 2.63 on a 0.6287 degree step
  // The blank nodes stay blank through the products that make the velocity components.
  Grid slope = out;
  for (double& value : slope.z) value = 2.0;
  Grid velocity;
  ASSERT_TRUE(GridMath("C=-A*B", &slope, &out, velocity, &error)) << error;
  for (int j = 0; j < ny; ++j) EXPECT_EQ(Grid::IsBlank(velocity.At(3, j)), std::fabs(out.Y(j)) < 3) << out.Y(j);
  Grid gridded;
  gridded.xMin = xMin;
  gridded.xMax = xMax;
  gridded.yMin = yMin;
  gridded.yMax = yMax;
  gridded.Resize(nx, ny, 1.0);
  EXPECT_TRUE(out.SameGeometry(gridded));
}

TEST(GridFunction, RefusesBadInput) {
  struct Case {
    const char* function;
    double xInc, yInc;
  };
  for (const auto& c : {Case{"z=X+", 1, 1}, Case{"C=X", 1, 1}, Case{"z=A", 1, 1}, Case{"z=X", 0, 1},
                        Case{"z=X", 1, -1}, Case{"z=X", 1e-9, 1}, Case{"z=X", 1e-4, 1e-4}}) {
    Grid out;
    std::string error;
    EXPECT_FALSE(GridFunction(c.function, 0, 10, c.xInc, 0, 5, c.yInc, out, &error)) << c.function;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace zarnik::grid
