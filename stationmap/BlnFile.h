#pragma once
// Background map files in the Golden Software blanking format: blocks of a header line
// (point count, flag, and for depth contours the contour's value) and point lines
// (longitude, latitude).
#include <string>
#include <vector>

namespace zarnik {

struct TBlnBlock {
  int Value = 0;  // third header field (contour depth); 0 when absent
  std::vector<double> Lons;
  std::vector<double> Lats;
};

struct TBlnReadError {
  int Line = 0;  // 1-based; 0 when the file could not be opened
  std::string Text;
};

// Reads the whole file; on failure returns false, leaves `blocks` empty and names the line.
bool ReadBlnFile(const std::string& path, std::vector<TBlnBlock>& blocks, TBlnReadError& error);
bool ParseBlnLines(const std::vector<std::string>& lines, std::vector<TBlnBlock>& blocks, TBlnReadError& error);

// The message box text for a map file that cannot be used.
std::string MapFileErrorMessage(const std::string& path, const TBlnReadError& error, bool russian);

// One depth label of a contour, collected while the background is built.
struct TIsobathLabel {
  float Lon = 0;
  float Lat = 0;
  int Depth = 0;
  bool ShortLine = false;  // the contour had fewer than 500 points
};

// Labels of one contour: its first point, then every point more than 2 degrees (in
// longitude, or in latitude) from both the first and the last labelled point.
void CollectIsobathLabels(const TBlnBlock& block, std::vector<TIsobathLabel>& labels);

}  // namespace zarnik
