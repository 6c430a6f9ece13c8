#pragma once
// The pointer's position as the status line shows it: degrees and minutes with as many
// decimals of a minute as the scale can resolve, then the decimal degrees.
#include <string>

namespace zarnik {

// One coordinate in degrees and minutes ("44°30'", " 44°30'.5", "-130°30'"); the degree part
// keeps its sign and is right-aligned in 3 characters. `pixelsPerMinute` picks the decimals.
std::string DegreesMinutesText(double value, double pixelsPerMinute);

// "44°30' N, 37°15' E (44.5000, 37.2500)".
std::string CursorPositionText(double lat, double lon, double pixelsPerMinute);

}  // namespace zarnik
