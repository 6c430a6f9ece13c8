#pragma once
// Integrals of a profile over a depth layer. Each level interval contributes the part of it
// inside the layer, weighted by the mean of its two values; the cut is not interpolated.
#include <span>

namespace zarnik {

double HeatStorage(std::span<const double> depths, std::span<const double> values, double top, double bottom);
double SaltStorage(std::span<const double> depths, std::span<const double> values, double top, double bottom);
double LayerAverage(std::span<const double> depths, std::span<const double> values, double top, double bottom);

}  // namespace zarnik
