// Gridding on several threads gives the grid of one thread, node for node and bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "grid/Gridding.h"

namespace zarnik::grid {
namespace {

std::vector<DataPoint> ScatteredPoints(int n) {
  std::mt19937 random(20261213);
  std::uniform_real_distribution<double> x(0, 30), y(0, 20);
  std::vector<DataPoint> points;
  for (int k = 0; k < n; ++k) {
    const double px = x(random), py = y(random);
    points.push_back({px, py, std::sin(px / 4) + std::cos(py / 3) + 0.01 * px * py});
  }
  return points;
}

struct ThreadCase {
  const char* name;
  GriddingMethod method;
  bool search;
  double power;
};

void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }

class ThreadedGridding : public testing::TestWithParam<ThreadCase> {};

TEST_P(ThreadedGridding, SameGridAsOneThread) {
  const ThreadCase& c = GetParam();
  GriddingOptions options;
  options.method = c.method;
  options.power = c.power;
  options.xMin = -2;
  options.xMax = 32;
  options.yMin = -1;
  options.yMax = 21;
  options.nx = 47;
  options.ny = 31;
  if (c.search) {
    // Small neighbourhoods: many different systems, so that a cache shared between
    // threads would hand weights to the wrong node.
    options.searchEnable = true;
    options.searchRadius1 = 6;
    options.searchRadius2 = 4;
    options.searchAngle = 30;
    options.searchMinData = 3;
    options.searchMaxData = 12;
  }
  const auto points = ScatteredPoints(500);
  std::string error;
  options.threads = 1;
  const Grid single = GridData(points, options, &error);
  ASSERT_FALSE(single.Empty()) << error;
  // More threads than cores, so that rows interleave between them in every run.
  options.threads = 7;
  const Grid threaded = GridData(points, options, &error);
  ASSERT_FALSE(threaded.Empty()) << error;
  ASSERT_EQ(single.z.size(), threaded.z.size());
  int blank = 0;
  for (size_t k = 0; k < single.z.size(); ++k) {
    ASSERT_EQ(single.z[k], threaded.z[k]) << "node " << k;
    blank += Grid::IsBlank(single.z[k]);
  }
  EXPECT_LT(blank, static_cast<int>(single.z.size()) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ThreadedGridding,
    testing::Values(ThreadCase{"KrigingAllPoints", GriddingMethod::Kriging, false, 2},
                    ThreadCase{"KrigingNeighbourhood", GriddingMethod::Kriging, true, 2},
                    ThreadCase{"RadialBasisAllPoints", GriddingMethod::RadialBasis, false, 2},
                    ThreadCase{"RadialBasisNeighbourhood", GriddingMethod::RadialBasis, true, 2},
                    ThreadCase{"InverseSquareAllPoints", GriddingMethod::InverseDistance, false, 2},
                    ThreadCase{"InverseCubeAllPoints", GriddingMethod::InverseDistance, false, 3},
                    ThreadCase{"InverseDistanceNeighbourhood", GriddingMethod::InverseDistance, true, 2},
                    ThreadCase{"NearestNeighbor", GriddingMethod::NearestNeighbor, true, 2},
                    ThreadCase{"NaturalNeighbor", GriddingMethod::NaturalNeighbor, false, 2}),
    [](const testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarnik::grid
