// Leave-one-out cross-validation: the closed form against refits without each point, and
// the summary figures on a case worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/CrossValidation.h"
#include "grid/DataFile.h"

namespace zarnik::grid {
namespace {

std::vector<DataPoint> FirstPoints(size_t count) {
  std::vector<DataPoint> points;
  std::string error;
  EXPECT_TRUE(ReadDataColumns(std::string(ZARNIK_TEST_DATA) + "/grid/points50.xyz", 1, 2, 3, points, &error));
  points.resize(count);
  return points;
}

// The estimate at point k from GridData over the other points, on a node placed on it.
double DirectRefit(const std::vector<DataPoint>& points, size_t k, GriddingOptions options) {
  std::vector<DataPoint> others = points;
  others.erase(others.begin() + static_cast<long>(k));
  options.xMin = points[k].x;
  options.xMax = points[k].x + 1;
  options.yMin = points[k].y;
  options.yMax = points[k].y + 1;
  options.nx = options.ny = 2;
  std::string error;
  const Grid grid = GridData(others, options, &error);
  EXPECT_FALSE(grid.Empty()) << error;
  return grid.Empty() ? NAN : grid.At(0, 0);
}

TEST(CrossValidation, ClosedFormEqualsRefitsWithoutEachPoint) {
  const auto points = FirstPoints(12);
  GriddingOptions anisotropic;
  anisotropic.method = GriddingMethod::Kriging;
  VariogramComponent linear;
  linear.anisotropyRatio = 0.4;
  linear.anisotropyAngle = 30;
  anisotropic.variogram = {linear};
  GriddingOptions spherical = anisotropic;
  VariogramComponent sphere;
  sphere.type = VariogramComponent::Spherical;
  sphere.range = 6;
  sphere.sill = 2;
  VariogramComponent nugget;
  nugget.type = VariogramComponent::Nugget;
  nugget.sill = 0.05;
  spherical.variogram = {sphere, nugget};
  GriddingOptions multiquadric;
  multiquadric.method = GriddingMethod::RadialBasis;
  multiquadric.rbfRSquared = 0.3;  // fixed: a refit must not take it from fewer points
  for (const GriddingOptions& options : {anisotropic, spherical, multiquadric}) {
    const CrossValidation cv = CrossValidate(points, options, {options.method});
    ASSERT_EQ(cv.methods.size(), 1u);
    const MethodValidation& v = cv.methods[0];
    ASSERT_TRUE(v.error.empty()) << v.error;
    EXPECT_TRUE(v.closedForm);
    ASSERT_EQ(v.used, 12);
    double largest = 0;
    for (size_t k = 0; k < points.size(); ++k) {
      const double refit = DirectRefit(points, k, options);
      EXPECT_NEAR(v.estimates[k], refit, 1e-9 * (1 + std::fabs(refit))) << MethodName(options.method) << " " << k;
      largest = std::max(largest, std::fabs(refit - points[k].z));
    }
    // The left-out points are not reproduced: the figures measure something.
    EXPECT_GT(largest, 0.01);
  }
}

TEST(CrossValidation, SummaryOfAWorkedCase) {
  // Square corners with one raised: inverse distance (power 2) from the other three gives
  // 0.8 at (0,0), 1.6 at (1,0) and (0,1), and 0 at (1,1), whose value is 4.
  const std::vector<DataPoint> square = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 4}};
  GriddingOptions options;
  const CrossValidation cv = CrossValidate(
      square, options, {GriddingMethod::InverseDistance, GriddingMethod::Triangulation, GriddingMethod::NaturalNeighbor});
  const MethodValidation& idw = cv.methods[0];
  ASSERT_TRUE(idw.error.empty()) << idw.error;
  EXPECT_FALSE(idw.closedForm);
  EXPECT_EQ(idw.used, 4);
  EXPECT_NEAR(idw.estimates[0], 0.8, 1e-12);
  EXPECT_NEAR(idw.estimates[1], 1.6, 1e-12);
  EXPECT_NEAR(idw.meanError, 0, 1e-12);
  EXPECT_NEAR(idw.rmse, std::sqrt(5.44), 1e-12);
  EXPECT_NEAR(idw.maxError, -4, 1e-12);
  EXPECT_EQ(idw.worst, 3);
  // Each corner lies outside the triangle of the other three: no estimate, no figures.
  for (size_t m = 1; m < 3; ++m) {
    EXPECT_TRUE(cv.methods[m].error.empty());
    EXPECT_EQ(cv.methods[m].used, 0);
    EXPECT_EQ(cv.methods[m].worst, -1);
  }
}

TEST(CrossValidation, TooFewPointsOrBadValuesGiveEveryMethodAnError) {
  GriddingOptions options;
  const auto three = CrossValidate({{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {0, 0, 5}}, options, ComparedMethods());
  ASSERT_EQ(three.methods.size(), ComparedMethods().size());
  for (const auto& m : three.methods) EXPECT_FALSE(m.error.empty()) << MethodName(m.method);
  const auto bad = CrossValidate({{0, 0, 1}, {1, 0, NAN}, {0, 1, 3}, {1, 1, 5}}, options, {GriddingMethod::Kriging});
  EXPECT_FALSE(bad.methods[0].error.empty());
}

}  // namespace
}  // namespace zarnik::grid
