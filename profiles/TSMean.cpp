#include "profiles/TSMean.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "science/Marine.h"
#include "science/ProfileInterpolation.h"

namespace zarnik {

bool BuildTSMeanGrid(TMeanStatistics& statistics, double step, double smallestFirstDepth, double deepestLastDepth,
                     double nearSurfaceStep) {
  // A damaged depth far down would ask for more nodes than any profile has.
  if (!(step > 0) || step >= kNoGridStep || !(smallestFirstDepth <= deepestLastDepth) ||
      !(deepestLastDepth / step < kMostMeanGridNodes)) {
    statistics.MeanGrid.clear();
    return false;
  }
  return statistics.BuildGrid(step, smallestFirstDepth, deepestLastDepth, nearSurfaceStep);
}

bool AddTSStation(TMeanStatistics& statistics, std::span<const double> depths, std::span<const double> salinity,
                  std::span<const double> temperature) {
  if (depths.size() < 2 || salinity.size() != depths.size() || temperature.size() != depths.size()) return false;
  int begin = 0;
  int end = 0;
  if (!statistics.NodeRange(depths.front(), depths.back(), begin, end)) return false;
  const std::span<const double> nodes(statistics.MeanGrid.data() + begin, static_cast<size_t>(end - begin));
  const std::vector<double> s = InterpolateGrid(depths, salinity, nodes);
  const std::vector<double> t = InterpolateGrid(depths, temperature, nodes);
  for (int j = begin; j < end; ++j) {
    const int n = ++statistics.MeanCount[j];
    statistics.MeanValue[j] += (s[j - begin] - statistics.MeanValue[j]) / n;
    statistics.MeanSecond[j] += (t[j - begin] - statistics.MeanSecond[j]) / n;
  }
  ++statistics.MeanStations;
  return true;
}

std::vector<TTSMeanPoint> TSMeanPoints(const TMeanStatistics& statistics) {
  std::vector<TTSMeanPoint> points;
  for (size_t j = 0; j < statistics.MeanGrid.size(); ++j) {
    if (statistics.MeanCount[j] == 0) continue;
    points.push_back({statistics.MeanGrid[j], statistics.MeanSecond[j], statistics.MeanValue[j]});
  }
  return points;
}

std::vector<std::string> MeanFileLinesTS(bool potential, const std::vector<TTSMeanPoint>& points) {
  std::vector<std::string> lines;
  lines.push_back(PadLeft("Z", 10) + PadLeft("Dens", 8) + (potential ? PadLeft("MeanTpot", 12) : PadLeft("MeanT", 11)) +
                  PadLeft("MeanS", 10));
  for (const TTSMeanPoint& p : points) {
    lines.push_back(FormatFixed(p.Depth, 10, 0) + FormatFixed(Sigma0(p.Salinity, p.Temperature), 10, 4) +
                    FormatFixed(p.Temperature, 10, 4) + FormatFixed(p.Salinity, 10, 4));
  }
  return lines;
}

}  // namespace zarnik
