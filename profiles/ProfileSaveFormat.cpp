#include "profiles/ProfileSaveFormat.h"

#include "common/NumberFormat.h"
#include "profiles/ProfileReadout.h"

namespace zarnik {

std::vector<std::string> MeanFileLinesDepth(const TMeanStatistics& statistics) {
  std::vector<std::string> lines;
  lines.push_back(PadText("Z", 10) + PadText("Среднее", 12) + PadText("Мин", 10) + PadText("Макс", 12) +
                  PadText("с.к.о.", 14) + PadText("N", 9));
  lines.emplace_back();
  for (int j = 0; j < statistics.NodeCount(); ++j) {
    // A node no station reached has no value to write.
    if (statistics.MeanCount[j] == 0) continue;
    lines.push_back(FormatFixed(statistics.MeanGrid[j], 10, 0) + FormatFixed(statistics.MeanValue[j], 12, 4) +
                    FormatFixed(statistics.MeanMin[j], 12, 4) + FormatFixed(statistics.MeanMax[j], 12, 4) +
                    FormatFixed(statistics.Rms(j), 12, 4) + PadText(FormatInteger(statistics.MeanCount[j]), 10));
  }
  return lines;
}

std::vector<std::string> MeanFileLinesDensity(const std::string& shortName, const std::vector<TDensityMeanPoint>& points) {
  std::vector<std::string> lines;
  lines.push_back(PadText("Z", 10) + PadText("Dens", 8) + "     Mean " + shortName);
  for (const auto& point : points)
    lines.push_back(FormatFixed(point.Depth, 10, 1) + FormatFixed(point.Density, 10, 4) + FormatFixed(point.Value, 10, 4));
  return lines;
}

std::vector<std::string> ProfileFileLines(const std::vector<std::vector<TProfilePointXY>>& series) {
  std::vector<std::string> lines;
  for (const auto& points : series)
    for (const auto& point : points) lines.push_back(FormatFixed(point.Vertical, 20, 10) + FormatFixedColumn(point.Horizontal, 20, 10));
  return lines;
}

}  // namespace zarnik
