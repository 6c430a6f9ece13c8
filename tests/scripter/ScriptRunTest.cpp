#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/TextFile.h"
#include "grid/Grid.h"
#include "plot/PageRenderer.h"
#include "scripter/ScriptRun.h"
#include "WorkDirectory.h"

namespace zarnik::scripter {
namespace {

using testing::WorkDirectory;

grid::Grid ReadGridFile(const std::string& path) {
  grid::Grid grid;
  std::string error;
  EXPECT_TRUE(grid::ReadGrid(path, grid, &error)) << error;
  return grid;
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  ReadTextLines(path, lines);
  return lines;
}

double NodeNear(const grid::Grid& grid, double x, double y) {
  int i = static_cast<int>(std::lround((x - grid.xMin) / grid.XStep()));
  int j = static_cast<int>(std::lround((y - grid.yMin) / grid.YStep()));
  return grid.At(i, j);
}

std::shared_ptr<plot::MapFrame> OnlyFrame(const plot::Page& page) {
  std::shared_ptr<plot::MapFrame> frame;
  int frames = 0;
  for (const plot::PageShape& shape : page.shapes) {
    if (shape.frame) frame = shape.frame, ++frames;
  }
  EXPECT_EQ(frames, 1);
  return frame;
}

TEST(MapScriptRun, GridsAreWrittenBlankedOverLandAndThePageHoldsOneOverlaidFrame) {
  WorkDirectory work("map");
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
  ASSERT_FALSE(result.stopped);
  EXPECT_EQ(result.ExitCode(), 0);
  EXPECT_TRUE(result.windowMaximized);

  // The gridded field and its blanked copy, both ASCII grids of the requested layout.
  std::vector<std::string> header = Lines(work.File("working.grd"));
  ASSERT_GE(header.size(), 5u);
  EXPECT_EQ(header[0], "DSAA");
  EXPECT_EQ(header[1], "100 87");
  EXPECT_EQ(header[2], "-20 -5");
  EXPECT_EQ(header[3], "35 45");
  grid::Grid gridded = ReadGridFile(work.File("WorkingC.grd"));
  grid::Grid blanked = ReadGridFile(work.File("working.grd"));
  // The data of the fixture lie between -3.25 and 4.75; smoothing keeps the grid inside.
  EXPECT_GT(blanked.ZMin(), -3.3);
  EXPECT_LT(blanked.ZMax(), 4.8);
  EXPECT_LT(blanked.ZMin(), blanked.ZMax());
  // Inland Portugal is blanked, the open sea is not; the unblanked grid has both.
  EXPECT_TRUE(grid::Grid::IsBlank(NodeNear(blanked, -7.5, 40)));
  EXPECT_FALSE(grid::Grid::IsBlank(NodeNear(blanked, -15, 40)));
  EXPECT_FALSE(grid::Grid::IsBlank(NodeNear(gridded, -7.5, 40)));

  ASSERT_TRUE(result.page);
  std::shared_ptr<plot::MapFrame> frame = OnlyFrame(*result.page);
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->layers.size(), 4u);  // coast, seams, contours, stations
  EXPECT_EQ(frame->layers[0]->kind, plot::LayerKind::Base);
  const plot::MapLayer& contour = *frame->layers[2];
  ASSERT_EQ(contour.kind, plot::LayerKind::Contour);
  EXPECT_TRUE(contour.contour.fillContours);
  EXPECT_TRUE(contour.contour.showColorScale);
  EXPECT_EQ(contour.contour.levels.size(), 25u);
  EXPECT_EQ(contour.zOrder, -1);
  EXPECT_EQ(frame->layers[3]->post.points.size(), 60u);
  EXPECT_DOUBLE_EQ(frame->xMin, -20);
  EXPECT_DOUBLE_EQ(frame->yMax, 45);
  EXPECT_DOUBLE_EQ(frame->WidthCm(), 15);
  EXPECT_NEAR(frame->HeightCm(), 13.054, 1e-3);
  EXPECT_EQ(frame->axes[plot::kLeftAxis].title.toStdString(), "Широта");
  // The title sits 14 - Round(13.05 / 2) - 1.5 cm above the page's lower edge.
  const plot::PageShape& title = result.page->shapes.back();
  ASSERT_TRUE(title.text);
  EXPECT_DOUBLE_EQ(title.text->yCm, 5.5);
  EXPECT_EQ(title.text->font.hAlign, plot::HorizontalAlign::Center);
}

TEST(SectionScriptRun, DepthGridIsWrittenAndTheFrameKeepsItsScales) {
  WorkDirectory work("section");
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
  ASSERT_FALSE(result.stopped);
  grid::Grid section = ReadGridFile(work.File("Working"));
  EXPECT_EQ(section.nx, 11);
  EXPECT_EQ(section.ny, 51);
  EXPECT_DOUBLE_EQ(section.yMin, -500);
  EXPECT_DOUBLE_EQ(section.yMax, 0);
  // Warm at the surface, cold at depth, as the stations are.
  EXPECT_GT(NodeNear(section, -15, 0), NodeNear(section, -15, -400) + 5);

  ASSERT_TRUE(result.page);
  std::shared_ptr<plot::MapFrame> frame = OnlyFrame(*result.page);
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->layers.size(), 6u);
  EXPECT_NEAR(frame->WidthCm(), 15, 1e-9);
  EXPECT_NEAR(frame->HeightCm(), 10, 1e-9);
  EXPECT_TRUE(frame->axes[plot::kLeftAxis].labelsAbsoluteValue);
  EXPECT_EQ(frame->axes[plot::kTopAxis].majorTickType, plot::TickType::None);
  EXPECT_EQ(frame->axes[plot::kTopAxis].title.toStdString(), "Stations");
  const plot::MapLayer& floor = *frame->layers[4];
  ASSERT_EQ(floor.kind, plot::LayerKind::Base);
  EXPECT_TRUE(floor.base.fill.solid);
  EXPECT_EQ(floor.base.fill.foreColor, QColor(179, 179, 179));
  // Title plus eleven station numbers.
  EXPECT_EQ(result.page->shapes.size(), 13u);
}

TEST(GeostrophicMapRun, DerivedGridsFollowFromEachOtherAndTheVectorsAreDrawnFromThem) {
  WorkDirectory work("geostrophic");
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
  ASSERT_FALSE(result.stopped);
  grid::Grid height = ReadGridFile(work.File("working.grd"));
  grid::Grid dx = ReadGridFile(work.File("WorkingX.grd"));
  grid::Grid factor = ReadGridFile(work.File("WorkingZ.grd"));
  grid::Grid u = ReadGridFile(work.File("WorkingX2.grd"));
  grid::Grid v = ReadGridFile(work.File("WorkingY2.grd"));
  grid::Grid speed = ReadGridFile(work.File("working.grd"));
  ASSERT_TRUE(factor.SameGeometry(height));
  int i = 40, j = 40;
  // The factor grid is 0.6172... / sin(latitude); V = dH/dx * factor / cos(40 degrees).
  EXPECT_NEAR(factor.At(i, j), 0.617234571851536 / std::sin(factor.Y(j) * M_PI / 180), 1e-9);
  EXPECT_NEAR(v.At(i, j), dx.At(i, j) * factor.At(i, j) / 0.766044443118978, 1e-9);
  EXPECT_NEAR(speed.At(i, j), std::hypot(u.At(i, j), v.At(i, j)), 1e-9);
  EXPECT_GT(speed.ZMax(), 1);

  ASSERT_TRUE(result.page);
  std::shared_ptr<plot::MapFrame> frame = OnlyFrame(*result.page);
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->layers.size(), 6u);
  const plot::MapLayer& contour = *frame->layers[2];
  EXPECT_EQ(contour.kind, plot::LayerKind::Contour);
  EXPECT_FALSE(contour.visible);
  EXPECT_EQ(frame->layers[3]->post.symbolColor, QColor(255, 0, 0));
  const plot::VectorLayer& vectors = frame->layers[4]->vector;
  EXPECT_EQ(vectors.xFrequency, 2);
  EXPECT_TRUE(vectors.colorByGrid);
  EXPECT_TRUE(vectors.colorGrid.SameGeometry(vectors.u));
  EXPECT_DOUBLE_EQ(vectors.shaftLengthCm.maximum, 0.6);
  EXPECT_EQ(vectors.colorMap.At(1), QColor(220, 0, 0));
  const plot::ImageLayer& image = frame->layers[5]->image;
  EXPECT_EQ(image.colorMap.At(0), QColor(255, 255, 255));
  EXPECT_TRUE(image.showColorScale);
}

// The levels of a derived map come from the grid computed in the same run; levels that miss
// the drawn grid, or a grid without values, are reported instead of drawing an empty map.
TEST(GeostrophicMapRun, LevelsFollowTheGridOfThisRunAndAnEmptyContourMapIsReported) {
  const std::string staleLevels = "LVL2\r\n7108 1 \"Black\" \"Solid\" 4 \"R255 G255 B255\" \"R255 G255 B255\" \"Solid\" 2\r\n"
                                  "7157 1 \"Black\" \"Solid\" 4 \"R51 G153 B102\" \"R51 G153 B102\" \"Solid\" 2\r\n";
  const auto prepare = [&](WorkDirectory& work) {
    work.WriteFile("RedGreen.lvl", staleLevels);
    work.EditScript("Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFile)",
                    "Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFileY2)");
    work.EditScript("ContourMap.Visible = false", "ContourMap.Visible = true");
    work.EditScript("Set PostMapFrame = Doc.Shapes.AddPostMap(InFile)", "ContourMap.Levels.LoadFile(\"RedGreen.lvl\")", true);
  };
  {
    // The levels of an earlier map: the contour map would show nothing.
    WorkDirectory work("geostrophic");
    prepare(work);
    ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
    EXPECT_EQ(result.ExitCode(), 1);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].text.find("the contour map of WorkingY2.grd draws nothing"), std::string::npos)
        << result.messages[0].text;
    EXPECT_NE(result.messages[0].text.find("levels 7108..7157"), std::string::npos) << result.messages[0].text;
  }
  for (const std::string diverging : {"", ", Diverging:=True"}) {
    WorkDirectory work("geostrophic");
    prepare(work);
    work.EditScript("ContourMap.Levels.LoadFile(\"RedGreen.lvl\")",
                    "retValue = SurferApp.WriteLevelFile(InGrid:=OutFileY2, LevelFile:=\"RedGreen.lvl\"" + diverging + ")",
                    true);
    ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
    for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
    grid::Grid v = ReadGridFile(work.File("WorkingY2.grd"));
    std::vector<plot::ContourLevel> levels;
    std::string error;
    ASSERT_TRUE(plot::ReadLevelFile(work.File("RedGreen.lvl"), levels, error)) << error;
    ASSERT_GE(levels.size(), 10u);
    EXPECT_LE(levels.front().value, v.ZMin());
    EXPECT_GE(levels.back().value, v.ZMax());
    EXPECT_LT(levels.front().value, 0);  // both directions of flow: the two-sided colours
    EXPECT_GT(levels.back().value, 0);
    if (diverging.empty()) continue;
    // Centred on zero: a level there, blue below it, red above, palest next to it.
    auto zero = std::find_if(levels.begin(), levels.end(), [](const plot::ContourLevel& level) { return level.value == 0; });
    ASSERT_TRUE(zero != levels.begin() && zero != levels.end());
    const QColor below = (zero - 1)->fillColor, above = zero->fillColor;
    EXPECT_GT(below.blue(), below.red());
    EXPECT_GT(above.red(), above.blue());
    EXPECT_GT(below.lightness(), levels.front().fillColor.lightness());
    EXPECT_GT(above.lightness(), (levels.end() - 2)->fillColor.lightness());
  }
  {
    // A grid whose every node is blank has no levels to give: the run stops there.
    WorkDirectory work("geostrophic");
    prepare(work);
    work.EditScript("ContourMap.Levels.LoadFile(\"RedGreen.lvl\")",
                    "retValue = SurferApp.GridMath(InGridA:=OutFileY2, OutGridC:=OutFileY2,Function:=\"C=A*0+1.70141E38\")",
                    true);
    work.EditScript("ContourMap.Levels.LoadFile(\"RedGreen.lvl\")",
                    "retValue = SurferApp.WriteLevelFile(InGrid:=OutFileY2, LevelFile:=\"RedGreen.lvl\")", true);
    ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
    EXPECT_EQ(result.ExitCode(), 2);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_NE(result.messages[0].text.find("WorkingY2.grd: every node is blank"), std::string::npos)
        << result.messages[0].text;
    EXPECT_EQ(Lines(work.File("RedGreen.lvl")), std::vector<std::string>{"LVL2"});
  }
}

TEST(MapScriptRun, UnknownLineStopsTheRunNamingItsNumber) {
  WorkDirectory work("map");
  work.EditScript("ContourMap.LabelFont.Size = 8", "ContourMap.LabelColour = srfColorRed", true);
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.ExitCode(), 2);
  ASSERT_EQ(result.messages.size(), 1u);
  std::vector<std::string> lines = Lines(work.Script());
  ASSERT_GE(result.messages[0].line, 1);
  EXPECT_EQ(lines[static_cast<size_t>(result.messages[0].line - 1)], "ContourMap.LabelColour = srfColorRed");
  EXPECT_NE(result.messages[0].text.find("labelcolour"), std::string::npos);
}

TEST(MapScriptRun, OtherGeneratorLineFormsExecuteWithoutReports) {
  WorkDirectory work("map");
  work.WriteFile("StreamPost.dat",
                 "      -15.0000000000       40.0000000000        0.3000000000      -45.0000000000                 St1\r\n"
                 "      -12.0000000000       38.0000000000        0.1000000000     -180.0000000000                 St2\r\n");
  // Gradient, rotor, isopycnal and climatic-grid forms of the grid lines.
  for (const char* line :
       {"retValue = SurferApp.GridFilter(InGrid:=OutFileC, Filter:=srfFilter9PixelAvg,NumPasses:=2, "
        "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)",
        "retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=0,OutGrid:=OutFileX)",
        "retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=90,OutGrid:=OutFileY, "
        "OutFmt:=srfGridFmtAscii)",
        "retValue = SurferApp.GridMath(InGridA:=OutFileX, OutGridC:=OutFileX2,"
        "Function:=\"C=A/0.766044443118978*10/60/1.852\", OutFmt:=srfGridFmtAscii)",
        "retValue = SurferApp.GridMath(InGridA:=OutFileX, OutGridC:=OutFileRX,Function:=\"C=fabs(A*0.0899928005759539)\")",
        "retValue = SurferApp.GridMath(InGridA:=OutFileX,InGridB:=OutFileY, OutGridC:=OutFileRY,"
        "Function:=\"C=(A*A*0.586824088833465+B*B)/10000/2*1.02734\")",
        "retValue = SurferApp.GridMath(InGridA:=OutFileRX,InGridB:=OutFileRY, OutGridC:=OutFileZ,"
        "Function:=\"C=(A/0.766044443118978-B)/60/1.852/100\", OutFmt:=srfGridFmtAscii)"}) {
    work.EditScript("Set Doc = SurferApp.Documents.Add(srfDocPlot)", line, true);
  }
  // Current arrows from the stream file, and the seam map in black.
  for (const char* line : {"Set PostMapFrame = Doc.Shapes.AddPostMap(StreamFile)", "Set PostMap = PostMapFrame.Overlays(1)",
                           "PostMap.SetSymbolScaling(Method:=srfPostLinear, SymbolHeight1:=0.1, SymbolHeight2:=0.6, "
                           "HeightCol:=3)",
                           "PostMap.AngleCol = 4", "PostMap.Symbol.Index = 60", "BaseMap.Line.ForeColor = srfColorBlack",
                           "BaseMap1.Visible = false"}) {
    work.EditScript("Doc.Shapes.SelectAll", line, true);
  }
  work.EditScript("Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:=\"" , "Set BaseMap1 = Doc.Shapes.AddBaseMap("
                  "ImportFileName:=\"Zapl.bln\").Overlays(1)", true);
  work.WriteFile("Zapl.bln", "2 1\r\n-10 36\r\n-10 44\r\n");
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
  ASSERT_FALSE(result.stopped);
  for (const char* grid : {"WorkingX.grd", "WorkingY.grd", "WorkingX2.grd", "WorkingRX.grd", "WorkingRY.grd",
                           "WorkingZ.grd"}) {
    EXPECT_EQ(Lines(work.File(grid)).at(0), "DSAA") << grid;
  }
  // The rotor line combines both derivative grids node by node.
  grid::Grid rx = ReadGridFile(work.File("WorkingRX.grd"));
  grid::Grid x = ReadGridFile(work.File("WorkingX.grd"));
  EXPECT_NEAR(rx.At(20, 20), std::fabs(x.At(20, 20) * 0.0899928005759539), 1e-12);
  std::shared_ptr<plot::MapFrame> frame = OnlyFrame(*result.page);
  const plot::PostLayer& arrows = frame->layers.back()->post;
  EXPECT_EQ(arrows.symbolIndex, 60);
  EXPECT_EQ(arrows.angleColumn, 4);
  EXPECT_EQ(arrows.heightColumn, 3);
  EXPECT_EQ(arrows.points.size(), 2u);
  EXPECT_FALSE(frame->layers[0]->visible);
}

// The gridding line with other methods and the parameters a script may name for them.
TEST(MapScriptRun, GriddingMethodsTakeTheirScriptParameters) {
  auto run = [](const std::string& arguments, const std::string& data) {
    WorkDirectory work("map");
    if (!data.empty()) work.WriteFile("working.dat", data);
    work.EditScript("GridData(", "retValue = SurferApp.GridData(DataFile:=InFile, " + arguments +
                                     ",OutGrid:=OutFileC,xMin:=0,xMax:=10,yMin:=0,yMax:=10,NumCols:=11,NumRows:=11)");
    work.EditScript("GridFilter(", "retValue = True");  // the grid as gridded, not smoothed
    ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
    for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
    return ReadGridFile(work.File("WorkingC.grd"));
  };
  // Three values at (5, 5): their mean is 34, their median 5.
  const std::string dupes = "5 5 5\r\n5 5 -3\r\n5 5 100\r\n0 0 0\r\n10 0 0\r\n0 10 0\r\n10 10 0\r\n";
  EXPECT_DOUBLE_EQ(NodeNear(run("Algorithm:=srfNearestNeighbor, DupMethod:=srfDupAvg", dupes), 5, 5), 34);
  EXPECT_DOUBLE_EQ(NodeNear(run("Algorithm:=srfNearestNeighbor, DupMethod:=srfDupMedZ", dupes), 5, 5), 5);
  EXPECT_DOUBLE_EQ(NodeNear(run("Algorithm:=srfNaturalNeighbor", dupes), 5, 5), 5);
  // A peak at the centre of a square: the tension pulls the surface down towards a cone.
  const std::string peak = "5 5 1\r\n0 0 0\r\n10 0 0\r\n0 10 0\r\n10 10 0\r\n";
  const grid::Grid loose = run("Algorithm:=srfMinCurvature", peak);
  const grid::Grid tight =
      run("Algorithm:=srfMinCurvature, MCMaxResidual:=1e-9, MCMaxIterations:=20000, MCInternalTension:=0.9, "
          "MCBoundaryTension:=0.5, MCRelaxationFactor:=1.2",
          peak);
  EXPECT_NEAR(NodeNear(loose, 5, 5), 1, 1e-12);
  EXPECT_NEAR(NodeNear(tight, 5, 5), 1, 1e-12);
  EXPECT_GT(NodeNear(loose, 6, 5), NodeNear(tight, 6, 5) + 0.01);
  // The kriging error grid beside the estimate, both cut off 3 units from the data.
  {
    WorkDirectory work("map");
    work.WriteFile("working.dat", peak);
    work.EditScript("GridData(", "retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfKriging,"
                                 "KrigStdDevGrid:=\"error.grd\",BlankDistance:=3,OutGrid:=OutFileC,xMin:=0,"
                                 "xMax:=20,yMin:=0,yMax:=10,NumCols:=21,NumRows:=11)");
    work.EditScript("GridFilter(", "retValue = True");
    ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
    for (const ScriptMessage& message : result.messages) ADD_FAILURE() << message.Format("zarnik5.bas");
    const grid::Grid estimate = ReadGridFile(work.File("WorkingC.grd"));
    const grid::Grid error = ReadGridFile(work.File("error.grd"));
    EXPECT_NEAR(NodeNear(error, 5, 5), 0, 1e-6) << "on a data point";
    EXPECT_GT(NodeNear(error, 7, 5), 0.5);
    EXPECT_TRUE(grid::Grid::IsBlank(NodeNear(estimate, 18, 5)) && grid::Grid::IsBlank(NodeNear(error, 18, 5)));
    EXPECT_FALSE(grid::Grid::IsBlank(NodeNear(estimate, 11, 1)));
  }
}

struct BadInputCase {
  const char* name;
  const char* file;      // file to break ("" leaves the files alone)
  const char* contents;  // its new contents
  const char* scriptLine;
  const char* replacement;  // "" leaves the script alone
  const char* expected;     // part of the message
  const char* missingGrid;  // grid that must not exist afterwards
};

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, RunStopsNamingTheFileAndLeavesNoGridBehind) {
  const BadInputCase& bad = GetParam();
  WorkDirectory work("map");
  if (*bad.file) work.WriteFile(bad.file, bad.contents);
  if (*bad.replacement) work.EditScript(bad.scriptLine, bad.replacement);
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.ExitCode(), 2);
  ASSERT_FALSE(result.messages.empty());
  const ScriptMessage& last = result.messages.back();
  EXPECT_TRUE(last.fatal);
  EXPECT_GT(last.line, 0);
  EXPECT_NE(last.text.find(bad.expected), std::string::npos) << last.text;
  if (*bad.missingGrid) {
    EXPECT_FALSE(QFile::exists(QString::fromStdString(work.File(bad.missingGrid))));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInputCase{"MissingData", "", "", "InFile = ", "InFile = \"nowhere.dat\"", "nowhere.dat", "WorkingC.grd"},
        BadInputCase{"TwoPointsOnly", "working.dat", "1 1 5\r\n2 2 6\r\n1 1 7\r\n", "", "", "working.dat",
                     "WorkingC.grd"},
        BadInputCase{"EmptyData", "working.dat", "", "", "", "working.dat", "WorkingC.grd"},
        BadInputCase{"BadLevelLine", "RedGreen.lvl", "LVL2\r\n0 1 \"Black\" \"Solid\" 4\r\n1 x \"Black\"\r\n", "",
                     "", "RedGreen.lvl, line 3", ""},
        BadInputCase{"UnknownLevelColour", "RedGreen.lvl", "LVL2\r\n0 1 \"Mauve Sunset\" \"Solid\" 4\r\n", "", "",
                     "Mauve Sunset", ""},
        BadInputCase{"MissingBlankingFile", "", "", "GridBlank(",
                     "retValue = SurferApp.GridBlank(InGrid:=OutFile,BlankFile:=\"nocoast.bln\","
                     "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)",
                     "nocoast.bln", ""},
        BadInputCase{"MalformedStations", "working.dat", "-10 40 1\r\n-11 41 2\r\n-12 x 3\r\n-13 42 4\r\n", "",
                     "", "working.dat, line 3", "WorkingC.grd"},
        BadInputCase{"MissingLevelFile", "", "", "ColorScale.Left = 18.5",
                     "ContourMapFrame.Overlays(1).Levels.LoadFile(\"missing.lvl\")", "missing.lvl", ""},
        BadInputCase{"MissingColourFile", "", "", "ColorScale.Left = 18.5",
                     "Doc.Shapes.AddImageMap(OutFile).Overlays(1).ColorMap.LoadFile(\"absent.clr\")", "absent.clr",
                     ""},
        BadInputCase{"MalformedCoast", "", "", "GridBlank(",
                     "retValue = SurferApp.GridBlank(InGrid:=OutFile,BlankFile:=\"RedGreen.lvl\","
                     "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)",
                     "RedGreen.lvl", ""},
        BadInputCase{"MissingGrid", "", "", "GridConvert(",
                     "retValue = SurferApp.GridConvert(InGrid:=\"absent.grd\",OutGrid:=OutFile,OutFmt:=srfGridFmtAscii)",
                     "absent.grd", "working.grd"},
        BadInputCase{"MalformedGrid", "broken.grd",
                     "DSAA\r\n3 2\r\n0 2\r\n0 1\r\n1 6\r\n1 2 3\r\n4 five 6\r\n", "GridConvert(",
                     "retValue = SurferApp.GridConvert(InGrid:=\"broken.grd\",OutGrid:=OutFile,OutFmt:=srfGridFmtAscii)",
                     "broken.grd, line 7", "working.grd"},
        BadInputCase{"GridMathWithoutItsSecondGrid", "", "", "GridConvert(",
                     "retValue = SurferApp.GridMath(InGridA:=OutFileC,InGridB:=\"absent.grd\", OutGridC:=OutFile,"
                     "Function:=\"C=A-B\", OutFmt:=srfGridFmtAscii)",
                     "absent.grd", "working.grd"},
        BadInputCase{"UnimplementedAlgorithm", "", "", "GridData(",
                     "retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfShepards,OutGrid:=OutFileC)",
                     "srfShepards is not implemented; implemented are srfKriging", "WorkingC.grd"},
        BadInputCase{"TensionOutOfRange", "", "", "GridData(",
                     "retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfMinCurvature,"
                     "MCInternalTension:=1.5,OutGrid:=OutFileC)",
                     "tensions must lie in 0 .. 1", "WorkingC.grd"},
        BadInputCase{"HemisphereNamesWithoutTheirSeparator", "", "", "Axes.Item(3).TitleFont.Size",
                     "Axes.Item(3).LabelFormat.Hemispheres = \"north\"", "bad hemisphere names", ""},
        BadInputCase{"MalformedColourFile", "broken.clr", "ColorMap 1 1\r\n0 128 0 255\r\n50 0 zero 255\r\n",
                     "ColorScale.Left = 18.5",
                     "Doc.Shapes.AddImageMap(OutFile).Overlays(1).ColorMap.LoadFile(\"broken.clr\")",
                     "broken.clr, line 3", ""}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST(MapScriptRun, RenderedPageShowsFilledContoursLinesStationsAndTitle) {
  WorkDirectory work("map");
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  ASSERT_TRUE(result.page);
  std::string error;
  std::string png = work.File("map.png");
  ASSERT_TRUE(plot::ExportPage(*result.page, png, error, 150)) << error;
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  double pxPerCm = image.width() / 21.0;
  auto pixel = [&](double xCm, double yCm) {
    return QColor(image.pixel(static_cast<int>(xCm * pxPerCm), static_cast<int>((29.7 - yCm) * pxPerCm)));
  };
  auto near = [](QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
  };
  // The frame at 400 dpi, so that the thinnest contour lines have pixels of their own colour.
  const double dpi = 400, scale = dpi / 2.54;
  QImage frame(static_cast<int>(15 * scale), static_cast<int>(13 * scale), QImage::Format_RGB32);
  frame.fill(Qt::black);
  {
    QPainter painter(&frame);
    // Page left edge 3.2 cm and top edge 29.7 - 21.03 cm outside the image.
    plot::RenderPage(*result.page, painter,
                     QRectF(-3.2 * scale, -(29.7 - 21.03) * scale, 21 * scale, 29.7 * scale));
  }
  std::vector<QColor> fillColors;
  for (const plot::ContourLevel& level : OnlyFrame(*result.page)->layers[2]->contour.levels) {
    fillColors.push_back(level.fillColor);
  }
  int redBrown = 0, filled = 0, land = 0, sampled = 0;
  for (int y = 0; y < frame.height(); y += 2) {
    for (int x = 0; x < frame.width(); x += 2) {
      QColor c(frame.pixel(x, y));
      ++sampled;
      if (near(c, QColor(153, 51, 0), 40)) ++redBrown;
      if (near(c, QColor(230, 230, 230), 6)) ++land;
      for (const QColor& fill : fillColors) {
        if (near(c, fill, 6)) {
          ++filled;
          break;
        }
      }
    }
  }
  EXPECT_GT(redBrown, 100) << "lines of the negative levels";
  EXPECT_GT(filled, sampled * 4 / 10) << "bands filled with the level colours";
  EXPECT_GT(land, sampled / 20) << "the coast polygon";
  // Title line: dark glyph pixels on its band, centred on 11 cm.
  int dark = 0;
  for (double y = 4.9; y < 5.5; y += 0.02) {
    for (double x = 4; x < 18; x += 0.02) dark += pixel(x, y).lightness() < 100 ? 1 : 0;
  }
  EXPECT_GT(dark, 200);
  EXPECT_LT(pixel(11, 27).lightness(), 256);
  EXPECT_TRUE(near(pixel(11, 27), Qt::white, 0)) << "nothing drawn above the map";
}

}  // namespace
}  // namespace zarnik::scripter
