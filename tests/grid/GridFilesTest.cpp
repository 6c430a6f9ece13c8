// Grid, data and BLN files: what is read from them and how bad files are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/TextFile.h"
#include "grid/Bln.h"
#include "grid/DataFile.h"
#include "grid/Grid.h"

namespace zarnik::grid {
namespace {

class GridFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("grid_files_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  std::filesystem::path dir_;
};

TEST_F(GridFiles, AsciiGridRoundTripKeepsBlanksOutOfTheRange) {
  Grid g;
  g.xMin = -30.5;
  g.xMax = 10.25;
  g.yMin = 20;
  g.yMax = 21;
  g.Resize(3, 2);
  g.z = {1.5, Grid::kBlank, -0.125, 7, 1e-7, 2};
  std::string error;
  ASSERT_TRUE(WriteGridAscii(Path("w.grd"), g, &error)) << error;
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(Path("w.grd"), lines));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "DSAA");
  EXPECT_EQ(lines[1], "3 2");
  EXPECT_EQ(lines[2], "-30.5 10.25");
  EXPECT_EQ(lines[4], "-0.125 7");  // the blank is not the maximum
  EXPECT_EQ(lines[5], "1.5 1.70141e+38 -0.125");
  Grid back;
  ASSERT_TRUE(ReadGrid(Path("w.grd"), back, &error)) << error;
  EXPECT_TRUE(back.SameGeometry(g));
  EXPECT_EQ(back.z, g.z);
}

TEST_F(GridFiles, ReadsBlanksWrittenInOtherSpellings) {
  // Surfer on Windows writes three exponent digits; a float store reads back above 1.70141e38.
  Write("s.grd", "DSAA\r\n2 2\r\n0 1\r\n0 1\r\n1 2\r\n1 1.70141e+038\r\n1.701410009187828e+38 2\r\n");
  Grid g;
  std::string error;
  ASSERT_TRUE(ReadGrid(Path("s.grd"), g, &error)) << error;
  EXPECT_EQ(g.z[1], Grid::kBlank);
  EXPECT_EQ(g.z[2], Grid::kBlank);
  EXPECT_EQ(g.ZMin(), 1);
  EXPECT_EQ(g.ZMax(), 2);
}

TEST_F(GridFiles, ReadsSurfer6Binary) {
  std::string bytes = "DSBB";
  auto put = [&](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
  const int16_t nx = 3, ny = 2;
  const double header[6] = {0, 2, 5, 6, 1, 9};
  put(&nx, 2);
  put(&ny, 2);
  put(header, sizeof header);
  const float z[6] = {1, 2, 3, 4, 1.70141e38f, 9};
  put(z, sizeof z);
  Write("b.grd", bytes);
  Grid g;
  std::string error;
  ASSERT_TRUE(ReadGrid(Path("b.grd"), g, &error)) << error;
  EXPECT_EQ(g.nx, 3);
  EXPECT_EQ(g.yMax, 6);
  EXPECT_EQ(g.At(2, 0), 3);
  EXPECT_TRUE(Grid::IsBlank(g.At(1, 1)));
}

TEST_F(GridFiles, BadGridFilesAreRefusedWithTheirName) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"notgrid.grd", "hello\n"},
      {"short.grd", "DSAA\n2 2\n0 1\n0 1\n1 2\n1 2 3\n"},
      {"badnum.grd", "DSAA\n2 2\n0 1\n0 1\n1 2\n1 x\n3 4\n"},
      {"size.grd", "DSAA\n0 2\n0 1\n0 1\n1 2\n"},
      {"limits.grd", "DSAA\n2 2\n1 1\n0 1\n1 2\n1 2\n3 4\n"},
      {"binary.grd", "DSBB\x02"},
      {"huge.grd", "DSAA\n5000 5000\n0 1\n0 1\n1 2\n1 2\n"},
  };
  for (const auto& c : cases) {
    Grid g;
    std::string error;
    EXPECT_FALSE(ReadGrid(Write(c.name, c.text), g, &error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error;
  }
  Grid g;
  std::string error;
  EXPECT_FALSE(ReadGrid(Path("missing.grd"), g, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WriteGridAscii(Path("empty.grd"), Grid{}, &error));
  EXPECT_FALSE(std::filesystem::exists(Path("empty.grd")));
}

TEST_F(GridFiles, DataColumnsSkipLinesWithoutNumbers) {
  Write("d.dat",
        "Lon Lat Temp Sal\r\n"
        "10.5\t40.25\t12.5\t35.1\r\n"
        "\r\n"
        "11,41,-88,34.9\r\n"
        "12 42 text 35\r\n"
        "13 43\r\n"
        "1e1 2E-1 3. 4\n");
  std::vector<DataPoint> points;
  std::string error;
  ASSERT_TRUE(ReadDataColumns(Path("d.dat"), 1, 2, 4, points, &error)) << error;
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].z, 35.1);
  EXPECT_EQ(points[2].x, 12);
  EXPECT_EQ(points[3].y, 0.2);
  ASSERT_TRUE(ReadDataColumns(Path("d.dat"), 1, 2, 3, points, &error));
  ASSERT_EQ(points.size(), 3u);  // "text" in column 3
  EXPECT_EQ(points[1].z, -88);
  EXPECT_FALSE(ReadDataColumns(Path("d.dat"), 0, 2, 3, points, &error));
  EXPECT_FALSE(ReadDataColumns(Path("none.dat"), 1, 2, 3, points, &error));
}

TEST_F(GridFiles, BlnBlocksWithLabelsAndBlankLines) {
  std::vector<BlnPolygon> polygons;
  std::string error;
  ASSERT_TRUE(ReadBln(std::string(ZARNIK_TEST_DATA) + "/grid/two_blocks.bln", polygons, &error)) << error;
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].label, "DEPTH");
  EXPECT_EQ(polygons[0].flag, 1);
  ASSERT_EQ(polygons[0].points.size(), 3u);
  EXPECT_EQ(polygons[0].points[2], std::make_pair(2.0, 4.0));
  EXPECT_EQ(polygons[1].flag, 0);
  EXPECT_EQ(polygons[1].points.size(), 4u);
}

TEST_F(GridFiles, BadBlnNamesFileAndLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"header.bln", "2,1\n0,0\n1,1\nabc\n", "line 4"},
      {"point.bln", "2,1\n0,0\n1;1\n", "line 3"},
      {"short.bln", "3,1\n0,0\n1,1\n", "line 1"},
      {"flag.bln", "2,x\n0,0\n1,1\n", "line 1"},
  };
  for (const auto& c : cases) {
    std::vector<BlnPolygon> polygons;
    std::string error;
    EXPECT_FALSE(ReadBln(Write(c.name, c.text), polygons, &error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    EXPECT_TRUE(polygons.empty());
  }
}

}  // namespace
}  // namespace zarnik::grid
