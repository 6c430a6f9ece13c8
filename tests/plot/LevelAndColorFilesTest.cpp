#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "plot/ColorMap.h"
#include "plot/ColorNames.h"
#include "plot/LevelFile.h"

namespace zarnik::plot {
namespace {

std::string WriteTemp(const QTemporaryDir& dir, const std::string& name, const std::string& text) {
  std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(LevelFile, ReadsTheLinesTheLevelWriterMakes) {
  QTemporaryDir dir;
  std::string path = WriteTemp(dir, "RedGreen.lvl",
                               "LVL2\r\n"
                               "-0.3 0 \"Red Brown\" \"Solid\" 4 \"R255 G235 B225\" \"R255 G235 B225\" \"Solid\" 2\r\n"
                               "0 1 \"Black\" \"Solid\" 8 \"R225 G255 B250\" \"R225 G255 B250\" \"Solid\" 2\r\n"
                               "0.3 1 \"Kentucky Green\" \"Solid\" 4 \"R31 G133 B82\" \"R31 G133 B82\" \"Solid\" 2\r\n");
  std::vector<ContourLevel> levels;
  std::string error;
  ASSERT_TRUE(ReadLevelFile(path, levels, error)) << error;
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_DOUBLE_EQ(levels[0].value, -0.3);
  EXPECT_FALSE(levels[0].label);
  EXPECT_TRUE(levels[1].label);
  EXPECT_EQ(levels[0].lineColor, *NamedColor("Red Brown"));
  EXPECT_EQ(levels[1].lineColor, QColor(0, 0, 0));
  EXPECT_EQ(levels[2].fillColor, QColor(31, 133, 82));
  // The zero line is twice as wide as the others.
  EXPECT_DOUBLE_EQ(levels[1].lineWidthCm, 2 * levels[0].lineWidthCm);
}

struct BadLevels {
  const char* text;
  const char* expected;
};

class BadLevelFile : public ::testing::TestWithParam<BadLevels> {};

TEST_P(BadLevelFile, IsRefusedNamingTheLine) {
  QTemporaryDir dir;
  std::string path = WriteTemp(dir, "bad.lvl", GetParam().text);
  std::vector<ContourLevel> levels;
  std::string error;
  EXPECT_FALSE(ReadLevelFile(path, levels, error));
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelFile,
                         ::testing::Values(BadLevels{"", "LVL2"}, BadLevels{"LVL3\n1 0\n", "line 1"},
                                           BadLevels{"LVL2\n1 0\nabc 0\n", "line 3"},
                                           BadLevels{"LVL2\n1 0 \"Black\" \"Solid\" -4\n", "line 2"},
                                           BadLevels{"LVL2\n1 0 \"Black\n", "line 2"},
                                           BadLevels{"LVL2\n1 0 \"Blackish\"\n", "Blackish"},
                                           BadLevels{"LVL2\n2 0\n1 0\n", "line 3"}));

TEST(LevelFile, MissingFileIsRefused) {
  std::vector<ContourLevel> levels;
  std::string error;
  EXPECT_FALSE(ReadLevelFile("/nonexistent/RedGreen.lvl", levels, error));
  EXPECT_NE(error.find("RedGreen.lvl"), std::string::npos);
}

TEST(ColorNames, NamesAndChannelTexts) {
  EXPECT_EQ(*NamedColor("R12 G200 B7"), QColor(12, 200, 7));
  EXPECT_EQ(*NamedColor("kentucky green"), *NamedColor("Kentucky Green"));
  EXPECT_EQ(*NamedColor("Black 10%"), QColor(230, 230, 230));
  EXPECT_NE(*NamedColor("Red Brown"), *NamedColor("Red"));
  for (const char* bad : {"", "R12 G200", "R300 G0 B0", "Q1 G2 B3", "Teal-ish"}) EXPECT_FALSE(NamedColor(bad)) << bad;
}

TEST(ColorMapFile, ReadsNodesInPercentAndInterpolates) {
  QTemporaryDir dir;
  std::string path = WriteTemp(dir, "Rainbow.clr", "ColorMap 1 1\r\n0 0 0 255\r\n50 0 255 0\r\n100 255 0 0\r\n");
  ColorMap map;
  std::string error;
  ASSERT_TRUE(ColorMap::Read(path, map, error)) << error;
  EXPECT_EQ(map.At(0), QColor(0, 0, 255));
  EXPECT_EQ(map.At(0.5), QColor(0, 255, 0));
  EXPECT_EQ(map.At(2), QColor(255, 0, 0));
  QColor quarter = map.At(0.25);
  EXPECT_NEAR(quarter.green(), 128, 1);
  EXPECT_NEAR(quarter.blue(), 128, 1);
}

TEST(ColorMapFile, BadFilesAreRefusedNamingTheLine) {
  QTemporaryDir dir;
  ColorMap map;
  std::string error;
  for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
           {"0 0 0 255\n", "line 1"},
           {"ColorMap 1 1\n0 0 0\n", "line 2"},
           {"ColorMap 1 1\n0 0 0 255\n120 0 0 0\n", "line 3"},
           {"ColorMap 1 1\n0 0 0 256\n", "line 2"},
           {"ColorMap 1 1\n", "no colour"}}) {
    std::string path = WriteTemp(dir, "bad.clr", text);
    EXPECT_FALSE(ColorMap::Read(path, map, error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace zarnik::plot
