#pragma once
// The lines of the files a profile window saves: the mean profile (depth or density axis) and
// the plain profile file of the drawn series.
#include <string>
#include <vector>

#include "profiles/MeanProfile.h"

namespace zarnik {

struct TProfilePointXY {
  double Horizontal = 0;
  double Vertical = 0;
};

// Header in Russian whatever the interface language, an empty line, then depth, mean, minimum,
// maximum, r.m.s. and count of every node that a station reached.
std::vector<std::string> MeanFileLinesDepth(const TMeanStatistics& statistics);

// One line per point of the mean series: the depth behind it, its density and the mean value.
struct TDensityMeanPoint {
  double Depth = 0;
  double Density = 0;
  double Value = 0;
};
std::vector<std::string> MeanFileLinesDensity(const std::string& shortName, const std::vector<TDensityMeanPoint>& points);

// Every series one after the other, vertical then horizontal coordinate, no header.
std::vector<std::string> ProfileFileLines(const std::vector<std::vector<TProfilePointXY>>& series);

}  // namespace zarnik
