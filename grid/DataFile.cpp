#include "grid/DataFile.h"

#include <algorithm>
#include <cmath>

#include "common/FieldSplitter.h"
#include "common/NumberFormat.h"
#include "common/TextFile.h"

namespace zarnik::grid {

bool ReadDataColumns(const std::string& path, int xCol, int yCol, int zCol, std::vector<DataPoint>& points,
                     std::string* error) {
  points.clear();
  if (xCol < 1 || yCol < 1 || zCol < 1) {
    if (error) *error = path + ": column numbers start at 1";
    return false;
  }
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, error)) return false;
  const int lastColumn = std::max({xCol, yCol, zCol});
  std::vector<std::string> fields;
  for (const auto& line : lines) {
    fields.clear();
    int position = 1;
    bool end = false;
    while (static_cast<int>(fields.size()) < lastColumn) {
      std::string field = SplitField(line, position, end);
      if (end) break;
      fields.push_back(std::move(field));
    }
    if (static_cast<int>(fields.size()) < lastColumn) continue;
    auto x = ParseDouble(fields[xCol - 1]), y = ParseDouble(fields[yCol - 1]), z = ParseDouble(fields[zCol - 1]);
    if (!x || !y || !z || !std::isfinite(*x) || !std::isfinite(*y) || !std::isfinite(*z)) continue;
    points.push_back({*x, *y, *z});
  }
  return true;
}

}  // namespace zarnik::grid
