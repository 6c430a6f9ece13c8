#pragma once
// The mean T-S curve of several stations: salinity and temperature averaged on a common depth
// grid, and the file it is saved to.
#include <span>
#include <string>
#include <vector>

#include "profiles/MeanProfile.h"

namespace zarnik {

// Nodes 0, step, ... down to floor(deepest last depth / step) x step; false (no nodes) when
// the step is unusable or no station reaches below the surface.
bool BuildTSMeanGrid(TMeanStatistics& statistics, double step, double deepestLastDepth);

// One station: salinity and temperature read at every node from 0 to its last depth (above its
// first level along the line of its first two levels) enter the running means of MeanValue
// (salinity) and MeanSecond (temperature). A station without two levels does not enter.
bool AddTSStation(TMeanStatistics& statistics, std::span<const double> depths, std::span<const double> salinity,
                  std::span<const double> temperature);

struct TTSMeanPoint {
  double Depth = 0;
  double Temperature = 0;
  double Salinity = 0;
};
// Nodes some station reached, as (depth, mean T, mean S).
std::vector<TTSMeanPoint> TSMeanPoints(const TMeanStatistics& statistics);

// Header naming the temperature (potential temperature when `potential`), then depth, the
// density anomaly of the pair, T and S per point.
std::vector<std::string> MeanFileLinesTS(bool potential, const std::vector<TTSMeanPoint>& points);

}  // namespace zarnik
