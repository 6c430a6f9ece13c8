#include "GriddingReportCommand.h"

#include "CommandArguments.h"
#include "common/TextFile.h"
#include "grid/CrossValidationReport.h"
#include "grid/DataFile.h"
#include "surfer/MapGriddingCall.h"

namespace zarnik::batch {

const char* kGriddingReportHelp =
    "  gridding-report WORKDIR [--svg FILE.svg] [--ru]\n"
    "                         leave-one-out cross-validation of kriging, inverse distance,\n"
    "                         radial basis, triangulation, minimum curvature and natural\n"
    "                         neighbour on the points, search and grid of the map script\n"
    "                         WORKDIR/zarnik5.bas (as written by `map --dir WORKDIR`): the\n"
    "                         report on standard output, the scatter plot of estimate against\n"
    "                         observation into FILE.svg\n";

int RunGriddingReportCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  std::string workDir, svgPath;
  bool russian = false;
  TArgumentReader reader(args);
  while (reader.Next()) {
    const std::string& a = reader.Argument();
    if (a == "--svg" && reader.HasValue()) {
      svgPath = reader.Value();
    } else if (a == "--ru") {
      russian = true;
    } else if (!a.empty() && a[0] != '-' && workDir.empty()) {
      workDir = a;
    } else {
      std::fprintf(err, "gridding-report: unexpected argument \"%s\"\n", a.c_str());
      return 2;
    }
  }
  if (workDir.empty()) {
    std::fputs("gridding-report: name the work directory of a map run\n", err);
    return 2;
  }
  std::string error;
  const auto call = ReadMapGriddingCall(workDir, &error);
  if (!call) {
    std::fprintf(err, "gridding-report: %s\n", error.c_str());
    return 1;
  }
  std::vector<grid::DataPoint> points;
  if (!grid::ReadDataColumns(call->dataFile, 1, 2, call->zColumn, points, &error)) {
    std::fprintf(err, "gridding-report: %s\n", error.c_str());
    return 1;
  }
  grid::GriddingOptions options;
  options.searchEnable = call->searchEnable;
  options.searchRadius1 = call->searchRadius1;
  options.searchRadius2 = call->searchRadius2;
  options.xMin = call->xMin;
  options.xMax = call->xMax;
  options.yMin = call->yMin;
  options.yMax = call->yMax;
  options.nx = call->numCols;
  options.ny = call->numRows;
  const grid::CrossValidation cv = grid::CrossValidate(points, options, grid::ComparedMethods());
  std::fputs(grid::CrossValidationText(cv, russian).c_str(), out);
  if (!svgPath.empty() && !WriteBytesAtomic(svgPath, grid::CrossValidationSvg(cv, russian), &error)) {
    std::fprintf(err, "gridding-report: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace zarnik::batch
