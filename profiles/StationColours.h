#pragma once
// Telling the stations of an "all profiles" window apart: each station's place along a colour
// ramp, by its order among the drawn stations or by its date, and the ramp itself.
#include <span>
#include <vector>

#include "model/Color.h"

namespace zarnik {

// Positions between 0 and 1. By order the stations are spread evenly in the order given; by
// date the first date is 0 and the last 1. A single station, or dates that are all equal,
// fall back to the order (a single station sits at 0).
std::vector<double> StationRampPositions(std::span<const double> dates, bool byDate);

// The colour at a position of a ramp from dark blue through teal and green to orange and dark
// red: every colour stands out on white, neighbours along the ramp differ in hue, and the
// ends cannot be mistaken for each other. Positions outside 0..1 take the nearer end.
TColor StationRampColor(double position);

}  // namespace zarnik
