// A geostrophic section across the synthetic ocean's eddy, first run in an empty work
// directory, through the section run and the script executor: the velocity grid the page
// draws is compared with the analytic velocity normal to the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "SyntheticOcean.h"
#include "common/TextFile.h"
#include "common/UserInterfacePort.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "plot/FieldGrid.h"
#include "plot/PageModel.h"
#include "scripter/ScriptRun.h"
#include "surfer/DataExtents.h"
#include "surfer/SectionRequest.h"
#include "surfer/SectionRun.h"
#include "surfer/SectionScript.h"

namespace zarnik {
namespace {

using test::FieldLayer;
using test::FieldLayerGrid;
using test::RunFolders;
using test::SyntheticOcean;

// Which stations of the 9 x 9 grid make the section, in their order along it.
enum class Track { MiddleRow, MiddleColumn, Diagonal };

struct SectionCase {
  const char* name;
  double lat, lon;
  Track track;
  int kind;         // 0 along longitude, 1 along latitude
  int currentType;  // 0 normal to the section, 1 its meridional part, 2 its zonal part
  const char* positive;  // the title's words for the positive side
};

void PrintTo(const SectionCase& c, std::ostream* out) { *out << c.name; }

class GeostrophicSectionTest : public ::testing::TestWithParam<SectionCase> {};

// Geostrophic sections across the synthetic ocean's eddy. The middle row passes a quarter
// degree north of the eddy's centre, west to east: the current normal to it is the northward
// velocity. The middle column runs south to north: its normal current is the eastward one.
// The diagonal runs south-west to north-east; with a square extent it is a latitude section,
// whose current is positive to the right of the track (south-east), and its meridional and
// zonal parts are that current times the northward and eastward components of that normal
// (a part of a current to the south-east points south). The section takes each pair's
// velocity from the difference of the two stations' dynamic heights over the pair and grids
// those at the pairs' midpoints over depth; measured against the analytic velocity (the
// derivative at a point) inside the outer pairs and above the reference level, the
// least-squares factor is 0.97-0.99 and the rms error 1.5-3.5 % on the row (the centred
// difference rounds the eddy's profile), which the bounds allow with room. A Coriolis factor
// wrong by sin^2(latitude) / 0.617^2 (0.47 at 25 degrees, 1.76 at 55) or a wrong sign would be
// far outside them.
TEST_P(GeostrophicSectionTest, DrawnVelocityFollowsTheAnalyticCurrent) {
  const SectionCase& c = GetParam();
  const SyntheticOcean ocean(c.lat, c.lon);
  RunFolders folders;
  const std::string stations = ocean.Write(folders.Data());
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  context.StartDir = folders.Start();
  context.SurferState.DirName = folders.Work();
  context.ProgramState.FDataSource = dsDirectory;
  ResetModelForDataSet(context, stations, true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  context.Cruises[0].CoordView = cvDegDec;
  ASSERT_TRUE(LoadCastSet(context));
  int marked = 0;
  for (auto& cast : context.CastSet.Casts) {
    const int number = std::stoi(cast.Name.Str()) - 1;
    const int row = number / 9, column = number % 9;
    const bool on = c.track == Track::MiddleRow ? row == 4 : c.track == Track::MiddleColumn ? column == 4 : row == column;
    cast.Marked = on;
    if (on) cast.MarkOrder = static_cast<std::uint8_t>(c.track == Track::MiddleColumn ? row + 1 : column + 1);
    marked += on;
  }
  ASSERT_EQ(marked, 9);
  context.CastSet.MarkedCount = marked;

  context.ProgramState.FVarCode = 28;
  TSectionRequest request;
  request.From = 0;
  request.To = SyntheticOcean::kReference;
  request.ZeroSurface = SyntheticOcean::kReference;
  request.SectionKind = c.kind;
  request.AutoKind = false;
  request.CurrentType = c.currentType;
  std::string message;
  ASSERT_EQ(ApplySectionRequest(context, request, message), TSectionRequestResult::Accepted) << message;
  TSectionRunOptions options;
  options.StartScripter = false;
  options.Cosine = CentralLatitudeCosine(context);
  TSectionRun run(context, options);
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten)
      << (port.messages.empty() ? std::string() : port.messages.front().text);
  // The title and the colour scale say which way is positive.
  EXPECT_NE(SectionTitle(context).find(std::string("positive: ") + c.positive), std::string::npos) << SectionTitle(context);
  EXPECT_NE(SectionScaleCaption(context).find(std::string("positive: ") + c.positive), std::string::npos);
  const scripter::ScriptRunResult script = scripter::RunScriptFile(folders.Work() + "/zarnik5.bas", folders.Work());
  for (const auto& line : script.messages) ADD_FAILURE() << line.Format("zarnik5.bas");
  const plot::MapLayer* layer = FieldLayer(script.page.get());
  ASSERT_NE(layer, nullptr);
  const plot::FieldGrid& grid = *FieldLayerGrid(layer);
  ASSERT_LE(grid.yMin, -900);

  // The position on the track of an x of the section, and the truth there.
  const double degree = std::numbers::pi / 180;
  const auto truth = [&](double x, double depth) {
    double lon = ocean.CenterLon(), lat = ocean.CenterLat();
    if (c.track == Track::MiddleRow) lon = x;
    if (c.track == Track::MiddleColumn) lat = x;
    if (c.track == Track::Diagonal) {
      lat = x;
      lon = ocean.MinLon() + (x - ocean.MinLat());
    }
    // The unit normal on the positive side: left of an eastward row (north), right of a
    // northward column (east) and of the north-eastward diagonal (south-east).
    double east = 0, north = 0;
    if (c.track == Track::MiddleRow) north = 1;
    if (c.track == Track::MiddleColumn) east = 1;
    if (c.track == Track::Diagonal) {
      const double alongEast = std::cos(lat * degree), length = std::hypot(alongEast, 1.0);
      east = 1 / length;
      north = -alongEast / length;
    }
    const double normal = ocean.UAt(depth, lon, lat) * east + ocean.VAt(depth, lon, lat) * north;
    return c.currentType == 1 ? normal * north : c.currentType == 2 ? normal * east : normal;
  };
  const double first = c.track == Track::MiddleRow ? ocean.MinLon() : ocean.MinLat();
  const double last = c.track == Track::MiddleRow ? ocean.MaxLon() : ocean.MaxLat();
  ASSERT_LE(grid.xMin, first + ocean.Spacing());
  ASSERT_GE(grid.xMax, last - ocean.Spacing());

  double sumProduct = 0, sumTruth = 0, sumError = 0;
  int nodes = 0, blank = 0;
  const int strideX = std::max(1, grid.nx / 24), strideY = std::max(1, grid.ny / 24);
  for (int j = 0; j < grid.ny; j += strideY) {
    const double depth = -grid.Y(j);
    if (depth < 0 || depth > 900) continue;
    for (int i = 0; i < grid.nx; i += strideX) {
      const double x = grid.X(i);
      if (x < first + ocean.Spacing() || x > last - ocean.Spacing()) continue;
      ++nodes;
      const double drawn = grid.At(i, j);
      if (plot::IsBlankValue(drawn)) {
        ++blank;
        continue;
      }
      const double expected = truth(x, depth);
      sumProduct += drawn * expected;
      sumTruth += expected * expected;
      sumError += (drawn - expected) * (drawn - expected);
    }
  }
  ASSERT_GT(nodes, 50);
  EXPECT_EQ(blank, 0);
  ASSERT_GT(sumTruth, 0);
  const double slope = sumProduct / sumTruth, rms = std::sqrt(sumError / sumTruth);
  std::printf("FIGURES section %s slope %.4f rms %.4f (rms truth %.3f cm/s)\n", c.name, slope, rms,
              std::sqrt(sumTruth / nodes));
  EXPECT_NEAR(slope, 1, 0.06);
  EXPECT_LE(rms, 0.08);
}

const SectionCase kSectionCases[] = {
    {"Row25N", 25, -140, Track::MiddleRow, 0, 0, "northward"},
    {"Row55S", -55, -100, Track::MiddleRow, 0, 0, "northward"},
    {"Column25N", 25, -140, Track::MiddleColumn, 1, 0, "eastward"},
    {"Column55S", -55, -100, Track::MiddleColumn, 1, 0, "eastward"},
    {"Diagonal25N", 25, -140, Track::Diagonal, 1, 0, "eastward"},
    {"DiagonalMeridionalPart25N", 25, -140, Track::Diagonal, 1, 1, "northward"},
    {"DiagonalZonalPart25N", 25, -140, Track::Diagonal, 1, 2, "eastward"},
    {"DiagonalMeridionalPart55S", -55, -100, Track::Diagonal, 1, 1, "northward"},
};

INSTANTIATE_TEST_SUITE_P(Tracks, GeostrophicSectionTest, ::testing::ValuesIn(kSectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A vertical-gradient section of bottle casts, one of which has two bottles 0.1 m apart that
// read 0.5 degrees apart (as station 25 of the demonstration cruise does): that layer's
// quotient, 5 degrees per metre, is in the levels as measured, while the grid is drawn from
// the levels resampled to 1 m. The colour levels must be those of the drawn grid: levels
// spread over the measured quotients left nine in ten of them outside the grid and the field
// one pale colour.
TEST(SectionLevelsTest, FilledLevelsFollowTheDrawnGrid) {
  RunFolders folders;
  std::vector<std::string> stations;
  for (int i = 0; i < 6; ++i) {
    const std::string name = std::to_string(i + 1);
    char line[160];
    std::snprintf(line, sizeof line, "%-6s 1 %10.4f %10.4f 06.15.2001 %02d:00:00 4000 1500", name.c_str(), 36.0,
                  -20.0 + 0.5 * i, i);
    stations.push_back(line);
    std::vector<std::string> levels;
    for (double depth = 0; depth <= 500; depth += 25) {
      const double t = 4 + (14 + 0.5 * i) * std::exp(-depth / 200);
      std::snprintf(line, sizeof line, "%8.1f %12.6f %12.6f", depth, t, 35.0);
      levels.push_back(line);
      if (i == 2 && depth == 50) {
        std::snprintf(line, sizeof line, "%8.1f %12.6f %12.6f", depth + 0.1, t + 0.5, 35.0);
        levels.push_back(line);
      }
    }
    WriteTextFileAtomic(folders.Data() + "/" + name + ".dat", levels);
  }
  WriteTextFileAtomic(folders.Data() + "/stations.dat", stations);
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  context.StartDir = folders.Start();
  context.SurferState.DirName = folders.Work();
  context.ProgramState.FDataSource = dsDirectory;
  ResetModelForDataSet(context, folders.Data() + "/stations.dat", true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  context.Cruises[0].CoordView = cvDegDec;
  ASSERT_TRUE(LoadCastSet(context));
  for (auto& cast : context.CastSet.Casts) cast.Marked = true;
  context.CastSet.MarkedCount = static_cast<int>(context.CastSet.Casts.size());
  context.ProgramState.FVarCode = 9;  // temperature vertical gradient
  TSectionRequest request;
  request.From = 0;
  request.To = 500;
  request.SectionKind = 0;
  request.AutoKind = false;
  std::string message;
  ASSERT_EQ(ApplySectionRequest(context, request, message), TSectionRequestResult::Accepted) << message;
  TSectionRunOptions options;
  options.StartScripter = false;
  TSectionRun run(context, options);
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  ASSERT_GT(run.MapValueRange.Max, 4) << "the measured quotient of the close bottles";
  const scripter::ScriptRunResult script = scripter::RunScriptFile(folders.Work() + "/zarnik5.bas", folders.Work());
  for (const auto& line : script.messages) ADD_FAILURE() << line.Format("zarnik5.bas");
  const plot::MapLayer* layer = FieldLayer(script.page.get());
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->kind, plot::LayerKind::Contour);
  double low = 0, high = 0;
  ASSERT_TRUE(plot::GridValueRange(layer->contour.grid, low, high));
  const auto& levels = layer->contour.levels;
  ASSERT_GT(levels.size(), 4u);
  const auto inside = std::count_if(levels.begin(), levels.end(),
                                    [&](const plot::ContourLevel& level) { return level.value >= low && level.value <= high; });
  std::printf("FIGURES vertical gradient section: grid %.3f..%.3f, levels %.3f..%.3f, %d of %d inside\n", low, high,
              levels.front().value, levels.back().value, static_cast<int>(inside), static_cast<int>(levels.size()));
  EXPECT_GE(inside * 2, static_cast<long>(levels.size())) << "levels spread far beyond the drawn grid";
  EXPECT_LE(levels.back().value, high + (high - low)) << "the highest level lies far above the grid";
}

}  // namespace
}  // namespace zarnik
