// Every script the map and section generators wrote for the reference requests (the work
// directories kept with the generators' tests) runs through without a report: no statement
// the generators can write is unknown to the executor or fails on the files written with it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "WorkDirectory.h"
#include "scripter/ScriptRun.h"

namespace zarnik::scripter {
namespace {

using testing::ReadAll;
using testing::ReplaceAll;

struct GeneratedCase {
  const char* folder;  // under tests/data/surfer
  const char* name;
};

class GeneratedScriptTest : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedScriptTest, RunsWithoutReportsAndComposesAPage) {
  const GeneratedCase& generated = GetParam();
  QDir source(QString::fromStdString(std::string(ZARNIK_TEST_DATA) + "/surfer/" + generated.folder + "/" +
                                     generated.name));
  ASSERT_TRUE(source.exists()) << source.path().toStdString();
  QTemporaryDir work;
  for (const QString& name : source.entryList(QDir::Files)) {
    ASSERT_TRUE(QFile::copy(source.filePath(name), work.filePath(name)));
  }
  // The picked-points map grids the points file, which the generator only reads.
  if (!QFile::exists(work.filePath("Points.dat"))) {
    QFile::copy(QString::fromStdString(std::string(ZARNIK_TEST_DATA) + "/surfer/golden/temperature_100m/working.dat"),
                work.filePath("Points.dat"));
  }
  // The scripts name the work directory and the program's Par directory; the program's
  // own coast lines and colour files stand in for the latter.
  std::string script = ReadAll(source.filePath("zarnik5.bas"));
  ASSERT_FALSE(script.empty());
  const std::string par = std::string(ZARNIK_SOURCE_DIR) + "/data/Par";
  ReplaceAll(script, "<work>/Par", par);
  ReplaceAll(script, "<start>/Par", par);
  ReplaceAll(script, "<ROOT>/Par", par);
  ReplaceAll(script, "<work>", work.path().toStdString());
  ReplaceAll(script, "<ROOT>/Surfer", work.path().toStdString());
  QFile out(work.filePath("zarnik5.bas"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(script.data(), static_cast<qint64>(script.size()));
  out.close();

  ScriptRunResult result = RunScriptFile(work.filePath("zarnik5.bas").toStdString(), work.path().toStdString());
  for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
  EXPECT_EQ(result.ExitCode(), 0);
  ASSERT_TRUE(result.page);
  EXPECT_FALSE(result.page->shapes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Generators, GeneratedScriptTest,
    ::testing::Values(GeneratedCase{"golden", "dynamic_height_vectors"}, GeneratedCase{"golden", "geostrophic_current_0"},
                      GeneratedCase{"golden", "geostrophic_current_1"}, GeneratedCase{"golden", "geostrophic_current_2"},
                      GeneratedCase{"golden", "heat_storage"}, GeneratedCase{"golden", "horizontal_gradient"},
                      GeneratedCase{"golden", "isoline_other_variable"}, GeneratedCase{"golden", "kinetic_energy"},
                      GeneratedCase{"golden", "layer_mean"}, GeneratedCase{"golden", "picked_points"},
                      GeneratedCase{"golden", "salinity_maximum_layer"}, GeneratedCase{"golden", "temperature_100m"},
                      GeneratedCase{"golden", "temperature_minimum_depth"}, GeneratedCase{"golden", "ts_box"},
                      GeneratedCase{"golden", "vertical_gradient_isopycnal"},
                      GeneratedCase{"sections", "depth_temperature_parallel"},
                      GeneratedCase{"sections", "geostrophic_reference_level"},
                      GeneratedCase{"sections", "horizontal_gradient_pairs"},
                      GeneratedCase{"sections", "isopycnal_temperature"}, GeneratedCase{"sections", "marking_order"},
                      GeneratedCase{"sections", "time_series"}, GeneratedCase{"sections", "vertical_gradient_filled"}),
    [](const ::testing::TestParamInfo<GeneratedCase>& info) {
      return std::string(info.param.folder) + "_" + info.param.name;
    });

}  // namespace
}  // namespace zarnik::scripter
