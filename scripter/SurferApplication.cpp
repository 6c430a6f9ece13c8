#include "SurferApplication.h"

#include <cmath>
#include <map>
#include <optional>

#include "common/NumberFormat.h"
#include "common/RedGreenLevels.h"
#include "common/TextFile.h"
#include "grid/Bln.h"
#include "grid/DataFile.h"
#include "grid/Grid.h"
#include "grid/GridOperations.h"
#include "plot/ColorNames.h"
#include "scripter/LayerLoading.h"
#include "scripter/PlotDocument.h"
#include "scripter/SurferConstants.h"

namespace zarnik::scripter {

namespace {

void CheckAsciiFormat(const ArgumentList& list) {
  // Every grid is written as an ASCII grid; other formats are not offered.
  if (const Value* format = list.Find("outfmt")) {
    if (format->ToNumber() != 1) throw ScriptError{"only the ASCII grid format is written"};
  }
}

int Integer(const ArgumentList& list, const std::string& name, int fallback) {
  double value = list.Number(name, fallback);
  if (value != std::floor(value) || std::fabs(value) > 1e7) throw ScriptError{name + " must be a whole number"};
  return static_cast<int>(value);
}

}  // namespace

void SetAnisotropy(grid::VariogramComponent& component, double ratio, double angleDegrees) {
  if (!(ratio > 0) || !std::isfinite(ratio)) throw ScriptError{"anisotropy ratio must be positive"};
  if (ratio >= 1) {
    component.anisotropyRatio = 1 / ratio;
    component.anisotropyAngle = angleDegrees;
  } else {
    component.anisotropyRatio = ratio;
    component.anisotropyAngle = angleDegrees + 90;
  }
}

Value VarioComponentObject::Member(const std::string& name, const std::vector<Argument>&, bool) {
  if (name == "anisotropyratio") return Value::Number(component_.anisotropyRatio);
  Unknown(name);
}

void VarioComponentObject::SetMember(const std::string& name, const Value&) { Unknown(name); }

Value ApplicationObject::Member(const std::string& name, const std::vector<Argument>& arguments, bool) {
  if (name == "pageunits") return Value::Number(pageUnits_);
  if (name == "windowstate") return Value::Number(windowState_);
  if (name == "visible") return Value::Boolean(visible_);
  if (name == "documents") {
    if (!documents_) documents_ = std::make_shared<DocumentsObject>(context_);
    return Value::Object(documents_);
  }
  if (name == "griddata") return GridData(arguments);
  if (name == "gridfilter") return GridFilter(arguments);
  if (name == "gridblank") return GridBlank(arguments);
  if (name == "gridconvert") return GridConvert(arguments);
  if (name == "gridcalculus") return GridCalculus(arguments);
  if (name == "gridmath") return GridMath(arguments);
  if (name == "gridfunction") return GridFunction(arguments);
  if (name == "writelevelfile") return WriteLevelFile(arguments);
  if (name == "newvariocomponent") return NewVarioComponent(arguments);
  Unknown(name);
}

void ApplicationObject::SetMember(const std::string& name, const Value& value) {
  if (name == "pageunits") {
    pageUnits_ = value.ToNumber();
    // Page positions in the scripts are centimetres; other units are not converted.
    if (pageUnits_ != 2) throw ScriptError{"only centimetres are supported as page units"};
  } else if (name == "windowstate") {
    windowState_ = value.ToNumber();
    context_->windowMaximized = windowState_ == 3;
  } else if (name == "visible") {
    visible_ = value.ToBool();
  } else {
    Unknown(name);
  }
}

grid::Grid ApplicationObject::LoadGrid(const std::string& name) const {
  std::string path = context_->InputPath(name);
  grid::Grid grid;
  std::string error;
  if (!grid::ReadGrid(path, grid, &error)) throw ScriptError{error.empty() ? path + ": not a grid file" : error, true};
  return grid;
}

void ApplicationObject::SaveGrid(const std::string& name, const grid::Grid& grid) const {
  std::string path = context_->OutputPath(name);
  std::string error;
  if (!grid::WriteGridAscii(path, grid, &error)) throw ScriptError{error.empty() ? path + ": cannot be written" : error, true};
}

Value ApplicationObject::GridData(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments,
                    {"datafile", "xcol", "ycol", "zcol", "exclusionfilter", "dupmethod", "xduptol", "yduptol",
                     "numcols", "numrows", "xmin", "xmax", "ymin", "ymax", "algorithm", "showreport",
                     "searchenable", "searchnumsectors", "searchrad1", "searchrad2", "searchangle",
                     "searchmindata", "searchdatapersect", "searchmaxempty", "faultfilename", "breakfilename",
                     "anisotropyratio", "anisotropyangle", "idpower", "idsmoothing", "krigtype",
                     "krigdrifttype", "krigstddevgrid", "krigvariogram", "mcmaxresidual", "mcmaxiterations",
                     "mcinternaltension", "mcboundarytension", "mcrelaxationfactor", "shepsmoothfactor",
                     "sheplocalcount", "sheplocalradius", "rbbasistype", "rbrsquared", "regrmodel",
                     "regrcustomcode", "outgrid", "outfmt", "blankdistance"},
                    "GridData");
  CheckAsciiFormat(list);
  std::string dataName = list.Required("datafile").ToText();
  std::string outName = list.Required("outgrid").ToText();
  std::string dataPath = context_->InputPath(dataName);
  int xCol = Integer(list, "xcol", 1), yCol = Integer(list, "ycol", 2), zCol = Integer(list, "zcol", 3);
  if (xCol < 1 || yCol < 1 || zCol < 1) throw ScriptError{"column numbers start at 1"};
  CheckNumericColumns(dataPath, {xCol, yCol, zCol});
  std::vector<grid::DataPoint> points;
  std::string error;
  if (!grid::ReadDataColumns(dataPath, xCol, yCol, zCol, points, &error)) throw ScriptError{error, true};

  grid::GriddingOptions options;
  int algorithm = static_cast<int>(list.Number("algorithm", kAlgorithmKriging));
  switch (algorithm) {
    case kAlgorithmKriging: options.method = grid::GriddingMethod::Kriging; break;
    case kAlgorithmInverseDistance: options.method = grid::GriddingMethod::InverseDistance; break;
    case kAlgorithmRadialBasis: options.method = grid::GriddingMethod::RadialBasis; break;
    case kAlgorithmTriangulation: options.method = grid::GriddingMethod::Triangulation; break;
    case kAlgorithmNearestNeighbor: options.method = grid::GriddingMethod::NearestNeighbor; break;
    case kAlgorithmMinimumCurvature: options.method = grid::GriddingMethod::MinimumCurvature; break;
    case kAlgorithmNaturalNeighbor: options.method = grid::GriddingMethod::NaturalNeighbor; break;
    default: {
      static const std::map<int, std::string> known = {
          {kAlgorithmShepards, "srfShepards"},        {kAlgorithmPolyRegression, "srfPolyRegression"},
          {kAlgorithmMovingAverage, "srfMovingAverage"}, {kAlgorithmDataMetrics, "srfDataMetrics"},
          {kAlgorithmLocalPolyRegression, "srfLocalPolyRegression"}};
      auto name = known.find(algorithm);
      throw ScriptError{"gridding algorithm " + (name != known.end() ? name->second : std::to_string(algorithm)) +
                            " is not implemented; implemented are srfKriging, srfInverseDistance, srfRadialBasis, "
                            "srfTriangulation, srfNearestNeighbor, srfMinCurvature and srfNaturalNeighbor",
                        true};
    }
  }
  switch (static_cast<int>(list.Number("dupmethod", kDupMedianZ))) {
    case kDupAverage: options.duplicates = grid::GriddingOptions::Duplicates::Mean; break;
    // Points at one location are merged even when the script asks for none: they would
    // make the interpolation systems singular.
    case kDupNone:
    case kDupFirst: options.duplicates = grid::GriddingOptions::Duplicates::First; break;
    default: options.duplicates = grid::GriddingOptions::Duplicates::Median; break;
  }
  if (list.Has("mcmaxresidual")) options.minimumCurvature.maxResidual = list.Number("mcmaxresidual", 0);
  if (list.Has("mcmaxiterations")) options.minimumCurvature.maxIterations = Integer(list, "mcmaxiterations", 500);
  if (list.Has("mcinternaltension"))
    options.minimumCurvature.internalTension = list.Number("mcinternaltension", 0);
  if (list.Has("mcboundarytension"))
    options.minimumCurvature.boundaryTension = list.Number("mcboundarytension", 0);
  if (list.Has("mcrelaxationfactor")) options.minimumCurvature.relaxation = list.Number("mcrelaxationfactor", 1.4);
  options.searchEnable = list.Bool("searchenable", false);
  options.searchRadius1 = list.Number("searchrad1", 0);
  options.searchRadius2 = list.Number("searchrad2", options.searchRadius1);
  options.searchAngle = list.Number("searchangle", 0);
  if (list.Has("searchmindata")) options.searchMinData = Integer(list, "searchmindata", 1);
  if (list.Has("idpower")) options.power = list.Number("idpower", 2);
  if (list.Has("rbrsquared")) options.rbfRSquared = list.Number("rbrsquared", -1);
  options.xMin = list.Number("xmin", 0);
  options.xMax = list.Number("xmax", 0);
  options.yMin = list.Number("ymin", 0);
  options.yMax = list.Number("ymax", 0);
  options.nx = Integer(list, "numcols", 0);
  options.ny = Integer(list, "numrows", 0);
  if (const Value* variogram = list.Find("krigvariogram")) {
    auto component = std::dynamic_pointer_cast<VarioComponentObject>(variogram->ToObject());
    if (!component) throw ScriptError{"KrigVariogram must be a variogram component"};
    options.variogram.push_back(component->Component());
  }
  // Not an argument of the package: nodes farther than this from every data point are
  // blanked, so that a line of stations does not fill the rectangle around it.
  if (list.Has("blankdistance")) options.blankDistance = list.Number("blankdistance", 0);
  const Value* errorGrid = list.Find("krigstddevgrid");
  grid::Grid standardError;
  grid::Grid result = grid::GridData(points, options, &error, errorGrid ? &standardError : nullptr);
  if (result.Empty()) throw ScriptError{dataPath + ": " + (error.empty() ? "the data cannot be gridded" : error), true};
  if (errorGrid && standardError.Empty()) throw ScriptError{"KrigStdDevGrid needs the kriging algorithm"};
  SaveGrid(outName, result);
  if (errorGrid) SaveGrid(errorGrid->ToText(), standardError);
  return Value::Boolean(true);
}

Value ApplicationObject::GridFilter(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments, {"ingrid", "filter", "numpasses", "edgeop", "edgevalue", "blankop", "blankvalue",
                                "outgrid", "outfmt"},
                    "GridFilter");
  CheckAsciiFormat(list);
  if (static_cast<int>(list.Number("filter", kFilter9PixelAverage)) != kFilter9PixelAverage) {
    throw ScriptError{"only the 9-pixel average filter is available"};
  }
  int passes = Integer(list, "numpasses", 1);
  if (passes < 0 || passes > 1000) throw ScriptError{"bad number of passes"};
  grid::Grid input = LoadGrid(list.Required("ingrid").ToText());
  SaveGrid(list.Required("outgrid").ToText(), grid::FilterNinePixelAverage(input, passes));
  return Value::Boolean(true);
}

Value ApplicationObject::GridBlank(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments, {"ingrid", "blankfile", "outgrid", "outfmt"}, "GridBlank");
  CheckAsciiFormat(list);
  grid::Grid input = LoadGrid(list.Required("ingrid").ToText());
  std::string blnPath = context_->InputPath(list.Required("blankfile").ToText());
  std::vector<grid::BlnPolygon> polygons;
  std::string error;
  if (!grid::ReadBln(blnPath, polygons, &error)) throw ScriptError{error.empty() ? blnPath + ": not a BLN file" : error, true};
  SaveGrid(list.Required("outgrid").ToText(), grid::BlankWithBln(input, polygons));
  return Value::Boolean(true);
}

Value ApplicationObject::GridConvert(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments, {"ingrid", "outgrid", "outfmt"}, "GridConvert");
  CheckAsciiFormat(list);
  SaveGrid(list.Required("outgrid").ToText(), LoadGrid(list.Required("ingrid").ToText()));
  return Value::Boolean(true);
}

Value ApplicationObject::GridCalculus(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments, {"ingrid", "operation", "param1", "param2", "outgrid", "outfmt"}, "GridCalculus");
  CheckAsciiFormat(list);
  if (static_cast<int>(list.Number("operation", 0)) != kGridCalculusFirstDerivative) {
    throw ScriptError{"only the first derivative is available"};
  }
  grid::Grid input = LoadGrid(list.Required("ingrid").ToText());
  SaveGrid(list.Required("outgrid").ToText(), grid::FirstDerivative(input, list.Number("param1", 0)));
  return Value::Boolean(true);
}

Value ApplicationObject::GridMath(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments, {"function", "ingrida", "ingridb", "outgridc", "outfmt"}, "GridMath");
  CheckAsciiFormat(list);
  std::string function = list.Required("function").ToText();
  grid::Grid a = LoadGrid(list.Required("ingrida").ToText());
  grid::Grid b;
  bool hasB = list.Has("ingridb");
  if (hasB) b = LoadGrid(list.Text("ingridb", ""));
  grid::Grid out;
  std::string error;
  if (!grid::GridMath(function, &a, hasB ? &b : nullptr, out, &error)) {
    throw ScriptError{"GridMath \"" + function + "\": " + error, true};
  }
  SaveGrid(list.Required("outgridc").ToText(), out);
  return Value::Boolean(true);
}

Value ApplicationObject::GridFunction(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments, {"function", "xmin", "xmax", "xinc", "ymin", "ymax", "yinc", "outgrid", "outfmt"},
                    "GridFunction");
  CheckAsciiFormat(list);
  std::string function = list.Required("function").ToText();
  grid::Grid out;
  std::string error;
  if (!grid::GridFunction(function, list.Required("xmin").ToNumber(), list.Required("xmax").ToNumber(),
                          list.Required("xinc").ToNumber(), list.Required("ymin").ToNumber(),
                          list.Required("ymax").ToNumber(), list.Required("yinc").ToNumber(), out, &error)) {
    throw ScriptError{"GridFunction \"" + function + "\": " + error, true};
  }
  SaveGrid(list.Required("outgrid").ToText(), out);
  return Value::Boolean(true);
}

Value ApplicationObject::WriteLevelFile(const std::vector<Argument>& arguments) {
  // The levels of a derived map (currents, gradients, rotor) follow the grid this run has
  // just computed: the script generator cannot know its range before the grid exists.
  // LineColor (a colour name) draws every level's line in that colour: an overlay of lines
  // that must stand apart from the map below them.
  ArgumentList list(arguments, {"ingrid", "levelfile", "diverging", "linecolor"}, "WriteLevelFile");
  const std::string gridName = list.Required("ingrid").ToText();
  // A signed quantity (a current component, a gradient, the rotor) gets the scale centred on zero.
  const bool diverging = list.Bool("diverging", false);
  std::optional<std::string> lineColour;
  if (const Value* colour = list.Find("linecolor")) {
    lineColour = colour->ToText();
    if (!plot::NamedColor(*lineColour) || lineColour->find('"') != std::string::npos)
      throw ScriptError{"WriteLevelFile: unknown line colour \"" + *lineColour + "\""};
  }
  grid::Grid input = LoadGrid(gridName);
  double low = input.ZMin(), high = input.ZMax();
  const bool anyValue = !grid::Grid::IsBlank(low);
  std::vector<std::string> lines = !anyValue   ? std::vector<std::string>{"LVL2"}
                                   : diverging ? DivergingLevelLines(low, high)
                                               : RedGreenLevelLines(low, high);
  if (lineColour) {
    // Every other labelled level (a quarter of the levels), thin lines of the one colour: an
    // overlay that leaves the map below it readable.
    std::vector<std::string> thinned{lines.front()};
    int labelled = 0;
    for (size_t k = 1; k < lines.size(); ++k) {
      const size_t space = lines[k].find(' ');
      if (space == std::string::npos || lines[k].compare(space, 3, " 1 ") != 0 || labelled++ % 2 != 0) continue;
      thinned.push_back(lines[k].substr(0, space) + " 1 \"" + *lineColour + "\" \"Solid\" 1 \"White\" \"White\" \"Solid\" 2");
    }
    lines = std::move(thinned);
  }
  const std::string path = context_->OutputPath(list.Required("levelfile").ToText());
  std::string error;
  if (!WriteTextFileAtomic(path, lines, &error)) throw ScriptError{error.empty() ? path + ": cannot be written" : error, true};
  if (!anyValue) throw ScriptError{gridName + ": every node is blank, the map has nothing to contour"};
  return Value::Boolean(true);
}

Value ApplicationObject::NewVarioComponent(const std::vector<Argument>& arguments) {
  ArgumentList list(arguments, {"variotype", "param1", "param2", "power", "anisotropyratio", "anisotropyangle"},
                    "NewVarioComponent");
  grid::VariogramComponent component;
  switch (static_cast<int>(list.Number("variotype", kVariogramLinear))) {
    case kVariogramLinear: component.type = grid::VariogramComponent::Linear; break;
    case kVariogramSpherical: component.type = grid::VariogramComponent::Spherical; break;
    case kVariogramExponential: component.type = grid::VariogramComponent::Exponential; break;
    case kVariogramGaussian: component.type = grid::VariogramComponent::Gaussian; break;
    case kVariogramNugget: component.type = grid::VariogramComponent::Nugget; break;
    default: throw ScriptError{"unknown variogram type"};
  }
  component.sill = list.Number("param1", 1);
  component.range = list.Number("param2", 1);
  component.power = list.Number("power", 1);
  if (!(component.range > 0)) throw ScriptError{"variogram length must be positive"};
  SetAnisotropy(component, list.Number("anisotropyratio", 1), list.Number("anisotropyangle", 0));
  return Value::Object(std::make_shared<VarioComponentObject>(component));
}

}  // namespace zarnik::scripter
