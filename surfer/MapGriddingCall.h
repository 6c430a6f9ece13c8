#pragma once
// The gridding call of a map script already written, read back: which data file, which
// column and which grid the map run gridded, so that its points can be examined again with
// the same nodes (the cross-validation of the gridding methods).
#include <optional>
#include <string>

namespace zarnik {

struct TMapGriddingCall {
  std::string dataFile;   // full path, in the work directory
  std::string algorithm;  // as written, e.g. "srfKriging"
  int zColumn = 3;
  bool searchEnable = false;
  double searchRadius1 = 0, searchRadius2 = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int numCols = 0, numRows = 0;
};

// Reads the GridData line of `workDir`/zarnik5.bas. Without the script or its line, or
// with values that are not numbers, returns nothing and says why in `error`.
std::optional<TMapGriddingCall> ReadMapGriddingCall(const std::string& workDir, std::string* error);

}  // namespace zarnik
