#include "science/PressureDepth.h"

#include <cmath>

namespace zarnik {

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
