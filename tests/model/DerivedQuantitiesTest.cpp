#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/DerivedQuantities.h"
#include "model/ZarnikContext.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

class DerivedQuantitiesTest : public ::testing::Test {
 protected:
  DerivedQuantitiesTest() : engine(context) {
    context.Cruises.resize(1);
    context.CurrentCast.Name = "17";
  }

  // Levels where both temperature and salinity are known, copied into the separate arrays
  // the way the cast loader fills them.
  void SetTS(const std::vector<TDepthTS>& levels) {
    context.CastSet.TSProfile = levels;
    context.CastSet.TProfile.clear();
    context.CastSet.SProfile.clear();
    for (const TDepthTS& level : levels) {
      context.CastSet.TProfile.push_back({level.Depth, level.T});
      context.CastSet.SProfile.push_back({level.Depth, level.S});
    }
  }

  TZarnikContext context;
  TDerivedQuantities engine;
};

TEST_F(DerivedQuantitiesTest, CheckVarDataRefusesCastsWithTooFewLevels) {
  context.CastSet.TProfile = {{5, 10.0}};
  context.CastSet.SProfile = {{5, 35.0}, {10, 35.1}};
  context.CastSet.AddProfiles = {{{0, 1.0}}};
  struct Case {
    int code;
    bool refused;
    const char* line;
  };
  const Case cases[] = {
      {0, false, nullptr},  {9, true, "St.17  : not enough data (1)"},
      {10, false, nullptr}, {2, true, "St.17  : not enough data (0)"},
      {38, true, "St.17  : not enough data (0)"}, {42, true, "St.17  : not enough data (0)"},
      {43, false, nullptr}, {44, true, "St.17  : not enough data (1)"},
      {33, true, "St.17  : not enough data (1)"}, {34, false, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> missed;
    EXPECT_EQ(engine.CheckVarData(context.CurrentCast, c.code, missed), c.refused) << c.code;
    if (c.line) {
      ASSERT_EQ(missed.size(), 1u) << c.code;
      EXPECT_EQ(missed[0], c.line);
    } else {
      EXPECT_TRUE(missed.empty()) << c.code;
    }
  }

  context.ProgramState.RussianUse = true;
  TCast cast;
  cast.Name = "Ст-1";
  std::vector<std::string> missed;
  EXPECT_TRUE(engine.CheckVarData(cast, 21, missed));
  EXPECT_EQ(missed, std::vector<std::string>{"Ст.Ст-1  : недостаточно данных (0)"});
}

TEST_F(DerivedQuantitiesTest, AdditionalCodesCountTheRequestedVariable) {
  context.CastSet.AddProfiles = {{{0, 1.0}}, {{0, 1.0}, {5, 2.0}, {9, 4.0}}};
  context.ProgramState.FAddVarIndex = 1;
  EXPECT_EQ(engine.VarLevelCount(44), 3);
  context.ProgramState.FAddVarIndex = 5;  // beyond the loaded variables: nothing to evaluate
  EXPECT_EQ(engine.VarLevelCount(43), 0);
}

// Three temperature levels at 0, 10 and 30 m: the layer gradients g1 (0-10 m) and g2 (10-30 m)
// sit where each evaluator puts layer values.
TEST_F(DerivedQuantitiesTest, LayerValuesInEveryEvaluator) {
  SetTS({{0, 20.0, 35.0}, {10, 15.0, 35.5}, {30, 11.0, 36.0}});
  const double g1 = (15.0 - 20.0) / 10, g2 = (11.0 - 15.0) / 20;

  engine.MakeVarDepths(9, 0, true);
  engine.MakeVarValues(9, 0);
  EXPECT_EQ(engine.VarDepths, (std::vector<double>{0, 5, 20, 30}));
  EXPECT_EQ(engine.VarValues, (std::vector<double>{g1, g1, g2, g2}));
  engine.MakeVarDepths(9, 0, false);
  EXPECT_EQ(engine.VarDepths, (std::vector<double>{0, 10, 30, 30}));

  std::vector<std::pair<double, double>> atLevels;
  for (int level = 0; level < engine.VarLevelCount(9); ++level) {
    double depth = -1, value = -1;
    ASSERT_TRUE(engine.VarValueAtLevel(9, level, depth, value));
    atLevels.push_back({depth, value});
  }
  EXPECT_EQ(atLevels, (std::vector<std::pair<double, double>>{{0, g1}, {5, g1}, {20, g2}}));

  std::vector<TProfilePoint> points = engine.ProfileChartPoints(9, 0, false);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].Value, g1);
  EXPECT_EQ(points[0].Vertical, 5);
  EXPECT_EQ(points[1].Value, g2);
  EXPECT_EQ(points[1].Vertical, 20);
}

TEST_F(DerivedQuantitiesTest, ZeroThicknessLayerRepeatsTheLayerAbove) {
  // Loaders never deliver equal depths; the profile evaluator must still not divide by zero.
  context.CastSet.TProfile = {{0, 20.0}, {0, 19.0}, {10, 15.0}, {10, 14.0}};
  engine.MakeVarDepths(9, 0, true);
  engine.MakeVarValues(9, 0);
  EXPECT_EQ(engine.VarValues, (std::vector<double>{0, 0, -0.4, -0.4, -0.4}));
}

TEST_F(DerivedQuantitiesTest, DensityRatioOfConstantSalinityIsZero) {
  SetTS({{0, 20.0, 35.0}, {50, 12.0, 35.0}, {100, 8.0, 35.0}});
  engine.MakeVarDepths(24, 0, true);
  engine.MakeVarValues(24, 0);
  EXPECT_EQ(engine.VarValues, (std::vector<double>{0, 0, 0, 0}));
  double depth = 0, value = 1;
  ASSERT_TRUE(engine.VarValueAtLevel(24, 1, depth, value));
  EXPECT_EQ(value, 0);
  for (const TProfilePoint& point : engine.ProfileChartPoints(24, 0, false)) EXPECT_EQ(point.Value, 0);
}

TEST_F(DerivedQuantitiesTest, TwinCodesGiveIdenticalArrays) {
  SetTS({{0, 20.0, 35.0}, {25, 14.0, 35.4}, {60, 9.0, 35.2}});
  context.CastSet.StreamProfile = {{0, 10.0, -5.0}, {20, -3.0, 4.0}, {40, 0.5, 0.25}};
  context.CastSet.AddProfiles = {{{0, 6.1}, {15, 5.2}}};
  const std::pair<int, int> twins[] = {{15, 0}, {16, 1}, {17, 2}, {18, 4}, {19, 5}, {20, 6}, {42, 40}, {45, 43}};
  for (auto [twin, code] : twins) {
    engine.MakeVarDepths(code, 0, true);
    engine.MakeVarValues(code, 0);
    const std::vector<double> depths = engine.VarDepths, values = engine.VarValues;
    engine.MakeVarDepths(twin, 0, true);
    engine.MakeVarValues(twin, 0);
    EXPECT_EQ(engine.VarDepths, depths) << twin;
    EXPECT_EQ(engine.VarValues, values) << twin;
    EXPECT_FALSE(values.empty()) << code;
  }
}

TEST_F(DerivedQuantitiesTest, CurrentsInBothStoredForms) {
  context.CastSet.StreamProfile = {{0, 0.0, 0.0}, {10, 30.0, 2.0}, {20, 250.0, 5.0}};
  context.ProgramState.StreamDataType = sdtDDff;
  engine.MakeVarValues(40, 0);
  EXPECT_EQ(engine.VarValues, (std::vector<double>{0, 30, 250}));
  engine.MakeVarValues(41, 0);
  EXPECT_EQ(engine.VarValues, (std::vector<double>{0, 2, 5}));
  engine.MakeVarValues(38, 0);
  ASSERT_EQ(engine.VarValues.size(), 3u);
  EXPECT_NEAR(engine.VarValues[1], 2.0 * std::sin(30 * M_PI / 180), 1e-12);
  EXPECT_NEAR(engine.VarValues[2], 5.0 * std::sin(250 * M_PI / 180), 1e-12);
  engine.MakeVarValues(39, 0);
  EXPECT_NEAR(engine.VarValues[1], 2.0 * std::cos(30 * M_PI / 180), 1e-12);

  context.ProgramState.StreamDataType = sdtUV;
  context.CastSet.StreamProfile = {{0, 0.0, 0.0}, {10, -1.0, 1.0}};
  engine.MakeVarValues(40, 0);
  EXPECT_EQ(engine.VarValues, (std::vector<double>{0, 315}));
  engine.MakeVarValues(41, 0);
  EXPECT_EQ(engine.VarValues[0], 0);
  EXPECT_NEAR(engine.VarValues[1], std::sqrt(2.0), 1e-12);
  engine.MakeVarValues(39, 0);
  EXPECT_EQ(engine.VarValues, (std::vector<double>{0, 1}));
}

TEST_F(DerivedQuantitiesTest, DensitiesAndPressureCodes) {
  SetTS({{0, 10.0, 35.0}, {1000, 4.0, 34.9}});
  engine.MakeVarValues(30, 0);
  ASSERT_EQ(engine.VarValues.size(), 2u);
  EXPECT_NEAR(engine.VarValues[0], 1026.95, 0.01);  // full density, not an anomaly
  engine.MakeVarValues(2, 0);
  const std::vector<double> sigmaT = engine.VarValues;
  engine.MakeVarValues(3, 0);
  EXPECT_DOUBLE_EQ(engine.VarValues[0], sigmaT[0]);  // no pressure at the surface
  EXPECT_GT(engine.VarValues[1], sigmaT[1] + 4);  // 1000 m compresses by about 4.5 kg/m3

  // Potential temperature and the expansion coefficients take the depth as pressure.
  engine.MakeVarDepths(4, 0, true);
  engine.MakeVarValues(4, 0);
  EXPECT_EQ(engine.VarValues[1], PotTemp(34.9, 4.0, 1000));
  EXPECT_LT(engine.VarValues[1], 4.0);
  engine.MakeVarValues(50, 0);
  EXPECT_EQ(engine.VarValues[1], ThermExpansion(34.9, 4.0, 1000) / SalineContraction(34.9, 4.0, 1000));
}

TEST_F(DerivedQuantitiesTest, DynamicCodesHandOverTemperatureAndSalinity) {
  SetTS({{0, 10.0, 35.0}, {100, 6.0, 34.5}});
  engine.MakeVarDepths(28, 0, true);
  engine.MakeVarValues(28, 0);
  EXPECT_EQ(engine.VarDepths, (std::vector<double>{0, 100}));
  EXPECT_EQ(engine.VarValues, (std::vector<double>{10, 6}));
  EXPECT_EQ(engine.VarValues2, (std::vector<double>{35, 34.5}));
}

TEST_F(DerivedQuantitiesTest, CodesAnEvaluatorDoesNotTakeLeaveItsResults) {
  SetTS({{0, 10.0, 35.0}, {100, 6.0, 34.5}});
  engine.MakeVarDepths(0, 0, true);
  engine.MakeVarValues(0, 0);
  for (int code : {7, 8, 32, 33, 35, 36, 46, 47, 51, 200}) {
    engine.MakeVarDepths(code, 0, true);
    engine.MakeVarValues(code, 0);
    EXPECT_EQ(engine.VarDepths, (std::vector<double>{0, 100})) << code;
    EXPECT_EQ(engine.VarValues, (std::vector<double>{10, 6})) << code;
    double depth = -1, value = -1;
    EXPECT_FALSE(engine.VarValueAtLevel(code, 0, depth, value)) << code;
    EXPECT_EQ(depth, -1);
  }
  double depth = -1, value = -1;
  EXPECT_FALSE(engine.VarValueAtLevel(27, 0, depth, value));  // sections compute dynamics themselves
  EXPECT_FALSE(engine.VarValueAtLevel(0, 2, depth, value));   // past the last level
  EXPECT_TRUE(engine.ProfileChartPoints(12, 0, false).empty());
  EXPECT_TRUE(engine.ProfileChartPoints(7, 0, false).empty());
}

TEST_F(DerivedQuantitiesTest, LayerCodesOfASingleLevelGiveNothing) {
  SetTS({{10, 10.0, 35.0}});
  context.CastSet.AddProfiles = {{{10, 1.0}}};
  for (int code : {9, 11, 21, 25, 44}) {
    engine.MakeVarDepths(code, 0, false);
    engine.MakeVarValues(code, 0);
    EXPECT_TRUE(engine.VarDepths.empty()) << code;
    EXPECT_TRUE(engine.VarValues.empty()) << code;
    EXPECT_TRUE(engine.ProfileChartPoints(code, 0, false).empty()) << code;
    double depth = -1, value = -1;
    EXPECT_FALSE(engine.VarValueAtLevel(code, 0, depth, value)) << code;
  }
}

TEST_F(DerivedQuantitiesTest, StabilityOfAStableAndAnUnstableColumn) {
  SetTS({{0, 20.0, 35.0}, {50, 10.0, 35.5}, {100, 12.0, 35.0}});
  const std::vector<double> depths = {0, 25, 75, 100};
  for (int code : {21, 22, 25}) {
    engine.MakeVarDepths(code, 0, true);
    engine.MakeVarValues(code, 0);
    EXPECT_EQ(engine.VarDepths, depths);
    ASSERT_EQ(engine.VarValues.size(), 4u);
    EXPECT_GT(engine.VarValues[1], 0) << code;  // cooling and saltier downwards: stable
  }
  engine.MakeVarValues(25, 0);
  EXPECT_EQ(engine.VarValues[2], 0);  // warming and fresher downwards: no frequency
  engine.MakeVarValues(21, 0);
  EXPECT_LT(engine.VarValues[2], 0);
}

TEST_F(DerivedQuantitiesTest, PotentialVorticityTakesTheLatitudeInDecimalDegrees) {
  SetTS({{0, 20.0, 35.0}, {50, 10.0, 35.5}});
  context.Cruises[0].CoordView = cvDegMinDec;
  context.CurrentCast.Lat = 45.30f;  // 45 degrees 30 minutes
  engine.MakeVarValues(21, 0);
  const double stability = engine.VarValues[0] * 1e-8;
  // The stored latitude is a Single, so allow for its last digits; 45.30 itself would be
  // off by a quarter of a percent.
  const double expected = PotentialVorticity(45.5, stability) * 1e11;
  engine.MakeVarValues(26, 0);
  EXPECT_NEAR(engine.VarValues[0], expected, std::abs(expected) * 1e-6);

  engine.SetVorticityLatitude(-45.5);
  engine.MakeVarValues(26, 0);
  EXPECT_NEAR(engine.VarValues[0], -expected, std::abs(expected) * 1e-6);
}

TEST_F(DerivedQuantitiesTest, DensityModeTakesLevelsWithTemperatureAndSalinity) {
  // The temperature level at 5 m has no salinity, so it has no density and is left out.
  context.CastSet.TProfile = {{0, 20.0}, {5, 19.0}, {10, 15.0}, {30, 11.0}};
  context.CastSet.SProfile = {{0, 35.0}, {10, 35.5}, {30, 36.0}};
  context.CastSet.TSProfile = {{0, 20.0, 35.0}, {10, 15.0, 35.5}, {30, 11.0, 36.0}};
  context.CastSet.StreamProfile = {{0, 1.0, 1.0}, {10, 2.0, 2.0}};
  context.CastSet.AddProfiles = {{{0, 6.0}, {5, 5.5}, {30, 4.0}}};
  context.CastSet.AddSigmaProfiles = {{{0, 24.1, 6.0}, {30, 26.2, 4.0}}};

  std::vector<TProfilePoint> points = engine.ProfileChartPoints(0, 0, true);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].Value, 15.0);
  EXPECT_EQ(points[1].Vertical, Sigma0(35.5, 15.0));
  EXPECT_EQ(points[1].Depth, 10);
  EXPECT_EQ(engine.ProfileChartPoints(0, 0, false).size(), 4u);

  points = engine.ProfileChartPoints(10, 0, true);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].Vertical, Sigma0(35.5, 15.0) / 2 + Sigma0(36.0, 11.0) / 2);
  EXPECT_EQ(points[1].Depth, 20);

  points = engine.ProfileChartPoints(43, 0, true);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].Value, 4.0);
  EXPECT_EQ(points[1].Vertical, 26.2);
  points = engine.ProfileChartPoints(44, 0, true);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].Value, (4.0 - 6.0) / 30);
  EXPECT_EQ(points[0].Vertical, 24.1 / 2 + 26.2 / 2);
  EXPECT_EQ(points[0].Depth, 15);

  points = engine.ProfileChartPoints(41, 0, true);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].Vertical, 10);  // currents stay against depth

  context.ProgramState.FPotentialDensity = true;
  points = engine.ProfileChartPoints(2, 0, true);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[2].Vertical, Sigma0(36.0, PotTemp(36.0, 11.0, 30)));
  EXPECT_EQ(points[2].Value, Sigma0(36.0, 11.0));
}

}  // namespace
}  // namespace zarnik
