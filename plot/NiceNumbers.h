#pragma once

namespace zarnik::plot {

// 1, 2, 2.5 or 5 times a power of ten, the smallest not below `rough` (rough > 0).
double NiceStep(double rough);

}  // namespace zarnik::plot
