#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SurferTestSupport.h"
#include "common/TextCodec.h"
#include "surfer/DataExtents.h"
#include "surfer/LevelFile.h"
#include "surfer/PointsFile.h"
#include "surfer/ScriptFrame.h"
#include "surfer/ScripterLauncher.h"

namespace zarnik {
namespace {

using test::Lines;
using test::ScratchDirectory;

std::string LevelLine(const std::vector<std::string>& lines, const std::string& level) {
  for (const auto& line : lines)
    if (line.rfind(level + " ", 0) == 0) return line;
  return "no level " + level;
}

TEST(LevelFile, OneSidedPositiveRangeFromZeroToHundred) {
  TValueRange range{0, 100};
  const auto lines = LevelFileLines(range);
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[0], "LVL2");
  EXPECT_EQ(lines[1], "0 1 \"Black\" \"Solid\" 8 \"R255 G255 B255\" \"R255 G255 B255\" \"Solid\" 2");
  EXPECT_EQ(lines[2], "4 0 \"Black\" \"Solid\" 4 \"R243 G255 B251\" \"R243 G255 B251\" \"Solid\" 2");
  EXPECT_EQ(LevelLine(lines, "48"), "48 1 \"Black\" \"Solid\" 4 \"R108 G255 B206\" \"R108 G255 B206\" \"Solid\" 2");
  EXPECT_EQ(LevelLine(lines, "52"), "52 0 \"Black\" \"Solid\" 4 \"R100 G251 B200\" \"R100 G251 B200\" \"Solid\" 2");
  EXPECT_EQ(lines[26], "100 0 \"Black\" \"Solid\" 4 \"R51 G153 B102\" \"R51 G153 B102\" \"Solid\" 2");
}

TEST(LevelFile, BothSignsAreSymmetricAboutABlackZeroLine) {
  TValueRange range{-3.2, 4.7};
  const auto lines = LevelFileLines(range);
  EXPECT_DOUBLE_EQ(range.Min, -3.3);
  EXPECT_DOUBLE_EQ(range.Max, 4.8);
  EXPECT_EQ(lines[1].substr(0, 20), "-3.3 1 \"Red Brown\" \"");
  EXPECT_EQ(LevelLine(lines, "0"), "0 1 \"Black\" \"Solid\" 8 \"R225 G255 B250\" \"R225 G255 B250\" \"Solid\" 2");
  EXPECT_EQ(LevelLine(lines, "0.3").substr(0, 25), "0.3 1 \"Kentucky Green\" \"S");
  EXPECT_EQ(LevelLine(lines, "0.6").substr(0, 25), "0.6 0 \"Kentucky Green\" \"S");
  EXPECT_EQ(lines.back().substr(0, 4), "4.8 ");
  EXPECT_EQ(lines.size(), 1u + 28u);
}

TEST(LevelFile, StepsAndRanges) {
  struct Case {
    double min, max;
    std::string first, last;
    size_t levels;
  };
  const Case cases[] = {
      // One significant digit below 1: 0.0008.
      {12.34, 12.36, "12.34", "12.36", 26},
      // Integer part of a step above 1: 3.4 -> 3.
      {0, 85, "0", "87", 30},
      // All non-positive: shades of red.
      {-50, -0.5, "-50", "0", 51},  // step 1.98 truncated to 1
      // A single value: the step is 1.
      {5, 5, "5", "5", 1},
  };
  for (const auto& c : cases) {
    TValueRange range{c.min, c.max};
    const auto lines = LevelFileLines(range);
    ASSERT_EQ(lines.size(), c.levels + 1) << c.min << ".." << c.max;
    EXPECT_EQ(lines[1].substr(0, lines[1].find(' ')), c.first) << c.min << ".." << c.max;
    EXPECT_EQ(lines.back().substr(0, lines.back().find(' ')), c.last) << c.min << ".." << c.max;
  }
  TValueRange negative{-50, -0.5};
  const auto red = LevelFileLines(negative);
  EXPECT_NE(red[1].find("\"R255 G102 B102\""), std::string::npos);
}

TEST(LevelFile, ZeroRangeHoldsOnlyTheHeaderAndNearZeroLevelIsExactZero) {
  TValueRange zero{0, 0};
  EXPECT_EQ(LevelFileLines(zero), std::vector<std::string>{"LVL2"});
  TValueRange range{-0.3, 0.45};  // step 0.03: 10 x 0.03 - 0.3 is 5.6e-17 in doubles
  const auto lines = LevelFileLines(range);
  EXPECT_EQ(LevelLine(lines, "0").substr(0, 13), "0 1 \"Black\" \"");
  EXPECT_NE(LevelLine(lines, "0").find("\" 8 \""), std::string::npos);
}

// Red, green and blue of a level line's fill ("... "R12 G34 B56" ...").
std::array<int, 3> FillOf(const std::string& line) {
  const size_t at = line.find("\" 4 \"") != std::string::npos ? line.find("\" 4 \"") + 5 : line.find("\" 8 \"") + 5;
  std::array<int, 3> rgb{};
  std::sscanf(line.c_str() + at, "R%d G%d B%d", &rgb[0], &rgb[1], &rgb[2]);
  return rgb;
}

// Signed quantities: a blue-white-red scale centred on zero, whatever the range's balance.
TEST(LevelFile, DivergingLevelsAreCentredOnZero) {
  struct Case {
    double min, max;
    std::string nearZeroBelow, nearZeroAbove;  // levels of the bands on either side of zero
    std::string mirrorLow, mirrorHigh;         // bands of equal magnitude on both sides
  };
  const Case cases[] = {
      {-24.4, 68.9, "-3", "0", "-24", "21"},  // a current component: strong one way, weak the other
      {-0.31, 0.29, "-0.02", "0", "-0.3", "0.28"},
  };
  for (const Case& c : cases) {
    TValueRange range{c.min, c.max};
    const auto lines = LevelFileLines(range, true);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_LE(range.Min, c.min);
    EXPECT_GE(range.Max, c.max);
    EXPECT_NE(LevelLine(lines, "0").find("\"Black\" \"Solid\" 8"), std::string::npos) << "zero is a level, drawn bold";
    const auto below = FillOf(LevelLine(lines, c.nearZeroBelow)), above = FillOf(LevelLine(lines, c.nearZeroAbove));
    for (const auto& pale : {below, above}) {
      EXPECT_GT(std::min({pale[0], pale[1], pale[2]}), 200) << c.min << ": bands at zero are nearly white";
    }
    EXPECT_GT(below[2], below[0]) << "negative bands are bluish";
    EXPECT_GT(above[0], above[2]) << "positive bands are reddish";
    const auto low = FillOf(LevelLine(lines, c.mirrorLow)), high = FillOf(LevelLine(lines, c.mirrorHigh));
    // The band from -24 to -21 mirrors the one from 21 to 24: about the same lightness (the
    // palette is balanced by eye, not channel for channel), far from white.
    const auto luma = [](const std::array<int, 3>& rgb) { return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]; };
    EXPECT_NEAR(luma(low), luma(high), 15) << c.min;
    EXPECT_GT(low[2], low[0]);
    EXPECT_GT(high[0], high[2]);
  }
  TValueRange positive{2, 7};
  const auto reds = LevelFileLines(positive, true);
  ASSERT_GT(reds.size(), 2u);
  const auto lowest = FillOf(reds[1]), highest = FillOf(reds.back());
  EXPECT_GT(lowest[1], highest[1]) << "values of one sign grow darker away from zero";
}

TEST(LevelFile, SignedCodesOfMapsAndSections) {
  struct Case {
    int code, direction;
    bool signedValues;
  };
  const Case cases[] = {{28, 0, true}, {28, 1, true}, {28, 2, false}, {15, 0, true}, {45, 2, false}, {29, 2, true},
                        {38, 2, true}, {9, 2, true},  {0, 2, false},  {27, 0, false}, {42, 2, false}, {31, 2, false}};
  for (const Case& c : cases) EXPECT_EQ(SignedQuantityCode(c.code, c.direction), c.signedValues) << c.code << "/" << c.direction;
}

TEST(LevelFile, WritesTheWorkFileWhole) {
  ScratchDirectory directory;
  TSurferState surfer;
  surfer.DirName = directory.Path();
  TValueRange range{0, 100};
  TFileSetReplacement workFiles;
  ASSERT_TRUE(WriteLevelFile(surfer, range, workFiles));
  ASSERT_TRUE(workFiles.Commit());
  EXPECT_EQ(Lines(directory.File("RedGreen.lvl")).size(), 27u);
  surfer.DirName = directory.File("missing");
  std::string error;
  EXPECT_FALSE(WriteLevelFile(surfer, range, workFiles, &error));
  EXPECT_FALSE(error.empty());
}

TEST(ScriptFrame, StringLiteralsCannotBeLeft) {
  EXPECT_EQ(BasicString("Ст. 5"), "\"Ст. 5\"");
  EXPECT_EQ(BasicString("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(BasicString("x\")\r\nEnd Sub"), "\"x\"\")  End Sub\"");
  TextFileWriter script;
  WriteTitleBlock(script, 120, "T \"cold\"");
  EXPECT_EQ(script.Buffer().substr(0, script.Buffer().find('\r')),
            "Set Text = Doc.Shapes.AddText(11,14-Round(MapFrame.yLength/2)-1.875,\"T \"\"cold\"\"\")");
}

TEST(PointsFile, ReadsTheFirstFourNumbersUpToABlankLine) {
  ScratchDirectory directory;
  const std::string line = PointsFileLine(30.5, 44.25, 150, 8.125, "St 12");
  EXPECT_EQ(line, "  30.50000  44.25000      150.0000000000        8.1250000000          St 12");
  const auto path = directory.Write("Points.dat", line + "\r\n" + PointsFileLine(31, 45, 10, -1, "x") + "\r\n   \r\ngarbage\r\n");
  std::vector<TPickedPoint> points;
  ASSERT_TRUE(ReadPointsFile(path, points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[1].Horizontal, -1);
  EXPECT_DOUBLE_EQ(points[0].Vertical, 150);

  // A Cyrillic name keeps the line's width once the file is written in cp1251.
  const std::string cyrillic = Utf8ToCp1251(PointsFileLine(30.5, 44.25, 150, 8.125, "Ст12"));
  EXPECT_EQ(cyrillic.size(), line.size());
  EXPECT_EQ(cyrillic.substr(60), std::string(11, ' ') + Utf8ToCp1251("Ст12"));

  directory.Write("Bad.dat", "1 2 x\r\n");
  std::string error;
  EXPECT_FALSE(ReadPointsFile(directory.File("Bad.dat"), points, &error));
  EXPECT_NE(error.find("Bad.dat"), std::string::npos);
  EXPECT_FALSE(ReadPointsFile(directory.File("None.dat"), points, &error));
}

class ExtentsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::PrepareContext(context, directory, port); }
  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
  TValueRange range;
};

TEST_F(ExtentsTest, TimeUnitFollowsTheDateSpan) {
  struct Case {
    double days;
    int unit;
  };
  for (const Case c : {Case{20.0 / 1440, 0}, Case{1.0 / 24, 0}, Case{1, 1}, Case{1.5, 2}, Case{365, 2}, Case{400, 3}}) {
    context.CastSet.Casts = {test::Station("a", 40, 30, 34000), test::Station("b", 41, 31, 34000 + c.days)};
    ASSERT_TRUE(ComputeDataExtents(context, range, 0.75));
    EXPECT_EQ(context.ProgramState.FTimeUnit, c.unit) << c.days;
  }
}

TEST_F(ExtentsTest, MarkedStationsAtOnePositionMakeATimeSeriesEvenByHand) {
  auto& state = context.ProgramState;
  context.CastSet.Casts = {test::Station("a", 40, 30), test::Station("b", 40, 30, 34001), test::Station("c", 45, 20)};
  context.CastSet.Casts[0].Marked = context.CastSet.Casts[1].Marked = true;
  context.CastSet.MarkedCount = 2;
  state.FSectionKindManual = true;
  state.FSectionKind = 2;
  ASSERT_TRUE(ComputeDataExtents(context, range, 0.75));
  EXPECT_EQ(state.FSectionKind, 4);
  EXPECT_DOUBLE_EQ(state.FSelMaxLat, 40);  // the unmarked station does not count

  context.CastSet.Casts[2].Marked = true;
  context.CastSet.MarkedCount = 3;
  state.FSectionKind = 2;
  ASSERT_TRUE(ComputeDataExtents(context, range, 0.75));
  EXPECT_EQ(state.FSectionKind, 2);
  state.FSectionKindManual = false;
  ASSERT_TRUE(ComputeDataExtents(context, range, 0.75));
  // 5 degrees of latitude against 10 x 0.75 of longitude: east-west.
  EXPECT_TRUE(state.FEastWest);
  EXPECT_EQ(state.FSectionKind, 0);
}

TEST_F(ExtentsTest, PickedPointsGiveTheExtentAndTheValueRange) {
  context.CastSet.Casts = {test::Station("a", 40, 30)};
  context.ProgramState.FVarCode = 36;
  std::string error;
  EXPECT_FALSE(ComputeDataExtents(context, range, 0.75, &error));
  EXPECT_NE(error.find("Points.dat"), std::string::npos);

  directory.Write("Points.dat", PointsFileLine(10, 50, 100, 3, "a") + "\r\n" + PointsFileLine(12, 52, 300, 1, "b") + "\r\n");
  ASSERT_TRUE(ComputeDataExtents(context, range, 0.75));
  EXPECT_DOUBLE_EQ(context.ProgramState.FSelMinLon, 10);
  EXPECT_DOUBLE_EQ(context.ProgramState.FSelMaxLat, 52);
  EXPECT_DOUBLE_EQ(range.Min, 100);
  EXPECT_DOUBLE_EQ(range.Max, 300);
  context.ProgramState.FVarCode = 37;
  ASSERT_TRUE(ComputeDataExtents(context, range, 0.75));
  EXPECT_DOUBLE_EQ(range.Min, 1);
  EXPECT_DOUBLE_EQ(range.Max, 3);
}

TEST(Scripter, MissingExecutorIsToldAndNothingStarts) {
  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
  test::PrepareContext(context, directory, port);
  context.ScripterProgram = directory.File("installation/scripter");
  EXPECT_FALSE(RunScripter(context));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].caption, "Info");
  EXPECT_EQ(port.messages[0].text, "File " + directory.File("installation/scripter") +
                                       " from Surfer Golden Software has not found. It is installed with the program.");
  const auto before = std::filesystem::current_path();
  context.ProgramState.RussianUse = true;
  EXPECT_FALSE(RunScripter(context));
  EXPECT_EQ(port.messages[1].text.rfind("Не найден файл ", 0), 0u);
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(Scripter, StartsInTheWorkDirectoryWithTheScriptArgument) {
  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
  test::PrepareContext(context, directory, port);
  // The installation's executor, and one planted in the work directory as a settings file
  // naming that directory could plant it: only the installation's runs.
  const std::string installation = directory.File("installation");
  std::filesystem::create_directories(installation);
  const std::string fake = directory.Write(
      "installation/scripter",
      "#!/bin/sh\necho \"$(pwd) $*\" > started.tmp\necho \"$ZARNIK5_OWNER_PID\" >> started.tmp\nmv started.tmp started.txt\n");
  ::chmod(fake.c_str(), 0755);
  std::filesystem::create_directories(directory.File("Scripter"));
  const std::string planted = directory.Write("Scripter/scripter", "#!/bin/sh\ntouch planted-ran.txt\n");
  ::chmod(planted.c_str(), 0755);
  EXPECT_EQ(InstalledScripterPath(installation), fake);
  EXPECT_EQ(InstalledScripterPath(directory.Path()), "") << "Scripter/scripter of a work directory is no installation";
  context.ScripterProgram = InstalledScripterPath(installation);
  const auto before = std::filesystem::current_path();
  ASSERT_TRUE(RunScripter(context));
  EXPECT_EQ(std::filesystem::current_path(), before);
  for (int i = 0; i < 100 && !std::filesystem::exists(directory.File("started.txt")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto lines = Lines(directory.File("started.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], directory.Path() + " -x zarnik5.bas");
  // The executor learns which program to outlive no longer than.
  EXPECT_EQ(lines[1], std::to_string(::getpid()));
  EXPECT_FALSE(std::filesystem::exists(directory.File("planted-ran.txt")));
  EXPECT_TRUE(port.messages.empty());
}

}  // namespace
}  // namespace zarnik
