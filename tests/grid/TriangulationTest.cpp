// The Delaunay mesh and the linear interpolation on it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "grid/Delaunay.h"
#include "grid/Gridding.h"

namespace zarnik::grid {
namespace {

double Area(const std::vector<double>& x, const std::vector<double>& y, const std::array<int, 3>& t) {
  return 0.5 * ((x[t[1]] - x[t[0]]) * (y[t[2]] - y[t[0]]) - (y[t[1]] - y[t[0]]) * (x[t[2]] - x[t[0]]));
}

// Every triangle counter-clockwise, no point strictly inside any circumcircle, and the
// triangles tile the convex hull (their areas add up to the hull's).
void ExpectDelaunay(const std::vector<double>& x, const std::vector<double>& y, double hullArea,
                    const std::vector<std::array<int, 3>>& triangles) {
  double total = 0;
  for (const auto& t : triangles) {
    const double area = Area(x, y, t);
    ASSERT_GT(area, 0);
    total += area;
    const double ax = x[t[0]], ay = y[t[0]], bx = x[t[1]], by = y[t[1]], cx = x[t[2]], cy = y[t[2]];
    for (size_t p = 0; p < x.size(); ++p) {
      const double adx = ax - x[p], ady = ay - y[p], bdx = bx - x[p], bdy = by - y[p], cdx = cx - x[p], cdy = cy - y[p];
      const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                         (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                         (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
      ASSERT_LE(det, 1e-9) << "point " << p << " inside the circumcircle of a triangle";
    }
  }
  EXPECT_NEAR(total, hullArea, 1e-9 * hullArea);
}

TEST(Delaunay, RandomPointsInSquare) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<double> x = {0, 1, 1, 0}, y = {0, 0, 1, 1};  // corners fix the hull
  for (int k = 0; k < 400; ++k) {
    x.push_back(unit(random));
    y.push_back(unit(random));
  }
  std::vector<std::array<int, 3>> triangles;
  std::string error;
  ASSERT_TRUE(DelaunayTriangulate(x, y, triangles, &error)) << error;
  EXPECT_EQ(triangles.size(), 2 * x.size() - 2 - 4);
  ExpectDelaunay(x, y, 1.0, triangles);
}

TEST(Delaunay, LatticeOfCocircularPointsWithRepeats) {
  // Stations of a section: a regular lattice, where every cell's four corners lie on one
  // circle, plus repeated points and points on the hull's edges.
  std::vector<double> x, y;
  for (int a = 0; a < 12; ++a)
    for (int b = 0; b < 9; ++b) {
      x.push_back(0.5 * a);
      y.push_back(-10.0 * b);
    }
  x.push_back(0.5);
  y.push_back(-10.0);
  std::vector<std::array<int, 3>> triangles;
  std::string error;
  ASSERT_TRUE(DelaunayTriangulate(x, y, triangles, &error)) << error;
  EXPECT_EQ(triangles.size(), 2u * 11 * 8);
  ExpectDelaunay(x, y, 5.5 * 80, triangles);
}

TEST(Delaunay, RefusesDegenerateInput) {
  struct Case {
    std::vector<double> x, y;
  };
  const Case cases[] = {
      {{0, 1}, {0, 1}},                    // two points
      {{0, 1, 2, 3}, {0, 2, 4, 6}},        // one line
      {{1, 1, 1, 2, 2}, {1, 1, 1, 2, 2}},  // two distinct points
  };
  for (const auto& c : cases) {
    std::vector<std::array<int, 3>> triangles;
    std::string error;
    EXPECT_FALSE(DelaunayTriangulate(c.x, c.y, triangles, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(TriangulationGridding, ReproducesPlaneInsideHullAndBlanksOutside) {
  // A linear field is reproduced exactly by linear interpolation on any triangulation.
  std::vector<DataPoint> points;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> ux(2, 8), uy(1, 4);
  for (int k = 0; k < 60; ++k) {
    double x = ux(random), y = uy(random);
    points.push_back({x, y, 3 * x - 2 * y + 1});
  }
  points.push_back({2, 1, 3 * 2 - 2 * 1 + 1});
  points.push_back({8, 1, 3 * 8 - 2 * 1 + 1});
  points.push_back({8, 4, 3 * 8 - 2 * 4 + 1});
  points.push_back({2, 4, 3 * 2 - 2 * 4 + 1});
  GriddingOptions options;
  options.method = GriddingMethod::Triangulation;
  options.xMin = 0;
  options.xMax = 10;
  options.yMin = 0;
  options.yMax = 5;
  options.nx = 41;
  options.ny = 21;
  std::string error;
  Grid grid = GridData(points, options, &error);
  ASSERT_FALSE(grid.Empty()) << error;
  for (int j = 0; j < grid.ny; ++j)
    for (int i = 0; i < grid.nx; ++i) {
      const double x = grid.X(i), y = grid.Y(j);
      if (x >= 2 && x <= 8 && y >= 1 && y <= 4)
        EXPECT_NEAR(grid.At(i, j), 3 * x - 2 * y + 1, 1e-9) << x << " " << y;
      else
        EXPECT_TRUE(Grid::IsBlank(grid.At(i, j))) << x << " " << y;
    }
}

}  // namespace
}  // namespace zarnik::grid
