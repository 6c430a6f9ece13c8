// Neighbourhood search and the gridding that uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "grid/DataFile.h"
#include "grid/Gridding.h"
#include "grid/PointSearch.h"

namespace zarnik::grid {
namespace {

std::vector<DataPoint> RandomPoints(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> ux(-20, 40), uy(30, 60);
  std::vector<DataPoint> points;
  for (int k = 0; k < count; ++k) {
    double x = ux(random), y = uy(random);
    points.push_back({x, y, std::sin(x / 5) + std::cos(y / 7)});
  }
  return points;
}

TEST(PointSearch, AgreesWithFullScan) {
  struct Case {
    double radius1, radius2, angle;
    int count;
  };
  const Case cases[] = {{3, 3, 0, 8}, {6, 1.5, 30, 16}, {2, 5, 90, 64}, {100, 100, 0, 5}, {0.5, 0.5, 0, 64}};
  const auto points = RandomPoints(1500, 3);
  std::mt19937 random(9);
  std::uniform_real_distribution<double> qx(-30, 50), qy(20, 70);
  for (const auto& c : cases) {
    PointSearch search(points, c.radius1, c.radius2, c.angle);
    const double ca = std::cos(c.angle * std::numbers::pi / 180), sa = std::sin(c.angle * std::numbers::pi / 180);
    for (int q = 0; q < 200; ++q) {
      const double x = qx(random), y = qy(random);
      std::vector<std::pair<double, int>> all;
      for (size_t k = 0; k < points.size(); ++k) {
        const double dx = points[k].x - x, dy = points[k].y - y;
        const double u = (dx * ca + dy * sa) / c.radius1, v = (-dx * sa + dy * ca) / c.radius2;
        if (u * u + v * v <= 1) all.emplace_back(u * u + v * v, static_cast<int>(k));
      }
      std::sort(all.begin(), all.end());
      std::vector<int> expected;
      for (size_t k = 0; k < all.size() && static_cast<int>(k) < c.count; ++k) expected.push_back(all[k].second);
      std::sort(expected.begin(), expected.end());
      std::vector<int> found;
      search.Nearest(x, y, c.count, found);
      ASSERT_EQ(found, expected) << "radii " << c.radius1 << " " << c.radius2 << " query " << x << " " << y;
    }
  }
}

GriddingOptions Options21x11(GriddingMethod method) {
  GriddingOptions options;
  options.method = method;
  options.xMin = 0;
  options.xMax = 10;
  options.yMin = 0;
  options.yMax = 5;
  options.nx = 21;
  options.ny = 11;
  return options;
}

TEST(SearchGridding, NeighbourhoodHoldingAllPointsEqualsGlobalEstimate) {
  std::vector<DataPoint> points;
  std::string error;
  ASSERT_TRUE(ReadDataColumns(std::string(ZARNIK_TEST_DATA) + "/grid/points50.xyz", 1, 2, 3, points, &error));
  for (auto method : {GriddingMethod::Kriging, GriddingMethod::InverseDistance, GriddingMethod::RadialBasis}) {
    GriddingOptions global = Options21x11(method), local = global;
    local.searchEnable = true;
    local.searchRadius1 = local.searchRadius2 = 100;
    local.searchMaxData = 64;
    Grid a = GridData(points, global, &error), b = GridData(points, local, &error);
    ASSERT_EQ(a.z.size(), b.z.size());
    for (size_t k = 0; k < a.z.size(); ++k) ASSERT_NEAR(a.z[k], b.z[k], 1e-9) << static_cast<int>(method) << " " << k;
  }
}

TEST(SearchGridding, NodesWithTooFewNeighboursStayBlank) {
  // Two clusters at the west and east ends; nodes in the middle see neither within radius 1.
  std::vector<DataPoint> points;
  for (int k = 0; k < 10; ++k) {
    points.push_back({0.1 * k, 2.0 + 0.05 * k, 1.0 * k});
    points.push_back({9.0 + 0.1 * k, 2.0 + 0.07 * k, 2.0 * k});
  }
  GriddingOptions options = Options21x11(GriddingMethod::Kriging);
  options.searchEnable = true;
  options.searchRadius1 = options.searchRadius2 = 1;
  options.searchMinData = 3;
  std::string error;
  Grid grid = GridData(points, options, &error);
  ASSERT_FALSE(grid.Empty()) << error;
  EXPECT_TRUE(Grid::IsBlank(grid.At(10, 5)));  // x 5, y 2.5
  EXPECT_FALSE(Grid::IsBlank(grid.At(1, 4)));  // x 0.5, y 2
  EXPECT_FALSE(Grid::IsBlank(grid.At(19, 4)));
}

TEST(SearchGridding, SingleNeighbourGivesNearestValue) {
  const auto points = RandomPoints(300, 21);
  GriddingOptions options;
  options.method = GriddingMethod::Kriging;
  options.searchEnable = true;
  options.searchRadius1 = options.searchRadius2 = 1000;
  options.searchMinData = 1;
  options.searchMaxData = 1;
  options.xMin = -20;
  options.xMax = 40;
  options.yMin = 30;
  options.yMax = 60;
  options.nx = 31;
  options.ny = 16;
  std::string error;
  Grid kriged = GridData(points, options, &error);
  options.method = GriddingMethod::NearestNeighbor;
  Grid nearest = GridData(points, options, &error);
  ASSERT_EQ(kriged.z.size(), nearest.z.size()) << error;
  for (size_t k = 0; k < kriged.z.size(); ++k) EXPECT_NEAR(kriged.z[k], nearest.z[k], 1e-12);
}

TEST(SearchGridding, ManyPointsWithoutSearchUseNearestNeighbours) {
  // More points than one system should hold: the estimate still follows the field.
  const auto points = RandomPoints(4000, 8);
  for (auto method : {GriddingMethod::Kriging, GriddingMethod::RadialBasis}) {
    GriddingOptions options;
    options.method = method;
    options.xMin = -15;
    options.xMax = 35;
    options.yMin = 35;
    options.yMax = 55;
    options.nx = 26;
    options.ny = 11;
    std::string error;
    Grid grid = GridData(points, options, &error);
    ASSERT_FALSE(grid.Empty()) << error;
    for (int j = 0; j < grid.ny; ++j)
      for (int i = 0; i < grid.nx; ++i)
        ASSERT_NEAR(grid.At(i, j), std::sin(grid.X(i) / 5) + std::cos(grid.Y(j) / 7), 0.01) << i << "," << j;
  }
}

TEST(GridData, RefusesUnusableInput) {
  struct Case {
    const char* what;
    std::vector<DataPoint> points;
    int nx;
  };
  const Case cases[] = {
      {"no points", {}, 10},
      {"two distinct points", {{0, 0, 1}, {1, 1, 2}, {1, 1, 3}}, 10},
      {"one column", {{0, 0, 1}, {1, 1, 2}, {2, 0, 3}}, 1},
      {"not a number", {{0, 0, 1}, {1, 1, std::nan("")}, {2, 0, 3}}, 10},
  };
  for (const auto& c : cases) {
    GriddingOptions options;
    options.xMin = 0;
    options.xMax = 2;
    options.yMin = 0;
    options.yMax = 1;
    options.nx = c.nx;
    options.ny = 10;
    std::string error;
    Grid grid = GridData(c.points, options, &error);
    EXPECT_TRUE(grid.Empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace zarnik::grid
