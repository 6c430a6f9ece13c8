// Gridding methods against results of independent tools on the same 50 points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid/DataFile.h"
#include "grid/Gridding.h"

namespace zarnik::grid {
namespace {

const std::string kData = std::string(ZARNIK_TEST_DATA) + "/grid/";

std::vector<DataPoint> Load(const std::string& name) {
  std::vector<DataPoint> points;
  std::string error;
  EXPECT_TRUE(ReadDataColumns(kData + name, 1, 2, 3, points, &error)) << error;
  return points;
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

struct ReferenceCase {
  const char* name;
  GriddingOptions options;
  const char* file;
  // Largest difference allowed at a node; the fixtures carry 12 significant digits.
  double tolerance = 1e-9;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

ReferenceCase AnisotropicKriging() {
  GriddingOptions options = Options21x11(GriddingMethod::Kriging);
  VariogramComponent linear;
  linear.type = VariogramComponent::Linear;
  linear.anisotropyRatio = 0.25;  // major axis along x: a step along y counts as four along x
  linear.anisotropyAngle = 0;
  options.variogram = {linear};
  return {"KrigingAnisotropic", options, "kriging_linear_aniso_21x11.txt"};
}

ReferenceCase SteepLinearKriging() {
  // The slope of a pure linear variogram does not change ordinary kriging estimates.
  GriddingOptions options = Options21x11(GriddingMethod::Kriging);
  VariogramComponent linear;
  linear.sill = 7;
  options.variogram = {linear};
  return {"KrigingSlope7", options, "kriging_linear_21x11.txt"};
}

ReferenceCase AnisotropicKrigingTwoComponents() {
  // A second component, even one that adds nothing, takes the general variogram path.
  ReferenceCase c = AnisotropicKriging();
  VariogramComponent none;
  none.type = VariogramComponent::Nugget;
  none.sill = 0;
  c.options.variogram.push_back(none);
  c.name = "KrigingAnisotropicGeneral";
  return c;
}

// GMT's surface keeps its grid in single precision and cannot converge below that, so its
// fully converged result (-C1e-10 -N100000, which stops at the iteration limit with
// changes of 1e-7 per sweep) matches a double-precision solution to a few 1e-6.
ReferenceCase MinimumCurvature(const char* name, double tension, const char* file) {
  GriddingOptions options = Options21x11(GriddingMethod::MinimumCurvature);
  options.minimumCurvature.internalTension = tension;
  options.minimumCurvature.boundaryTension = tension;
  options.minimumCurvature.maxResidual = 1e-13;
  options.minimumCurvature.maxIterations = 100000;
  return {name, options, file, 2e-5};
}

class GriddingReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(GriddingReference, MatchesIndependentTool) {
  const auto& param = GetParam();
  std::string error;
  Grid grid = GridData(Load("points50.xyz"), param.options, &error);
  ASSERT_EQ(grid.nx, 21) << error;
  ASSERT_EQ(grid.ny, 11);
  auto expected = Load(param.file);
  ASSERT_EQ(expected.size(), 231u);
  int blanks = 0;
  for (size_t k = 0; k < expected.size(); ++k) {
    const int i = static_cast<int>(k % 21), j = static_cast<int>(k / 21);
    ASSERT_NEAR(grid.X(i), expected[k].x, 1e-12);
    ASSERT_NEAR(grid.Y(j), expected[k].y, 1e-12);
    if (expected[k].z >= 1e38) {
      EXPECT_TRUE(Grid::IsBlank(grid.At(i, j))) << "node " << i << "," << j;
      ++blanks;
    } else {
      EXPECT_NEAR(grid.At(i, j), expected[k].z, param.tolerance) << "node " << i << "," << j;
    }
  }
  const bool hull = param.options.method == GriddingMethod::Triangulation ||
                    param.options.method == GriddingMethod::NaturalNeighbor;
  if (hull) EXPECT_EQ(blanks, 80);
  else EXPECT_EQ(blanks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, GriddingReference,
    testing::Values(ReferenceCase{"Kriging", Options21x11(GriddingMethod::Kriging), "kriging_linear_21x11.txt"},
                    SteepLinearKriging(), AnisotropicKriging(), AnisotropicKrigingTwoComponents(),
                    ReferenceCase{"InverseDistance", Options21x11(GriddingMethod::InverseDistance),
                                  "invdist_p2_21x11.txt"},
                    ReferenceCase{"Triangulation", Options21x11(GriddingMethod::Triangulation),
                                  "triangulation_21x11.txt"},
                    ReferenceCase{"RadialBasis", Options21x11(GriddingMethod::RadialBasis),
                                  "rbf_multiquadric_21x11.txt"},
                    ReferenceCase{"NaturalNeighbor", Options21x11(GriddingMethod::NaturalNeighbor),
                                  "natural_neighbor_21x11.txt"},
                    MinimumCurvature("MinimumCurvature", 0, "mincurv_21x11.txt"),
                    MinimumCurvature("MinimumCurvatureTension", 0.3, "mincurv_tension03_21x11.txt"),
                    // With the defaults of both (the same convergence rule, relaxation 1.4 and
                    // at most 500 sweeps) the sweeps follow the same path and stop together.
                    ReferenceCase{"MinimumCurvatureDefaults", Options21x11(GriddingMethod::MinimumCurvature),
                                  "mincurv_gmtdefaults_21x11.txt", 1e-5}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

TEST(GridData, KrigingStandardErrorMatchesGstat) {
  Grid error;
  std::string message;
  const Grid grid = GridData(Load("points50.xyz"), Options21x11(GriddingMethod::Kriging), &message, &error);
  ASSERT_FALSE(grid.Empty()) << message;
  ASSERT_TRUE(error.SameGeometry(grid));
  const auto expected = Load("kriging_linear_stderr_21x11.txt");
  ASSERT_EQ(expected.size(), 231u);
  for (size_t k = 0; k < expected.size(); ++k) {
    // On the two data nodes the variance is zero up to rounding, which the root enlarges.
    EXPECT_NEAR(error.z[k], expected[k].z, expected[k].z < 1e-6 ? 1e-6 : 1e-9) << "node " << k;
  }
  EXPECT_LT(error.At(7, 3), 1e-6) << "a data point lies on this node";
  // Other methods have no such grid: it is left alone.
  Grid untouched;
  GridData(Load("points50.xyz"), Options21x11(GriddingMethod::InverseDistance), &message, &untouched);
  EXPECT_TRUE(untouched.Empty());
}

TEST(GridData, NodesFartherThanTheBlankDistanceAreBlank) {
  // Stations along y = 0 only: rows at y = 1 and 2 lie 1 and 2 away from every station.
  const std::vector<DataPoint> line = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0.5, 0.1, 1.5}};
  GriddingOptions options;
  options.method = GriddingMethod::Kriging;
  options.xMin = options.yMin = 0;
  options.xMax = options.yMax = 2;
  options.nx = options.ny = 5;
  std::string message;
  const Grid full = GridData(line, options, &message);
  options.blankDistance = 0.75;
  Grid error;
  const Grid cut = GridData(line, options, &message, &error);
  ASSERT_FALSE(cut.Empty()) << message;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      const bool near = j <= 1;  // y = 0 and 0.5 are within 0.75 of a station
      EXPECT_EQ(Grid::IsBlank(cut.At(i, j)), !near) << i << "," << j;
      EXPECT_EQ(Grid::IsBlank(error.At(i, j)), !near) << i << "," << j;
      if (near) EXPECT_EQ(cut.At(i, j), full.At(i, j));
      EXPECT_FALSE(Grid::IsBlank(full.At(i, j))) << "off by default";
    }
}

TEST(GridData, AnisotropyAngleTurnsCounterClockwise) {
  // Turning data and grid a quarter turn counter-clockwise and the major axis with them
  // gives the same estimates at the turned nodes.
  auto points = Load("points50.xyz");
  for (auto& p : points) p = {-p.y, p.x, p.z};
  GriddingOptions options = AnisotropicKriging().options;
  options.variogram[0].anisotropyAngle = 90;
  options.xMin = -5;
  options.xMax = 0;
  options.yMin = 0;
  options.yMax = 10;
  options.nx = 11;
  options.ny = 21;
  std::string error;
  Grid turned = GridData(points, options, &error);
  ASSERT_FALSE(turned.Empty()) << error;
  auto expected = Load("kriging_linear_aniso_21x11.txt");
  for (size_t k = 0; k < expected.size(); ++k) {
    const int i = static_cast<int>(k % 21), j = static_cast<int>(k / 21);
    EXPECT_NEAR(turned.At(10 - j, i), expected[k].z, 1e-9) << i << "," << j;
  }
}

TEST(MergeDuplicates, MedianInOrderOfFirstAppearance) {
  auto merged = MergeDuplicatesMedian(Load("dupes.xyz"));
  auto expected = Load("dupes_merged.xyz");
  ASSERT_EQ(merged.size(), expected.size());
  for (size_t k = 0; k < merged.size(); ++k) {
    EXPECT_EQ(merged[k].x, expected[k].x) << k;
    EXPECT_EQ(merged[k].y, expected[k].y) << k;
    EXPECT_NEAR(merged[k].z, expected[k].z, 1e-11) << k;
  }
}

TEST(MergeDuplicates, OddGroupTakesMiddleValue) {
  auto merged = MergeDuplicatesMedian({{1, 1, 5}, {2, 2, 0}, {1, 1, -3}, {1, 1, 100}});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].z, 5);
  EXPECT_EQ(merged[1].z, 0);
}

TEST(MergeDuplicates, CoordinatesDifferingByRoundingCountAsOneLocation) {
  auto merged = MergeDuplicatesMedian({{1, 1, 5}, {10, 10, 0}, {1 + 1e-12, 1 - 1e-12, 7}, {1 + 1e-6, 1, 9}});
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].x, 1);
  EXPECT_EQ(merged[0].z, 6);
  EXPECT_EQ(merged[2].z, 9);  // a millionth of the extent apart is a location of its own
}

TEST(GridData, DuplicatesDoNotMakeKrigingSingular) {
  auto points = Load("dupes.xyz");
  GriddingOptions options = Options21x11(GriddingMethod::Kriging);
  std::string error;
  Grid grid = GridData(points, options, &error);
  ASSERT_FALSE(grid.Empty()) << error;
  // Node (12, 0) is at x 6, y 0; the merged point (6.001, 0.169) sits next to it.
  Grid fromMerged = GridData(Load("dupes_merged.xyz"), options, &error);
  for (size_t k = 0; k < grid.z.size(); ++k) EXPECT_NEAR(grid.z[k], fromMerged.z[k], 1e-9);
}

}  // namespace
}  // namespace zarnik::grid
