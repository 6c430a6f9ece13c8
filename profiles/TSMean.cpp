#include "profiles/TSMean.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "science/Marine.h"
#include "science/ProfileInterpolation.h"

namespace zarnik {

bool BuildTSMeanGrid(TMeanStatistics& statistics, double step, double deepestLastDepth) {
  statistics.MeanGrid.clear();
  if (!(step > 0) || step >= kNoGridStep || !(deepestLastDepth >= 0) || !(deepestLastDepth / step < kMostMeanGridNodes))
    return false;
  const long long last = static_cast<long long>(std::floor(deepestLastDepth / step));
  for (long long j = 0; j <= last; ++j) statistics.MeanGrid.push_back(j * step);
  const size_t n = statistics.MeanGrid.size();
  statistics.Step = step;
  statistics.MeanCount.assign(n, 0);
  statistics.MeanValue.assign(n, 0);
  statistics.MeanSecond.assign(n, 0);
  statistics.MeanVar.assign(n, 0);
  statistics.MeanMin.assign(n, 1e9);
  statistics.MeanMax.assign(n, -1e9);
  statistics.MeanStations = 0;
  return n > 1;
}

bool AddTSStation(TMeanStatistics& statistics, std::span<const double> depths, std::span<const double> salinity,
                  std::span<const double> temperature) {
  if (depths.size() < 2 || salinity.size() != depths.size() || temperature.size() != depths.size()) return false;
  std::vector<double> nodes;
  for (double z : statistics.MeanGrid) {
    if (z > depths.back()) break;
    nodes.push_back(z);
  }
  if (nodes.empty()) return false;
  const std::vector<double> s = InterpolateGrid(depths, salinity, nodes);
  const std::vector<double> t = InterpolateGrid(depths, temperature, nodes);
  for (size_t j = 0; j < nodes.size(); ++j) {
    const int n = ++statistics.MeanCount[j];
    statistics.MeanValue[j] += (s[j] - statistics.MeanValue[j]) / n;
    statistics.MeanSecond[j] += (t[j] - statistics.MeanSecond[j]) / n;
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
