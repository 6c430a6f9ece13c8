#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "grid/Grid.h"
#include "grid/SquareWeightMean.h"

namespace zarnik::grid::detail {
namespace {

// The weighted mean summed in long double, one point after the other.
double Reference(const std::vector<DataPoint>& points, double x, double y) {
  long double weights = 0, values = 0;
  for (const DataPoint& p : points) {
    const long double dx = static_cast<long double>(p.x) - x, dy = static_cast<long double>(p.y) - y;
    const long double w = 1 / (dx * dx + dy * dy);
    weights += w;
    values += w * p.z;
  }
  return static_cast<double>(values / weights);
}

std::vector<DataPoint> Scattered(int count, double scale, double originX) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<DataPoint> points;
  for (int k = 0; k < count; ++k) {
    const double x = originX + scale * unit(random), y = scale * unit(random);
    points.push_back({x, y, std::sin(x / scale * 6) + 3 * unit(random)});
  }
  return points;
}

struct RowCase {
  const char* name;
  int points;  // not a multiple of the lane counts: the last block is partly empty
  int nodes;   // not a multiple of the node group
  double scale, originX;
};

class SquareWeightMeanTest : public ::testing::TestWithParam<RowCase> {};

// Every vector unit of this processor against the plain sum, nodes on data points included.
TEST_P(SquareWeightMeanTest, EveryVectorUnitAgreesWithThePlainSum) {
  const RowCase& row = GetParam();
  std::vector<DataPoint> points = Scattered(row.points, row.scale, row.originX);
  const double y = points[1].y;
  std::vector<double> x;
  for (int i = 0; i < row.nodes; ++i) x.push_back(row.originX + row.scale * (i + 0.5) / row.nodes);
  x[2] = points[1].x;  // exactly on a data point
  for (VectorUnit unit : UsableVectorUnits()) {
    SCOPED_TRACE("vector unit " + std::to_string(static_cast<int>(unit)));
    const SquareWeightMean mean(points, unit);
    std::vector<double> out(x.size(), -1);
    mean.Row(x.data(), static_cast<int>(x.size()), y, out.data());
    for (size_t i = 0; i < x.size(); ++i) {
      const double expected = i == 2 ? points[1].z : Reference(points, x[i], y);
      EXPECT_NEAR(out[i], expected, 1e-12 * std::max(1.0, std::fabs(expected))) << "node " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, SquareWeightMeanTest,
                         ::testing::Values(RowCase{"FewPointsShortRow", 3, 3, 10, 0},
                                           RowCase{"PartlyFilledBlocks", 1003, 23, 100, 0},
                                           // Squared distances beyond single precision.
                                           RowCase{"FarApartCoordinates", 37, 9, 1e20, -5e19},
                                           // Products of two or of three squared distances
                                           // beyond double's range, above and below.
                                           RowCase{"FarBeyondTheProductsRange", 37, 9, 1e80, -5e79},
                                           RowCase{"BeyondTheTripleProductsRange", 61, 9, 1e55, -5e54},
                                           RowCase{"TinyCoordinates", 61, 9, 1e-60, 0}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarnik::grid::detail
