// What keeps a map or section run from corrupting its work files or its script: the work
// directory's lock, numbers too wide for their columns, numbers that are not finite, and
// names the Windows code page cannot hold.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <thread>

#include "../common/FileSizeLimit.h"
#include "SectionFixture.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextCodec.h"
#include "surfer/MapRun.h"
#include "surfer/PointsFile.h"
#include "surfer/ScriptFrame.h"

namespace zarnik::test {
namespace {

using RunGuardsTest = SectionFixture;

std::vector<TStationFixture> ThreeStations() {
  return {Station("A", 40, 10, 200, 10, 20), Station("B", 40, 10.5, 200, 10, 21), Station("C", 40, 11, 200, 10, 22)};
}

std::string FileText(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes);
  return bytes;
}

TEST_F(RunGuardsTest, ASecondRunInTheSameWorkDirectoryIsRefusedWhileTheFirstHoldsIt) {
  Load(ThreeStations());
  context.ProgramState.FVarCode = 0;
  TSectionRunOptions holding = Options();
  holding.HoldLockAfterRun = true;
  auto first = std::make_unique<TSectionRun>(context, holding);
  ASSERT_EQ(first->BuildSection(), TSectionRunResult::ScriptWritten);
  const std::string working = FileText(WorkFile("working.dat"));
  const std::string script = FileText(WorkFile("zarnik5.bas"));

  // The first run still holds the directory (as the command-line companion does while the
  // executor draws): a section and a map of another variable must not touch its files.
  context.ProgramState.FVarCode = 1;
  TSectionRun second(context, Options());
  EXPECT_EQ(second.BuildSection(), TSectionRunResult::Failed);
  TMapRunOptions mapOptions;
  mapOptions.StartScripter = false;
  context.ProgramState.FMapSurface = 0;
  context.ProgramState.FLevel = 50;
  TMapRun map(context, mapOptions);
  EXPECT_EQ(map.BuildMap(), TMapRunResult::Failed);
  ASSERT_EQ(port.messages.size(), 2u);
  for (const auto& message : port.messages) {
    EXPECT_EQ(message.text, "The work directory " + context.SurferState.DirName +
                                " is in use by another map or section run. Try again when it has finished.");
  }
  EXPECT_EQ(FileText(WorkFile("working.dat")), working);
  EXPECT_EQ(FileText(WorkFile("zarnik5.bas")), script);

  // Once the first run is gone the directory is free again.
  first.reset();
  port = RecordingPort();
  EXPECT_EQ(second.BuildSection(), TSectionRunResult::ScriptWritten);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_NE(FileText(WorkFile("working.dat")), working);
}

// Spread in latitude and longitude, so that they make a map as well as a section.
std::vector<TStationFixture> FourShallowStations() {
  return {Station("A", 40, 10, 20, 10, 20, -0.01, 35), Station("B", 41, 10.5, 20, 10, 21.5, -0.01, 35.2),
          Station("C", 40.5, 11, 20, 10, 19, -0.01, 34.9), Station("D", 41.5, 11.5, 20, 10, 22.5, -0.01, 35.4)};
}

std::map<std::string, std::string> DirectoryContents(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    files[entry.path().filename().string()] = FileText(entry.path().string());
  return files;
}

// The work files of a run are one set: the executor draws the working file with the script,
// levels and outlines written beside it. A disk that fills up while the set is written must
// leave the previous run's set as it was, not this run's data under the last run's script.
TEST_F(RunGuardsTest, AWriteThatFailsPartWayLeavesThePreviousWorkFilesWhole) {
  // Few shallow levels: every data file is smaller than the script.
  Load(FourShallowStations());
  auto& state = context.ProgramState;
  state.FLayerBottom = 10;
  state.FMapSurface = 0;
  state.FLevel = 10;
  struct Case {
    const char* name;
    std::function<bool()> run;  // true when the script was written
  };
  const Case cases[] = {
      {"section",
       [&] {
         TSectionRun run(context, Options());
         return run.BuildSection() == TSectionRunResult::ScriptWritten;
       }},
      {"map",
       [&] {
         TMapRunOptions options;
         options.StartScripter = false;
         TMapRun run(context, options);
         return run.BuildMap() == TMapRunResult::ScriptWritten;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.FVarCode = 0;
    ASSERT_TRUE(c.run());
    const auto before = DirectoryContents(WorkFile(""));
    // Room for every data file of the run (the next run's are as long), not for its script.
    rlim_t limit = 0;
    for (const auto& [name, bytes] : before)
      if (name != "zarnik5.bas") limit = std::max<rlim_t>(limit, bytes.size() + 512);
    ASSERT_GT(FileText(WorkFile("zarnik5.bas")).size(), limit + 512);

    state.FVarCode = 1;
    port = RecordingPort();
    bool written = true;
    {
      FileSizeLimit fullDisk(limit);
      written = c.run();
    }
    EXPECT_FALSE(written);
    ASSERT_FALSE(port.messages.empty());
    EXPECT_NE(port.messages.back().text.find("zarnik5.bas"), std::string::npos) << port.messages.back().text;
    EXPECT_EQ(DirectoryContents(WorkFile("")), before) << "the old set was changed or temporaries were left";

    // Without the limit the same run replaces the set.
    port = RecordingPort();
    ASSERT_TRUE(c.run());
    EXPECT_NE(DirectoryContents(WorkFile("")).at("working.dat"), before.at("working.dat"));
  }
}

// The program starts the executor and goes on; the executor reads the work files afterwards.
// Until it has, a second run in the directory (the program's or the companion's) must not
// replace them: the run's lock goes to the executor with the script.
TEST_F(RunGuardsTest, TheExecutorARunStartsKeepsTheWorkDirectoryLockedUntilItHasRead) {
  Load(FourShallowStations());
  auto& state = context.ProgramState;
  state.FLayerBottom = 20;
  state.FMapSurface = 0;
  state.FLevel = 10;
  // Stands for the executor: it says it runs, then reads until it is told to finish (or gives
  // up after 30 s).
  const std::string executor = Root() + "/scripter";
  {
    std::ofstream file(executor);
    file << "#!/bin/sh\ntouch started.flag\ni=0\n"
            "while [ ! -e done.flag ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n";
  }
  std::filesystem::permissions(executor, std::filesystem::perms::owner_all);
  context.ScripterProgram = executor;
  struct Case {
    const char* name;
    std::function<bool(bool startExecutor)> run;  // true when the script was written
  };
  const Case cases[] = {
      {"section",
       [&](bool startExecutor) {
         TSectionRunOptions options = Options();
         options.StartScripter = startExecutor;
         TSectionRun run(context, options);
         return run.BuildSection() == TSectionRunResult::ScriptWritten;
       }},
      {"map",
       [&](bool startExecutor) {
         TMapRunOptions options;
         options.StartScripter = startExecutor;
         TMapRun run(context, options);
         return run.BuildMap() == TMapRunResult::ScriptWritten;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(WorkFile("done.flag"));
    std::filesystem::remove(WorkFile("started.flag"));
    state.FVarCode = 0;
    ASSERT_TRUE(c.run(true));
    // Not before the executor runs: until then the starting process still holds whatever this
    // program had open.
    for (int i = 0; i < 600 && !std::filesystem::exists(WorkFile("started.flag")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(WorkFile("started.flag")));
    const auto drawn = DirectoryContents(WorkFile(""));

    // The run is over here while the executor still reads its files.
    state.FVarCode = 1;
    port = RecordingPort();
    EXPECT_FALSE(c.run(false));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, WorkDirectoryBusyText(false, context.SurferState.DirName));
    EXPECT_EQ(DirectoryContents(WorkFile("")), drawn);

    // Once the executor is done the directory is free again.
    ASSERT_TRUE(WriteBytesAtomic(WorkFile("done.flag"), ""));
    TWorkDirectoryLock probe;
    EXPECT_EQ(probe.Acquire(context.SurferState.DirName, 30), TWorkDirectoryLock::TResult::Locked);
    probe.Release();
    port = RecordingPort();
    EXPECT_TRUE(c.run(false)) << (port.messages.empty() ? std::string() : port.messages.back().text);
  }
}

TEST(WideNumberTest, ColumnsStaySeparateWhateverTheNumbersWidth) {
  struct Case {
    double x, depth, value;
  };
  const std::vector<Case> cases = {
      {10, 5, 1e9}, {10, 5, -1e8}, {10, 5, 123456789012.5}, {-179.5, 1e9, 2.5}, {1e15, 1e15, -5e15}, {10, 5, 12.5}};
  for (const auto& c : cases) {
    const std::string line = DepthLayerLine(c.x, c.depth, c.value);
    SCOPED_TRACE(line);
    const auto numbers = LeadingNumbers(line, 4);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_NEAR(numbers[0], c.x, std::fabs(c.x) * 1e-15 + 1e-5);
    EXPECT_NEAR(numbers[1], -c.depth, std::fabs(c.depth) * 1e-15 + 1e-5);
    EXPECT_NEAR(numbers[2], c.value, std::fabs(c.value) * 1e-15 + 1e-10);
  }
  // Numbers that fit keep the fixed widths.
  EXPECT_EQ(DepthLayerLine(10, 5, 12.5), "            10.00000            -5.00000       12.5000000000");
  const auto picked = LeadingNumbers(PointsFileLine(-179.12345, -89.5, 1e9, -2e9, "St1"), 5);
  ASSERT_EQ(picked.size(), 4u);
  EXPECT_DOUBLE_EQ(picked[2], 1e9);
  EXPECT_DOUBLE_EQ(picked[3], -2e9);
  EXPECT_EQ(PointsFileLine(-179.12345, 45, 10, 20, "St1").substr(0, 20), "-179.12345  45.00000");
}

TEST_F(RunGuardsTest, ASectionValueThatIsNotANumberStopsTheRunAndNamesStationAndDepth) {
  Load(ThreeStations());
  context.ProgramState.FVarCode = 0;
  {
    TSectionRun run(context, Options());
    ASSERT_EQ(run.BuildSection(), TSectionRunResult::ScriptWritten);
  }
  const std::string working = FileText(WorkFile("working.dat"));
  std::filesystem::remove(WorkFile("zarnik5.bas"));
  stations[1].T[5] = std::numeric_limits<double>::quiet_NaN();  // station B at 50 m
  port = RecordingPort();
  TSectionRun run(context, Options());
  EXPECT_EQ(run.BuildSection(), TSectionRunResult::Failed);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "St.B  : the value is not a finite number (NAN) at depth 50 m. No section was made.");
  EXPECT_FALSE(FileExists(WorkFile("zarnik5.bas")));
  EXPECT_EQ(FileText(WorkFile("working.dat")), working) << "the work files of the last good run stay whole";
  for (const auto& entry : std::filesystem::directory_iterator(WorkFile("")))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(RunGuardsTest, ALayerSoThinThatTheAnisotropyIsInfiniteRefusesTheScript) {
  Load(ThreeStations());
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FLayerBottom = 1e-310;
  TSectionRun run(context, Options());
  EXPECT_EQ(run.BuildSection(), TSectionRunResult::Failed);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "The script was not written: AnisotropyRatio is not a finite number (INF)");
  EXPECT_FALSE(FileExists(WorkFile("zarnik5.bas")));
}

TEST(ScriptGuardTest, NumbersThatAreNotFiniteAreFoundOutsideStringLiteralsOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Set VarioComponent = SurferApp.NewVarioComponent(srfVarLinear,AnisotropyRatio:=INF)",
       "The script was not written: AnisotropyRatio is not a finite number (INF)"},
      {"ColorScale.Left = NAN", "The script was not written: ColorScale.Left is not a finite number (NAN)"},
      {"MapFrame.SetLimits(xMin:=-INF,xMax:=5)", "The script was not written: xMin is not a finite number (INF)"},
      {"Sub Main\r\nSet Text = Doc.Shapes.AddText(nan,14,\"x\")",
       "The script was not written: a number in line 2 (Set Text = Doc.Shapes.AddText(nan,14,\"x\")) is not a finite "
       "number (nan)"},
      {"InFile = \"/data/INF/NAN.dat\"", ""},
      {"Axes.Item(1).Title = \"INFO \"\"NAN\"\" inf\"", ""},
      {"retValue = SurferApp.GridData(DataFile:=InFile, xMin:=1E-6,xMax:=1E+20)", ""},
      {"Doc.PageSetup.Width = 21", ""},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ScriptNonFiniteNumber(text, false), message) << text;
  EXPECT_EQ(ScriptNonFiniteNumber("ColorScale.Left = NAN", true),
            "Сценарий не записан: ColorScale.Left не является конечным числом (NAN)");
}

TEST(ScriptGuardTest, NamesOutsideTheCodePageKeepTheirCharactersInAUtf8Script) {
  const auto directory = std::filesystem::temp_directory_path() / "zarnik_script_code_page";
  std::filesystem::create_directories(directory);
  const std::string path = (directory / "zarnik5.bas").string();
  struct Case {
    std::string text;
    bool utf8;
  };
  const std::vector<Case> cases = {
      {"InFile = \"/home/user/Разрезы/working.dat\"\r\n", false},
      {"InFile = \"/home/user/Wörk/working.dat\"\r\n", true},
      {"InFile = \"/home/user/\xF0\x9F\x8C\x8A/working.dat\"\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    TFileSetReplacement workFiles;
    ASSERT_TRUE(WriteScript(workFiles, path, c.text, false, &error)) << error;
    ASSERT_TRUE(workFiles.Commit(&error)) << error;
    const std::string bytes = FileText(path);
    EXPECT_EQ(bytes.substr(0, 3) == "\xEF\xBB\xBF", c.utf8);
    if (!c.utf8) EXPECT_EQ(bytes, Utf8ToCp1251(c.text));
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0] + "\r\n", c.text) << "read back as the executor reads it";
  }
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace zarnik::test
