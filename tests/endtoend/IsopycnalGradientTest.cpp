// The horizontal gradient along an isopycnal section, first run in an empty work directory,
// through the section run and the script executor: the grid the page draws is compared with a
// gradient known by construction.
//
// Every station has the same density at the same depths, and its temperature at every level
// is a common profile plus a fixed amount per kilometre of distance along the track (the
// salinity is solved so that the density stays put). On every isopycnal the temperature thus
// changes by exactly that amount per kilometre of the stations' true separation, whichever way
// the track runs. The track turns, so the axis coordinate (longitude, latitude, distance from
// the section's corner) advances at a different rate per kilometre on each leg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "common/TextFile.h"
#include "common/UserInterfacePort.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "plot/FieldGrid.h"
#include "science/Marine.h"
#include "scripter/ScriptRun.h"
#include "surfer/DataExtents.h"
#include "surfer/SectionRequest.h"
#include "surfer/SectionRun.h"

namespace zarnik {
namespace {

using test::FieldLayer;
using test::FieldLayerGrid;
using test::RunFolders;

constexpr double kDegree = std::numbers::pi / 180;
// Warming along the track, degrees Celsius per kilometre: 0.02 per 10 km.
constexpr double kWarmingPerKm = 0.002;

// A track of legs of equal steps; each leg is `steps` steps of (dLat, dLon) degrees.
struct Leg {
  int steps;
  double dLat, dLon;
};

struct TrackCase {
  const char* name;
  int kind;  // section kind: 0 longitude, 1 latitude, 2 distance
  double lat, lon;
  std::vector<Leg> legs;
};

void PrintTo(const TrackCase& track, std::ostream* out) { *out << track.name; }

// Great-circle distance in kilometres on a sphere whose degree is 60 nautical miles: the
// test's own measure of the stations' separation.
double GreatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  const double radius = 60 * 1.852 / kDegree;
  const double a = std::pow(std::sin((lat2 - lat1) * kDegree / 2), 2) +
                   std::cos(lat1 * kDegree) * std::cos(lat2 * kDegree) * std::pow(std::sin((lon2 - lon1) * kDegree / 2), 2);
  return 2 * radius * std::asin(std::sqrt(a));
}

double TargetDensity(double depth) { return 24.5 + 3.0 * (1 - std::exp(-depth / 300)); }

// The salinity that gives `temperature` the target density anomaly (bisection).
double SalinityFor(double temperature, double sigma) {
  double low = 20, high = 45;
  for (int k = 0; k < 80; ++k) {
    const double middle = (low + high) / 2;
    (Sigma0(middle, temperature) < sigma ? low : high) = middle;
  }
  return (low + high) / 2;
}

// Writes the stations of the track; returns the stations file and each station's axis value.
std::string WriteTrack(const TrackCase& track, const std::string& directory) {
  static const std::vector<double> depths{0, 10, 20, 30, 50, 75, 100, 150, 200, 300, 400, 500, 700, 1000};
  std::vector<std::string> stations;
  double lat = track.lat, lon = track.lon, along = 0;
  int number = 0;
  const auto writeStation = [&] {
    const std::string name = std::to_string(++number);
    char line[160];
    std::snprintf(line, sizeof line, "%-6s 1 %10.4f %10.4f 06.15.2001 %02d:%02d:00 4000 1500", name.c_str(), lat, lon,
                  number / 60 % 24, number % 60);
    stations.push_back(line);
    std::vector<std::string> levels;
    for (double depth : depths) {
      const double t = 4 + 14 * std::exp(-depth / 250) + kWarmingPerKm * along;
      std::snprintf(line, sizeof line, "%8.1f %12.6f %12.6f", depth, t, SalinityFor(t, TargetDensity(depth)));
      levels.push_back(line);
    }
    WriteTextFileAtomic(directory + "/" + name + ".dat", levels);
  };
  writeStation();
  for (const Leg& leg : track.legs) {
    for (int k = 0; k < leg.steps; ++k) {
      const double nextLat = lat + leg.dLat, nextLon = lon + leg.dLon;
      along += GreatCircleKm(lat, lon, nextLat, nextLon);
      lat = nextLat;
      lon = nextLon;
      writeStation();
    }
  }
  const std::string path = directory + "/stations.dat";
  WriteTextFileAtomic(path, stations);
  return path;
}

class IsopycnalGradientTest : public ::testing::TestWithParam<TrackCase> {};

// The drawn temperature gradient between the isopycnals 25 and 27 must be 0.02 degrees per
// 10 km wherever the grid has stations on both sides. Kriging reproduces a constant exactly,
// so the allowance (2 %) covers only the plane distance the program measures against the
// great circle. A gradient per degree of the axis is off by the ratio of the leg's true
// length to its axis advance: 40-70 % on the turned legs of these tracks.
TEST_P(IsopycnalGradientTest, GradientIsPerTrueDistance) {
  const TrackCase& track = GetParam();
  RunFolders folders;
  const std::string stations = WriteTrack(track, folders.Data());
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
  for (auto& cast : context.CastSet.Casts) {
    cast.Marked = true;
    cast.MarkOrder = static_cast<std::uint8_t>(std::stoi(cast.Name.Str()));
  }
  context.CastSet.MarkedCount = static_cast<int>(context.CastSet.Casts.size());

  context.ProgramState.FVarCode = 15;
  TSectionRequest request;
  request.Isopycnal = true;
  request.From = 25;
  request.To = 27;
  request.SectionKind = track.kind;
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

  // Nodes strictly inside the stations' x range, away from its first and last tenth.
  const double xFrom = run.SectionXMin + (run.SectionXMax - run.SectionXMin) / 10;
  const double xTo = run.SectionXMax - (run.SectionXMax - run.SectionXMin) / 10;
  const double truth = kWarmingPerKm * 10;
  double worst = 0;
  int nodes = 0;
  for (int j = 0; j < grid.ny; ++j) {
    const double sigma = -grid.Y(j);
    if (sigma < 25.05 || sigma > 26.95) continue;
    for (int i = 0; i < grid.nx; ++i) {
      const double x = grid.X(i);
      if (x < xFrom || x > xTo) continue;
      const double drawn = grid.At(i, j);
      ASSERT_FALSE(plot::IsBlankValue(drawn)) << "x " << x << " sigma " << sigma;
      ++nodes;
      worst = std::max(worst, std::fabs(drawn / truth - 1));
    }
  }
  std::printf("FIGURES isopycnal gradient %s: %d nodes, worst relative error %.4f\n", track.name, nodes, worst);
  ASSERT_GT(nodes, 50);
  EXPECT_LE(worst, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, IsopycnalGradientTest,
    ::testing::Values(
        // Along longitude at 45 N: east, then north-east.
        TrackCase{"LongitudeTurningNorth", 0, 45, -30, {{5, 0, 0.5}, {5, 0.5, 0.5}}},
        // Along latitude in the south: north, then north-west.
        TrackCase{"LatitudeTurningWest", 1, -30, 10, {{5, 0.5, 0}, {5, 0.5, -0.7}}},
        // Along the distance: north-east from the corner, then east.
        TrackCase{"DistanceTurningEast", 2, 20, -60, {{5, 0.5, 0.5}, {5, 0, 0.5}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarnik
