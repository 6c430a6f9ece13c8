/*
 * Turns a finished section run into the executor's script for the section picture. SectionGeometry
 * derives the grid's rows, columns and extent from the run's range and spacings, reading the
 * working file again when it holds pair midpoints. SectionScriptLines builds the script in a fixed
 * order: declarations, gridding, optional smoothing and equatorial blanking, the contour or image
 * map, the outline base maps, the measured points, axes, title and station labels. It reads the
 * working file and the station numbers file through the run's set of work files, so those must
 * already be there. WriteSectionScript puts the joined lines into that same set. The title parts
 * (quantity, unit with the current's positive side, place and dates) are built by the small label
 * functions.
 */
#include "surfer/SectionScript.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "common/TextFileStream.h"
#include "model/CastCaption.h"
#include "model/OptionsLogic.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "surfer/LevelFile.h"
#include "surfer/PointsFile.h"
#include "surfer/ScriptFrame.h"
#include "surfer/SectionRun.h"
#include "surfer/WorkFiles.h"
#include "model/VarCodeGroups.h"

namespace zarnik {

namespace {
// Inclusive at both ends: Between(14, 9, 14) is true.
bool Between(int code, int low, int high) { return code >= low && code <= high; }

// Codes whose working file holds the pair midpoints, on either kind of layer.
bool PairMidpointCode(int code) { return IsDirectedCode(code); }

// Numbers enter the script in the general format.
std::string G(double value) { return FormatGeneral(value); }

// Text enters the script as a quoted literal built by BasicString.
std::string Quoted(const std::string& text) { return BasicString(text); }
}  // namespace

// Codes drawn as filled contours coloured from a level file; every other code is drawn as an image
// map.
bool IsFilledContourCode(int code) {
  return Between(code, 9, 14) || Between(code, 21, 24) || code == 28 || code == 31 || code == 38 || code == 39 ||
         code == 44;
}

// Takes the first number of each line as x. Lines without a leading number are skipped, and if no
// line has one, minimum and maximum keep their incoming values. The callback always returns true,
// so the result is only ForEachFileLine's own success.
bool ReadSectionXRange(const std::string& workingFile, double& minimum, double& maximum, std::string* error) {
  bool first = true;
  return ForEachFileLine(workingFile, [&](std::string_view line) {
    const auto numbers = LeadingNumbers(line, 1);
    if (numbers.empty()) return true;
    if (first) {
      minimum = maximum = numbers[0];
      first = false;
    } else {
      minimum = std::min(minimum, numbers[0]);
      maximum = std::max(maximum, numbers[0]);
    }
    return true;
  }, error);
}

// Codes 28 and 31 (the current and its signed energy) grid down to the zero surface rather than
// the layer bottom. For pair-midpoint codes the x range is read back from the working file, since
// the midpoints lie inside the stations' range.
bool SectionGeometry(TZarnikContext& context, const TSectionRun& run, TSectionGeometry& geometry, std::string* error) {
  const auto& state = context.ProgramState;
  auto& surfer = context.SurferState;
  const int code = state.FVarCode;
  geometry.Zb = code == 28 || code == 31 ? state.FZeroSurface : state.FLayerBottom;
  geometry.XMin = run.SectionXMin;
  geometry.XMax = run.SectionXMax;
  if (PairMidpointCode(code) && !ReadSectionXRange(run.WorkFiles().Current(WorkDatPath(surfer)), geometry.XMin, geometry.XMax, error))
    return false;
  // A spacing of zero typed by hand would ask for endless rows; the run's own spacing stands in.
  const double zStep = surfer.ZGridManualSect && surfer.ZDistSect > 0 ? surfer.ZDistSect : run.SectionZStep;
  // Example: a layer from 0 to 500 m with a 5 m step gives 100 + 1 = 101 rows.
  geometry.Rows = RoundHalfEvenToInt((state.FLayerBottom - state.FLayerTop) / zStep) + 1;
  if (surfer.XGridManualSect) {
    geometry.Columns = surfer.XGridSect;
  } else if (PairMidpointCode(code)) {
    // Example: midpoints from 10 to 30 with a step of 0.5 give 40 + 1 = 41 columns.
    geometry.Columns = RoundHalfEvenToInt((geometry.XMax - geometry.XMin) / run.SectionXStep) + 1;
  } else {
    geometry.Columns = RoundHalfEvenToInt((run.SectionXMax - run.SectionXMin) / run.SectionXStep) + 1;
  }
  // The cap also applies to a column count typed by hand.
  geometry.Columns = std::min<long long>(geometry.Columns, 1000);
  // The counts actually used are stored back into the executor settings; only the automatic column
  // count goes to the dialog callback.
  surfer.XGridSect = static_cast<int>(geometry.Columns);
  surfer.ZGridSect = static_cast<int>(geometry.Rows);
  if (!surfer.XGridManualSect && run.Options().ShowXGrid) run.Options().ShowXGrid(surfer.XGridSect);
  // The horizontal extent over the vertical one, passed to the variogram as its anisotropy ratio.
  geometry.Anisotropy = (run.SectionXMax - run.SectionXMin) / (state.FLayerBottom - state.FLayerTop);
  // Two percent wider than the stations' span; it sets the horizontal scale and the station label
  // positions.
  geometry.Width = (run.SectionXMax - run.SectionXMin) * 1.02;
  return true;
}

// Names the section's place by the selection's latitude and/or longitude bounds, as fits its kind.
// Section kind 3 and unknown kinds get no place.
std::string SectionPlaceLabel(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  const bool russian = state.RussianUse;
  // Degrees without their sign, which the hemisphere names: "-30.000 - -20.500 W" would read
  // as east. Ends in two hemispheres are named each.
  const auto span = [](double low, double high, const std::string& lowSide, const std::string& highSide) {
    // Equal ends give one value. The test is written as !(high > low), so a NaN bound also lands
    // here. Example: -30 to -20.5 gives "30.000 - 20.500 S", and -10 to 5 gives "10.000 S - 5.000
    // N" (each number padded to eight characters).
    if (!(high > low)) return FormatFixed(std::fabs(low), 8, 3) + highSide;
    if (lowSide == highSide) return FormatFixed(std::fabs(low), 8, 3) + " -" + FormatFixed(std::fabs(high), 8, 3) + highSide;
    return FormatFixed(std::fabs(low), 8, 3) + lowSide + " -" + FormatFixed(std::fabs(high), 8, 3) + highSide;
  };
  const auto latitudeSide = [&](double lat) {
    // Zero latitude counts as north; zero longitude below counts as east.
    return std::string(lat >= 0 ? (russian ? " с.ш." : " N") : (russian ? " ю.ш." : " S"));
  };
  const auto longitudeSide = [&](double lon) {
    return std::string(lon >= 0 ? (russian ? " в.д." : " E") : (russian ? " з.д." : " W"));
  };
  const auto latitudes = [&] {
    return span(state.FSelMinLat, state.FSelMaxLat, latitudeSide(state.FSelMinLat), latitudeSide(state.FSelMaxLat));
  };
  const auto longitudes = [&] {
    return span(state.FSelMinLon, state.FSelMaxLon, longitudeSide(state.FSelMinLon), longitudeSide(state.FSelMaxLon));
  };
  const std::string along = russian ? ". Разрез по " : ". Vertical section ";
  switch (state.FSectionKind) {
    // Kind 0 has longitude along its axis (see the bottom axis title), so its place is the
    // latitude band; kind 1 is the reverse.
    case 0: return along + latitudes();
    case 1: return along + longitudes();
    case 2: return along + latitudes() + ". " + longitudes();
    case 4: return (russian ? ". Временной ход в " : ". Time-series in ") + latitudes() + ". " + longitudes();
    default: return {};
  }
}

// Current types 1 and 2 are the meridional and zonal components (see SectionQuantityName), whose
// positive direction is fixed whatever the track.
std::string SectionPositiveSide(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  const bool russian = state.RussianUse;
  if (state.FCurrentType == 1) return russian ? "на север" : "northward";
  if (state.FCurrentType == 2) return russian ? "на восток" : "eastward";
  // A pair's current is positive to the right of its track, to the left with the east-west
  // flip; the pairs of a longitude section run eastward and those of a latitude section
  // northward (a pair the other way round is not written), so there the side is a compass
  // direction. Other kinds run from the first station along the axis.
  const bool left = state.FEastWest;
  switch (state.FSectionKind) {
    case 0: return left ? (russian ? "на север" : "northward") : (russian ? "на юг" : "southward");
    case 1: return left ? (russian ? "на запад" : "westward") : (russian ? "на восток" : "eastward");
    default:
      return left ? (russian ? "влево от разреза, если смотреть от его первой станции"
                             : "to the left of the transect looking from its first station")
                  : (russian ? "вправо от разреза, если смотреть от его первой станции"
                             : "to the right of the transect looking from its first station");
  }
}

namespace {

// The unit of a section's quantity with, for the current and its signed energy, which way
// is positive: " (cm/s, positive: northward)".
std::string SectionUnit(const TZarnikContext& context) {
  // Only the current (28) and its signed energy (31) state which way is positive; other codes take
  // the variable's own unit.
  const auto& state = context.ProgramState;
  const bool russian = state.RussianUse;
  const int code = state.FVarCode;
  if (code == 28)
    return (russian ? " (см/с, > 0: " : " (cm/s, positive: ") + SectionPositiveSide(context) + ")";
  if (code == 31)
    return (russian ? " (Дж/м3, со знаком скорости, > 0: " : " (J/m3, signed as the current, positive: ") +
           SectionPositiveSide(context) + ")";
  return VariableUnit(context, code, state.FAddVarIndex);
}

std::string SectionQuantityName(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  const bool russian = state.RussianUse;
  // The current is named by its type; every other code takes the variable's label.
  if (state.FVarCode != 28) return VariableLabel(context, state.FVarCode, state.FAddVarIndex);
  switch (state.FCurrentType) {
    case 1: return russian ? "Меридиональная геострофическая скорость" : "Meridional geostrophic current";
    case 2: return russian ? "Зональная геострофическая скорость" : "Zonal geostrophic current";
    default: return russian ? "Геострофическая скорость по нормали к разрезу" : "Geostrophic current normal to transect";
  }
}

}  // namespace

// Quantity, unit, place and dates run together; the place label begins with its own ". ".
std::string SectionTitle(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  return SectionQuantityName(context) + SectionUnit(context) + SectionPlaceLabel(context) +
         DateRangeText(context, state.FSelMaxDate, state.FSelMinDate);
}

// The colour scale's caption leaves out the place and dates.
std::string SectionScaleCaption(const TZarnikContext& context) {
  return SectionQuantityName(context) + SectionUnit(context);
}

// Fails before writing any line when the geometry cannot be read. On success `lines` is replaced
// with the whole script; nothing is written to disk here.
bool SectionScriptLines(TZarnikContext& context, TSectionRun& run, std::vector<std::string>& lines, std::string* error) {
  const auto& state = context.ProgramState;
  const auto& surfer = context.SurferState;
  const bool russian = state.RussianUse;
  const int code = state.FVarCode;
  const bool isopycnal = state.FLayerType == 2;
  TSectionGeometry geometry;
  if (!SectionGeometry(context, run, geometry, error)) return false;
  // The frame window's resolution places the title and the station labels.
  const double fontDpi = run.Options().FontDpi;

  TextFileWriter script;
  WriteScriptHead(script, {"BaseMapFrame1", "BaseMap1", "BaseMapFrame2", "BaseMap2", "BaseMapFrame3", "BaseMap3",
                           "ContourMapFrame", "ContourMap", "PostMapFrame", "PostMap", "PostNFrame", "PostN",
                           "ImageMapFrame", "ImageMap", "MapFrame", "Axes", "Text", "FontFormat", "ColorScale"});
  // The variogram object is declared after the shared declarations, before the application is
  // created; the shared head writes the creation line last, so it is moved below.
  std::vector<std::string> head = SplitLines(script.Buffer());
  // A buffer that ends in a line break leaves a trailing empty line; dropping it makes back() the
  // creation line.
  if (!head.empty() && head.back().empty()) head.pop_back();
  const std::string createLine = head.back();
  head.pop_back();
  head.push_back("Dim VarioComponent As Object");
  head.push_back(createLine);
  lines = head;
  const auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };

  // The grid names below are the executor's output files; OutFile is gridded, smoothed and blanked
  // in place.
  add(InFileLine(surfer));
  add("InFilePrim = " + Quoted(WorkFilePath(surfer, SectionPointsFileName)));
  add("OutFile = \"Working\"");
  add("OutFileX = \"WorkingX\"");
  add("OutFileY = \"WorkingY\"");
  add("OutFileX2 = \"WorkingX2\"");
  add("OutFileY2 = \"WorkingY2\"");
  add("OutFileZ = \"WorkingZ\"");
  add("SurferApp.PageUnits = srfUnitsCentimeter");
  add("SurferApp.WindowState = srfWindowStateMaximized");
  add("SurferApp.Visible = true");

  // A linear variogram stretched by the section's anisotropy. Gridding covers the geometry's x
  // range and depths from -Zb up to -FLayerTop, so depth is drawn downward; duplicate points take
  // their median.
  add("Set VarioComponent = SurferApp.NewVarioComponent(srfVarLinear,AnisotropyRatio:=" + G(geometry.Anisotropy) + ")");
  // A settings file could carry any text as the method; only a known name enters the script.
  add("retValue = SurferApp.GridData(DataFile:=InFile, Algorithm:=srf" + KnownInterMethod(surfer.InterMethodSect).value_or("Kriging") +
      ",ShowReport:=False, DupMethod:=srfDupMedZ,OutFmt:=srfGridFmtAscii,OutGrid:=OutFile," + "xMin:=" +
      G(geometry.XMin) + ",xMax:=" + G(geometry.XMax) + "," + "yMin:=" + G(-geometry.Zb) + ",yMax:=" +
      G(-state.FLayerTop) + "," + "NumCols:=" + FormatInteger(geometry.Columns) +
      ", NumRows:=" + FormatInteger(geometry.Rows) + ",KrigVariogram:=VarioComponent)");
  // Smoothing is added only for a positive pass count.
  if (surfer.SmoothPassSect > 0) {
    add("retValue = SurferApp.GridFilter(InGrid:=OutFile, Filter:=srfFilter9PixelAvg,NumPasses:=" +
        FormatInteger(surfer.SmoothPassSect) + ", OutFmt:=srfGridFmtAscii,OutGrid:=OutFile)");
  }
  // The equator band is blanked only when the run recorded spans; the band file comes from the
  // run's outline files.
  if (!run.EquatorialSpans.empty()) {
    add("retValue = SurferApp.GridBlank(InGrid:=OutFile, BlankFile:=" + Quoted(WorkFilePath(surfer, EquatorBandFileName)) +
        ", OutGrid:=OutFile, OutFmt:=srfGridFmtAscii)");
  }
  // The shared page block is copied line by line, without its empty lines.
  TextFileWriter page;
  WritePageBlock(page);
  for (auto& line : SplitLines(page.Buffer()))
    if (!line.empty()) add(line);

  // The contour lines are always drawn; they are filled only for the filled-contour codes below.
  add("Set ContourMapFrame = Doc.Shapes.AddContourMap(OutFile)");
  add("Set ContourMap = ContourMapFrame.Overlays(1)");
  add("ContourMap.FillContours = false");
  add("ContourMap.SmoothContours = srfConSmoothLow");
  add("ContourMap.Levels.SetLabelFrequency(FirstIndex:=1, NumberToSet:=1, NumberToSkip:=1)");
  add("ContourMap.LabelFont.Size = 8");
  add("ContourMap.LabelTolerance = 10");
  add("ContourMap.LabelEdgeDist = 0.75");
  if (IsFilledContourCode(code)) {
    // The current across the section is signed, and so is its kinetic energy, which takes
    // the current's sign: both are coloured about zero.
    const bool diverging = SignedQuantityCode(code, 0);
    if (!isopycnal && !PairMidpointCode(code)) {
      // A depth-layer section grids the levels resampled to 1 m, while the run's value range
      // is that of the levels as measured: a layer between two bottles 0.1 m apart gives a
      // vertical gradient many times anything the grid holds, and levels from that range
      // leave the drawn field one pale colour. The executor takes the levels from the grid.
      add(std::string("retValue = SurferApp.WriteLevelFile(InGrid:=OutFile, LevelFile:=\"RedGreen.lvl\"") +
          (diverging ? ", Diverging:=True)" : ")"));
    } else if (!WriteLevelFile(surfer, run.MapValueRange, run.WorkFiles(), error, diverging)) {
      return false;
    }
    // The level file is loaded by its bare name in every branch: either written by the executor
    // from the grid or written here from the run's value range.
    add("ContourMap.Levels.LoadFile(\"RedGreen.lvl\")");
    add("ContourMap.ShowColorScale = True");
    add("ContourMap.FillContours = True");
    add("Set ColorScale = ContourMap.ColorScale");
  } else {
    // Other codes are drawn as a pixel image from the program's rainbow colour file, with cells
    // that have no data left white.
    add("Set ImageMapFrame = Doc.Shapes.AddImageMap(OutFile)");
    add("Set ImageMap = ImageMapFrame.Overlays(1)");
    add("ImageMap.ColorMap.LoadFile(" + Quoted(JoinPath(context.StartDir, "\\Par\\Rainbow.clr")) + ")");
    add("ImageMap.MissingDataColor = srfColorWhite");
    add("ImageMap.InterpolatePixels = True");
    add("ImageMap.ShowColorScale = True");
    add("Set ColorScale = ImageMap.ColorScale");
  }
  add("ColorScale.LabelFont.Size = 8");
  add("ColorScale.Left = 18.5");
  add("ColorScale.Title = " + Quoted(SectionScaleCaption(context)));
  add("ColorScale.TitleFont.Size = 8");

  // Index 1 to 3 names the base map objects declared in the script head.
  const auto baseMap = [&](int index, const char* file) {
    const std::string i = std::to_string(index);
    add("Set BaseMapFrame" + i + " = Doc.Shapes.AddBaseMap(ImportFileName:=" + Quoted(WorkFilePath(surfer, file)) + ")");
    add("Set BaseMap" + i + " = BaseMapFrame" + i + ".Overlays(1)");
    add("BaseMap" + i + ".Fill.Pattern = \"Solid\"");
  };
  // The first-level and last-level outlines are filled solid white, masking the grid where they
  // lie; they are hidden below when the edges are not to be filled.
  for (int index : {1, 2}) {
    baseMap(index, index == 1 ? FirstLevelOutlineFileName : LastLevelOutlineFileName);
    add("BaseMap" + std::to_string(index) + ".Line.ForeColor = srfColorWhite");
    add("BaseMap" + std::to_string(index) + ".Fill.ForeColor = srfColorWhite");
  }
  // The sea floor counts as known for data sources 1 and 2, or when cruises are loaded and every
  // one of them has station depths.
  bool floorKnown = state.FDataSource == 1 || state.FDataSource == 2;
  if (!floorKnown && !context.Cruises.empty()) {
    floorKnown = true;
    for (const auto& cruise : context.Cruises) floorKnown = floorKnown && cruise.StationsDepth;
  }
  // The bottom needs at least two points, the same rule the run uses for its bottom file, and is
  // drawn only on depth-layer sections.
  if (floorKnown && !isopycnal && run.BottomOutline.size() >= 2) {
    baseMap(3, BottomOutlineFileName);
    add("BaseMap3.Line.ForeColor = srfColorBlack");
    add("BaseMap3.Fill.ForeColor = srfColorBlack30");
  }

  // The measured points: the working file of a one-by-one isopycnal section holds them; pair
  // sections keep them apart from the midpoint values, as depth-layer sections always do.
  const bool pointsInWorkingFile = isopycnal && !PairMidpointCode(code);
  add(pointsInWorkingFile ? "Set PostMapFrame = Doc.Shapes.AddPostMap(InFile)"
                          : "Set PostMapFrame = Doc.Shapes.AddPostMap(InFilePrim)");
  add("Set PostMap = PostMapFrame.Overlays(1)");
  add("PostMap.Symbol.Index = 12");
  add("PostMap.LabelFont.Size = 6");
  // A coarser vertical step gets slightly larger point symbols.
  add(run.SectionZStep > 5 ? "PostMap.Symbol.Size = 0.05" : "PostMap.Symbol.Size = 0.04");
  add("Doc.Shapes.SelectAll");
  add("Set MapFrame = Doc.Selection.OverlayMaps");
  // The edge outlines are added in every case so that the selection and overlay include them; here
  // they are only hidden.
  if (!state.FSectionEdgesFilled) {
    add("BaseMap1.Visible = false");
    add("BaseMap2.Visible = false");
  }
  // The map limits are padded by one percent of the span on each side: 0 to 100 becomes -1 to 101.
  const double span = run.SectionXMax - run.SectionXMin;
  add("MapFrame.SetLimits(xMin:=" + G(run.SectionXMin - span / 100) + ",xMax:=" + G(run.SectionXMax + span / 100) +
      ",yMin:=" + G(-state.FLayerBottom) + ",yMax:=" + G(-state.FLayerTop) + ")");
  // The map is 15 page units wide and 10 high, in centimetres (set above as the page units).
  add("MapFrame.xMapPerPU = " + G(geometry.Width / 15));
  add("MapFrame.yMapPerPU = " + G((state.FLayerBottom - state.FLayerTop) / 10));
  add("Set Axes = MapFrame.Axes");

  std::string verticalTitle;
  if (isopycnal) {
    verticalTitle = state.FPotentialDensity ? (russian ? "Пот. плотность, кг/м3" : "Potential density, kg/m3")
                                            : (russian ? "Плотность, кг/м3" : "Density, kg/m3");
  } else {
    verticalTitle = russian ? "Глубина,м" : "Depth,m";
  }
  add("Axes.Item(3).Title = \"" + verticalTitle + "\"");
  // Depths and densities are stored negative, so the labels show absolute values.
  add("Axes.Item(3).LabelFormat.AbsoluteValue = True");
  add("Axes.Item(3).TitleFont.Size = 10");
  add("Axes.Item(3).TitleFont.Face = \"Times New Roman Cyr\"");

  std::string bottomTitle;
  switch (state.FSectionKind) {
    case 0: bottomTitle = russian ? "Долгота" : "Longitude"; break;
    case 1: bottomTitle = russian ? "Широта" : "Latitude"; break;
    // Kinds 2 and 3 measure distance along the track; every kind other than 0 to 3 is a time
    // series in the chosen time unit.
    case 2: case 3: bottomTitle = russian ? "Расстояние, мили" : "Distance, miles"; break;
    default:
      switch (state.FTimeUnit) {
        case 0: bottomTitle = russian ? "Минуты" : "Minutes"; break;
        case 1: bottomTitle = russian ? "Часы" : "Hours"; break;
        case 2: bottomTitle = russian ? "Дни" : "Days"; break;
        default: bottomTitle = russian ? "Годы" : "Years"; break;
      }
      break;
  }
  add("Axes.Item(1).Title = \"" + bottomTitle + "\"");
  if (state.FSectionKind == 0) add("Axes.Item(1).LabelFormat.Type = srfLabLongitude");
  if (state.FSectionKind == 1) add("Axes.Item(1).LabelFormat.Type = srfLabLatitude");
  // The executor names the sides with letters unless told the interface's words.
  if (russian && state.FSectionKind == 0) add("Axes.Item(1).LabelFormat.Hemispheres = \"в.д.|з.д.\"");
  if (russian && state.FSectionKind == 1) add("Axes.Item(1).LabelFormat.Hemispheres = \"с.ш.|ю.ш.\"");
  add("Axes.Item(1).TitleFont.Size = 10");
  add("Axes.Item(1).TitleFont.Face = \"Times New Roman Cyr\"");
  add("Axes.Item(2).MajorTickType = srfTickNone");
  add("Axes.Item(2).TitleFont.Size = 10");
  add("Axes.Item(2).TitleFont.Face = \"Times New Roman Cyr\"");
  add("Axes.Item(2).TitleOffSet2 = 0.4");
  // The "Stations" title is shown only when station numbers are.
  if (!surfer.HideNumberStations) add(russian ? "Axes.Item(2).Title = \"Станции\"" : "Axes.Item(2).Title = \"Stations\"");
  add("Axes.Item(1).SetZOrder(Zorder:=srfZOToFront)");
  add("Axes.Item(2).SetZOrder(Zorder:=srfZOToFront)");

  TextFileWriter title;
  WriteTitleBlock(title, fontDpi, SectionTitle(context));
  for (auto& line : SplitLines(title.Buffer()))
    if (!line.empty()) add(line);

  // The numbers file holds pairs of lines: the station's x, then its label. A line without a
  // leading number ends the labels, and an odd last line is ignored.
  if (!surfer.HideNumberStations) {
    std::vector<std::string> numbers;
    if (!ReadTextLines(run.WorkFiles().Current(WorkFilePath(surfer, SectionNumbersFileName)), numbers, error)) return false;
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
      const auto x = LeadingNumbers(numbers[i], 1);
      if (x.empty()) break;
      // Maps x onto the 15 cm page width after a 3.2 cm margin. Example: XMin 0, a span of 100
      // (width 102) and x 51 give 0.5 × 15 + 3.2 = 10.7.
      const double position = (x[0] - run.SectionXMin) / geometry.Width * 15 + 3.2;
      // The vertical offset scales with the font resolution: 0.25 at 96 dpi.
      add("Set Text = Doc.Shapes.AddText(" + G(position) + ",15+Round(MapFrame.yLength/2)+" + G(fontDpi * 0.25 / 96) +
          "," + Quoted(numbers[i + 1]) + ")");
      add("Text.Font.Size = 8");
      add("Text.Font.Face = \"Times New Roman Cyr\"");
      add("Set FontFormat = Text.Font");
      add("FontFormat.HAlign = srfTACenter");
    }
  }
  // The axes are brought to the front again so that the station labels added after them do not
  // cover them.
  add("Axes.Item(1).SetZOrder(Zorder:=srfZOToFront)");
  add("Axes.Item(2).SetZOrder(Zorder:=srfZOToFront)");
  add("Plotwindow.AutoRedraw = True");
  add("Plotwindow.Zoom(srfZoomFitToWindow)");
  add("Doc.Shapes.SelectAll");
  add("End Sub");
  return true;
}

// The script joins the run's other pending work files and replaces the old one only together with
// them.
bool WriteSectionScript(TZarnikContext& context, TSectionRun& run, std::string* error) {
  std::vector<std::string> lines;
  if (!SectionScriptLines(context, run, lines, error)) return false;
  TextFileWriter script;
  for (const auto& line : lines) script.Line(line);
  return WriteScript(run.WorkFiles(), WorkFilePath(context.SurferState, ScriptFileName), script.Buffer(),
                     context.ProgramState.RussianUse, error);
}

}  // namespace zarnik
