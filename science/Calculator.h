#pragma once
// The result lines of the oceanographic calculator: caption followed by the value, padded on
// the left to the caption's field width, in Russian or English. Pressure Z is in decibars
// (the depth in metres).
#include <optional>
#include <string>
#include <vector>

namespace zarnik {

inline constexpr int kThermodynamicsLineCount = 12;
inline constexpr int kStabilityLineCount = 5;

// Density anomalies, specific volumes, potential temperature, freezing point, temperature of
// maximum density (the freezing point when that lies above it), alpha, beta, alpha/beta and
// sound speed of one sample.
std::vector<std::string> ThermodynamicsLines(double Z, double T, double S, bool russian);

// Stability of the layer between an upper and a lower sample; nothing when Z2 is not below Z1.
std::optional<std::vector<std::string>> StabilityLines(double Z1, double T1, double S1, double Z2, double T2,
                                                       double S2, bool russian);

}  // namespace zarnik
