// Whole map runs of a synthetic ocean, first run in an empty work directory, through the map
// run and the script executor: the grid the page draws is compared with the analytic field
// (dynamic height, geostrophic velocity, its rotor and kinetic energy, horizontal gradients)
// at the nodes inside the station grid, and the levels loaded for a contour map must meet the
// grid it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "SyntheticOcean.h"
#include "common/UserInterfacePort.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "plot/FieldGrid.h"
#include "plot/GeographicLabels.h"
#include "plot/PageModel.h"
#include "science/OceanTbl.h"
#include "scripter/ScriptRun.h"
#include "surfer/DataExtents.h"
#include "surfer/MapRequest.h"
#include "surfer/MapRun.h"

namespace zarnik {
namespace {

using test::FieldLayerGrid;
using test::FieldLayer;
using test::RunFolders;
using test::SyntheticOcean;

struct MapOutcome {
  TMapRunResult result = TMapRunResult::Failed;
  std::vector<RecordingPort::Message> messages;
  scripter::ScriptRunResult script;
  double meanDensity = 0;
  const plot::MapLayer* Field() const { return FieldLayer(script.page.get()); }
  const plot::FieldGrid* Grid() const { return FieldLayerGrid(Field()); }
};

// The map run of the dialog for `code` on the ocean's stations, then the executor on its script.
MapOutcome RunMap(const SyntheticOcean& ocean, int code, TMapRequest request, bool russian = false) {
  RunFolders folders;
  const std::string stations = ocean.Write(folders.Data());
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  context.StartDir = folders.Start();
  context.SurferState.DirName = folders.Work();
  context.ProgramState.FDataSource = dsDirectory;
  context.ProgramState.RussianUse = russian;
  ResetModelForDataSet(context, stations, true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  context.Cruises[0].CoordView = cvDegDec;
  MapOutcome outcome;
  if (!LoadCastSet(context) || context.CastSet.Casts.empty()) {
    ADD_FAILURE() << "the synthetic stations did not load";
    return outcome;
  }
  context.ProgramState.FVarCode = static_cast<std::uint8_t>(code);
  if (ApplyMapRequest(context, request) != TMapRequestResult::Accepted) {
    ADD_FAILURE() << "request refused for code " << code;
    return outcome;
  }
  TMapRunOptions options;
  options.StartScripter = false;
  options.Cosine = CentralLatitudeCosine(context);
  TMapRun run(context, options);
  outcome.result = run.BuildMap();
  outcome.messages = port.messages;
  outcome.meanDensity = run.MeanDensity;
  if (outcome.result == TMapRunResult::ScriptWritten)
    outcome.script = scripter::RunScriptFile(folders.Work() + "/zarnik5.bas", folders.Work());
  return outcome;
}

std::string Messages(const MapOutcome& outcome) {
  std::string text;
  for (const auto& message : outcome.messages) text += "\n  run: " + message.text;
  for (const auto& message : outcome.script.messages) text += "\n  executor: " + message.Format("zarnik5.bas");
  return text;
}

// Levels of a contour map that lie within the values of the grid it draws.
int LevelsInside(const plot::MapLayer& layer) {
  double low = 0, high = 0;
  if (!plot::GridValueRange(layer.contour.grid, low, high)) return 0;
  return static_cast<int>(std::count_if(layer.contour.levels.begin(), layer.contour.levels.end(),
                                        [&](const plot::ContourLevel& level) { return level.value >= low && level.value <= high; }));
}

struct Comparison {
  int nodes = 0;
  int blank = 0;
  double maxError = 0;  // largest |drawn - truth|
  double scale = 0;     // largest |truth|
  double sumSquaredError = 0, sumSquaredTruth = 0, sumProduct = 0;
  double RelativeError() const { return scale > 0 ? maxError / scale : INFINITY; }
  // Root-mean-square error over root-mean-square value.
  double RmsError() const { return sumSquaredTruth > 0 ? std::sqrt(sumSquaredError / sumSquaredTruth) : INFINITY; }
  // Least-squares factor between drawn and true values: a wrong constant or latitude factor
  // shows here undiluted, while gridding errors of either sign average out.
  double Slope() const { return sumSquaredTruth > 0 ? sumProduct / sumSquaredTruth : INFINITY; }
};

// The drawn grid against the truth at the nodes at least one station spacing inside the
// station grid (gridding extrapolates beyond it); every `stride`-th node in each direction.
// `offset` is taken off both before comparing, so that a field far from zero (the dynamic
// height) is judged by its variation.
template <typename Truth>
Comparison Compare(const plot::FieldGrid& grid, const SyntheticOcean& ocean, const Truth& truth, int stride = 1,
                   double offset = 0) {
  Comparison result;
  const double inset = ocean.Spacing() * 1.001;
  for (int j = 0; j < grid.ny; j += stride) {
    const double lat = grid.Y(j);
    if (lat < ocean.MinLat() + inset || lat > ocean.MaxLat() - inset) continue;
    for (int i = 0; i < grid.nx; i += stride) {
      const double lon = grid.X(i);
      if (lon < ocean.MinLon() + inset || lon > ocean.MaxLon() - inset) continue;
      ++result.nodes;
      if (plot::IsBlankValue(grid.At(i, j))) {
        ++result.blank;
        continue;
      }
      const double drawn = grid.At(i, j) - offset;
      const double expected = truth(lon, lat) - offset;
      result.maxError = std::max(result.maxError, std::fabs(drawn - expected));
      result.sumSquaredError += (drawn - expected) * (drawn - expected);
      result.sumSquaredTruth += expected * expected;
      result.sumProduct += drawn * expected;
      result.scale = std::max(result.scale, std::fabs(expected));
    }
  }
  return result;
}

// ---------------------------------------------------------------------------------------
// Dynamic height and the geostrophic quantities, at latitudes of both hemispheres.
//
// Two figures judge a drawn grid against the truth at the nodes inside the station grid: the
// least-squares factor between them (a wrong constant or latitude factor shows there whole,
// while gridding errors of either sign average out) and the root-mean-square error over the
// root-mean-square value. Measured on this fixture (81 stations half a degree apart, eddy of
// 1 degree e-folding radius, kriging with the default linear variogram): the dynamic height
// follows its variation with an rms error of 2 %; first derivatives (velocity components, speed)
// come out 2-5 % low (kriging rounds the eddy's steepest flanks) with an rms error of 6-9 %;
// the kinetic energy, a square, 5-10 %
// low with 9-13 %; the rotor, a second derivative of a surface whose slope breaks at every
// station under a linear variogram, 4-8 % low but with an rms error of 45-65 %. The bounds
// below leave room for that and no more. The factor sin(latitude) / f that the map script
// used to apply instead of 1 / f scales the velocity by sin^2(latitude) / 0.617^2: 0.08 at
// 10 degrees, 0.47 at 25, 1.76 at 55 (and the energy by its square), far outside them.

struct GeostrophicCase {
  const char* name;
  int code;
  int direction;  // 0 meridional, 1 zonal, 2 both (the speed)
  double slopeTolerance;  // |factor - 1|
  double rmsTolerance;
};

struct Place {
  const char* name;
  double lat, lon;
};

// Readable parameters in the names of the discovered tests.
void PrintTo(const GeostrophicCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

const GeostrophicCase kGeostrophicCases[] = {
    {"DynamicHeight", 27, 2, 0.02, 0.04},     {"MeridionalCurrent", 28, 0, 0.08, 0.12},
    {"ZonalCurrent", 28, 1, 0.08, 0.12},      {"CurrentSpeed", 28, 2, 0.08, 0.12},
    {"Rotor", 29, 2, 0.12, 0.80},             {"KineticEnergy", 31, 2, 0.15, 0.18},
    // The energy of one component's motion, rho V|V| / 2 or rho U|U| / 2, signed as the
    // component (a map that contoured the component itself drew cm/s under J/m3).
    {"MeridionalKineticEnergy", 31, 0, 0.15, 0.22}, {"ZonalKineticEnergy", 31, 1, 0.15, 0.22},
};

const Place kPlaces[] = {
    {"10N", 10, -140}, {"25N", 25, -140}, {"55N", 55, -140}, {"10S", -10, -100}, {"25S", -25, -100}, {"55S", -55, -100},
};

class GeostrophicMapTest : public ::testing::TestWithParam<std::tuple<GeostrophicCase, Place>> {};

TEST_P(GeostrophicMapTest, DrawnGridFollowsTheAnalyticField) {
  const auto& [c, place] = GetParam();
  const SyntheticOcean ocean(place.lat, place.lon);
  TMapRequest request;
  request.Depth = 0;
  request.ReferenceLevel = SyntheticOcean::kReference;
  request.VectorDirection = c.direction;
  const MapOutcome outcome = RunMap(ocean, c.code, request);
  ASSERT_EQ(outcome.result, TMapRunResult::ScriptWritten) << Messages(outcome);
  EXPECT_EQ(outcome.script.ExitCode(), 0) << Messages(outcome);
  const plot::MapLayer* field = outcome.Field();
  ASSERT_NE(field, nullptr) << "no visible field layer";
  if (field->kind == plot::LayerKind::Contour) EXPECT_GE(LevelsInside(*field), 5) << "contour levels miss the drawn grid";

  const double density = outcome.meanDensity;
  const auto truth = [&](double lon, double lat) {
    switch (c.code) {
      case 27: return ocean.Height(lon, lat);
      case 28: return c.direction == 0 ? ocean.V(lon, lat) : c.direction == 1 ? ocean.U(lon, lat) : ocean.Speed(lon, lat);
      // The map gives the rotor in 1e-3 per second.
      case 29: return ocean.Rotor(lon, lat) * 1e3;
      default: {
        if (c.direction == 2) return ocean.KineticEnergy(lon, lat, density);
        const double component = (c.direction == 0 ? ocean.V(lon, lat) : ocean.U(lon, lat)) / 100;
        return density * component * std::fabs(component) / 2;
      }
    }
  };
  const double offset = c.code == 27 ? ocean.Height(ocean.CenterLon(), ocean.CenterLat()) : 0;
  const Comparison comparison = Compare(*outcome.Grid(), ocean, truth, 1, offset);
  ASSERT_GT(comparison.nodes, 100);
  EXPECT_EQ(comparison.blank, 0);
  EXPECT_NEAR(comparison.Slope(), 1, c.slopeTolerance);
  EXPECT_LE(comparison.RmsError(), c.rmsTolerance)
      << "largest error " << comparison.maxError << " against values up to " << comparison.scale;
  std::printf("FIGURES %s %s slope %.4f rms %.4f max %.4f\n", c.name, place.name, comparison.Slope(),
              comparison.RmsError(), comparison.RelativeError());
}

INSTANTIATE_TEST_SUITE_P(Latitudes, GeostrophicMapTest,
                         ::testing::Combine(::testing::ValuesIn(kGeostrophicCases), ::testing::ValuesIn(kPlaces)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A plane surface without the eddy: a uniform current whose compass direction follows from
// geostrophy alone. Surface rising eastward in the northern hemisphere: the current runs north
// (v = g/f dZ/dx > 0) and the zonal map shows nothing; rising northward: it runs west
// (u = -g/f dZ/dy < 0). South of the equator f changes sign and so do both. Each component
// map must show that value, in cm/s, at every inner node.
TEST(GeostrophicMapTest, PlaneSurfaceGivesTheCompassDirectionAndSpeed) {
  struct Case {
    const char* name;
    double lat;
    double slopeEast, slopeNorth;  // dyn cm per degree
    int direction;                 // 0 meridional map, 1 zonal map
  };
  const Case cases[] = {
      {"east slope 30N, meridional", 30, 2, 0, 0},   {"east slope 30N, zonal", 30, 2, 0, 1},
      {"north slope 30N, zonal", 30, 0, 2, 1},       {"north slope 30N, meridional", 30, 0, 2, 0},
      {"east slope 30S, meridional", -30, 2, 0, 0},  {"north slope 30S, zonal", -30, 0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SyntheticOcean ocean(c.lat, -150, SyntheticOcean::Shape{0, c.slopeNorth, c.slopeEast});
    TMapRequest request;
    request.Depth = 0;
    request.ReferenceLevel = SyntheticOcean::kReference;
    request.VectorDirection = c.direction;
    const MapOutcome outcome = RunMap(ocean, 28, request);
    ASSERT_EQ(outcome.result, TMapRunResult::ScriptWritten) << Messages(outcome);
    const plot::FieldGrid& grid = *outcome.Grid();
    // The truth written out: 1 dyn cm = 0.1 m2/s2, f = 2 Omega sin(latitude), a degree of
    // latitude 111120 m and of longitude that times cos(latitude); speed in cm/s.
    const auto expected = [&](double lat) {
      const double f = 2 * SyntheticOcean::kOmega * std::sin(lat * std::numbers::pi / 180);
      const double eastGradient = c.slopeEast * 0.1 / (SyntheticOcean::kMetresPerDegree * std::cos(lat * std::numbers::pi / 180));
      const double northGradient = c.slopeNorth * 0.1 / SyntheticOcean::kMetresPerDegree;
      return 100 * (c.direction == 0 ? eastGradient / f : -northGradient / f);
    };
    int nodes = 0;
    double worst = 0;
    for (int j = 0; j < grid.ny; ++j) {
      const double lat = grid.Y(j);
      if (lat < ocean.MinLat() + ocean.Spacing() || lat > ocean.MaxLat() - ocean.Spacing()) continue;
      for (int i = 0; i < grid.nx; ++i) {
        const double lon = grid.X(i);
        if (lon < ocean.MinLon() + ocean.Spacing() || lon > ocean.MaxLon() - ocean.Spacing()) continue;
        ASSERT_FALSE(plot::IsBlankValue(grid.At(i, j)));
        ++nodes;
        worst = std::max(worst, std::fabs(grid.At(i, j) - expected(lat)));
      }
    }
    ASSERT_GT(nodes, 100);
    const double scale = std::max(std::fabs(expected(ocean.MinLat())), std::fabs(expected(ocean.MaxLat())));
    std::printf("FIGURES plane %s: truth %.3f..%.3f cm/s, largest difference %.4f cm/s\n", c.name,
                expected(ocean.MinLat() + ocean.Spacing()), expected(ocean.MaxLat() - ocean.Spacing()), worst);
    const bool along = (c.direction == 0) == (c.slopeEast != 0);
    // Measured: 3 % of the current along the slope's normal, and 0.09 cm/s across it (the
    // kriged plane is not quite plane near the inner edge), against currents of 2.4-2.9 cm/s.
    EXPECT_LE(worst, along ? 0.05 * scale : 0.15) << "scale " << scale;
  }
}

// What the executor draws beside the field: a colour scale captioned with the quantity, its
// unit and which way is positive, and degree labels that name the sides of the world in the
// interface's language.
TEST(GeostrophicMapTest, ScaleCaptionAndDegreeLabelsFollowTheLanguage) {
  const SyntheticOcean ocean(25, -140);
  for (const bool russian : {false, true}) {
    TMapRequest request;
    request.Depth = 0;
    request.ReferenceLevel = SyntheticOcean::kReference;
    request.VectorDirection = 0;
    const MapOutcome outcome = RunMap(ocean, 28, request, russian);
    ASSERT_EQ(outcome.result, TMapRunResult::ScriptWritten) << Messages(outcome);
    EXPECT_EQ(outcome.script.ExitCode(), 0) << Messages(outcome);
    const plot::MapLayer* field = outcome.Field();
    ASSERT_NE(field, nullptr);
    const plot::ColorScaleFormat& scale =
        field->kind == plot::LayerKind::Contour ? field->contour.colorScale : field->image.colorScale;
    EXPECT_EQ(scale.title.toStdString(), russian ? "Меридиональная геострофическая скорость (см/с, > 0: на север)"
                                                  : "Meridional geostrophic currents (cm/s, northward positive)");
    const plot::MapFrame* frame = nullptr;
    for (const auto& shape : outcome.script.page->shapes)
      if (shape.frame && !frame) frame = shape.frame.get();
    ASSERT_NE(frame, nullptr);
    const plot::AxisFormat& bottom = frame->axes[plot::kBottomAxis];
    const plot::AxisFormat& left = frame->axes[plot::kLeftAxis];
    EXPECT_EQ(plot::GeographicLabel(-140, bottom.labelKind, 1, bottom.positiveSide, bottom.negativeSide).toStdString(),
              russian ? "140° з.д." : "140°W");
    EXPECT_EQ(plot::GeographicLabel(25.5, left.labelKind, 0.5, left.positiveSide, left.negativeSide).toStdString(),
              russian ? "25°30' с.ш." : "25°30'N");
    EXPECT_EQ(plot::GeographicLabel(-25, left.labelKind, 1, left.positiveSide, left.negativeSide).toStdString(),
              russian ? "25° ю.ш." : "25°S");
  }
}

TEST(GeostrophicMapTest, MeanDensityOfTheKineticEnergyIsTheStationsMean) {
  const SyntheticOcean ocean(25, -140);
  TMapRequest request;
  request.Depth = 0;
  request.ReferenceLevel = SyntheticOcean::kReference;
  const MapOutcome outcome = RunMap(ocean, 31, request);
  ASSERT_EQ(outcome.result, TMapRunResult::ScriptWritten) << Messages(outcome);
  double sum = 0;
  int count = 0;
  for (int j = 0; j < 9; ++j) {
    for (int i = 0; i < 9; ++i) {
      sum += ocean.Density(0, ocean.MinLon() + i * ocean.Spacing(), ocean.MinLat() + j * ocean.Spacing());
      ++count;
    }
  }
  EXPECT_NEAR(outcome.meanDensity, sum / count, 1e-6);
  EXPECT_GT(outcome.meanDensity, 1020);
}

// Where the Coriolis parameter vanishes the map leaves the nodes blank instead of drawing
// velocities of thousands of cm/s; the rest of the map still follows the physics.
TEST(GeostrophicMapTest, EquatorialBandIsBlankAndTheRestIsDrawn) {
  const SyntheticOcean ocean(0, -100, 9, 9, 1.5);  // 6 S to 6 N
  for (const int direction : {0, 1, 2}) {
    TMapRequest request;
    request.Depth = 0;
    request.ReferenceLevel = SyntheticOcean::kReference;
    request.VectorDirection = direction;
    const MapOutcome outcome = RunMap(ocean, 28, request);
    ASSERT_EQ(outcome.result, TMapRunResult::ScriptWritten) << Messages(outcome);
    EXPECT_EQ(outcome.script.ExitCode(), 0) << Messages(outcome);
    const plot::FieldGrid* grid = outcome.Grid();
    ASSERT_NE(grid, nullptr);
    int inside = 0, outside = 0;
    double largest = 0;
    for (int j = 0; j < grid->ny; ++j) {
      const bool band = std::fabs(grid->Y(j)) < kGeostrophicEquatorBand;
      for (int i = 0; i < grid->nx; ++i) {
        const double value = grid->At(i, j);
        if (band) {
          EXPECT_TRUE(plot::IsBlankValue(value)) << "node at latitude " << grid->Y(j);
          ++inside;
        } else if (!plot::IsBlankValue(value)) {
          largest = std::max(largest, std::fabs(value));
          ++outside;
        }
      }
    }
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, grid->nx * 4);
    // The eddy's largest velocity 3 to 6 degrees from the equator, with room for gridding.
    double bound = 0;
    for (double lat = 3; lat <= 6; lat += 0.25)
      for (double lon = -106; lon <= -94; lon += 0.25)
        bound = std::max({bound, ocean.Speed(lon, lat), ocean.Speed(lon, -lat)});
    EXPECT_LT(largest, 2 * bound) << "direction " << direction;
    if (const plot::MapLayer* field = outcome.Field(); field->kind == plot::LayerKind::Contour)
      EXPECT_GE(LevelsInside(*field), 5) << "direction " << direction;
  }
}

// A map 24 degrees tall: a degree of longitude is 0.88 of a degree of latitude at its
// south edge and 0.62 at its north edge. The meridional velocity comes from the derivative
// along x, so a map that turned it into distance with the cosine of its central latitude
// draws it too strong in the south and too weak in the north (measured on the inner grid: 6 %
// either way, a ratio of 0.89 between the halves); with each node's cosine both halves follow
// the truth alike (ratio 1.04).
TEST(GeostrophicMapTest, TallMapUsesEachLatitudesCosine) {
  const SyntheticOcean ocean(40, -150, 9, 9, 3.0);  // 28 N to 52 N
  TMapRequest request;
  request.Depth = 0;
  request.ReferenceLevel = SyntheticOcean::kReference;
  request.VectorDirection = 0;
  const MapOutcome outcome = RunMap(ocean, 28, request);
  ASSERT_EQ(outcome.result, TMapRunResult::ScriptWritten) << Messages(outcome);
  EXPECT_EQ(outcome.script.ExitCode(), 0) << Messages(outcome);
  const plot::FieldGrid& grid = *outcome.Grid();
  const auto truth = [&](double lon, double lat) { return ocean.V(lon, lat); };
  // The southern and northern thirds of the inner grid, each on its own.
  plot::FieldGrid south = grid, north = grid;
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      if (grid.Y(j) > ocean.CenterLat() - 4) south.At(i, j) = plot::FieldGrid::kBlank;
      if (grid.Y(j) < ocean.CenterLat() + 4) north.At(i, j) = plot::FieldGrid::kBlank;
    }
  }
  const Comparison southern = Compare(south, ocean, truth), northern = Compare(north, ocean, truth);
  ASSERT_GT(southern.nodes - southern.blank, 100);
  ASSERT_GT(northern.nodes - northern.blank, 100);
  std::printf("FIGURES tall map south slope %.4f rms %.4f, north slope %.4f rms %.4f\n", southern.Slope(),
              southern.RmsError(), northern.Slope(), northern.RmsError());
  EXPECT_NEAR(southern.Slope(), 1, 0.08);
  EXPECT_NEAR(northern.Slope(), 1, 0.08);
  EXPECT_NEAR(northern.Slope() / southern.Slope(), 1, 0.05);
}

// ---------------------------------------------------------------------------------------
// Horizontal gradients of the base variables at 100 m. Their field is the variable's, not
// the dynamic height's; the profiles make it vary with the eddy. Tolerance as for the
// velocity: a first derivative of the kriged field (measured: 3-4 % low, rms error 6-9 %).

struct GradientCase {
  const char* name;
  int code;
  int base;
  int direction;
};

const GradientCase kGradientCases[] = {
    {"Temperature", 15, 0, 2},        {"TemperatureNorthward", 15, 0, 0}, {"TemperatureEastward", 15, 0, 1},
    {"Salinity", 16, 1, 2},           {"SigmaT", 17, 2, 2},               {"PotentialTemperature", 18, 4, 2},
    {"PotentialDensity", 19, 5, 2},   {"SoundSpeed", 20, 6, 2},
};

void PrintTo(const GradientCase& c, std::ostream* out) { *out << c.name; }

const Place kGradientPlaces[] = {{"25N", 25, -140}, {"55S", -55, -100}};

class GradientMapTest : public ::testing::TestWithParam<std::tuple<GradientCase, Place>> {};

TEST_P(GradientMapTest, DrawnGridFollowsTheAnalyticGradient) {
  const auto& [c, place] = GetParam();
  const SyntheticOcean ocean(place.lat, place.lon);
  TMapRequest request;
  request.Depth = 100;
  request.VectorDirection = c.direction;
  const MapOutcome outcome = RunMap(ocean, c.code, request);
  ASSERT_EQ(outcome.result, TMapRunResult::ScriptWritten) << Messages(outcome);
  EXPECT_EQ(outcome.script.ExitCode(), 0) << Messages(outcome);
  const plot::MapLayer* field = outcome.Field();
  ASSERT_NE(field, nullptr);
  if (field->kind == plot::LayerKind::Contour) EXPECT_GE(LevelsInside(*field), 5) << "contour levels miss the drawn grid";
  const auto truth = [&](double lon, double lat) {
    const auto gradient = ocean.BaseGradient(c.base, 100, lon, lat);
    return c.direction == 0 ? gradient[1] : c.direction == 1 ? gradient[0] : std::hypot(gradient[0], gradient[1]);
  };
  const Comparison comparison = Compare(*outcome.Grid(), ocean, truth, 3);
  ASSERT_GT(comparison.nodes, 20);
  EXPECT_EQ(comparison.blank, 0);
  EXPECT_NEAR(comparison.Slope(), 1, 0.08);
  EXPECT_LE(comparison.RmsError(), 0.12)
      << "largest error " << comparison.maxError << " against gradients up to " << comparison.scale;
  std::printf("FIGURES %s %s slope %.4f rms %.4f max %.4f\n", c.name, place.name, comparison.Slope(),
              comparison.RmsError(), comparison.RelativeError());
}

INSTANTIATE_TEST_SUITE_P(Variables, GradientMapTest,
                         ::testing::Combine(::testing::ValuesIn(kGradientCases), ::testing::ValuesIn(kGradientPlaces)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// ---------------------------------------------------------------------------------------
// Every map code the synthetic stations can give, on a first run: a script and a picture
// whose field layer holds values, and contour levels that meet the drawn grid. Codes the
// stations cannot give (currents, additional columns, picked points, T-S analysis) end the
// run with its message instead of a script.

TEST(EveryMapCodeTest, DrawnGridAndItsLevelsOverlap) {
  const SyntheticOcean ocean(25, -140, 6, 6, 0.8);
  for (int code = 0; code <= 50; ++code) {
    if (code == 7 || code == 8 || (code >= 32 && code <= 37)) continue;  // no map values on a depth
    for (const int direction : {0, 1, 2}) {
      const bool directed = (code >= 15 && code <= 20) || code == 28 || code == 31 || code == 45;
      if (!directed && direction != 2) continue;
      TMapRequest request;
      request.Depth = code >= 27 && code <= 31 ? 0 : 100;
      request.ReferenceLevel = SyntheticOcean::kReference;
      request.VectorDirection = direction;
      SCOPED_TRACE("code " + std::to_string(code) + ", direction " + std::to_string(direction));
      const MapOutcome outcome = RunMap(ocean, code, request);
      if (outcome.result != TMapRunResult::ScriptWritten) {
        EXPECT_FALSE(outcome.messages.empty()) << "a run without a map must say why";
        EXPECT_TRUE(code >= 38) << "no map of a code the stations can give" << Messages(outcome);
        continue;
      }
      EXPECT_EQ(outcome.script.ExitCode(), 0) << Messages(outcome);
      const plot::MapLayer* field = outcome.Field();
      ASSERT_NE(field, nullptr);
      double low = 0, high = 0;
      ASSERT_TRUE(plot::GridValueRange(*outcome.Grid(), low, high)) << "every node blank";
      if (field->kind == plot::LayerKind::Contour && !field->contour.levels.empty()) {
        EXPECT_GE(LevelsInside(*field), 3) << "levels " << field->contour.levels.front().value << ".."
                                           << field->contour.levels.back().value << ", grid " << low << ".." << high;
      }
    }
  }
}

}  // namespace
}  // namespace zarnik
