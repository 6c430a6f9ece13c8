#include "surfer/MapScript.h"

#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "model/GeoMapItem.h"
#include "model/OptionsLogic.h"
#include "model/ZarnikContext.h"
#include "science/OceanTbl.h"
#include "surfer/LevelFile.h"
#include "surfer/PointsFile.h"
#include "surfer/ScriptFrame.h"
#include "model/VarCodeGroups.h"

namespace zarnik {

namespace {

bool Between(int code, int low, int high) { return code >= low && code <= high; }
std::string F(double value) { return FormatGeneral(value); }

// A degree of longitude spans cos(latitude) of a degree of latitude at each node: the
// derivatives along x are turned into distances with the node's own cosine, not the map
// centre's, which would put a map 30 degrees tall off by up to a fifth at its edges.
const std::string kNodeCosine = "cos(d2r(Y))";

// The value that marks a grid node without data in the grid files.
constexpr double kGridBlankValue = 1.70141e38;


bool FilledContourStyle(int code, int surface, int direction) {
  const bool layered = Between(code, 9, 14) || Between(code, 21, 24) || code == 29 || code == 38 || code == 39 || code == 44;
  if (layered && (surface == 0 || surface == 1 || surface == 5)) return true;
  return IsDirectedCode(code) && (direction == 0 || direction == 1);
}

// The gridding methods the interpolation dialog offers. A settings file could carry any
// text; it is never pasted into a statement.
std::string GriddingMethod(const std::string& method) { return KnownInterMethod(method).value_or("Kriging"); }

constexpr const char* kErrorLineColour = "R150 G0 B170";

bool RangeMeets(double itemMin, double itemMax, double limitMin, double limitMax) {
  const bool boundInside = (itemMin <= limitMin && limitMin <= itemMax) || (itemMin <= limitMax && limitMax <= itemMax);
  const bool contains = limitMin < itemMin && itemMax < limitMax;
  return boundInside || contains;
}

std::string StartDirFile(const TZarnikContext& context, const std::string& name) {
  return BasicString(JoinPath(context.StartDir, name));
}

// A light land fill alone leaves the coast to be guessed where the field's colours are pale
// or blanked white; a thin dark line draws it.
void WriteCoastLine(TextFileWriter& script) {
  script.Line("BaseMap.Line.ForeColor = srfColorBlack60");
  script.Line("BaseMap.Line.Width = 0.02");
}

void WriteScaleCaption(const TZarnikContext& context, TextFileWriter& script) {
  script.Line("ColorScale.Title = " + BasicString(MapScaleCaption(context)));
  script.Line("ColorScale.TitleFont.Size = 8");
}

}  // namespace

bool GeoMapMeetsLimits(const TGeoMapItem& item, double maxLon, double minLon, double maxLat, double minLat) {
  return RangeMeets(item.MinLat, item.MaxLat, minLat, maxLat) && RangeMeets(item.MinLong, item.MaxLong, minLon, maxLon);
}

TMapGeometry ComputeMapGeometry(const TZarnikContext& context, double cosine) {
  const auto& state = context.ProgramState;
  const auto& surfer = context.SurferState;
  const double c = cosine == 0 ? 0.1 : cosine;
  const double lonSpan = state.FSelMaxLon - state.FSelMinLon;
  const double latSpan = state.FSelMaxLat - state.FSelMinLat;
  TMapGeometry geometry;
  // A manual spacing of zero would give no grid; the automatic size stands in for it.
  if (surfer.XGridManualMap && surfer.XDistDegreeMap > 0) {
    geometry.Columns = static_cast<int>(RoundHalfEvenToInt((surfer.MaxLong - surfer.MinLong) / surfer.XDistDegreeMap)) + 1;
  }
  if (surfer.YGridManualMap && surfer.YDistDegreeMap > 0) {
    geometry.Rows = static_cast<int>(RoundHalfEvenToInt((surfer.MaxLat - surfer.MinLat) / surfer.YDistDegreeMap)) + 1;
  } else {
    geometry.Rows = static_cast<int>(RoundHalfEvenToInt(latSpan * geometry.Columns / (lonSpan * c)));
  }
  // Grid steps divide by the size less one.
  geometry.Columns = std::clamp(geometry.Columns, 2, 100000);
  geometry.Rows = std::clamp(geometry.Rows, 2, 100000);
  geometry.XLength = 15;
  geometry.DegreesPerCm = lonSpan / geometry.XLength;
  geometry.YLength = latSpan / (geometry.DegreesPerCm * c);
  if (geometry.YLength > 22) {
    geometry.YLength = 22;
    geometry.DegreesPerCm = latSpan / 22 / c;
    geometry.XLength = lonSpan / geometry.DegreesPerCm;
  }
  long long frequency = RoundHalfEvenToInt(-0.725 * std::log(geometry.DegreesPerCm) + 1.857);
  if (frequency < 1) frequency = 1;
  if (state.FVarCode == 27) ++frequency;
  geometry.VectorFrequency = static_cast<int>(frequency);
  return geometry;
}

void WriteGeostrophicGrids(const TZarnikContext& context, const TMapGeometry& geometry, TextFileWriter& script) {
  const auto& state = context.ProgramState;
  // Geostrophy: v = g dD/dx / f with f = 2 Omega sin(latitude); 10 / (111120 m x 2 Omega)
  // turns a dynamic-height gradient in dynamic metres per degree into cm/s. Near the equator
  // f vanishes and the quotient means nothing: those nodes are left blank (the blank value
  // as the function's result), and every grid computed from them stays blank there.
  script.Line("retValue = SurferApp.GridFunction(Function:=\"z=if(abs(Y)<" + F(kGeostrophicEquatorBand) + "," +
              F(kGridBlankValue) + "," + F(0.6172345718515359) + "/sin(d2r(Y)))\"," +
              "xMin:=" + F(state.FSelMinLon) + ", xMax:=" + F(state.FSelMaxLon) + "," +
              "xInc:=" + F((state.FSelMaxLon - state.FSelMinLon) / (geometry.Columns - 1)) + "," +
              "yMin:=" + F(state.FSelMinLat) + ", yMax:=" + F(state.FSelMaxLat) + "," +
              "yInc:=" + F((state.FSelMaxLat - state.FSelMinLat) / (geometry.Rows - 1)) + "," +
              "OutGrid:=OutFileZ, OutFmt:=srfGridFmtAscii)");
  script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileX,InGridB:=OutFileZ, OutGridC:=OutFileY2,Function:=\"C=A*B/" +
              kNodeCosine + "\", OutFmt:=srfGridFmtAscii)");
  script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileY,InGridB:=OutFileZ, OutGridC:=OutFileX2,Function:=\"C=-A*B\", OutFmt:=srfGridFmtAscii)");
}

bool MapScriptLines(TZarnikContext& context, const TMapScriptInputs& inputs, TextFileWriter& script,
                    TFileSetReplacement& workFiles, std::string* error) {
  auto& state = context.ProgramState;
  auto& surfer = context.SurferState;
  const int code = state.FVarCode;
  const double c = inputs.Cosine == 0 ? 0.1 : inputs.Cosine;
  TValueRange ownRange;
  TValueRange& range = inputs.ValueRange ? *inputs.ValueRange : ownRange;
  bool levelFileWritten = false;

  const int counted = context.CastSet.MarkedCount > 0 ? context.CastSet.MarkedCount
                                                      : static_cast<int>(context.CastSet.Casts.size());
  if (counted > 800 && !surfer.SearchEnableMap) {
    surfer.SearchEnableMap = true;
    surfer.SearchRadXMap = 2;
    surfer.SearchRadYMap = 2;
  }
  if (surfer.MapBorderManual) {
    state.FSelMinLat = surfer.MinLat;
    state.FSelMaxLat = surfer.MaxLat;
    state.FSelMinLon = surfer.MinLong;
    state.FSelMaxLon = surfer.MaxLong;
  } else {
    surfer.MinLat = state.FSelMinLat;
    surfer.MaxLat = state.FSelMaxLat;
    surfer.MinLong = state.FSelMinLon;
    surfer.MaxLong = state.FSelMaxLon;
  }
  const TMapGeometry geometry = ComputeMapGeometry(context, c);
  surfer.XGridMap = geometry.Columns;
  surfer.YGridMap = geometry.Rows;
  if (!surfer.XGridManualMap) surfer.XDistDegreeMap = (state.FSelMaxLon - state.FSelMinLon) / (geometry.Columns - 1);
  if (!surfer.YGridManualMap) surfer.YDistDegreeMap = (state.FSelMaxLat - state.FSelMinLat) / (geometry.Rows - 1);

  const std::string method = GriddingMethod(surfer.InterMethodMap);
  // The kriging standard error, gridded beside the estimate and drawn as its own lines.
  const bool errorLayer = surfer.KrigStdDevMap && method == "Kriging";
  std::vector<std::string> objects{"BaseMapFrame", "BaseMap", "ContourMapFrame", "ContourMap", "PostMapFrame", "PostMap",
                                   "VectorMapFrame", "VectorMap", "ImageMapFrame", "ImageMap", "MapFrame", "Axes", "Text",
                                   "FontFormat", "ColorScale"};
  if (errorLayer) objects.insert(objects.end(), {"ErrorMapFrame", "ErrorMap"});
  WriteScriptHead(script, objects);
  script.Line(InFileLine(surfer));
  script.Line("PointsFile = " + BasicString(JoinPath(surfer.DirName, PointsFileName)));
  script.Line("StreamFile = " + BasicString(JoinPath(surfer.DirName, StreamPostFileName)));
  script.Line("OutFile = " + BasicString(surfer.WorkGridName + ".grd"));
  script.Line("OutFileX = \"WorkingX.grd\"");
  script.Line("OutFileY = \"WorkingY.grd\"");
  script.Line("OutFileX2 = \"WorkingX2.grd\"");
  script.Line("OutFileY2 = \"WorkingY2.grd\"");
  script.Line("OutFileRX = \"WorkingRX.grd\"");
  script.Line("OutFileRY = \"WorkingRY.grd\"");
  script.Line("OutFileZ = \"WorkingZ.grd\"");
  script.Line("OutFileC = \"WorkingC.grd\"");
  if (errorLayer) script.Line("OutFileE = \"WorkingE.grd\"");
  WriteApplicationSetup(script);

  // Gridding.
  std::string options;
  if (errorLayer) options += ",KrigStdDevGrid:=OutFileE";
  if (surfer.BlankDistanceMap > 0) options += ",BlankDistance:=" + F(surfer.BlankDistanceMap);
  const std::string limits = "xMin:=" + F(state.FSelMinLon) + ",xMax:=" + F(state.FSelMaxLon) + "," + "yMin:=" +
                             F(state.FSelMinLat) + ",yMax:=" + F(state.FSelMaxLat) + "," + "NumCols:=" +
                             FormatInteger(geometry.Columns) + ", NumRows:=" + FormatInteger(geometry.Rows) + options +
                             ")";
  const std::string z = code == 37 ? "4" : "3";
  if (code == 36 || code == 37) {
    script.Line("retValue = SurferApp.GridData(DataFile:=PointsFile, Algorithm:=srf" + method +
                ",ShowReport:=False, DupMethod:=srfDupMedZ,OutGrid:=OutFileC,Zcol:=" + z + "," + limits);
  } else {
    script.Line("retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srf" + method +
                ",ShowReport:=False, DupMethod:=srfDupMedZ,OutGrid:=OutFileC,Zcol:=" + z + "," + "SearchEnable:=" +
                (surfer.SearchEnableMap ? "-1" : "0") + ",SearchRad1:=" + F(surfer.SearchRadXMap) + ",SearchRad2:=" +
                F(surfer.SearchRadYMap) + "," + limits);
  }
  if (surfer.SmoothPassMap > 0) {
    script.Line("retValue = SurferApp.GridFilter(InGrid:=OutFileC, Filter:=srfFilter9PixelAvg,NumPasses:=" +
                FormatInteger(surfer.SmoothPassMap) +
                (surfer.FClimGrid ? ", OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)" : ", OutGrid:=OutFileC)"));
  }
  if (!surfer.FClimGrid) {
    if (surfer.UserBlankFile) {
      script.Line("retValue = SurferApp.GridBlank(InGrid:=OutFileC,BlankFile:=" + BasicString(surfer.BlankFile) + "," +
                  "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)");
    } else {
      script.Line("retValue = SurferApp.GridConvert(InGrid:=OutFileC,OutGrid:=OutFile,OutFmt:=srfGridFmtAscii)");
      bool anyMap = false;
      for (const auto& item : context.GeoMapList1) {
        if (!GeoMapMeetsLimits(item, surfer.MaxLong, surfer.MinLong, surfer.MaxLat, surfer.MinLat)) continue;
        anyMap = true;
        script.Line("retValue = SurferApp.GridBlank(InGrid:=OutFile,BlankFile:=" + StartDirFile(context, item.MapName) + "," +
                    "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)");
      }
      if (!anyMap) {
        script.Line("retValue = SurferApp.GridBlank(InGrid:=OutFileC,BlankFile:=" + StartDirFile(context, "Par\\World.bln") +
                    "," + "OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)");
      }
    }
    // The error lines stop where the map's colours stop.
    if (errorLayer) {
      std::vector<std::string> blankFiles;
      if (surfer.UserBlankFile) {
        blankFiles.push_back(BasicString(surfer.BlankFile));
      } else {
        for (const auto& item : context.GeoMapList1)
          if (GeoMapMeetsLimits(item, surfer.MaxLong, surfer.MinLong, surfer.MaxLat, surfer.MinLat))
            blankFiles.push_back(StartDirFile(context, item.MapName));
        if (blankFiles.empty()) blankFiles.push_back(StartDirFile(context, "Par\\World.bln"));
      }
      for (const auto& file : blankFiles)
        script.Line("retValue = SurferApp.GridBlank(InGrid:=OutFileE,BlankFile:=" + file +
                    ",OutFmt:=srfGridFmtAscii,OutGrid:=OutFileE)");
    }
  }
  if (IsGriddedDerivativeCode(code)) {
    script.Line("retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=0,OutGrid:=OutFileX, OutFmt:=srfGridFmtAscii)");
    script.Line("retValue = SurferApp.GridCalculus(InGrid:=OutFile, Operation:=srfGCFirstDeriv,Param1:=90,OutGrid:=OutFileY, OutFmt:=srfGridFmtAscii)");
  }
  if (code == 27) {
    WriteGeostrophicGrids(context, geometry, script);
  } else if (code == 28) {
    WriteGeostrophicGrids(context, geometry, script);
    script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileX2,InGridB:=OutFileY2, OutGridC:=OutFile,Function:=\"C=sqrt(A*A+B*B)\", OutFmt:=srfGridFmtAscii)");
  } else if (code == 29) {
    WriteGeostrophicGrids(context, geometry, script);
    script.Line("retValue = SurferApp.GridCalculus(InGrid:=OutFileY2, Operation:=srfGCFirstDeriv,Param1:=0,OutGrid:=OutFileRX, OutFmt:=srfGridFmtAscii)");
    script.Line("retValue = SurferApp.GridCalculus(InGrid:=OutFileX2, Operation:=srfGCFirstDeriv,Param1:=90,OutGrid:=OutFileRY, OutFmt:=srfGridFmtAscii)");
    script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileRX,InGridB:=OutFileRY, OutGridC:=OutFile,Function:=\"C=(A/" + kNodeCosine +
                "-B)/60/1.852/100\", OutFmt:=srfGridFmtAscii)");
  } else if (code == 31) {
    WriteGeostrophicGrids(context, geometry, script);
    // Both components are already speeds in cm/s: the energy is rho (U^2 + V^2) / 2 in J/m3.
    // A component map is the energy of that component's motion, rho V|V| / 2 or rho U|U| / 2,
    // signed by the component's direction as the sections sign theirs: contouring the
    // component itself would show cm/s under a title in J/m3.
    const int direction = state.FVectorDirection;
    const std::string density = F(inputs.MeanDensity);
    if (direction == 0 || direction == 1) {
      script.Line(std::string("retValue = SurferApp.GridMath(InGridA:=") + (direction == 0 ? "OutFileY2" : "OutFileX2") +
                  ", OutGridC:=OutFile,Function:=\"C=A*abs(A)/10000/2*" + density + "\", OutFmt:=srfGridFmtAscii)");
    } else {
      script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileX2,InGridB:=OutFileY2, OutGridC:=OutFile,Function:=\"C=(A*A+B*B)/10000/2*" +
                  density + "\")");
    }
  } else if (IsHorizontalGradientCode(code)) {
    script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileX, OutGridC:=OutFileX2,Function:=\"C=A/" + kNodeCosine +
                "*10/60/1.852\", OutFmt:=srfGridFmtAscii)");
    script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileY, OutGridC:=OutFileY2,Function:=\"C=A*10/60/1.852\", OutFmt:=srfGridFmtAscii)");
    script.Line("retValue = SurferApp.GridMath(InGridA:=OutFileX,InGridB:=OutFileY, OutGridC:=OutFile,Function:=\"C=sqrt(A*A/" +
                kNodeCosine + "^2+B*B)*10/60/1.852\", OutFmt:=srfGridFmtAscii)");
  }

  // The plot.
  WritePageBlock(script);
  std::vector<const TGeoMapItem*> shown;
  for (const auto& item : context.GeoMapList1) {
    if (item.Disabled) continue;
    if (item.AlwaysEnabled || GeoMapMeetsLimits(item, surfer.MaxLong, surfer.MinLong, surfer.MaxLat, surfer.MinLat))
      shown.push_back(&item);
  }
  if (shown.empty()) {
    script.Line("Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:=" + StartDirFile(context, "Par\\World.bln") + ")");
    script.Line("Set BaseMap = BaseMapFrame.Overlays(1)");
    script.Line("BaseMap.Fill.Pattern = \"Solid\"");
    script.Line("BaseMap.Fill.ForeColor = srfColorBlack10");
    WriteCoastLine(script);
  }
  for (const TGeoMapItem* item : shown) {
    script.Line("Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:=" + StartDirFile(context, item->MapName) + ")");
    script.Line("Set BaseMap = BaseMapFrame.Overlays(1)");
    script.Line("BaseMap.Fill.Pattern = \"Solid\"");
    script.Line("BaseMap.Fill.ForeColor = srfColorBlack10");
    WriteCoastLine(script);
  }
  script.Line("Set BaseMapFrame = Doc.Shapes.AddBaseMap(ImportFileName:=" + StartDirFile(context, "Par\\Zapl.bln") + ")");
  script.Line("Set BaseMap = BaseMapFrame.Overlays(1)");
  script.Line("BaseMap.Line.ForeColor = srfColorBlack10");
  script.Line("BaseMap.Line.Width = 0");
  if (shown.empty()) script.Line("BaseMap.Line.ForeColor = srfColorBlack");

  const int direction = state.FVectorDirection;
  std::string contourGrid = "OutFile";
  // The component energy is computed into OutFile itself.
  if (IsDirectedCode(code) && code != 31) {
    if (direction == 0) contourGrid = "OutFileY2";
    if (direction == 1) contourGrid = "OutFileX2";
  }
  script.Line("Set ContourMapFrame = Doc.Shapes.AddContourMap(" + contourGrid + ")");
  script.Line("Set ContourMap = ContourMapFrame.Overlays(1)");
  script.Line("ContourMap.FillContours = false");
  script.Line("ContourMap.SmoothContours = srfConSmoothLow");
  script.Line("ContourMap.Levels.SetLabelFrequency(FirstIndex:=1, NumberToSet:=1, NumberToSkip:=1)");
  script.Line("ContourMap.LabelFont.Size = 8");
  script.Line("ContourMap.LabelTolerance = 10");
  script.Line("ContourMap.LabelEdgeDist = 0.75");

  if (code == 42) {
    script.Line("Set PostMapFrame = Doc.Shapes.AddPostMap(StreamFile)");
    script.Line("Set PostMap = PostMapFrame.Overlays(1)");
    script.Line("PostMap.SetSymbolScaling(Method:=srfPostLinear, SymbolHeight1:=0.1, SymbolHeight2:=0.6, HeightCol:=3)");
    script.Line("PostMap.AngleCol = 4");
    script.Line("PostMap.Symbol.Index = 60");
  } else {
    script.Line(code == 36 || code == 37 ? "Set PostMapFrame = Doc.Shapes.AddPostMap(PointsFile)"
                                         : "Set PostMapFrame = Doc.Shapes.AddPostMap(InFile)");
    script.Line("Set PostMap = PostMapFrame.Overlays(1)");
    script.Line("PostMap.Symbol.Index = 12");
    script.Line("PostMap.Symbol.Size = 0.1");
    script.Line("PostMap.LabelFont.Size = 6");
    script.Line((code == 28 || code == 31) && direction == 2 ? "PostMap.Symbol.Color = srfColorRed"
                                                             : "PostMap.Symbol.Color = srfColorBlack");
  }

  if ((code == 27 || code == 28 || code == 31) && direction == 2) {
    script.Line("Set VectorMapFrame = Doc.Shapes.AddVectorMap(GridFileName1:=OutFileX2,GridFileName2:=OutFileY2)");
    script.Line("Set VectorMap = VectorMapFrame.Overlays(1)");
    script.Line("VectorMap.Xfrequency = " + FormatInteger(geometry.VectorFrequency));
    script.Line("VectorMap.Yfrequency = " + FormatInteger(geometry.VectorFrequency));
    if (surfer.VectorBlack) {
      script.Line("VectorMap.ColorScaleMethod = srfVecDisabled");
    } else {
      script.Line("VectorMap.ColorScaleMethod = srfVecGrid");
      script.Line("VectorMap.ColorGridFile = OutFile");
    }
    script.Line("VectorMap.SymbolLine.Width = 0.02");
    if (code == 27) {
      script.Line("VectorMap.SetScaling(srfVSShaftLength,0.3,0.3)");
      script.Line("VectorMap.SetScaling(srfVSHeadLength,0.1,0.1)");
      script.Line("VectorMap.SetScaling(srfVSSymWidth,0.1,0.1)");
      script.Line("VectorMap.ColorMap.LoadFile(" + StartDirFile(context, "Par\\DynHeightArr.clr") + ")");
    } else {
      script.Line("VectorMap.SetScaling(srfVSShaftLength,0.1,0.6)");
      script.Line("VectorMap.SetScaling(srfVSHeadLength,0.05,0.05)");
      script.Line("VectorMap.SetScaling(srfVSSymWidth,0.05,0.1)");
      script.Line("VectorMap.ColorMap.LoadFile(" + StartDirFile(context, "Par\\DynVelArr.clr") + ")");
    }
  }

  const std::string scaleLeft =
      "ColorScale.Left = " + F((state.FSelMaxLon - state.FSelMinLon) / geometry.DegreesPerCm / 2 + 11);
  if (FilledContourStyle(code, state.FMapSurface, direction)) {
    // A derived grid (a current component, a gradient, the rotor) exists only once the
    // executor has computed it, so the executor writes its levels from that very grid; the
    // levels of a gridded field follow the run's own values.
    const bool diverging = SignedQuantityCode(code, direction);
    if (IsDirectedCode(code) || code == 29) {
      script.Line("retValue = SurferApp.WriteLevelFile(InGrid:=" + contourGrid + ", LevelFile:=\"RedGreen.lvl\"" +
                  (diverging ? ", Diverging:=True)" : ")"));
    } else if (!WriteLevelFile(surfer, range, workFiles, error, diverging)) {
      return false;
    }
    levelFileWritten = true;
    if (IsDirectedCode(code)) script.Line("ContourMap.Levels.LoadFile(\"RedGreen.lvl\")");
    script.Line("ContourMap.Levels.LoadFile(\"RedGreen.lvl\")");
    script.Line("ContourMap.ShowColorScale = True");
    script.Line("ContourMap.FillContours = True");
    script.Line("Set ColorScale = ContourMap.ColorScale");
    script.Line("ColorScale.LabelFont.Size = 8");
    script.Line(scaleLeft);
    WriteScaleCaption(context, script);
  } else {
    const bool rawGrid = !IsGriddedDerivativeCode(code) &&
                         !surfer.UserBlankFile && surfer.FClimGrid;
    script.Line(rawGrid ? "Set ImageMapFrame = Doc.Shapes.AddImageMap(OutFileC)" : "Set ImageMapFrame = Doc.Shapes.AddImageMap(OutFile)");
    script.Line("Set ImageMap = ImageMapFrame.Overlays(1)");
    script.Line("ImageMap.MissingDataColor = srfColorWhite");
    script.Line("ImageMap.InterpolatePixels = True");
    script.Line("ImageMap.ShowColorScale = True");
    script.Line("Set ColorScale = ImageMap.ColorScale");
    script.Line("ColorScale.LabelFont.Size = 8");
    script.Line(scaleLeft);
    WriteScaleCaption(context, script);
    script.Line("ImageMap.ColorMap.LoadFile(" +
                StartDirFile(context, code == 28 || code == 31 || code == 42 ? "Par\\DynVel.clr" : "Par\\Rainbow.clr") + ")");
  }
  if (errorLayer) {
    // Levels from the error grid itself (its range is known only once it is gridded), in
    // one colour that none of the map's own lines or fills use.
    script.Line("retValue = SurferApp.WriteLevelFile(InGrid:=OutFileE, LevelFile:=\"StdError.lvl\", LineColor:=\"" +
                std::string(kErrorLineColour) + "\")");
    script.Line("Set ErrorMapFrame = Doc.Shapes.AddContourMap(OutFileE)");
    script.Line("Set ErrorMap = ErrorMapFrame.Overlays(1)");
    script.Line("ErrorMap.Levels.LoadFile(\"StdError.lvl\")");
    script.Line("ErrorMap.FillContours = false");
    script.Line("ErrorMap.SmoothContours = srfConSmoothLow");
    script.Line("ErrorMap.LabelFont.Size = 7");
  }
  script.Line("Doc.Shapes.SelectAll");
  script.Line("Set MapFrame = Doc.Selection.OverlayMaps");
  if ((code == 28 || code == 31 || code == 42) && direction == 2) script.Line("ContourMap.Visible = false");
  if (levelFileWritten) script.Line("ContourMap.SetZOrder(Zorder:=srfZOToBack)");
  script.Line("MapFrame.SetLimits(xMin:=" + F(state.FSelMinLon) + ",xMax:=" + F(state.FSelMaxLon) + ",yMin:=" +
              F(state.FSelMinLat) + ",yMax:=" + F(state.FSelMaxLat) + ")");
  script.Line("MapFrame.xLength = " + F(geometry.XLength));
  script.Line("MapFrame.yLength = " + F(geometry.YLength));
  script.Line("Set Axes = MapFrame.Axes");
  script.Line(context.Text("Axes.Item(3).Title = \"Широта\"", "Axes.Item(3).Title = \"Latitude\""));
  script.Line("Axes.Item(3).TitleFont.Size = 10");
  script.Line("Axes.Item(3).TitleFont.Face = \"Times New Roman Cyr\"");
  script.Line(context.Text("Axes.Item(1).Title = \"Долгота\"", "Axes.Item(1).Title = \"Longitude\""));
  script.Line("Axes.Item(1).TitleFont.Size = 10");
  script.Line("Axes.Item(1).TitleFont.Face = \"Times New Roman Cyr\"");
  script.Line("Axes.Item(1).LabelFormat.Type = srfLabLongitude");
  script.Line("Axes.Item(3).LabelFormat.Type = srfLabLatitude");
  // The executor names the sides with letters unless told the interface's words.
  if (state.RussianUse) {
    script.Line("Axes.Item(1).LabelFormat.Hemispheres = \"в.д.|з.д.\"");
    script.Line("Axes.Item(3).LabelFormat.Hemispheres = \"с.ш.|ю.ш.\"");
  }
  WriteTitleBlock(script, inputs.FontDpi, MapTitle(context));
  if (errorLayer) {
    script.Line("Set Text = Doc.Shapes.AddText(11,14-Round(MapFrame.yLength/2)-" + F(inputs.FontDpi * 1.5 / 96 + 0.7) +
                "," +
                BasicString(context.Text("Фиолетовые изолинии: стандартная ошибка кригинга",
                                         "Purple lines: kriging standard error")) +
                ")");
    script.Line("Text.Font.Size = 9");
    script.Line("Text.Font.Face = \"Times New Roman Cyr\"");
    script.Line("Set FontFormat = Text.Font");
    script.Line("FontFormat.HAlign = srfTACenter");
  }
  WriteRedraw(script);
  script.Line("Doc.Shapes.SelectAll");
  script.Line("End Sub");
  if (inputs.LevelFileWritten) *inputs.LevelFileWritten = levelFileWritten;
  return true;
}

bool WriteMapScript(TZarnikContext& context, const TMapScriptInputs& inputs, TFileSetReplacement& workFiles,
                    std::string* error) {
  TextFileWriter script;
  if (!MapScriptLines(context, inputs, script, workFiles, error)) return false;
  return WriteScript(workFiles, WorkFilePath(context.SurferState, ScriptFileName), script.Buffer(),
                     context.ProgramState.RussianUse, error);
}

}  // namespace zarnik
