#include "formats/CastLevels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "science/Marine.h"

namespace zarnik {
namespace {

// One cast: its axis in file order, one parameter's values (with flags numbered after the
// level, so a level's flag shows where it went), and what the levels must come out as.
struct LevelCase {
  const char* Name;
  TLevelOrder Order;
  bool FromPressure;
  std::vector<double> Axis;
  std::vector<double> Values;
  bool Kept;
  std::vector<double> Depth;    // metres (or the pressure when FromPressure: checked via Pressure)
  std::vector<int> FlagsAfter;  // the file levels kept, in order
  std::vector<std::string> Skipped;  // a piece of each line of report.Skipped
};

const double X = NAN;

std::vector<LevelCase> Cases() {
  using O = TLevelOrder;
  return {
      {"sorted by depth", O::Sort, false, {30, 10, 20}, {3, 1, 2}, true, {10, 20, 30}, {1, 2, 0}, {}},
      {"a repeated depth keeps the first", O::Sort, false, {10, 20, 10}, {1, 2, 9}, true, {10, 20}, {0, 1},
       {"1 level at a depth already read left out (first at line 103)"}},
      {"no axis and above the surface left out", O::Sort, false, {X, 5, -1}, {1, 2, 3}, true, {5}, {1},
       {"1 level without depth left out (first at line 101)", "1 level with negative depth left out (first at line 103)"}},
      {"pressure gives depth and keeps the pressure", O::Sort, true, {1000, 10}, {2, 1}, true, {10, 1000}, {1, 0}, {}},
      {"nothing with an axis: no cast", O::Sort, false, {X, X}, {1, 2}, false, {}, {},
       {"2 levels without depth left out (first at line 101)", "no level with a depth"}},
      {"a cast without a value: no cast", O::Sort, false, {1, 2}, {X, X}, false, {1, 2}, {}, {"no measured value"}},
      {"a profile stored in order is taken whole", O::Stored, false, {0, 10, 20}, {1, 2, 3}, true, {0, 10, 20}, {0, 1, 2}, {}},
      {"a profile stored bottom-up is turned round", O::Stored, false, {30, 20, 10}, {3, 2, 1}, true, {10, 20, 30}, {2, 1, 0}, {}},
      {"a level not below the one before is left out, not sorted in", O::Stored, false, {10, 20, 15, 30}, {1, 2, 9, 3},
       true, {10, 20, 30}, {0, 1, 3}, {"1 level not below the level before left out"}},
      {"padding without values goes silently", O::Stored, false, {10, 20, X}, {1, 2, X}, true, {10, 20}, {0, 1}, {}},
      {"a measured level without an axis is reported", O::Stored, false, {10, X, 30}, {1, 2, 3}, true, {10, 30}, {0, 2},
       {"1 level without depth left out"}},
      {"a stored pressure profile bottom-up", O::Stored, true, {2000, 500, 5}, {3, 2, 1}, true, {5, 500, 2000}, {2, 1, 0}, {}},
  };
}

TEST(CastLevels, BothOrdersOfLevels) {
  for (const LevelCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    TExchangeCast cast;
    cast.SourceFile = "f.csv";
    cast.Station = "7";
    cast.Lat = 45;
    TExchangeParameter parameter{"Temp", "CTDTMP", "ITS-90", c.Values, {}};
    for (size_t k = 0; k < c.Values.size(); ++k) parameter.Flags.push_back(static_cast<int>(k));
    cast.Parameters.push_back(parameter);
    const std::vector<int> lines = {101, 102, 103, 104};
    TCastLevelOptions options;
    options.Order = c.Order;
    options.FromPressure = c.FromPressure;
    if (c.Order == TLevelOrder::Sort) options.Lines = &lines;
    TExchangeReadReport report;
    EXPECT_EQ(FinishCastLevels(cast, c.Axis, options, report), c.Kept);
    ASSERT_EQ(report.Skipped.size(), c.Skipped.size());
    for (size_t i = 0; i < c.Skipped.size(); ++i) EXPECT_NE(report.Skipped[i].find(c.Skipped[i]), std::string::npos) << report.Skipped[i];
    if (!c.Kept) continue;
    if (c.FromPressure) {
      EXPECT_EQ(cast.Pressure, c.Depth);
      ASSERT_EQ(cast.Depth.size(), c.Depth.size());
      for (size_t k = 0; k < c.Depth.size(); ++k) EXPECT_DOUBLE_EQ(cast.Depth[k], DepthFromPressure(c.Depth[k], 45));
      ASSERT_EQ(report.Notes.size(), 1u);
      EXPECT_EQ(report.Notes[0], PressureToDepthNote());
    } else {
      EXPECT_EQ(cast.Depth, c.Depth);
      EXPECT_TRUE(cast.Pressure.empty());
      EXPECT_TRUE(report.Notes.empty());
    }
    ASSERT_EQ(cast.Parameters.size(), 1u);
    EXPECT_EQ(cast.Parameters[0].Flags, c.FlagsAfter);
    ASSERT_EQ(cast.Parameters[0].Values.size(), c.FlagsAfter.size());
    for (size_t k = 0; k < c.FlagsAfter.size(); ++k)
      EXPECT_EQ(cast.Parameters[0].Values[k], c.Values[static_cast<size_t>(c.FlagsAfter[k])]);
  }
}

// The pressure beside a depth axis follows the levels kept, and is dropped when a kept level
// has none; many casts from pressure carry one note between them.
TEST(CastLevels, LevelPressureAndOneNote) {
  for (const bool gap : {false, true}) {
    TExchangeCast cast;
    cast.Lat = 10;
    cast.Parameters.push_back({"Temp", "t", "", {3, 2, 1}, {}});
    const std::vector<double> pressure = {30.2, gap ? NAN : 20.1, 10.1};
    TCastLevelOptions options;
    options.Order = TLevelOrder::Stored;
    options.LevelPressure = &pressure;
    TExchangeReadReport report;
    ASSERT_TRUE(FinishCastLevels(cast, {30, 20, 10}, options, report));
    if (gap) EXPECT_TRUE(cast.Pressure.empty());
    else EXPECT_EQ(cast.Pressure, (std::vector<double>{10.1, 20.1, 30.2}));
  }
  TExchangeReadReport report;
  for (const TLevelOrder order : {TLevelOrder::Sort, TLevelOrder::Stored, TLevelOrder::Sort}) {
    TExchangeCast cast;
    cast.Parameters.push_back({"Temp", "t", "", {1}, {}});
    TCastLevelOptions options;
    options.Order = order;
    options.FromPressure = true;
    ASSERT_TRUE(FinishCastLevels(cast, {10}, options, report));
  }
  EXPECT_EQ(report.Notes, std::vector<std::string>{PressureToDepthNote()});
}

}  // namespace
}  // namespace zarnik
