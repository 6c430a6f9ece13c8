#pragma once
// Boundary line files: polygons and polylines with a blanking flag.
#include <string>
#include <utility>
#include <vector>

namespace zarnik::grid {

struct BlnPolygon {
  std::vector<std::pair<double, double>> points;
  // 1: blank inside, 0: blank outside.
  int flag = 1;
  // Third and later header fields (e.g. a depth label), as written.
  std::string label;
};

// Header "n,flag[,label...]" followed by n lines "x,y". Blank lines are skipped.
bool ReadBln(const std::string& path, std::vector<BlnPolygon>& polygons, std::string* error);

}  // namespace zarnik::grid
