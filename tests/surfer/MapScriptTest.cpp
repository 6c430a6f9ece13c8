/*
 * Checks the map script generator and its helpers: the grid geometry, the SurferApp script lines
 * written for each kind of map, the title and surface labels, and the acceptance or refusal of map
 * requests. MapScriptTest prepares a context over a scratch directory and a recording port,
 * selects 30–40 E by 40–45 N, and runs the generator into an in-memory writer. The tests then
 * search the split lines with Has, Starting and Count. Some tests also read back the fixture's
 * value range, level-file flag and work files, which the generator writes through pointers.
 * MapRequestTest checks ApplyMapRequest and the "Info" messages it sends through the port.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SurferTestSupport.h"
#include "model/GeoMapItem.h"
#include "surfer/MapRequest.h"
#include "surfer/MapScript.h"

namespace zarnik {
namespace {

using test::ScratchDirectory;

class MapScriptTest : public ::testing::Test {
 protected:
  // The extent is set after PrepareContext so that it overrides whatever the prepared context
  // holds; every expected xMin:=30, yMax:=45 and NumRows:=68 below depends on it.
  void SetUp() override {
    test::PrepareContext(context, directory, port);
    Extent(30, 40, 40, 45);
  }
  // ComputeMapGeometry and the script read the selection borders from ProgramState, so a test
  // changes the extent only through these four fields.
  void Extent(double minLon, double maxLon, double minLat, double maxLat) {
    auto& state = context.ProgramState;
    state.FSelMinLon = minLon;
    state.FSelMaxLon = maxLon;
    state.FSelMinLat = minLat;
    state.FSelMaxLat = maxLat;
  }
  // ValueRange and LevelFileWritten point at fixture members, which lets tests inspect what the
  // generator writes back. EXPECT_TRUE rather than ASSERT keeps the helper returning lines even
  // when generation reports failure.
  std::vector<std::string> Script(double cosine = 0.74) {
    TextFileWriter writer;
    TMapScriptInputs inputs;
    inputs.Cosine = cosine;
    inputs.ValueRange = &range;
    inputs.LevelFileWritten = &levelFile;
    EXPECT_TRUE(MapScriptLines(context, inputs, writer, workFiles));
    auto lines = SplitLines(writer.Buffer());
    // The final line terminator leaves an empty last element; dropping it makes lines.back() the
    // closing "End Sub".
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // rfind(prefix, 0) == 0 is a starts-with test. The empty result for no match is what tests
  // compare against "" to assert that a call is absent.
  static std::string Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& line : lines)
      if (line.rfind(prefix, 0) == 0) return line;
    return {};
  }
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
  // The run's value range, 1 to 20; the isopycnal gradient test expects the generator to widen its
  // minimum in place.
  TValueRange range{1, 20};
  bool levelFile = false;
  TFileSetReplacement workFiles;  // the level file waits here as in a run
};

TEST_F(MapScriptTest, GeometryOfTheMap) {
  struct Case {
    double minLon, maxLon, minLat, maxLat;
    int rows;
    double xLength, yLength;
    int frequency;
  };
  // In both cases the expected rows equal 100 × yLength / xLength rounded: 100 × 10.135 / 15 ≈
  // 67.6 gives 68, and 100 × 22 / 1.628 ≈ 1351.3 gives 1351.
  const Case cases[] = {
      // 10 by 5 degrees at cosine 0.74: v = 2/3 degree per cm.
      {30, 40, 40, 45, 68, 15, 5 / (10.0 / 15 * 0.74), 2},
      // A tall extent keeps its aspect with a height of 22 cm.
      {30, 32, 30, 50, 1351, 2 / (20 / 22.0 / 0.74), 22, 2},
  };
  for (const auto& c : cases) {
    Extent(c.minLon, c.maxLon, c.minLat, c.maxLat);
    const TMapGeometry geometry = ComputeMapGeometry(context, 0.74);
    EXPECT_EQ(geometry.Columns, 100);
    EXPECT_EQ(geometry.Rows, c.rows);
    EXPECT_DOUBLE_EQ(geometry.XLength, c.xLength);
    EXPECT_NEAR(geometry.YLength, c.yLength, 1e-12);
    EXPECT_EQ(geometry.VectorFrequency, c.frequency);
  }
  Extent(30, 40, 40, 45);
  // The same extent with variable code 27 expects a vector frequency of 3 instead of 2.
  context.ProgramState.FVarCode = 27;
  EXPECT_EQ(ComputeMapGeometry(context, 0.74).VectorFrequency, 3);
  auto& surfer = context.SurferState;
  // With manual grids, the count comes from the stored borders and spacings: 10 / 0.25 + 1 = 41
  // columns and 5 / 0.5 + 1 = 11 rows.
  surfer.XGridManualMap = surfer.YGridManualMap = true;
  surfer.MinLong = 30;
  surfer.MaxLong = 40;
  surfer.MinLat = 40;
  surfer.MaxLat = 45;
  surfer.XDistDegreeMap = 0.25;
  surfer.YDistDegreeMap = 0.5;
  const TMapGeometry manual = ComputeMapGeometry(context, 0.74);
  EXPECT_EQ(manual.Columns, 41);
  EXPECT_EQ(manual.Rows, 11);
}

TEST_F(MapScriptTest, ManyStationsSwitchTheSearchOnForGood) {
  // Only the number of casts matters here; 1200 empty casts are enough to turn the search on.
  context.CastSet.Casts.resize(1200);
  const auto lines = Script();
  EXPECT_NE(Starting(lines, "retValue = SurferApp.GridData(").find(",SearchEnable:=-1,SearchRad1:=2,SearchRad2:=2,"),
            std::string::npos);
  // The generator stores the search switch and radius back into SurferState, so later maps keep it
  // without another check.
  EXPECT_TRUE(context.SurferState.SearchEnableMap);
  EXPECT_DOUBLE_EQ(context.SurferState.SearchRadXMap, 2);
  // Automatic borders become the stored ones, the spacings follow the grid.
  EXPECT_DOUBLE_EQ(context.SurferState.MaxLong, 40);
  // 68 rows as in the default geometry; the x spacing is 10 degrees over 100 columns, i.e. 99
  // intervals.
  EXPECT_EQ(context.SurferState.YGridMap, 68);
  EXPECT_DOUBLE_EQ(context.SurferState.XDistDegreeMap, 10.0 / 99);
}

TEST_F(MapScriptTest, TemperatureOnADepthIsAnImageMap) {
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FLevel = 10;
  const auto lines = Script();
  EXPECT_EQ(lines.front(), "Sub Main");
  EXPECT_EQ(lines.back(), "End Sub");
  // The default GridData line: kriging, search off, and the automatic extent with 100 × 68 nodes,
  // writing to OutFileC before blanking.
  EXPECT_EQ(Starting(lines, "retValue = SurferApp.GridData("),
            "retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srfKriging,ShowReport:=False, "
            "DupMethod:=srfDupMedZ,OutGrid:=OutFileC,Zcol:=3,SearchEnable:=0,SearchRad1:=0,SearchRad2:=0,"
            "xMin:=30,xMax:=40,yMin:=40,yMax:=45,NumCols:=100, NumRows:=68)");
  EXPECT_TRUE(Has(lines, "ImageMap.ColorMap.LoadFile(\"" + directory.Path() + "/Par/Rainbow.clr\")"));
  EXPECT_TRUE(Has(lines, "ColorScale.Left = 18.5"));
  EXPECT_EQ(Starting(lines, "Set VectorMap"), "");
  EXPECT_FALSE(Has(lines, "ContourMap.SetZOrder(Zorder:=srfZOToBack)"));
  EXPECT_FALSE(levelFile);
  EXPECT_NE(Starting(lines, "Set Text = ").find(" on 10 m "), std::string::npos);
  // The world outline blanks the intermediate grid OutFileC into OutFile, which the image map then
  // draws.
  EXPECT_TRUE(Has(lines, "retValue = SurferApp.GridBlank(InGrid:=OutFileC,BlankFile:=\"" + directory.Path() +
                             "/Par/World.bln\",OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)"));
  // No background map in the list: the world filled light grey, the seams outlined in black.
  EXPECT_TRUE(Has(lines, "BaseMap.Line.ForeColor = srfColorBlack"));
}

TEST_F(MapScriptTest, ErrorLayerAndBlankingDistanceWhenAsked) {
  struct Case {
    const char* method;
    bool error;
    double blank;
    const char* gridOptions;  // what the GridData line carries before its closing parenthesis
    bool layer;
  };
  // The standard-error grid and its layer appear only for kriging with KrigStdDevMap set.
  // BlankDistance is added only when it is not 0, whatever the method.
  const Case cases[] = {
      {"Kriging", false, 0, "NumRows:=68)", false},
      {"Kriging", true, 0, "NumRows:=68,KrigStdDevGrid:=OutFileE)", true},
      {"Kriging", true, 0.5, "NumRows:=68,KrigStdDevGrid:=OutFileE,BlankDistance:=0.5)", true},
      // The standard error exists for kriging only.
      {"MinCurvature", true, 1.25, "NumRows:=68,BlankDistance:=1.25)", false},
      {"NaturalNeighbor", false, 0, "NumRows:=68)", false},
  };
  context.ProgramState.FVarCode = 0;
  context.ProgramState.FLevel = 10;
  for (const auto& c : cases) {
    // Labels each failure with the case's method, error flag and blank distance.
    SCOPED_TRACE(std::string(c.method) + (c.error ? " with error" : "") + " blank " + std::to_string(c.blank));
    context.SurferState.InterMethodMap = c.method;
    context.SurferState.KrigStdDevMap = c.error;
    context.SurferState.BlankDistanceMap = c.blank;
    const auto lines = Script();
    const std::string grid = Starting(lines, "retValue = SurferApp.GridData(");
    EXPECT_EQ(grid.rfind("retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srf" + std::string(c.method) + ",", 0),
              0u)
        << grid;
    // Compares only the tail of the GridData line, because the head up to the method is checked
    // separately above.
    EXPECT_EQ(grid.substr(grid.size() - std::string(c.gridOptions).size()), c.gridOptions);
    EXPECT_EQ(Has(lines, "OutFileE = \"WorkingE.grd\""), c.layer);
    EXPECT_EQ(Has(lines, "Dim ErrorMap As Object"), c.layer);
    // The error grid is blanked on land like the map, then drawn as lines of one colour.
    EXPECT_EQ(Has(lines, "retValue = SurferApp.GridBlank(InGrid:=OutFileE,BlankFile:=\"" + directory.Path() +
                             "/Par/World.bln\",OutFmt:=srfGridFmtAscii,OutGrid:=OutFileE)"),
              c.layer);
    EXPECT_EQ(Has(lines, "retValue = SurferApp.WriteLevelFile(InGrid:=OutFileE, LevelFile:=\"StdError.lvl\", "
                         "LineColor:=\"R150 G0 B170\")"),
              c.layer);
    EXPECT_EQ(Has(lines, "Set ErrorMapFrame = Doc.Shapes.AddContourMap(OutFileE)"), c.layer);
    EXPECT_EQ(Has(lines, "ErrorMap.Levels.LoadFile(\"StdError.lvl\")"), c.layer);
    // Exactly one 9-point text line exists with the error layer and none without it.
    EXPECT_EQ(Count(lines, "Text.Font.Size = 9"), c.layer ? 1 : 0) << "the note that names the purple lines";
  }
}

TEST_F(MapScriptTest, VerticalGradientOnAnIsopycnalFillsContoursFromTheRunValues) {
  context.ProgramState.FVarCode = 9;
  context.ProgramState.FMapSurface = 1;
  const auto lines = Script();
  // For this code and surface the generator writes the level file itself and reports so through
  // LevelFileWritten.
  EXPECT_TRUE(levelFile);
  EXPECT_TRUE(Has(lines, "ContourMap.SetZOrder(Zorder:=srfZOToBack)"));
  EXPECT_EQ(Count(lines, "ContourMap.Levels.LoadFile(\"RedGreen.lvl\")"), 1);
  // 1..20 in steps of 0.8 (0.76 to one digit), rounded outward: 0.8..20.
  EXPECT_EQ(test::Lines(workFiles.Current(directory.File("RedGreen.lvl"))).size(), 26u);
  // The generator rounds the range's minimum outward and stores it back through the ValueRange
  // pointer.
  EXPECT_DOUBLE_EQ(range.Min, 0.8);
}

TEST_F(MapScriptTest, GeostrophicCurrentComponents) {
  auto& state = context.ProgramState;
  state.FVarCode = 28;
  // The levels of a component follow the grid the executor computes in this run; a grid left
  // by an earlier map plays no part, and the generator writes no level file of its own.
  directory.Write("WorkingY2.grd", "DSAA\r\n10 10\r\n0 1\r\n0 1\r\n7108 7157\r\n");
  state.FVectorDirection = 0;
  auto lines = Script();
  EXPECT_TRUE(Has(lines, "Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFileY2)"));
  EXPECT_TRUE(Has(lines, "retValue = SurferApp.WriteLevelFile(InGrid:=OutFileY2, LevelFile:=\"RedGreen.lvl\", Diverging:=True)"));
  // Two LoadFile lines for the component map, against one in the isopycnal gradient test.
  EXPECT_EQ(Count(lines, "ContourMap.Levels.LoadFile(\"RedGreen.lvl\")"), 2);
  EXPECT_FALSE(std::filesystem::exists(directory.File("RedGreen.lvl")));
  EXPECT_TRUE(levelFile);
  EXPECT_TRUE(Has(lines, "ContourMap.SetZOrder(Zorder:=srfZOToBack)"));
  EXPECT_EQ(Starting(lines, "Set Text = ").find("Meridional geostrophic currents") != std::string::npos, true);
  // Gives a line's index, or lines.size() when the line is missing.
  const auto position = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  // The level file must be written from the grid before the contour map loads it.
  EXPECT_LT(position("retValue = SurferApp.WriteLevelFile(InGrid:=OutFileY2, LevelFile:=\"RedGreen.lvl\", Diverging:=True)"),
            position("ContourMap.Levels.LoadFile(\"RedGreen.lvl\")"));

  // Direction 1 switches the contour map and its level file from the Y2 grid to the X2 grid.
  state.FVectorDirection = 1;
  lines = Script();
  EXPECT_TRUE(Has(lines, "Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFileX2)"));
  EXPECT_TRUE(Has(lines, "retValue = SurferApp.WriteLevelFile(InGrid:=OutFileX2, LevelFile:=\"RedGreen.lvl\", Diverging:=True)"));

  // Direction 2 draws the total: a vector map over a hidden contour map, with a DynVel colour
  // image and red post symbols.
  state.FVectorDirection = 2;
  lines = Script();
  EXPECT_TRUE(Has(lines, "Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFile)"));
  EXPECT_TRUE(Has(lines, "PostMap.Symbol.Color = srfColorRed"));
  EXPECT_TRUE(Has(lines, "VectorMap.SetScaling(srfVSShaftLength,0.1,0.6)"));
  EXPECT_TRUE(Has(lines, "ContourMap.Visible = false"));
  EXPECT_TRUE(Has(lines, "ImageMap.ColorMap.LoadFile(\"" + directory.Path() + "/Par/DynVel.clr\")"));
  EXPECT_TRUE(Has(lines, "retValue = SurferApp.GridMath(InGridA:=OutFileX,InGridB:=OutFileZ, OutGridC:=OutFileY2,"
                         "Function:=\"C=A*B/cos(d2r(Y))\", OutFmt:=srfGridFmtAscii)"));
  // The increments follow the default geometry: xInc = 10 / 99 and yInc = 5 / 67, i.e. 100 columns
  // and 68 rows.
  EXPECT_EQ(Starting(lines, "retValue = SurferApp.GridFunction("),
            "retValue = SurferApp.GridFunction(Function:=\"z=if(abs(Y)<3,1.70141E38,0.617234571851536/sin(d2r(Y)))\","
            "xMin:=30, xMax:=40,"
            "xInc:=0.101010101010101,yMin:=40, yMax:=45,yInc:=0.0746268656716418,OutGrid:=OutFileZ, OutFmt:=srfGridFmtAscii)");
}

TEST_F(MapScriptTest, KineticEnergyOfBothComponentsWithoutOutputFormat) {
  context.ProgramState.FVarCode = 31;
  // MeanDensity 1027.5 appears literally in the energy formula. This GridMath line, unlike the
  // geostrophic one, carries no OutFmt.
  context.ProgramState.FVectorDirection = 2;  // the total; a component map draws that component's energy
  TextFileWriter writer;
  TMapScriptInputs inputs;
  inputs.Cosine = 0.5;
  inputs.MeanDensity = 1027.5;
  inputs.ValueRange = &range;
  // A local work-file set and writer, with LevelFileWritten left unset, so that no fixture state
  // is involved.
  TFileSetReplacement workFiles;
  ASSERT_TRUE(MapScriptLines(context, inputs, writer, workFiles));
  const auto lines = SplitLines(writer.Buffer());
  EXPECT_TRUE(Has(lines, "retValue = SurferApp.GridMath(InGridA:=OutFileX2,InGridB:=OutFileY2, OutGridC:=OutFile,"
                         "Function:=\"C=(A*A+B*B)/10000/2*1027.5\")"));
}

TEST_F(MapScriptTest, ClimateGridHasNeitherFilterNorBlanking) {
  // A climate grid is drawn straight from OutFileC, with no filter, blanking or conversion step.
  context.SurferState.FClimGrid = true;
  auto lines = Script();
  EXPECT_EQ(Starting(lines, "retValue = SurferApp.GridFilter("), "");
  EXPECT_EQ(Starting(lines, "retValue = SurferApp.GridBlank("), "");
  EXPECT_EQ(Starting(lines, "retValue = SurferApp.GridConvert("), "");
  EXPECT_TRUE(Has(lines, "Set ImageMapFrame = Doc.Shapes.AddImageMap(OutFileC)"));
  // Smoothing passes bring back the filter alone, which reads OutFileC and writes OutFile.
  context.SurferState.SmoothPassMap = 2;
  lines = Script();
  EXPECT_TRUE(Has(lines, "retValue = SurferApp.GridFilter(InGrid:=OutFileC, Filter:=srfFilter9PixelAvg,NumPasses:=2, "
                         "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)"));
}

TEST_F(MapScriptTest, BackgroundMapsAndUserTextsInLiterals) {
  auto& surfer = context.SurferState;
  TGeoMapItem inside;
  inside.MapName = "Par\\Black \"Sea\".bln";
  inside.MinLong = 35;
  inside.MaxLong = 45;
  inside.MinLat = 40;
  inside.MaxLat = 47;
  // inside overlaps the 30–40 E, 40–45 N selection; away lies at 100–110 E and is left out. always
  // shares away's borders but is drawn because of AlwaysEnabled.
  TGeoMapItem away = inside;
  away.MapName = "Par\\Away.bln";
  away.MinLong = 100;
  away.MaxLong = 110;
  TGeoMapItem always = away;
  always.MapName = "Par\\Always.bln";
  always.AlwaysEnabled = true;
  context.GeoMapList1 = {inside, away, always};
  // Grid name and method are user text. The quotes in the name must be doubled inside the script
  // literal.
  surfer.WorkGridName = "w\"x";
  surfer.InterMethodMap = "Kriging,ShowReport:=True)\r\nEnd Sub";
  const auto lines = Script();
  // Backslashes in the map name become a path under the scratch directory, and each embedded quote
  // is doubled.
  const std::string quoted = "\"" + directory.Path() + "/Par/Black \"\"Sea\"\".bln\"";
  EXPECT_TRUE(Has(lines, "retValue = SurferApp.GridBlank(InGrid:=OutFile,BlankFile:=" + quoted +
                             ",OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)"));
  EXPECT_EQ(Starting(lines, "retValue = SurferApp.GridBlank(").find("Away"), std::string::npos);
  EXPECT_TRUE(Has(lines, "Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:=" + quoted + ")"));
  EXPECT_TRUE(Has(lines, "Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:=\"" + directory.Path() + "/Par/Always.bln\")"));
  // With background maps listed, the black seam outline of the default world map is not written.
  EXPECT_FALSE(Has(lines, "BaseMap.Line.ForeColor = srfColorBlack"));
  EXPECT_TRUE(Has(lines, "OutFile = \"w\"\"x.grd\""));
  // The method's trailing text does not reach the script: GridData keeps ShowReport:=False, and
  // only one End Sub exists.
  EXPECT_NE(Starting(lines, "retValue = SurferApp.GridData(").find("Algorithm:=srfKriging,ShowReport:=False"), std::string::npos);
  EXPECT_EQ(Count(lines, "End Sub"), 1);
}

TEST_F(MapScriptTest, TitlesAndSurfaceLabels) {
  auto& state = context.ProgramState;
  struct Case {
    int code, surface;
    bool russian;
    std::string label;
  };
  state.FLevel = 100;
  state.FZeroSurface = 1000;
  state.FLayerTop = 0;
  state.FLayerBottom = 50;
  state.FIsoValue = 12.5;
  // Surface 6 has no label, and Russian labels change both words and units.
  const Case cases[] = {
      {0, 0, false, " on 100 m "},
      {27, 0, false, ", 100-1000 db "},
      {27, 0, true, ", 100-1000 дб "},
      {0, 1, false, " on isopycnal surface 100"},
      {33, 5, false, ", in layer 0-50 m "},
      {0, 5, true, ", среднее в слое 0-50 м "},
      {0, 3, false, ", minimum "},
      {0, 6, false, ""},
  };
  for (const auto& c : cases) {
    state.FVarCode = static_cast<std::uint8_t>(c.code);
    state.FMapSurface = static_cast<std::uint8_t>(c.surface);
    state.RussianUse = c.russian;
    EXPECT_EQ(SurfaceLabel(context), c.label) << c.code << "/" << c.surface;
  }
  state.RussianUse = false;
  state.FMapSurface = 0;
  // FLastLevel replaces the depth in the label.
  state.FLastLevel = true;
  EXPECT_EQ(SurfaceLabel(context), " on the last level ");
  state.FVarCode = 36;
  EXPECT_EQ(MapTitle(context), "Depth, m");
  state.FVarCode = 37;
  EXPECT_EQ(MapTitle(context), " ");
  // A minimum map of another variable ends with the mapped variable's catalogue name.
  state.FVarCode = 0;
  state.FMapSurface = 3;
  state.FIsoVarUsed = true;
  state.FIsoVarCode2 = 1;
  // dvNone keeps dates out of the title, so the title ends with the variable's catalogue name.
  context.Cruises[0].DateView = dvNone;
  const std::string title = MapTitle(context);
  EXPECT_NE(title.find(" on depth of minimum "), std::string::npos);
  EXPECT_EQ(title.substr(title.size() - context.VarInfo[0].EngName.size()), context.VarInfo[0].EngName);
}

class MapRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { test::PrepareContext(context, directory, port); }
  ScratchDirectory directory;
  RecordingPort port;
  TZarnikContext context;
};

// Each refused combination sends exactly one "Info" message with the reason; accepted ones send
// none.
TEST_F(MapRequestTest, RefusedCombinationsAndLayerBounds) {
  struct Case {
    int code, surface;
    TMapRequestResult result;
    std::string message;
  };
  const Case cases[] = {
      {28, 1, TMapRequestResult::Refused, "Isopycnal map of this parameter is not provided"},
      {40, 1, TMapRequestResult::Refused, "Isopycnal map of this parameter is not provided"},
      {33, 2, TMapRequestResult::Refused, "Isosurface depth for this parameter is not provided"},
      {27, 3, TMapRequestResult::Refused, "Counting extremums for this parameter is not provided"},
      {29, 4, TMapRequestResult::Accepted, ""},
      {28, 5, TMapRequestResult::Refused, "Calculation mean for this parameter is not provided"},
      {0, 5, TMapRequestResult::Accepted, ""},
  };
  for (const auto& c : cases) {
    port.messages.clear();
    context.ProgramState.FVarCode = static_cast<std::uint8_t>(c.code);
    TMapRequest request;
    request.Surface = c.surface;
    EXPECT_EQ(ApplyMapRequest(context, request), c.result) << c.code << "/" << c.surface;
    if (c.message.empty()) {
      EXPECT_TRUE(port.messages.empty());
    } else {
      ASSERT_EQ(port.messages.size(), 1u);
      EXPECT_EQ(port.messages[0].text, c.message);
      EXPECT_EQ(port.messages[0].caption, "Info");
    }
  }
  // Layer bounds given upside down are stored in order, top 100 and bottom 500. Equal bounds make
  // the request Ignored.
  TMapRequest layer;
  layer.Surface = 3;
  layer.LayerType = 1;
  layer.LayerTop = 500;
  layer.LayerBottom = 100;
  context.ProgramState.FVarCode = 0;
  ASSERT_EQ(ApplyMapRequest(context, layer), TMapRequestResult::Accepted);
  EXPECT_DOUBLE_EQ(context.ProgramState.FLayerTop, 100);
  EXPECT_DOUBLE_EQ(context.ProgramState.FLayerBottom, 500);
  layer.LayerTop = layer.LayerBottom = 100;
  EXPECT_EQ(ApplyMapRequest(context, layer), TMapRequestResult::Ignored);

  TMapRequest depth;
  depth.LastLevel = true;
  context.ProgramState.FVarCode = 28;
  // The request is accepted, yet FLastLevel stays false for code 28, and FZeroSurface holds 300.
  ASSERT_EQ(ApplyMapRequest(context, depth), TMapRequestResult::Accepted);
  EXPECT_FALSE(context.ProgramState.FLastLevel);
  EXPECT_DOUBLE_EQ(context.ProgramState.FZeroSurface, 300);

  // A missing output directory refuses an otherwise accepted request and names the directory in
  // the message.
  context.SurferState.DirName = directory.File("none");
  port.messages.clear();
  EXPECT_EQ(ApplyMapRequest(context, depth), TMapRequestResult::Refused);
  EXPECT_EQ(port.messages.at(0).text, "Directory " + directory.File("none") + " not found");
}

}  // namespace
}  // namespace zarnik
