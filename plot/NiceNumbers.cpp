#include "NiceNumbers.h"

#include <cmath>
#include <initializer_list>

namespace zarnik::plot {

double NiceStep(double rough) {
  if (!(rough > 0) || !std::isfinite(rough)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (factor * power >= rough * (1 - 1e-9)) return factor * power;
  }
  return 10 * power;
}

}  // namespace zarnik::plot
