/*
 * Evaluates a kriging variogram as the sum of its components at a separation (dx, dy). The
 * constructor prepares each component once, giving it a default ratio and turning its angle from
 * degrees into a cosine and sine. operator() then rotates the separation into each component's
 * axes, divides the cross-axis part by the ratio and applies that component's model.
 */
#include "grid/Variogram.h"

#include <cmath>
#include <numbers>

namespace zarnik::grid {

Variogram::Variogram(const std::vector<VariogramComponent>& components) {
  std::vector<VariogramComponent> list = components;
  // With no components, a default-constructed component is used.
  if (list.empty()) list.push_back(VariogramComponent{});
  for (auto c : list) {
    // The negated comparison also catches a NaN ratio.
    if (!(c.anisotropyRatio > 0) || !std::isfinite(c.anisotropyRatio)) c.anisotropyRatio = 1;
    double angle = c.anisotropyAngle * std::numbers::pi / 180;
    terms_.push_back({c, std::cos(angle), std::sin(angle)});
  }
}

double Variogram::operator()(double dx, double dy) const {
  double sum = 0;
  for (const auto& t : terms_) {
    const auto& c = t.component;
    double along = dx * t.cosine + dy * t.sine;
    double across = (-dx * t.sine + dy * t.cosine) / c.anisotropyRatio;
    double h = std::sqrt(along * along + across * across);
    // A zero lag adds nothing in every model, the nugget included, so the sum at zero is 0 and the
    // logarithm never sees zero.
    if (h == 0) continue;
    // A non-positive range is taken as 1. Power uses h itself rather than r. For a spherical
    // component with sill 2 and range 10 at h = 5: r = 0.5, giving 2 * (0.75 - 0.0625) = 1.375.
    const double range = c.range > 0 ? c.range : 1;
    const double r = h / range;
    switch (c.type) {
      case VariogramComponent::Linear: sum += c.sill * r; break;
      case VariogramComponent::Nugget: sum += c.sill; break;
      case VariogramComponent::Power: sum += c.sill * std::pow(h, c.power); break;
      case VariogramComponent::Spherical: sum += r < 1 ? c.sill * (1.5 * r - 0.5 * r * r * r) : c.sill; break;
      case VariogramComponent::Exponential: sum += c.sill * (1 - std::exp(-r)); break;
      case VariogramComponent::Gaussian: sum += c.sill * (1 - std::exp(-r * r)); break;
      case VariogramComponent::Quadratic: sum += c.sill * r * r / (1 + r * r); break;
      case VariogramComponent::Cubic:
        sum += r < 1 ? c.sill * r * r * (7 - r * (35.0 / 4 - r * r * (7.0 / 2 - 3.0 / 4 * r * r))) : c.sill;
        break;
      case VariogramComponent::Pentaspherical:
        sum += r < 1 ? c.sill * r * (15.0 / 8 - r * r * (5.0 / 4 - 3.0 / 8 * r * r)) : c.sill;
        break;
      case VariogramComponent::Logarithmic: sum += c.sill * std::log(r); break;
    }
  }
  return sum;
}

}  // namespace zarnik::grid
