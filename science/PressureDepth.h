#pragma once
// Pressure back from depth, for files that want pressure (WHP-Exchange's CTDPRS) when the
// program holds depth: the inverse of DepthFromPressure, so that a depth written as pressure
// reads back as the same depth.
#include "science/Marine.h"

namespace zarnik {

// The pressure in decibars whose DepthFromPressure at `latitude` is `depth` (to 1e-9 dbar).
double PressureFromDepth(double depth, double latitude);

}  // namespace zarnik
