#pragma once
// The lines of the red-green contour level file ("LVL2"): about 25 levels at a one-digit step
// over a value range, coloured red below zero and green above. The map and section runs write
// it from their values; the script executor writes it from a grid it has just computed.
#include <string>
#include <vector>

namespace zarnik {

// Rounds the range outward to whole steps and stores the rounded bounds back; only "LVL2"
// when the range is empty, reversed or not finite.
std::vector<std::string> RedGreenLevelLines(double& rangeMin, double& rangeMax);

}  // namespace zarnik
