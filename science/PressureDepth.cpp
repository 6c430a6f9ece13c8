#include "science/PressureDepth.h"

#include <cmath>

namespace zarnik {

double DepthFromPressure(double pressure, double latitude) {
  const double p = pressure;
  const double x = std::pow(std::sin(latitude / 57.29578), 2);
  const double gravity = 9.780318 * (1.0 + (5.2788e-3 + 2.36e-5 * x) * x) + 1.092e-6 * p;
  return ((((-1.82e-15 * p + 2.279e-10) * p - 2.2512e-5) * p + 9.72659) * p) / gravity;
}

double PressureFromDepth(double depth, double latitude) {
  // The depth grows with pressure at about 0.99 m/dbar everywhere in the ocean, so Newton's
  // steps from p = depth settle in three or four steps.
  double p = depth;
  for (int step = 0; step < 20; ++step) {
    const double h = 1e-3;
    const double slope = (DepthFromPressure(p + h, latitude) - DepthFromPressure(p - h, latitude)) / (2 * h);
    const double change = (DepthFromPressure(p, latitude) - depth) / slope;
    p -= change;
    if (std::fabs(change) < 1e-10) break;
  }
  return p;
}

}  // namespace zarnik
