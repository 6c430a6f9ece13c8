/*
 * Tests for the BLN contour reader: parsing from fixture files and from in-memory lines, the line
 * numbers reported on errors, and that no blocks are left behind on failure. They also cover the
 * English and Russian error messages and where isobath labels fall along each block.
 */
#include "stationmap/BlnFile.h"

#include <gtest/gtest.h>

namespace zarnik {
namespace {

std::string Fixture(const char* name) { return std::string(ZARNIK_TEST_DATA) + "/stationmap/" + name; }

TEST(BlnFileTest, ReadsBlocksWithValuesAcrossSeparatorsAndBlankLines) {
  std::vector<TBlnBlock> blocks;
  TBlnReadError error;
  ASSERT_TRUE(ReadBlnFile(Fixture("contours.bln"), blocks, error)) << error.Text;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].Value, 200);
  EXPECT_EQ(blocks[0].Lons.size(), 5u);
  EXPECT_EQ(blocks[1].Value, 1000);
  EXPECT_EQ(blocks[1].Lons[1], 37);  // tab-separated
  EXPECT_EQ(blocks[1].Lats[1], 45.5);
}

TEST(BlnFileTest, ErrorsNameTheLine) {
  struct Case {
    const char* file;
    int line;
  } cases[] = {{"bad_number.bln", 3}, {"truncated.bln", 7}, {"missing.bln", 0}};
  for (auto c : cases) {
    std::vector<TBlnBlock> blocks;
    TBlnReadError error;
    EXPECT_FALSE(ReadBlnFile(Fixture(c.file), blocks, error)) << c.file;
    EXPECT_EQ(error.Line, c.line) << c.file;
    // A failed read must leave no partial blocks in the output vector.
    EXPECT_TRUE(blocks.empty()) << c.file;
  }
}

TEST(BlnFileTest, HeaderAndGarbageLines) {
  std::vector<TBlnBlock> blocks;
  TBlnReadError error;
  EXPECT_FALSE(ParseBlnLines({"abc"}, blocks, error));
  EXPECT_EQ(error.Line, 1);
  // These headers are rejected: one with a non-numeric third field, and one whose point count is
  // not an integer.
  EXPECT_FALSE(ParseBlnLines({"2,1,deep", "1,1", "2,2"}, blocks, error));
  EXPECT_FALSE(ParseBlnLines({"1.5,1", "1,1"}, blocks, error));
  EXPECT_FALSE(ParseBlnLines({"1,1", "7"}, blocks, error));
  EXPECT_EQ(error.Line, 2);
  // A negative count (blank outside) reads the same points.
  ASSERT_TRUE(ParseBlnLines({"-2,0", "1,1", "2,2"}, blocks, error));
  EXPECT_EQ(blocks[0].Lons.size(), 2u);
  // Empty input is not an error and yields no blocks; blocks is reused here, so the parse must
  // drop earlier results.
  ASSERT_TRUE(ParseBlnLines({}, blocks, error));
  EXPECT_TRUE(blocks.empty());
}

TEST(BlnFileTest, MessagesInBothLanguages) {
  EXPECT_EQ(MapFileErrorMessage("Par/a.bln", {0, "x"}, false), "File Par/a.bln not found");
  EXPECT_EQ(MapFileErrorMessage("Par/a.bln", {0, "x"}, true), "Не найден файл Par/a.bln");
  EXPECT_EQ(MapFileErrorMessage("Par/a.bln", {3, "11,abc"}, false), "Error in map file Par/a.bln, line 3: \"11,abc\"");
  EXPECT_EQ(MapFileErrorMessage("Par/a.bln", {3, "11,abc"}, true), "Ошибка в файле карты Par/a.bln, строка 3: \"11,abc\"");
}

TEST(BlnFileTest, IsobathLabelsAtTheStartAndEveryTwoDegrees) {
  std::vector<TBlnBlock> blocks;
  TBlnReadError error;
  ASSERT_TRUE(ReadBlnFile(Fixture("contours.bln"), blocks, error));
  std::vector<TIsobathLabel> labels;
  for (const auto& b : blocks) CollectIsobathLabels(b, labels);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0].Lon, 30);
  // The block's first point gets a label with ShortLine set; the later label checked here does
  // not.
  EXPECT_TRUE(labels[0].ShortLine);
  EXPECT_EQ(labels[0].Depth, 200);
  // 32.5 is over 2° from the first point; 33 is within 2° of 32.5; 35 is over 2° from both.
  EXPECT_EQ(labels[1].Lon, 32.5f);
  EXPECT_FALSE(labels[1].ShortLine);
  EXPECT_EQ(labels[2].Lon, 35);
  EXPECT_EQ(labels[3].Depth, 1000);
}

}  // namespace
}  // namespace zarnik
