#include "science/Marine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace zarnik {
namespace {

struct CheckValue {
  std::string name;
  std::function<double()> compute;
  double expected;
  double tolerance;  // half a unit of the last published digit
};

TEST(Marine, PublishedCheckValuesHoldToTheirDigits) {
  const CheckValue cases[] = {
      {"Sigma0(35,0)", [] { return Sigma0(35, 0); }, 28.1063, 5e-5},
      {"SigmaSTP(35,0,100)", [] { return SigmaSTP(35, 0, 100); }, 32.8184, 5e-5},
      // The standard prints this one truncated; the equation gives 1059.8203768.
      {"RhoSTP(40,40,1000)", [] { return RhoSTP(40, 40, 1000); }, 1059.820375, 5e-6},
      {"PotTemp(40,40,10000)", [] { return PotTemp(40, 40, 10000); }, 36.89073, 5e-6},
      {"AdiabLapseRate(40,40,10000)", [] { return AdiabLapseRate(40, 40, 10000); }, 3.255976e-4, 5e-11},
      {"SoundSpeed(40,40,1000)", [] { return SoundSpeed(40, 40, 1000); }, 1731.995, 5e-4},
      {"FreezingPoint(40,500)", [] { return FreezingPoint(40, 500); }, -2.588567, 5e-7},
      {"FreezingPoint(35,0)", [] { return FreezingPoint(35, 0); }, -1.9223, 5e-5},
      {"MaxDensityTemp(0,0)", [] { return MaxDensityTemp(0, 0); }, 3.982, 1e-12},
      {"MaxDensityTemp(35,0)", [] { return MaxDensityTemp(35, 0); }, -3.8195, 1e-12},
      // Textbook coefficients of seawater at 0 degrees, S = 35, surface pressure.
      {"ThermExpansion(35,0,0)", [] { return ThermExpansion(35, 0, 0); }, 5.26e-5, 0.05e-5},
      {"SalineContraction(35,0,0)", [] { return SalineContraction(35, 0, 0); }, 7.85e-4, 0.05e-4},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.compute(), c.expected, c.tolerance) << c.name;
}

TEST(Marine, SurfaceFunctionsAgreeWithTheInSituOnesAtZeroPressure) {
  for (double S : {0.0, 0.5, 35.0, 40.0})
    for (double T : {-2.0, 0.0, 15.0, 30.0}) {
      EXPECT_DOUBLE_EQ(SigmaSTP(S, T, 0), Sigma0(S, T)) << S << " " << T;
      EXPECT_DOUBLE_EQ(CondSpecVolSTP(S, T, 0), CondSpecVol0(S, T)) << S << " " << T;
      EXPECT_DOUBLE_EQ(PotTemp(S, T, 0), T) << S << " " << T;
    }
}

TEST(Marine, NegativeSalinityGivesTheInvalidValue) {
  EXPECT_EQ(RhoSTP(-1, 10, 0), -88.0);
  EXPECT_EQ(SoundSpeed(-1, 10, 0), -88.0);
  EXPECT_EQ(Rho0(-1, 10), -88.0);
  EXPECT_EQ(FreezingPoint(-1, 0), -88.0);
  EXPECT_EQ(RhoSTP(std::nan(""), 10, 0), -88.0);
  // Sigma0 stays the surface case of SigmaSTP even outside the domain.
  EXPECT_EQ(Sigma0(-1, 10), SigmaSTP(-1, 10, 0));
}

TEST(Marine, SoundSpeedTakesFreshWaterAsSalinityOneHundredth) {
  for (double T : {0.0, 10.0, 25.0})
    for (double P : {0.0, 50.0, 600.0}) EXPECT_EQ(SoundSpeed(0, T, P), SoundSpeed(0.01, T, P)) << T << " " << P;
  EXPECT_NEAR(SoundSpeed(35, 0, 0), 1449.14, 0.01);
}

TEST(Marine, SalineContractionOfNearlyFreshWaterIsContinuous) {
  const double atEdge = SalineContraction(0.05, 10, 0);
  for (double S : {0.0, 0.001, 0.03, 0.0499}) {
    const double beta = SalineContraction(S, 10, 0);
    EXPECT_GT(beta, 0.0) << S;
    EXPECT_NEAR(beta, atEdge, atEdge * 1e-3) << S;
  }
}

TEST(Marine, StabilityQuantities) {
  // Salinity increasing downwards, temperature uniform: stable, density ratio 0.
  const double S = 35.5, T = 5, P = 100;
  EXPECT_GT(Stability(0.01, 0, S, T, P), 0.0);
  EXPECT_EQ(StabilityT(0, S, T, P), 0.0);
  EXPECT_EQ(DensityRatio(0, 0.01, S, T, P), 0.0);
  EXPECT_GT(BruntVaisala(0.01, 0, S, T, P), 0.0);
  // Warmer water below (temperature gradient positive) with uniform salinity is unstable.
  EXPECT_LT(Stability(0, 0.1, S, T, P), 0.0);
  EXPECT_EQ(BruntVaisala(0, 0.1, S, T, P), 0.0);
  EXPECT_EQ(BruntVaisala(0, 0, S, T, P), 0.0);
  // Saltier and colder below: both parts stabilise; the ratio alpha dT / beta dS is then negative.
  const double ratio = DensityRatio(0.001, -0.1, S, T, P);
  EXPECT_LT(ratio, 0.0);
  EXPECT_NEAR(ratio, -StabilityT(-0.1, S, T, P) / StabilityS(0.001, S, T, P), 1e-12);
}

TEST(Marine, PotentialVorticityVanishesAtTheEquatorAndChangesSignAcrossIt) {
  EXPECT_EQ(PotentialVorticity(0, 1e-5), 0.0);
  EXPECT_GT(PotentialVorticity(45, 1e-5), 0.0);
  EXPECT_DOUBLE_EQ(PotentialVorticity(-45, 1e-5), -PotentialVorticity(45, 1e-5));
  EXPECT_NEAR(PotentialVorticity(90, 1e-5), 1.4584e-9, 1e-22);
}

TEST(Marine, DepthFromPressureMeetsThePublishedCheckValue) {
  // UNESCO technical paper 44 (1983): 10000 dbar at 30 degrees is 9712.653 m.
  EXPECT_NEAR(DepthFromPressure(10000, 30), 9712.653, 0.0005);
  EXPECT_EQ(DepthFromPressure(0, 30), 0.0);
  // Gravity grows towards the poles, so the same pressure lies shallower there, alike north and south.
  EXPECT_LT(DepthFromPressure(2000, 70), DepthFromPressure(2000, 10));
  EXPECT_DOUBLE_EQ(DepthFromPressure(2000, -40), DepthFromPressure(2000, 40));
}

}  // namespace
}  // namespace zarnik
