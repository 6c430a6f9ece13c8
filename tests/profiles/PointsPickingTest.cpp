// Collecting picked points: a fresh file after every close, appends while open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "common/TextFile.h"
#include "profiles/PointsPicking.h"

namespace zarnik {
namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadTextLines(path, lines));
  return lines;
}

TEST(PointsPicking, FirstPickStartsTheFileLaterPicksAppendUntilClosed) {
  test::TempDirectory directory;
  const std::string path = directory.File("Points.dat");
  {
    std::vector<std::string> old = {"old line"};
    ASSERT_TRUE(WriteTextFileAtomic(path, old));
  }
  bool open = false;
  TPointsPicking picking(open);
  ASSERT_TRUE(picking.Pick(path, "a"));
  EXPECT_TRUE(open);
  ASSERT_TRUE(picking.Pick(path, "a"));
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"a", "a"}));

  picking.Close();
  EXPECT_FALSE(open);
  ASSERT_TRUE(picking.Pick(path, "b"));
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"b"}));

  // Another window shares the flag, so its picks go on in the same file.
  TPointsPicking other(open);
  ASSERT_TRUE(other.Pick(path, "c"));
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"b", "c"}));
}

TEST(PointsPicking, FileThatCannotBeCreatedLeavesTheFlagClear) {
  test::TempDirectory directory;
  const std::string path = directory.File("missing/Points.dat");
  bool open = false;
  TPointsPicking picking(open);
  std::string error;
  EXPECT_FALSE(picking.Pick(path, "a", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(open);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PointsPicking, ReadoutsThatRememberTheDepth) {
  struct Case {
    int code;
    bool density;
    bool sets;
  };
  const Case cases[] = {{0, false, true}, {0, true, false}, {7, false, true}, {8, true, true}, {47, false, false}};
  for (const Case& c : cases) EXPECT_EQ(ReadoutSetsPickedDepth(c.code, c.density), c.sets) << c.code << c.density;
  EXPECT_EQ(BankDepthKey(12.34), 123);
}

TEST(PointsPicking, OpeningComesBeforeThePointIsKnown) {
  // A pick on a curve without points still starts the file, empty.
  test::TempDirectory directory;
  const std::string path = directory.File("Points.dat");
  ASSERT_TRUE(WriteTextFileAtomic(path, {"earlier session"}));
  bool open = false;
  TPointsPicking picking(open);
  ASSERT_TRUE(picking.EnsureOpen(path));
  EXPECT_TRUE(Lines(path).empty());
  ASSERT_TRUE(picking.Append(path, "x"));
  ASSERT_TRUE(picking.EnsureOpen(path));  // already collecting: nothing is lost
  EXPECT_EQ(Lines(path), (std::vector<std::string>{"x"}));
}

TEST(PointsPicking, BankLevelOnlyForADepthReadOnTheSameStation) {
  const TPickedDepth onStation2{12.34f, 2};
  struct Case {
    TPickedDepth picked;
    bool pointsMode;
    int code;
    bool density;
    int castIndex;
    std::optional<long long> key;
  } cases[] = {
      {onStation2, true, 0, false, 2, 123},
      {onStation2, true, 7, false, 2, 123},           // T-S diagrams keep the depth behind each point
      {onStation2, false, 0, false, 2, std::nullopt},  // point tool off: by station
      {onStation2, true, 0, true, 2, std::nullopt},    // density mode: by station
      {onStation2, true, 47, false, 2, std::nullopt},  // X-Y diagram: by station
      {onStation2, true, 0, false, 3, std::nullopt},   // depth read on another station
      {TPickedDepth{}, true, 0, false, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BankLevelKey(c.picked, c.pointsMode, c.code, c.density, c.castIndex), c.key)
        << c.pointsMode << " " << c.code << " " << c.density << " " << c.castIndex;
}

}  // namespace
}  // namespace zarnik
