#pragma once
// Scattered x, y, z data read from the columns of a text data file.
#include <string>
#include <vector>

namespace zarnik::grid {

struct DataPoint {
  double x = 0, y = 0, z = 0;
};

// Reads columns `xCol`, `yCol`, `zCol` (1-based) of a blank-, tab- or comma-separated text
// file. Lines whose needed columns do not hold numbers (headers, gaps) are skipped.
// Returns false with `error` set when the file cannot be read or a column number is < 1.
bool ReadDataColumns(const std::string& path, int xCol, int yCol, int zCol, std::vector<DataPoint>& points,
                     std::string* error);

}  // namespace zarnik::grid
