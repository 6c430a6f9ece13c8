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

// The same levels for a signed quantity (a current component, a gradient, the rotor): the
// bands are coloured by a blue-white-red scale centred on zero, so that equal speeds in
// opposite directions get equally strong colours and the near-zero band is white, blue
// for negative and red for positive values.
std::vector<std::string> DivergingLevelLines(double& rangeMin, double& rangeMax);

// Fill colour of the diverging scale at `value` for limits -bound..bound (bound > 0), as
// "R.. G.. B..".
std::string DivergingColour(double value, double bound);

}  // namespace zarnik
