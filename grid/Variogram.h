#pragma once
// The variogram of kriging: a sum of components, each with its own geometric anisotropy.
// A ratio <= 0 is taken as 1 (isotropic).
#include <vector>

#include "grid/Gridding.h"

namespace zarnik::grid {

class Variogram {
 public:
  // Empty: the linear variogram with slope 1.
  explicit Variogram(const std::vector<VariogramComponent>& components);
  double operator()(double dx, double dy) const;

 private:
  struct Term {
    VariogramComponent component;
    double cosine, sine;
  };
  std::vector<Term> terms_;
};

}  // namespace zarnik::grid
