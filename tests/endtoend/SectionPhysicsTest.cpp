// A geostrophic section across the synthetic ocean's eddy, first run in an empty work
// directory, through the section run and the script executor: the velocity grid the page
// draws is compared with the analytic velocity normal to the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "EndToEndSupport.h"
#include "SyntheticOcean.h"
#include "common/UserInterfacePort.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "plot/FieldGrid.h"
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

}  // namespace
}  // namespace zarnik
