// Neighbourhood search and the gridding that uses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <Eigen/Dense>
#include <cmath>
#include <functional>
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

// The maxCount points nearest to (x, y) in the ellipse's metric, of equal distances the
// lower index first, sorted by index: the search's contract, by scanning every point.
std::vector<int> FullScan(const std::vector<DataPoint>& points, double x, double y, double radius1, double radius2,
                          double angle, int count) {
  // Distances in the frame where the ellipse is the unit circle, computed in the same
  // order as the search does, so that equal distances stay equal.
  const double ca = std::cos(angle * std::numbers::pi / 180), sa = std::sin(angle * std::numbers::pi / 180);
  auto frame = [&](double px, double py) {
    return std::pair{(px * ca + py * sa) / radius1, (-px * sa + py * ca) / radius2};
  };
  const auto [qu, qv] = frame(x, y);
  std::vector<std::pair<double, int>> all;
  for (size_t k = 0; k < points.size(); ++k) {
    const auto [pu, pv] = frame(points[k].x, points[k].y);
    const double du = pu - qu, dv = pv - qv;
    if (du * du + dv * dv <= 1) all.emplace_back(du * du + dv * dv, static_cast<int>(k));
  }
  std::sort(all.begin(), all.end());
  std::vector<int> expected;
  for (size_t k = 0; k < all.size() && static_cast<int>(k) < count; ++k) expected.push_back(all[k].second);
  std::sort(expected.begin(), expected.end());
  return expected;
}

TEST(PointSearch, AgreesWithFullScan) {
  struct Case {
    double radius1, radius2, angle;
    int count;
  };
  const Case cases[] = {{3, 3, 0, 8}, {6, 1.5, 30, 16}, {2, 5, 90, 64}, {100, 100, 0, 5}, {0.5, 0.5, 0, 64}};
  // Scattered points, and a lattice whose nodes sit at equal distances from many queries.
  std::vector<DataPoint> lattice;
  for (int j = 0; j < 31; ++j)
    for (int i = 0; i < 61; ++i) lattice.push_back({-20.0 + i, 30.0 + j, 0.0});
  for (const auto& points : {RandomPoints(1500, 3), lattice}) {
    std::mt19937 random(9);
    std::uniform_real_distribution<double> qx(-30, 50), qy(20, 70);
    for (const auto& c : cases) {
      PointSearch search(points, c.radius1, c.radius2, c.angle);
      for (int q = 0; q < 200; ++q) {
        const double x = qx(random), y = qy(random);
        std::vector<int> found;
        search.Nearest(x, y, c.count, found);
        ASSERT_EQ(found, FullScan(points, x, y, c.radius1, c.radius2, c.angle, c.count))
            << "radii " << c.radius1 << " " << c.radius2 << " query " << x << " " << y;
      }
      // A walk along rows of nodes (on lattice lines and between them) narrows each query
      // by the one before; it must find the same points.
      for (double y = 25; y <= 65; y += 2.5) {
        PointSearch::Walk walk;
        for (double x = -25; x <= 45; x += 0.5) {
          std::vector<int> found;
          search.Nearest(x, y, c.count, found, walk);
          ASSERT_EQ(found, FullScan(points, x, y, c.radius1, c.radius2, c.angle, c.count))
              << "walk, radii " << c.radius1 << " " << c.radius2 << " query " << x << " " << y;
        }
      }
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

// Ordinary kriging (or radial basis functions) at (x, y) from the points `subset`, by a
// direct solve of the primal system [K 1; 1' 0] [lambda; mu] = [k0; 1].
double DirectEstimate(const std::vector<DataPoint>& points, const std::vector<int>& subset,
                      const std::function<double(double, double)>& kernel, double x, double y) {
  const int m = static_cast<int>(subset.size());
  Eigen::MatrixXd a = Eigen::MatrixXd::Ones(m + 1, m + 1);
  Eigen::VectorXd b = Eigen::VectorXd::Ones(m + 1);
  a(m, m) = 0;
  for (int i = 0; i < m; ++i) {
    const DataPoint& p = points[subset[i]];
    for (int j = 0; j < m; ++j) a(i, j) = kernel(p.x - points[subset[j]].x, p.y - points[subset[j]].y);
    b(i) = kernel(x - p.x, y - p.y);
  }
  const Eigen::VectorXd lambda = a.fullPivLu().solve(b);
  double sum = 0;
  for (int i = 0; i < m; ++i) sum += lambda(i) * points[subset[i]].z;
  return sum;
}

TEST(SearchGridding, LocalSystemsEqualDirectSolves) {
  // Neighbourhood systems are carried from node to node along each row; every node must
  // still get the estimate of its own system solved from scratch.
  struct Case {
    const char* name;
    GriddingMethod method;
    std::vector<VariogramComponent> variogram;
    std::function<double(double, double)> kernel;
  };
  const double r2 = 0.5;
  const Case cases[] = {
      {"linear", GriddingMethod::Kriging, {}, [](double dx, double dy) { return std::hypot(dx, dy); }},
      {"anisotropic linear",
       GriddingMethod::Kriging,
       {{VariogramComponent::Linear, 2, 1, 1, 0.5, 30}},
       [](double dx, double dy) {
         const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
         const double along = dx * c + dy * s, across = (-dx * s + dy * c) / 0.5;
         return 2 * std::hypot(along, across);
       }},
      {"spherical and nugget",
       GriddingMethod::Kriging,
       {{VariogramComponent::Spherical, 1, 12, 1, 1, 0}, {VariogramComponent::Nugget, 0.01, 1, 1, 1, 0}},
       [](double dx, double dy) {
         const double h = std::hypot(dx, dy), r = h / 12;
         if (h == 0) return 0.0;
         return (r < 1 ? 1.5 * r - 0.5 * r * r * r : 1.0) + 0.01;
       }},
      {"multiquadric", GriddingMethod::RadialBasis, {}, [r2](double dx, double dy) {
         return std::sqrt(dx * dx + dy * dy + r2);
       }}};
  const auto points = RandomPoints(600, 17);
  for (const auto& c : cases) {
    GriddingOptions options;
    options.method = c.method;
    options.variogram = c.variogram;
    options.rbfRSquared = r2;
    options.searchEnable = true;
    options.searchRadius1 = options.searchRadius2 = 1000;
    options.searchMinData = 1;
    options.searchMaxData = 24;
    options.xMin = -25;
    options.xMax = 45;
    options.yMin = 28;
    options.yMax = 62;
    options.nx = 141;
    options.ny = 9;
    options.threads = 1;
    std::string error;
    const Grid grid = GridData(points, options, &error);
    ASSERT_FALSE(grid.Empty()) << c.name << ": " << error;
    double worst = 0;
    for (int j = 0; j < grid.ny; ++j) {
      for (int i = 0; i < grid.nx; ++i) {
        const auto subset = FullScan(points, grid.X(i), grid.Y(j), 1000, 1000, 0, 24);
        const double direct = DirectEstimate(points, subset, c.kernel, grid.X(i), grid.Y(j));
        worst = std::max(worst, std::fabs(grid.At(i, j) - direct));
      }
    }
    EXPECT_LT(worst, 1e-9) << c.name;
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
