// Variogram models and their anisotropy.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "grid/Variogram.h"

namespace zarnik::grid {
namespace {

TEST(Variogram, AnisotropyStretchesTheMinorAxis) {
  VariogramComponent c;  // linear, slope 1
  c.anisotropyRatio = 0.25;
  c.anisotropyAngle = 30;
  Variogram g({c});
  const double a = 30 * std::numbers::pi / 180, b = 120 * std::numbers::pi / 180;
  EXPECT_NEAR(g(2 * std::cos(a), 2 * std::sin(a)), 2, 1e-12);  // along the major axis
  EXPECT_NEAR(g(2 * std::cos(b), 2 * std::sin(b)), 8, 1e-12);  // along the minor axis
  EXPECT_NEAR(g(-std::cos(b), -std::sin(b)), 4, 1e-12);
  // A ratio that is no number leaves the model isotropic.
  c.anisotropyRatio = 0;
  EXPECT_NEAR(Variogram({c})(0, 3), 3, 1e-12);
}

TEST(Variogram, ModelsAtHandPickedLags) {
  struct Case {
    VariogramComponent::Type type;
    double sill, range, power, h, expected;
  };
  const Case cases[] = {
      {VariogramComponent::Linear, 6, 3, 1, 2, 4},
      {VariogramComponent::Spherical, 2, 4, 1, 2, 2 * (0.75 - 0.0625)},
      {VariogramComponent::Spherical, 2, 4, 1, 5, 2},
      {VariogramComponent::Exponential, 2, 1, 1, 1, 2 * (1 - std::exp(-1.0))},
      {VariogramComponent::Gaussian, 1, 2, 1, 2, 1 - std::exp(-1.0)},
      {VariogramComponent::Nugget, 0.5, 1, 1, 1e-6, 0.5},
      {VariogramComponent::Nugget, 0.5, 1, 1, 0, 0},
      {VariogramComponent::Power, 2, 1, 1.5, 4, 16},
      {VariogramComponent::Quadratic, 1, 1, 1, 1, 0.5},
      {VariogramComponent::Cubic, 1, 1, 1, 1, 1},
      {VariogramComponent::Pentaspherical, 1, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    VariogramComponent component;
    component.type = c.type;
    component.sill = c.sill;
    component.range = c.range;
    component.power = c.power;
    EXPECT_NEAR(Variogram({component})(0, c.h), c.expected, 1e-12) << c.type << " at " << c.h;
  }
  // Components add up; no components means the unit linear model.
  VariogramComponent nugget{VariogramComponent::Nugget, 1, 1, 1, 1, 0}, linear;
  EXPECT_NEAR(Variogram({nugget, linear})(3, 4), 6, 1e-12);
  EXPECT_NEAR(Variogram({})(3, 4), 5, 1e-12);
}

}  // namespace
}  // namespace zarnik::grid
