/*
 * Tests how a map run turns one station's levels into the single value written for it: at a depth,
 * on an isoline or isopycnal, at an extremum, as a layer mean, or inside a T-S box. Also tests the
 * layer integrals and the working-file format. SurfaceTest builds a run over station "A" at 44 N,
 * 30 E. Prepare must build the depths and values of a variable code before a surface method reads
 * them. The method stores its result in MapValue and counts accepted points, or writes a reason to
 * Missed.txt, which Log flushes and reads. Table-driven tests call SetUp again per case, so the
 * context, the run and the log start fresh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SurferTestSupport.h"
#include "common/NumberFormat.h"
#include "science/Marine.h"
#include "surfer/LayerIntegrals.h"
#include "surfer/MapRun.h"
#include "surfer/PointsFile.h"

namespace zarnik {
namespace {

using test::ScratchDirectory;

// Drops the empty element that the last line terminator leaves after splitting.
std::vector<std::string> BufferLines(const TextFileWriter& writer) {
  auto lines = SplitLines(writer.Buffer());
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A run over hand-made levels of station "A" at 44 N, 30 E.
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removing Missed.txt first matters when a loop calls SetUp again: each case's Log then sees
    // only its own lines.
    std::filesystem::remove(directory.File("Missed.txt"));
    test::PrepareContext(context, directory, port);
    context.CastSet.Casts = {test::Station("A", 44, 30)};
    context.CurrentCast = context.CastSet.Casts[0];
    // A run with default options; the T-S box test replaces it with one built from its own
    // options.
    run = std::make_unique<TMapRun>(context, TMapRunOptions{});
  }
  const TCast& Cast() const { return context.CastSet.Casts[0]; }
  // Temperature profile on the given depths (salinity 35 throughout).
  void Temperatures(const std::vector<std::pair<double, double>>& depthValue) {
    std::vector<TDepthTS> levels;
    for (const auto& [depth, value] : depthValue) levels.push_back({depth, value, 35});
    test::SetLevels(context, levels);
  }
  // The depths are built before the values of the same code.
  void Prepare(int code) {
    run->Engine().MakeVarDepths(code, 0, true);
    run->Engine().MakeVarValues(code, 0);
  }
  std::vector<std::string> Log() {
    run->Log().Flush();
    return test::Lines(directory.File("Missed.txt"));
  }
  std::vector<std::string> Working() const { return BufferLines(run->WorkingFile()); }
  double LastValue() const { return run->MapValue; }

  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
  std::unique_ptr<TMapRun> run;
};

TEST_F(SurfaceTest, WorkingLineHoldsPositionValueAndName) {
  // Each written point updates AcceptedCount and widens MapValueRange, here to -12.5..3.
  run->MapValue = -12.5;
  run->WriteMapPoint(Cast());
  run->MapValue = 3;
  run->WriteMapPoint(Cast());
  ASSERT_EQ(Working().size(), 2u);
  // Longitude, latitude and value, each in a 20-character field with 10 decimals, then the station
  // name right-aligned in 20.
  EXPECT_EQ(Working()[0], "       30.0000000000       44.0000000000      -12.5000000000                   A");
  EXPECT_EQ(run->AcceptedCount, 2);
  EXPECT_DOUBLE_EQ(run->MapValueRange.Min, -12.5);
  EXPECT_DOUBLE_EQ(run->MapValueRange.Max, 3);
}

TEST_F(SurfaceTest, WideValuesKeepTheirColumnsAndValuesThatAreNotFiniteAreNeverWritten) {
  run->MapValue = 1.5e9;
  run->WriteMapPoint(Cast());
  ASSERT_EQ(Working().size(), 1u);
  // 1.5e9 still parses as three separate numbers, so the wide value does not run into the latitude
  // column.
  const auto numbers = LeadingNumbers(Working()[0], 3);
  ASSERT_EQ(numbers.size(), 3u) << Working()[0];
  EXPECT_DOUBLE_EQ(numbers[2], 1.5e9);
  EXPECT_TRUE(run->NonFiniteValue().empty());
  for (double value : {std::nan(""), HUGE_VAL}) {
    run->MapValue = value;
    run->WriteMapPoint(Cast());
  }
  // Neither NaN nor infinity is written or counted, and NonFiniteValue then holds a message naming
  // the station.
  EXPECT_EQ(Working().size(), 1u);
  EXPECT_EQ(run->AcceptedCount, 1);
  EXPECT_EQ(run->NonFiniteValue(), "St.A  : the value is not a finite number (NAN). No map was made.");
}

TEST_F(SurfaceTest, ValueAtDepthChecksTheLevelsAroundTheDepth) {
  struct Case {
    double depth;
    bool lastLevel;
    std::string logLine;  // empty: accepted
    double value;
  };
  // 5 m lies above the first level at 10 m, and 600 m lies below the last level at 500 m.
  // FLastLevel accepts 600 m with the last value, 4, and 100 m hits a level exactly.
  const Case cases[] = {
      {5, false, "St.A  : the first level 10 m  is deeper than a given depth 5 m", 0},
      {600, false, "St.A  : the last level 500 m  is shallower than a given depth 600 m", 0},
      {600, true, "", 4},
      {100, false, "", 15},
  };
  for (const auto& c : cases) {
    SetUp();
    Temperatures({{10, 20}, {100, 15}, {500, 4}});
    context.ProgramState.FLastLevel = c.lastLevel;
    Prepare(0);
    run->ValueAtDepth(0, 0, Cast(), c.depth, true);
    if (c.logLine.empty()) {
      EXPECT_EQ(run->AcceptedCount, 1) << c.depth;
      EXPECT_DOUBLE_EQ(LastValue(), c.value) << c.depth;
      EXPECT_TRUE(Log().empty()) << c.depth;
    } else {
      EXPECT_EQ(run->AcceptedCount, 0) << c.depth;
      EXPECT_EQ(Log(), std::vector<std::string>{c.logLine}) << c.depth;
    }
  }
}

TEST_F(SurfaceTest, RussianLogLinesAndBothDepthLinesForOneStation) {
  context.ProgramState.RussianUse = true;
  // Both checks are expected to return true even though they log. The layer line shows 0-0 m from
  // the layer bounds left in ProgramState.
  EXPECT_TRUE(run->CheckDepthRange(Cast(), 50, 100, 20));
  EXPECT_TRUE(run->CheckLayerSpan(Cast(), 10, 40));
  const auto log = Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "Ст.A  : первый горизонт 100 м  ниже заданной глубины 50 м");
  EXPECT_EQ(log[1], "Ст.A  : последний горизонт 20 м  выше заданной глубины 50 м");
  EXPECT_EQ(log[2], "Ст.A  : горизонты 10-40 м  не покрывают заданный диапазон глубин 0-0 м");
}

TEST_F(SurfaceTest, DynamicHeightIsRejectedByTheReferenceLevelNotTheDepth) {
  Temperatures({{0, 20}, {250, 10}, {500, 5}});
  // Dynamic height (code 27) is checked against the reference level FZeroSurface: a 1000 m
  // reference fails at 0 m depth because the cast ends at 500 m.
  context.ProgramState.FZeroSurface = 1000;
  Prepare(27);
  run->ValueAtDepth(27, 0, Cast(), 0, true);
  EXPECT_EQ(Log(), std::vector<std::string>{"St.A  : the last level 500 m  is shallower than a reference level 1000 m"});
  EXPECT_EQ(run->AcceptedCount, 0);

  SetUp();
  Temperatures({{0, 20}, {250, 10}, {500, 5}});
  context.ProgramState.FZeroSurface = 500;
  Prepare(27);
  run->ValueAtDepth(27, 0, Cast(), 0, true);
  ASSERT_EQ(run->AcceptedCount, 1);
  // Warm light water above the reference level stands higher.
  EXPECT_GT(LastValue(), 0);
}

TEST_F(SurfaceTest, CurrentVectorsGoToTheStreamFileOnlyWithSpeed) {
  context.ProgramState.StreamDataType = sdtUV;
  auto& stream = context.CastSet.StreamProfile;
  // With zero speed the value 0 is still accepted, but the stream file gets no line.
  stream = {{0, 0, 0}, {100, 0, 0}};
  Prepare(42);
  run->ValueAtDepth(42, 0, Cast(), 50, true);
  EXPECT_EQ(run->AcceptedCount, 1);
  EXPECT_DOUBLE_EQ(LastValue(), 0);
  EXPECT_TRUE(BufferLines(run->StreamFile()).empty());

  stream = {{0, 3, 4}, {100, 3, 4}};  // 5 cm/s towards the north-east
  Prepare(42);
  run->ValueAtDepth(42, 0, Cast(), 50, true);
  ASSERT_EQ(BufferLines(run->StreamFile()).size(), 1u);
  const std::string line = BufferLines(run->StreamFile())[0];
  // Speed sqrt(3² + 4²) = 5 fills columns 40–59. The direction in columns 60–79 is -atan(3 / 4) ≈
  // -36.87 degrees.
  EXPECT_EQ(line.substr(40, 20), FormatFixed(5, 20, 10));
  const double direction = *ParseDouble(line.substr(60, 20));
  EXPECT_NEAR(direction, -36.8698976458, 1e-6);
}

TEST_F(SurfaceTest, IsolineDepthAlternatesItsSearches) {
  struct Case {
    std::vector<std::pair<double, double>> profile;
    double iso;
    int number;
    std::optional<double> depth;  // none: not found
  };
  const std::vector<std::pair<double, double>> falling = {{0, 20}, {100, 15}, {200, 10}, {300, 5}};
  // 12 lies between 15 at 100 m and 10 at 200 m: 100 + (15 − 12) / (15 − 10) × 100 = 160 m,
  // returned as -160. In the up-down profile, 15 is crossed at 50 m going up and at 150 m going
  // down.
  const Case cases[] = {
      {falling, 12, 1, -160},
      // Equal to the surface value: the first search goes up and finds nothing.
      {falling, 20, 1, std::nullopt},
      // A second crossing that does not exist.
      {falling, 12, 2, std::nullopt},
      // The single crossing at the last level stays found for the second search.
      {falling, 5, 2, -300},
      // Up, then down again.
      {{{0, 10}, {100, 20}, {200, 10}}, 15, 2, -150},
      {{{0, 10}, {100, 20}, {200, 10}}, 15, 1, -50},
  };
  for (const auto& c : cases) {
    SetUp();
    Temperatures(c.profile);
    context.ProgramState.FIsoValue = c.iso;
    context.ProgramState.FIsoNumber = c.number;
    Prepare(0);
    run->IsolineDepth(Cast());
    if (c.depth) {
      ASSERT_EQ(run->AcceptedCount, 1) << c.iso << " #" << c.number;
      EXPECT_DOUBLE_EQ(LastValue(), *c.depth) << c.iso << " #" << c.number;
    } else {
      EXPECT_EQ(run->AcceptedCount, 0);
      EXPECT_EQ(Log(), std::vector<std::string>{"St.A  : isoline " + FormatGeneral(c.iso) + " is not found"});
    }
  }
}

TEST_F(SurfaceTest, IsolineMapsAnotherVariableAtItsDepth) {
  test::SetLevels(context, {{0, 20, 36}, {100, 15, 35}, {200, 10, 34}});
  auto& state = context.ProgramState;
  state.FIsoValue = 12.5;
  state.FIsoNumber = 1;
  state.FIsoVarUsed = true;
  state.FIsoVarCode1 = 1;  // salinity at the depth of the 12.5 degree isotherm
  Prepare(0);
  run->IsolineDepth(Cast());
  ASSERT_EQ(run->AcceptedCount, 1);
  // The 12.5 isotherm lies at 150 m, halfway between salinity 35 at 100 m and 34 at 200 m, which
  // gives 34.5.
  EXPECT_DOUBLE_EQ(LastValue(), 34.5);

  // The other variable's levels do not reach the isoline depth.
  SetUp();
  // The profiles are set directly so that salinity can end at 100 m while temperature reaches 200
  // m.
  context.CastSet.TProfile = {{0, 20}, {100, 15}, {200, 10}};
  context.CastSet.SProfile = {{0, 36}, {100, 35}};
  state.FIsoVarUsed = true;
  state.FIsoVarCode1 = 1;
  Prepare(0);
  run->IsolineDepth(Cast());
  EXPECT_EQ(Log(), std::vector<std::string>{"St.A  : the last level 100 m  is shallower than a given depth 150 m"});
}

TEST_F(SurfaceTest, ExtremumRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> profile;
    int surface;  // 3 minimum, 4 maximum
    int mapType;
    bool monotonic;
    double threshold;
    int layerType;
    std::optional<double> value;
  };
  const std::vector<std::pair<double, double>> plateau = {{0, 10}, {50, 8}, {100, 5}, {150, 5}, {200, 5}, {300, 7}};
  const std::vector<std::pair<double, double>> monotone = {{0, 5}, {100, 8}, {200, 9}, {300, 12}};
  const std::vector<std::pair<double, double>> twoMinima = {{0, 10}, {50, 6}, {100, 9}, {150, 4}, {200, 8}, {300, 9}};
  // The plateau minimum 5 spans 100–200 m and its depth is given as -150. In twoMinima the lower
  // minimum 4 at 150 m wins over 6 at 50 m, and the maximum between them is 9 at 100 m. Monotone
  // profiles yield an extremum only with FMonotonicProfiles, taken at an end.
  const Case cases[] = {
      {"plateau depth", plateau, 3, 1, false, 0, 0, -150},
      {"plateau value", plateau, 3, 0, false, 0, 0, 5},
      {"deeper of two minima", twoMinima, 3, 0, false, 0, 0, 4},
      {"depth of the deeper minimum", twoMinima, 3, 1, false, 0, 0, -150},
      {"maximum between", twoMinima, 4, 0, false, 0, 0, 9},
      {"monotone without its ends", monotone, 3, 0, false, 0, 0, std::nullopt},
      {"monotone with its ends", monotone, 3, 0, true, 0, 0, 5},
      {"monotone maximum takes the deepest", monotone, 4, 1, true, 0, 0, -300},
      // The minimum at the surface has no level above it for the threshold.
      {"threshold with nothing above", monotone, 3, 0, true, 0.5, 0, std::nullopt},
      {"threshold met", twoMinima, 3, 0, false, 2, 0, 4},
      {"threshold missed", twoMinima, 3, 0, false, 5, 0, std::nullopt},
      {"other layer type", twoMinima, 3, 0, false, 0, 2, std::nullopt},
  };
  for (const auto& c : cases) {
    SetUp();
    Temperatures(c.profile);
    auto& state = context.ProgramState;
    state.FMapSurface = static_cast<std::uint8_t>(c.surface);
    state.FExtremumMapType = static_cast<std::uint8_t>(c.mapType);
    state.FMonotonicProfiles = c.monotonic;
    state.FExtremumThreshold = c.threshold;
    state.FLayerType = static_cast<std::uint8_t>(c.layerType);
    Prepare(0);
    run->Extremum(Cast());
    if (c.value) {
      ASSERT_EQ(run->AcceptedCount, 1) << c.what;
      EXPECT_DOUBLE_EQ(LastValue(), *c.value) << c.what;
    } else {
      EXPECT_EQ(run->AcceptedCount, 0) << c.what;
      EXPECT_EQ(Log(), std::vector<std::string>{"St.A  : extremum is not found"}) << c.what;
    }
  }
}

TEST_F(SurfaceTest, ExtremumInADepthLayer) {
  Temperatures({{0, 10}, {50, 6}, {100, 9}, {150, 4}, {200, 8}, {300, 9}});
  auto& state = context.ProgramState;
  state.FMapSurface = 3;
  // Only the levels at 50 m (6) and 100 m (9) lie inside 20–120 m, so the minimum there is 6.
  state.FLayerType = 1;
  state.FLayerTop = 20;
  state.FLayerBottom = 120;
  Prepare(0);
  run->Extremum(Cast());
  ASSERT_EQ(run->AcceptedCount, 1);
  EXPECT_DOUBLE_EQ(LastValue(), 6);
}

TEST(LayerIntegrals, IntervalsInsideTheLayerWeightedByTheirMeans) {
  const std::vector<double> depths = {0, 100};
  const std::vector<double> values = {10, 20};
  // The layer 10–50 m lies inside the single interval, which contributes its mean of end values,
  // 15, rather than the mean over 10–50 m alone.
  EXPECT_DOUBLE_EQ(LayerAverage(depths, values, 10, 50), 15);
  EXPECT_DOUBLE_EQ(HeatStorage(depths, values, 0, 100), 600);
  EXPECT_DOUBLE_EQ(SaltStorage(depths, values, 0, 100), 1.5);
  const std::vector<double> three = {0, 50, 150};
  const std::vector<double> steps = {0, 10, 30};
  // 25..50 of the first interval (mean 5) and 50..100 of the second (mean 20).
  EXPECT_DOUBLE_EQ(LayerAverage(three, steps, 25, 100), (25 * 5 + 50 * 20) / 75.0);
}

TEST_F(SurfaceTest, LayerMeanNeedsLevelsAcrossTheLayer) {
  auto& state = context.ProgramState;
  state.FMapSurface = 5;
  state.FLayerTop = 10;
  state.FLayerBottom = 50;
  state.FVarCode = 0;
  Temperatures({{0, 10}, {100, 20}});
  run->LayerMean(Cast());
  ASSERT_EQ(run->AcceptedCount, 1);
  EXPECT_DOUBLE_EQ(LastValue(), 15);

  // Code 33 with a layer reaching 200 m is refused because the levels end at 100 m, and
  // AcceptedCount stays at 1.
  state.FVarCode = 33;
  state.FLayerBottom = 200;
  run->LayerMean(Cast());
  EXPECT_EQ(run->AcceptedCount, 1);
  EXPECT_EQ(Log(), std::vector<std::string>{"St.A  : levels 0-100 m  do not span a given depth range 10-200 m"});
}

TEST_F(SurfaceTest, TSBoxModes) {
  struct Case {
    int mode;
    std::optional<double> value;
  };
  // Levels at 100 m (14) and 200 m (10) fall inside the box. Mode 0 gives their span, 100; mode 1
  // the upper depth, -100; mode 2 the lower, -200. Mode 3 yields no value.
  for (const Case c : {Case{0, 100}, Case{1, -100}, Case{2, -200}, Case{3, std::nullopt}}) {
    TMapRunOptions options;
    options.TSBox = {50, 250, 5, 15, 34, 36, 0, 0, c.mode};
    run = std::make_unique<TMapRun>(context, options);
    test::SetLevels(context, {{0, 20, 35}, {100, 14, 35}, {200, 10, 35}, {300, 4, 35}});
    run->TSBoxValue(Cast());
    if (c.value) {
      ASSERT_EQ(run->AcceptedCount, 1) << c.mode;
      EXPECT_DOUBLE_EQ(LastValue(), *c.value) << c.mode;
    } else {
      EXPECT_EQ(run->AcceptedCount, 0);
    }
  }
  // No level inside: the thickness 0 is still written; the boundaries write nothing.
  TMapRunOptions options;
  // The temperature range 30–40 excludes every level left from the loop.
  options.TSBox = {50, 250, 30, 40, 34, 36, 0, 0, 0};
  run = std::make_unique<TMapRun>(context, options);
  run->TSBoxValue(Cast());
  ASSERT_EQ(run->AcceptedCount, 1);
  EXPECT_DOUBLE_EQ(LastValue(), 0);
  options.TSBox.Mode = 1;
  run = std::make_unique<TMapRun>(context, options);
  run->TSBoxValue(Cast());
  EXPECT_EQ(run->AcceptedCount, 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(SurfaceTest, IsopycnalValuesAreReadAgainstDensity) {
  const std::vector<TDepthTS> levels = {{0, 20, 36}, {100, 14, 35.8}, {200, 10, 35.5}, {400, 6, 35.2}};
  test::SetLevels(context, levels);
  auto& state = context.ProgramState;
  state.FMapSurface = 1;
  state.FVarCode = 0;
  // Setting the target density to the third level's own density makes the expected temperature
  // exactly that level's 10.
  state.FLevel = Sigma0(35.5, 10);  // the density of the third level
  run->ValueOnIsopycnal(Cast());
  ASSERT_EQ(run->AcceptedCount, 1);
  EXPECT_DOUBLE_EQ(LastValue(), 10);

  state.FVarCode = 16;  // a salinity gradient map grids salinity
  run->ValueOnIsopycnal(Cast());
  EXPECT_DOUBLE_EQ(LastValue(), 35.5);

  // Code 7 adds no value and logs nothing, so AcceptedCount stays at 2.
  state.FVarCode = 7;  // no isopycnal value
  run->ValueOnIsopycnal(Cast());
  EXPECT_EQ(run->AcceptedCount, 2);

  state.FVarCode = 9;
  state.FLevel = 40;
  run->ValueOnIsopycnal(Cast());
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  // Density 40 exceeds the last level's density, which the message gives with 3 decimals.
  EXPECT_EQ(log[0], "St.A  :  density on the last level " + FormatFixed(Sigma0(35.2, 6), 0, 3) +
                        " is less than a given density 40");

  test::SetLevels(context, {{0, 20, 36}});
  run->ValueOnIsopycnal(Cast());  // a layer code needs two levels
  EXPECT_EQ(Log().back(), "St.A  : not enough data (1)");
}

TEST_F(SurfaceTest, CountDistinctPositionsCountsChangesAlongTheFile) {
  // (1,2) twice in a row counts once, and the return to (1,2) after (3,4) counts again. The
  // expected 3 leaves (9,9) after the blank line uncounted.
  directory.Write("working.dat",
                  "1 2 5 a\r\n1 2 6 b\r\n3 4 7 c\r\n1 2 8 d\r\n  \r\n9 9 9 e\r\n");
  EXPECT_EQ(run->CountDistinctPositions(), 3);
  directory.Write("working.dat", "");
  EXPECT_EQ(run->CountDistinctPositions(), 0);
  // Code 37 counts positions from Points.dat instead of the working file.
  context.ProgramState.FVarCode = 37;
  directory.Write("Points.dat", "1 2 3 4\r\n5 6 7 8\r\n");
  EXPECT_EQ(run->CountDistinctPositions(), 2);
}

}  // namespace
}  // namespace zarnik
