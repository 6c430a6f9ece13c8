// Whole map runs over eight real stations, compared line by line with reviewed work files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SurferTestSupport.h"
#include "common/Paths.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "surfer/DataExtents.h"
#include "surfer/MapRequest.h"
#include "surfer/MapRun.h"
#include "surfer/PointsFile.h"

namespace zarnik {
namespace {

using test::ScratchDirectory;

const std::string kFixtures = std::string(ZARNIK_TEST_DATA) + "/surfer";

struct GoldenCase {
  std::string name;
  int code;
  int addIndex;
  TMapRequest request;
  std::optional<TTSBox> box;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

GoldenCase Case(std::string name, int code, TMapRequest request = {}) {
  return {std::move(name), code, 0, request, std::nullopt};
}

TMapRequest Request(int surface) {
  TMapRequest request;
  request.Surface = surface;
  return request;
}

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  TMapRequest depth100 = Request(0);
  depth100.Depth = 100;
  cases.push_back(Case("temperature_100m", 0, depth100));
  TMapRequest isopycnal = Request(1);
  isopycnal.Density = 27;
  cases.push_back(Case("vertical_gradient_isopycnal", 9, isopycnal));
  TMapRequest gradient = Request(0);
  gradient.Depth = 200;
  gradient.VectorDirection = 2;
  cases.push_back(Case("horizontal_gradient", 15, gradient));
  TMapRequest dynamic = Request(0);
  dynamic.Depth = 50;
  dynamic.ReferenceLevel = 1000;
  cases.push_back(Case("dynamic_height_vectors", 27, dynamic));
  for (int direction = 0; direction <= 2; ++direction) {
    TMapRequest current = dynamic;
    current.VectorDirection = direction;
    cases.push_back(Case("geostrophic_current_" + std::to_string(direction), 28, current));
  }
  TMapRequest energy = dynamic;
  energy.Depth = 100;
  cases.push_back(Case("kinetic_energy", 31, energy));
  TMapRequest isoline = Request(2);
  isoline.IsoValue = 10;
  isoline.OtherVariable = std::pair<int, int>(1, 0);
  cases.push_back(Case("isoline_other_variable", 0, isoline));
  TMapRequest minimum = Request(3);
  minimum.ExtremumMapType = 1;
  cases.push_back(Case("temperature_minimum_depth", 0, minimum));
  TMapRequest maximum = Request(4);
  maximum.LayerType = 1;
  maximum.LayerTop = 500;
  maximum.LayerBottom = 1500;
  cases.push_back(Case("salinity_maximum_layer", 1, maximum));
  TMapRequest mean = Request(5);
  mean.LayerTop = 50;
  cases.push_back(Case("layer_mean", 0, mean));
  TMapRequest heat = mean;
  heat.LayerBottom = 500;
  cases.push_back(Case("heat_storage", 33, heat));
  GoldenCase box = Case("ts_box", 35);
  box.box = TTSBox{0, 2000, 10, 14, 35.5, 36.5, 0, 0, 0};
  cases.push_back(box);
  cases.push_back(Case("picked_points", 36));
  return cases;
}

// The work files with the scratch paths written as placeholders.
std::vector<std::string> Normalised(const std::string& path, const std::string& work) {
  auto lines = test::Lines(path);
  for (auto& line : lines) {
    for (size_t at = line.find(work); at != std::string::npos; at = line.find(work, at)) line.replace(at, work.size(), "<work>");
  }
  return lines;
}

// Empty when equal; otherwise names the first differing line.
std::string Compare(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "<end of file>";
    const std::string got = i < actual.size() ? actual[i] : "<end of file>";
    if (want != got) return "first difference at line " + std::to_string(i + 1) + "\n  expected: " + want + "\n  actual:   " + got;
  }
  return {};
}

class MapGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(MapGoldenTest, WorkFilesAndScriptMatch) {
  const GoldenCase& c = GetParam();
  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  context.StartDir = directory.Path();
  context.SurferState.DirName = directory.Path();
  context.ProgramState.FDataSource = dsDirectory;
  ResetModelForDataSet(context, kFixtures + "/Small/stations.dat", true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  ASSERT_TRUE(LoadCastSet(context));
  ASSERT_EQ(context.CastSet.Casts.size(), 8u);
  if (c.code == 36) {
    // Points picked on three profiles: longitude, latitude, depth, value.
    directory.Write("Points.dat", PointsFileLine(-8.5263, 36.8758, 120, 14.2, "3") + "\r\n" +
                                      PointsFileLine(-9.8833, 36.2333, 80, 15.9, "10") + "\r\n" +
                                      PointsFileLine(-11.653, 36.252, 150, 13.1, "13") + "\r\n" +
                                      PointsFileLine(-8.901, 36.25, 60, 16.4, "8") + "\r\n");
  }
  auto& state = context.ProgramState;
  state.FVarCode = static_cast<std::uint8_t>(c.code);
  state.FAddVarIndex = c.addIndex;
  TMapRunOptions options;
  options.StartScripter = false;
  options.Cosine = CentralLatitudeCosine(context);
  if (c.box) {
    options.TSBox = *c.box;
    state.FMapSurface = 6;
  } else if (c.code != 36) {
    ASSERT_EQ(ApplyMapRequest(context, c.request), TMapRequestResult::Accepted);
  }
  TMapRun run(context, options);
  ASSERT_EQ(run.BuildMap(), TMapRunResult::ScriptWritten) << (port.messages.empty() ? "" : port.messages[0].text) << "\n"
                                                    << test::Lines(directory.File("Missed.txt")).back();

  const bool update = std::getenv("ZARNIK_UPDATE_GOLDEN") != nullptr;
  const std::string golden = kFixtures + "/golden/" + c.name;
  if (update) std::filesystem::create_directories(golden);
  for (const std::string name : {"working.dat", "StreamPost.dat", "Missed.txt", "zarnik5.bas", "RedGreen.lvl"}) {
    const std::string written = directory.File(name);
    const std::string expected = golden + "/" + name;
    if (update) {
      std::filesystem::remove(expected);
      if (std::filesystem::exists(written) && std::filesystem::file_size(written) > 0)
        ASSERT_TRUE(WriteTextFileAtomic(expected, Normalised(written, directory.Path())));
      continue;
    }
    const bool present = std::filesystem::exists(written) && std::filesystem::file_size(written) > 0;
    ASSERT_EQ(present, std::filesystem::exists(expected)) << c.name << ": " << name;
    if (!present) continue;
    const std::string difference = Compare(test::Lines(expected), Normalised(written, directory.Path()));
    EXPECT_TRUE(difference.empty()) << c.name << "/" << name << ": " << difference;
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, MapGoldenTest, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarnik

namespace zarnik {
namespace {

class MapRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.Port = &port;
    context.StartDir = directory.Path();
    context.SurferState.DirName = directory.Path();
    context.ProgramState.FDataSource = dsDirectory;
    ResetModelForDataSet(context, kFixtures + "/Small/stations.dat", true);
    context.Cruises.assign(1, TCruiseItem{});
    DefaultCruiseOptions(context);
    ASSERT_TRUE(LoadCastSet(context));
    options.StartScripter = false;
    options.Cosine = 0.8;
  }
  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
  TMapRunOptions options;
};

TEST_F(MapRunTest, ProgressStatusAndTotals) {
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FLevel = 100;
  context.CastSet.Casts[1].Marked = context.CastSet.Casts[3].Marked = context.CastSet.Casts[5].Marked = true;
  context.CastSet.MarkedCount = 3;
  TMapRun run(context, options);
  ASSERT_EQ(run.BuildMap(), TMapRunResult::ScriptWritten);
  EXPECT_EQ(test::Lines(directory.File("working.dat")).size(), 3u);
  ASSERT_GE(port.statuses.size(), 2u);
  EXPECT_EQ(port.statuses[port.statuses.size() - 2], "3 stations processed");
  EXPECT_EQ(port.statuses.back(), "");
  EXPECT_EQ(port.lastProgressMaximum, 0);  // hidden
  const auto log = test::Lines(directory.File("Missed.txt"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "");
  EXPECT_EQ(log[1], "3 stations processed from 3");
  // The extent of the marked stations, widened by the margin.
  EXPECT_LT(context.ProgramState.FSelMinLon, -9.8833);
  EXPECT_GT(context.ProgramState.FSelMinLon, -10.2);
}

TEST_F(MapRunTest, NoMapWhenValuesCoincideOrTooFewStations) {
  // A water-mass box no level falls into: every thickness is 0.
  options.TSBox = {0, 10, 40, 50, 0, 1, 0, 0, 0};
  context.ProgramState.FVarCode = 35;
  context.ProgramState.FMapSurface = 6;
  TMapRun boxRun(context, options);
  EXPECT_EQ(boxRun.BuildMap(), TMapRunResult::NoMap);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "All values coincide");
  EXPECT_FALSE(std::filesystem::exists(directory.File("zarnik5.bas")));

  port.messages.clear();
  context.ProgramState.RussianUse = true;
  context.ProgramState.FMapSurface = 0;
  context.ProgramState.FVarCode = 27;
  context.ProgramState.FLevel = 10;
  context.ProgramState.FZeroSurface = 1000;
  TMapRun run(context, options);
  EXPECT_EQ(run.BuildMap(), TMapRunResult::NoMap);
  EXPECT_EQ(run.AcceptedCount, 2);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Недостаточно данных для построения карты");
  EXPECT_EQ(port.messages[0].caption, "Информация");
  EXPECT_EQ(port.shownLogs, std::vector<std::string>{directory.File("Missed.txt")});
  EXPECT_EQ(test::Lines(directory.File("Missed.txt")).back(), "Всего:   из 8 станций принято в расчет 2");
}

TEST_F(MapRunTest, MissingWorkDirectoryWritesNothing) {
  context.SurferState.DirName = directory.File("absent");
  context.ProgramState.FLevel = 100;
  TMapRun run(context, options);
  EXPECT_EQ(run.BuildMap(), TMapRunResult::Failed);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Directory " + directory.File("absent") + " not found");
  EXPECT_FALSE(std::filesystem::exists(directory.File("Missed.txt")));
}

TEST_F(MapRunTest, MissingCastFileEndsTheRunWithTheFilesWhole) {
  ScratchDirectory data;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "/Small"))
    std::filesystem::copy(entry.path(), data.File(entry.path().filename().string()));
  context.CastSet.Casts.clear();
  ResetModelForDataSet(context, data.File("stations.dat"), true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  ASSERT_TRUE(LoadCastSet(context));
  ASSERT_EQ(context.CastSet.Casts.size(), 8u);
  std::filesystem::remove(data.File("7.dat"));
  context.ProgramState.FLevel = 100;
  TMapRun run(context, options);
  EXPECT_EQ(run.BuildMap(), TMapRunResult::Failed);
  ASSERT_FALSE(port.messages.empty());
  EXPECT_NE(port.messages.back().text.find("7"), std::string::npos);
  // A run that fails replaces none of the previous run's files (here: there were none).
  EXPECT_FALSE(std::filesystem::exists(directory.File("working.dat")));
  EXPECT_FALSE(std::filesystem::exists(directory.File("zarnik5.bas")));
  EXPECT_EQ(port.lastProgressMaximum, 0);
}

}  // namespace
}  // namespace zarnik
