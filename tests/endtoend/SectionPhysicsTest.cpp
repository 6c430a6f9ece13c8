// A geostrophic section across the synthetic ocean's eddy, first run in an empty work
// directory, through the section run and the script executor: the velocity grid the page
// draws is compared with the analytic velocity normal to the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

namespace zarnik {
namespace {

using test::FieldLayer;
using test::FieldLayerGrid;
using test::RunFolders;
using test::SyntheticOcean;

struct Place {
  const char* name;
  double lat, lon;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class GeostrophicSectionTest : public ::testing::TestWithParam<Place> {};

// A zonal section along the ocean's middle row of stations, which passes a quarter degree
// north of the eddy's centre: the current normal to it is the meridional velocity. The section
// takes each pair's velocity from the difference of the two stations' dynamic heights over
// half a degree and grids those at the pairs' midpoints over depth; measured against the
// analytic velocity (the derivative at a point) inside the outer pairs and above the reference
// level, the least-squares factor is 0.97-0.99 and the rms error 1.5-3.5 % (the centred
// difference over half a degree rounds the eddy's profile), which the bounds allow with room. A Coriolis factor wrong by sin^2(latitude) / 0.617^2 (0.47 at
// 25 degrees, 1.76 at 55) or of the wrong sign would be far outside them.
TEST_P(GeostrophicSectionTest, DrawnVelocityFollowsTheAnalyticCurrent) {
  const Place& place = GetParam();
  const SyntheticOcean ocean(place.lat, place.lon);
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
  // The middle row, west to east: stations 37 to 45 of the 9 x 9 grid.
  int marked = 0;
  for (auto& cast : context.CastSet.Casts) {
    const int number = std::stoi(cast.Name.Str());
    cast.Marked = number >= 37 && number <= 45;
    if (cast.Marked) cast.MarkOrder = static_cast<std::uint8_t>(number - 36);
    marked += cast.Marked;
  }
  ASSERT_EQ(marked, 9);
  context.CastSet.MarkedCount = marked;

  context.ProgramState.FVarCode = 28;
  TSectionRequest request;
  request.From = 0;
  request.To = SyntheticOcean::kReference;
  request.ZeroSurface = SyntheticOcean::kReference;
  request.SectionKind = 0;  // along longitude
  request.AutoKind = false;
  std::string message;
  ASSERT_EQ(ApplySectionRequest(context, request, message), TSectionRequestResult::Accepted) << message;
  TSectionRunOptions options;
  options.StartScripter = false;
  options.Cosine = CentralLatitudeCosine(context);
  TSectionRun run(context, options);
  ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten)
      << (port.messages.empty() ? std::string() : port.messages.front().text);
  const scripter::ScriptRunResult script = scripter::RunScriptFile(folders.Work() + "/zarnik5.bas", folders.Work());
  for (const auto& line : script.messages) ADD_FAILURE() << line.Format("zarnik5.bas");
  const plot::MapLayer* layer = FieldLayer(script.page.get());
  ASSERT_NE(layer, nullptr);
  const plot::FieldGrid& grid = *FieldLayerGrid(layer);
  // Longitude along x, depth downwards as negative y.
  ASSERT_LE(grid.xMin, ocean.MinLon() + ocean.Spacing());
  ASSERT_GE(grid.xMax, ocean.MaxLon() - ocean.Spacing());
  ASSERT_LE(grid.yMin, -900);

  double sumProduct = 0, sumTruth = 0, sumError = 0;
  int nodes = 0, blank = 0;
  const int strideX = std::max(1, grid.nx / 24), strideY = std::max(1, grid.ny / 24);
  for (int j = 0; j < grid.ny; j += strideY) {
    const double depth = -grid.Y(j);
    if (depth < 0 || depth > 900) continue;
    for (int i = 0; i < grid.nx; i += strideX) {
      const double lon = grid.X(i);
      if (lon < ocean.MinLon() + ocean.Spacing() || lon > ocean.MaxLon() - ocean.Spacing()) continue;
      ++nodes;
      const double drawn = grid.At(i, j);
      if (plot::IsBlankValue(drawn)) {
        ++blank;
        continue;
      }
      const double truth = ocean.VAt(depth, lon, ocean.CenterLat());
      sumProduct += drawn * truth;
      sumTruth += truth * truth;
      sumError += (drawn - truth) * (drawn - truth);
    }
  }
  ASSERT_GT(nodes, 50);
  EXPECT_EQ(blank, 0);
  ASSERT_GT(sumTruth, 0);
  const double slope = sumProduct / sumTruth, rms = std::sqrt(sumError / sumTruth);
  std::printf("FIGURES section %s slope %.4f rms %.4f\n", place.name, slope, rms);
  EXPECT_NEAR(slope, 1, 0.06);
  EXPECT_LE(rms, 0.08);
}

INSTANTIATE_TEST_SUITE_P(Latitudes, GeostrophicSectionTest,
                         ::testing::Values(Place{"25N", 25, -140}, Place{"55S", -55, -100}),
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
