#pragma once
// The mean T-S curve of several stations: salinity and temperature averaged on a common depth
// grid, and the file it is saved to.
#include <span>
#include <string>
#include <vector>

#include "profiles/MeanProfile.h"

namespace zarnik {

// The grid of the mean profile's depth mode: multiples of the step down to the deepest last
// depth, led from the shallowest first depth by nodes in the near-surface step. False (no
// nodes) when the step is unusable, as when no station gave two levels.
bool BuildTSMeanGrid(TMeanStatistics& statistics, double step, double smallestFirstDepth, double deepestLastDepth,
                     double nearSurfaceStep);

// One station: salinity and temperature read at the nodes its levels span enter the running
// means of MeanValue (salinity) and MeanSecond (temperature). Nodes above its first level or
// below its last get nothing from it: a line through two deep bottles carried up to the
// surface is no water the station saw. A station without two levels, or without a node
// between its first and last level, does not enter.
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
