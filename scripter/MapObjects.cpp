/*
 * Exposes a map frame and its layers to scripts as a tree of objects. The frame hands out overlays
 * by 1-based index and a cached collection of axes; the axes hand out single axes; each layer
 * answers with members that depend on its kind. Every object holds a shared pointer into the page
 * model, and an axis's fonts and a frame's axes are built with the aliasing constructor of
 * shared_ptr, so the owner stays alive while only its member is edited. Calls resolve their
 * arguments through ArgumentList, setters check ranges before storing, and unmatched names go to
 * Unknown.
 */
#include "MapObjects.h"

#include <cmath>

#include "scripter/FormatObjects.h"
#include "scripter/LayerLoading.h"
#include "scripter/SurferConstants.h"

namespace zarnik::scripter {

namespace {

// Lowercases byte by byte through unsigned char, so bytes above 127 never reach tolower as
// negative values.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class LabelFormatObject : public ScriptObject {
 public:
  explicit LabelFormatObject(std::shared_ptr<plot::AxisFormat> axis) : axis_(std::move(axis)) {}
  std::string TypeName() const override { return "LabelFormat"; }
  Value Member(const std::string& name, const std::vector<Argument>&, bool) override {
    if (name == "absolutevalue") return Value::Boolean(axis_->labelsAbsoluteValue);
    if (name == "hemispheres") {
      // Reads back as "positive|negative", the same form SetMember accepts, or as empty text when
      // no names are set.
      return Value::Text(axis_->positiveSide.isEmpty() ? std::string() : (axis_->positiveSide + "|" + axis_->negativeSide).toStdString());
    }
    if (name == "type") {
      // Reports the stored kind as the matching script constant. A value outside the three listed
      // cases falls through to Unknown.
      switch (axis_->labelKind) {
        case plot::AxisLabelKind::Longitude: return Value::Number(kLabelLongitude);
        case plot::AxisLabelKind::Latitude: return Value::Number(kLabelLatitude);
        case plot::AxisLabelKind::Number: return Value::Number(kLabelNumber);
      }
    }
    Unknown(name);
  }
  void SetMember(const std::string& name, const Value& value) override {
    if (name == "absolutevalue") {
      axis_->labelsAbsoluteValue = value.ToBool();
    } else if (name == "hemispheres") {
      // "north or east|south or west" in the interface language of the program that wrote
      // the script; an empty text goes back to the letters.
      const QString text = QString::fromStdString(value.ToText());
      const qsizetype bar = text.indexOf('|');
      // A bar is required, with text on both sides: "N|S" passes, while "|S", "N|" and "NS" are
      // refused. Empty text skips the check and clears both names.
      if (!text.isEmpty() && (bar <= 0 || bar == text.size() - 1)) throw ScriptError{"bad hemisphere names " + value.ToText()};
      // Each side is trimmed, so " Nord | Sud " stores "Nord" and "Sud".
      axis_->positiveSide = text.isEmpty() ? QString() : text.left(bar).trimmed();
      axis_->negativeSide = text.isEmpty() ? QString() : text.mid(bar + 1).trimmed();
    } else if (name == "type") {
      // Degrees with the side of the world (24°W, 36°30'N) on a map's frame.
      const int code = static_cast<int>(value.ToNumber());
      if (code == kLabelLongitude) axis_->labelKind = plot::AxisLabelKind::Longitude;
      else if (code == kLabelLatitude) axis_->labelKind = plot::AxisLabelKind::Latitude;
      else if (code == kLabelNumber) axis_->labelKind = plot::AxisLabelKind::Number;
      else throw ScriptError{"bad label type " + value.ToText()};
    } else {
      Unknown(name);
    }
  }

 private:
  std::shared_ptr<plot::AxisFormat> axis_;
};

class AxisObject : public ScriptObject {
 public:
  explicit AxisObject(std::shared_ptr<plot::AxisFormat> axis) : axis_(std::move(axis)) {}
  std::string TypeName() const override { return "Axis"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool) override {
    if (name == "title") return Value::Text(axis_->title.toStdString());
    // The aliasing constructor points at the embedded title font but shares ownership of the whole
    // axis, so the font object keeps the axis alive.
    if (name == "titlefont") return Value::Object(std::make_shared<FontObject>(std::shared_ptr<plot::FontFormat>(axis_, &axis_->titleFont)));
    if (name == "labelfont") return Value::Object(std::make_shared<FontObject>(std::shared_ptr<plot::FontFormat>(axis_, &axis_->labelFont)));
    // Passes the axis itself, because the label type and the hemisphere names are fields of the
    // axis format.
    if (name == "labelformat") return Value::Object(std::make_shared<LabelFormatObject>(axis_));
    if (name == "visible") return Value::Boolean(axis_->visible);
    if (name == "showlabels") return Value::Boolean(axis_->showLabels);
    if (name == "titleoffset2") return Value::Number(axis_->titleOffset2Cm);
    if (name == "setzorder") {
      // SetZOrder is a call, so its one zorder argument is found by name or by position through
      // ArgumentList.
      ArgumentList list(arguments, {"zorder"}, "SetZOrder");
      int code = static_cast<int>(list.Required("zorder").ToNumber());
      if (code != kZOrderToFront && code != kZOrderToBack && code != kZOrderForward && code != kZOrderBackward) {
        throw ScriptError{"bad z-order"};
      }
      // Axes are drawn over the layers in any case.
      axis_->zOrder = (code == kZOrderToFront || code == kZOrderForward) ? 1 : -1;
      return Value();
    }
    Unknown(name);
  }
  void SetMember(const std::string& name, const Value& value) override {
    if (name == "title") {
      axis_->title = QString::fromStdString(value.ToText());
    } else if (name == "visible") {
      axis_->visible = value.ToBool();
    } else if (name == "showlabels") {
      axis_->showLabels = value.ToBool();
    } else if (name == "titleoffset2") {
      axis_->titleOffset2Cm = value.ToNumber();
    } else if (name == "majorticktype") {
      // Truncated to int. Only the four tick constants are accepted, and any other code is refused
      // with its text.
      int code = static_cast<int>(value.ToNumber());
      if (code == kTickNone) axis_->majorTickType = plot::TickType::None;
      else if (code == kTickOutside) axis_->majorTickType = plot::TickType::Outside;
      else if (code == kTickInside) axis_->majorTickType = plot::TickType::Inside;
      else if (code == kTickCross) axis_->majorTickType = plot::TickType::Cross;
      else throw ScriptError{"bad tick type " + value.ToText()};
    } else {
      Unknown(name);
    }
  }

 private:
  std::shared_ptr<plot::AxisFormat> axis_;
};

class AxesObject : public ScriptObject {
 public:
  explicit AxesObject(std::shared_ptr<plot::MapFrame> frame) : frame_(std::move(frame)) {}
  std::string TypeName() const override { return "Axes"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool) override {
    // Fixed at four, one for each axis slot that Item can reach.
    if (name == "count") return Value::Number(4);
    if (name == "item") {
      ArgumentList list(arguments, {"index"}, "Axes.Item");
      const Value& index = list.Required("index");
      int axis = -1;
      // Names are matched without regard to case, so "Left Axis" works. A text that matches no
      // name leaves axis at -1.
      if (index.kind == Value::Kind::Text) {
        std::string text = Lower(index.text);
        if (text == "bottom axis") axis = plot::kBottomAxis;
        else if (text == "top axis") axis = plot::kTopAxis;
        else if (text == "left axis") axis = plot::kLeftAxis;
        else if (text == "right axis") axis = plot::kRightAxis;
      } else {
        double number = index.ToNumber();
        // A number must be whole and in 1..4, and it maps to the slot number - 1, so Item(2)
        // reaches frame slot 1.
        if (number >= 1 && number <= 4 && number == std::floor(number)) axis = static_cast<int>(number) - 1;
      }
      // Both branches leave -1 on a miss, so text and numeric misses give the same error.
      if (axis < 0) throw ScriptError{"no axis " + index.ToText()};
      // Aliases the slot inside the frame, so the frame stays alive for as long as the script
      // holds the axis.
      return Value::Object(std::make_shared<AxisObject>(std::shared_ptr<plot::AxisFormat>(frame_, &frame_->axes[axis])));
    }
    Unknown(name);
  }
  // The collection has no writable members, so every name goes to Unknown.
  void SetMember(const std::string& name, const Value&) override { Unknown(name); }

 private:
  std::shared_ptr<plot::MapFrame> frame_;
};

class LevelsObject : public ScriptObject {
 public:
  LevelsObject(std::shared_ptr<RunContext> context, std::shared_ptr<plot::ContourLayer> contour)
      : context_(std::move(context)), contour_(std::move(contour)) {}
  std::string TypeName() const override { return "Levels"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool) override {
    // The number of levels currently held by the contour layer.
    if (name == "count") return Value::Number(static_cast<double>(contour_->levels.size()));
    if (name == "loadfile") {
      ArgumentList list(arguments, {"filename"}, "Levels.LoadFile");
      // Resolves the script's file name through the run context before the file is read.
      std::string path = context_->InputPath(list.Required("filename").ToText());
      std::string error;
      std::vector<plot::ContourLevel> levels;
      // Levels are read into a local vector and moved in only after success, so a failed read
      // leaves the old levels in place.
      if (!plot::ReadLevelFile(path, levels, error)) throw ScriptError{error, true};
      contour_->levels = std::move(levels);
      return Value();
    }
    if (name == "setlabelfrequency") {
      ArgumentList list(arguments, {"firstindex", "numbertoset", "numbertoskip"}, "SetLabelFrequency");
      // Defaults for omitted arguments: start at the first level, label every level and skip none.
      int first = static_cast<int>(list.Number("firstindex", 1));
      int set = static_cast<int>(list.Number("numbertoset", 1));
      int skip = static_cast<int>(list.Number("numbertoskip", 0));
      // set + skip must be positive, because it is the cycle length used as a modulus below.
      if (first < 1 || set < 0 || skip < 0 || set + skip == 0) throw ScriptError{"bad label frequency"};
      for (size_t k = 0; k < contour_->levels.size(); ++k) {
        // position counts levels from firstindex, and a level is labelled when it falls within the
        // first set places of its cycle. With first 2, set 1 and skip 1, the levels at 1-based
        // indices 2, 4 and 6 are labelled and all others are cleared.
        int position = static_cast<int>(k) - (first - 1);
        contour_->levels[k].label = position >= 0 && position % (set + skip) < set;
      }
      return Value();
    }
    Unknown(name);
  }
  // Levels are changed only through the calls above, so every assignment goes to Unknown.
  void SetMember(const std::string& name, const Value&) override { Unknown(name); }

 private:
  std::shared_ptr<RunContext> context_;
  std::shared_ptr<plot::ContourLayer> contour_;
};

class ColorMapObject : public ScriptObject {
 public:
  ColorMapObject(std::shared_ptr<RunContext> context, std::shared_ptr<plot::ColorMap> map)
      : context_(std::move(context)), map_(std::move(map)) {}
  std::string TypeName() const override { return "ColorMap"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool) override {
    if (name == "loadfile") {
      ArgumentList list(arguments, {"filename"}, "ColorMap.LoadFile");
      std::string path = context_->InputPath(list.Required("filename").ToText());
      std::string error;
      plot::ColorMap map;
      // Reads into a local map and assigns through *map_ only on success. The shared map is
      // replaced in place, so every holder of the pointer sees the new colours.
      if (!plot::ColorMap::Read(path, map, error)) throw ScriptError{error, true};
      *map_ = std::move(map);
      return Value();
    }
    Unknown(name);
  }
  void SetMember(const std::string& name, const Value&) override { Unknown(name); }

 private:
  std::shared_ptr<RunContext> context_;
  std::shared_ptr<plot::ColorMap> map_;
};

class ColorScaleObject : public ScriptObject {
 public:
  explicit ColorScaleObject(std::shared_ptr<plot::ColorScaleFormat> scale) : scale_(std::move(scale)) {}
  std::string TypeName() const override { return "ColorScale"; }
  Value Member(const std::string& name, const std::vector<Argument>&, bool) override {
    if (name == "labelfont") return Value::Object(std::make_shared<FontObject>(std::shared_ptr<plot::FontFormat>(scale_, &scale_->labelFont)));
    // left and top are optional. While one is unset it is not reported, and its name falls through
    // to Unknown.
    if (name == "left" && scale_->leftCm) return Value::Number(*scale_->leftCm);
    if (name == "top" && scale_->topCm) return Value::Number(*scale_->topCm);
    if (name == "width") return Value::Number(scale_->widthCm);
    if (name == "title") return Value::Text(scale_->title.toStdString());
    if (name == "titlefont") return Value::Object(std::make_shared<FontObject>(std::shared_ptr<plot::FontFormat>(scale_, &scale_->titleFont)));
    Unknown(name);
  }
  void SetMember(const std::string& name, const Value& value) override {
    if (name == "title") {
      scale_->title = QString::fromStdString(value.ToText());
      return;
    }
    // title is handled first because it is the only text property. Every other name converts the
    // value to a number before matching.
    double number = value.ToNumber();
    // left and top accept any number. A width or height of zero or less is not stored and falls
    // through to Unknown, like any unmatched name.
    if (name == "left") scale_->leftCm = number;
    else if (name == "top") scale_->topCm = number;
    else if (name == "width" && number > 0) scale_->widthCm = number;
    else if (name == "height" && number > 0) scale_->heightCm = number;
    else Unknown(name);
  }

 private:
  std::shared_ptr<plot::ColorScaleFormat> scale_;
};

class SymbolObject : public ScriptObject {
 public:
  explicit SymbolObject(std::shared_ptr<plot::PostLayer> post) : post_(std::move(post)) {}
  std::string TypeName() const override { return "Symbol"; }
  Value Member(const std::string& name, const std::vector<Argument>&, bool) override {
    if (name == "index") return Value::Number(post_->symbolIndex);
    if (name == "size") return Value::Number(post_->symbolSizeCm);
    if (name == "color") return Value::Number(ColorToNumber(post_->symbolColor));
    Unknown(name);
  }
  void SetMember(const std::string& name, const Value& value) override {
    if (name == "index") {
      double index = value.ToNumber();
      // Only whole numbers from 0 to 255 are accepted. NaN fails the floor comparison.
      if (index < 0 || index > 255 || index != std::floor(index)) throw ScriptError{"bad symbol index " + value.ToText()};
      post_->symbolIndex = static_cast<int>(index);
    } else if (name == "size") {
      double size = value.ToNumber();
      // The test is written negated so that NaN is refused. Zero is allowed, up to a maximum of
      // 10.
      if (!(size >= 0 && size <= 10)) throw ScriptError{"bad symbol size " + value.ToText()};
      post_->symbolSizeCm = size;
    } else if (name == "color") {
      post_->symbolColor = ColorFromValue(value);
    } else {
      Unknown(name);
    }
  }

 private:
  std::shared_ptr<plot::PostLayer> post_;
};

}  // namespace

MapFrameObject::MapFrameObject(std::shared_ptr<RunContext> context, std::shared_ptr<plot::MapFrame> frame)
    : context_(std::move(context)), frame_(std::move(frame)) {}

Value MapFrameObject::Member(const std::string& name, const std::vector<Argument>& arguments, bool) {
  if (name == "overlays") {
    ArgumentList list(arguments, {"index"}, "Overlays");
    double index = list.Required("index").ToNumber();
    // The index is 1-based over the frame's layers, so index 2 selects layers[1]. Fractional or
    // out-of-range indices are refused.
    if (index < 1 || index > static_cast<double>(frame_->layers.size()) || index != std::floor(index)) {
      throw ScriptError{"no overlay " + list.Required("index").ToText()};
    }
    // Each call builds a new LayerObject over the same shared layer.
    return Value::Object(std::make_shared<LayerObject>(context_, frame_->layers[static_cast<size_t>(index) - 1]));
  }
  if (name == "axes") {
    // Created on first access and reused afterwards, so every later read of axes returns the same
    // object.
    if (!axes_) axes_ = std::make_shared<AxesObject>(frame_);
    return Value::Object(axes_);
  }
  if (name == "setlimits") {
    ArgumentList list(arguments, {"xmin", "xmax", "ymin", "ymax"}, "SetLimits");
    double xMin = list.Required("xmin").ToNumber(), xMax = list.Required("xmax").ToNumber();
    double yMin = list.Required("ymin").ToNumber(), yMax = list.Required("ymax").ToNumber();
    // The negated comparisons also reject NaN limits, and they refuse a minimum equal to its
    // maximum.
    if (!(xMax > xMin) || !(yMax > yMin)) throw ScriptError{"the limits must have minimum below maximum"};
    frame_->xMin = xMin, frame_->xMax = xMax, frame_->yMin = yMin, frame_->yMax = yMax;
    // Stored only after all four values pass the check, so a refused call leaves the old limits
    // and the flag untouched.
    frame_->limitsSet = true;
    return Value();
  }
  if (name == "xlength") return Value::Number(frame_->WidthCm());
  if (name == "ylength") return Value::Number(frame_->HeightCm());
  // Map units per page centimetre, from the current limits and width: x from 0 to 1000 over 20 cm
  // gives 50.
  if (name == "xmapperpu") return Value::Number((frame_->xMax - frame_->xMin) / frame_->WidthCm());
  if (name == "ymapperpu") return Value::Number((frame_->yMax - frame_->yMin) / frame_->HeightCm());
  if (name == "xmin") return Value::Number(frame_->xMin);
  if (name == "xmax") return Value::Number(frame_->xMax);
  if (name == "ymin") return Value::Number(frame_->yMin);
  if (name == "ymax") return Value::Number(frame_->yMax);
  if (name == "visible") return Value::Boolean(frame_->visible);
  Unknown(name);
}

void MapFrameObject::SetMember(const std::string& name, const Value& value) {
  if (name == "visible") {
    frame_->visible = value.ToBool();
    return;
  }
  double number = value.ToNumber();
  // isfinite keeps infinity out, and NaN already fails number > 0.
  bool positive = number > 0 && std::isfinite(number);
  if (name == "xlength" || name == "ylength") {
    if (!positive || number > 200) throw ScriptError{"bad map length " + value.ToText()};
    // Length and scale exclude each other in each direction: setting a length clears that
    // direction's map-per-cm value. Lengths above 200 are refused.
    if (name == "xlength") frame_->xLengthCm = number, frame_->xMapPerCm.reset();
    else frame_->yLengthCm = number, frame_->yMapPerCm.reset();
  } else if (name == "xmapperpu" || name == "ymapperpu") {
    // Setting a scale clears the length in the same direction. Any positive finite scale is
    // accepted.
    if (!positive) throw ScriptError{"bad map scale " + value.ToText()};
    if (name == "xmapperpu") frame_->xMapPerCm = number, frame_->xLengthCm.reset();
    else frame_->yMapPerCm = number, frame_->yLengthCm.reset();
  } else {
    Unknown(name);
  }
}

LayerObject::LayerObject(std::shared_ptr<RunContext> context, std::shared_ptr<plot::MapLayer> layer)
    : context_(std::move(context)), layer_(std::move(layer)) {}

// The type name follows the layer kind. "Map" is returned only for a kind outside the listed enum
// values.
std::string LayerObject::TypeName() const {
  switch (layer_->kind) {
    case plot::LayerKind::Base: return "BaseMap";
    case plot::LayerKind::Contour: return "ContourMap";
    case plot::LayerKind::Image: return "ImageMap";
    case plot::LayerKind::Post: return "PostMap";
    case plot::LayerKind::Vector: return "VectorMap";
  }
  return "Map";
}

Value LayerObject::Member(const std::string& name, const std::vector<Argument>& arguments, bool) {
  if (name == "visible") return Value::Boolean(layer_->visible);
  // The code is truncated to int. To-back and backward store -1, to-front and forward store 1, and
  // any other code is refused.
  if (name == "setzorder") {
    ArgumentList list(arguments, {"zorder"}, "SetZOrder");
    int code = static_cast<int>(list.Required("zorder").ToNumber());
    if (code == kZOrderToBack || code == kZOrderBackward) layer_->zOrder = -1;
    else if (code == kZOrderToFront || code == kZOrderForward) layer_->zOrder = 1;
    else throw ScriptError{"bad z-order"};
    return Value();
  }
  // Beyond visible and SetZOrder, members depend on the kind. Base layers answer line and fill
  // here, and every other kind passes the name to its own helper, which ends in Unknown.
  switch (layer_->kind) {
    case plot::LayerKind::Base:
      if (name == "line") return Value::Object(std::make_shared<LineFormatObject>(Alias(layer_->base.line)));
      if (name == "fill") return Value::Object(std::make_shared<FillFormatObject>(Alias(layer_->base.fill)));
      break;
    case plot::LayerKind::Contour: return ContourMember(name, arguments);
    case plot::LayerKind::Image: return ImageMember(name, arguments);
    case plot::LayerKind::Post: return PostMember(name, arguments);
    case plot::LayerKind::Vector: return VectorMember(name, arguments);
  }
  Unknown(name);
}

void LayerObject::SetMember(const std::string& name, const Value& value) {
  if (name == "visible") {
    layer_->visible = value.ToBool();
    return;
  }
  // done stays false for base layers, which have no writable member other than visible. It also
  // stays false for any name that a kind's setter does not claim.
  bool done = false;
  switch (layer_->kind) {
    case plot::LayerKind::Base: break;
    case plot::LayerKind::Contour: done = SetContour(name, value); break;
    case plot::LayerKind::Image: done = SetImage(name, value); break;
    case plot::LayerKind::Post: done = SetPost(name, value); break;
    case plot::LayerKind::Vector: done = SetVector(name, value); break;
  }
  if (!done) Unknown(name);
}

Value LayerObject::ContourMember(const std::string& name, const std::vector<Argument>&) {
  plot::ContourLayer& contour = layer_->contour;
  if (name == "levels") return Value::Object(std::make_shared<LevelsObject>(context_, Alias(contour)));
  if (name == "labelfont") return Value::Object(std::make_shared<FontObject>(Alias(contour.labelFont)));
  if (name == "colorscale") return Value::Object(std::make_shared<ColorScaleObject>(Alias(contour.colorScale)));
  if (name == "fillcontours") return Value::Boolean(contour.fillContours);
  if (name == "showcolorscale") return Value::Boolean(contour.showColorScale);
  // Smoothing is stored relative to kContourSmoothNone, and the offset is added back on reading,
  // so the script sees the same code it wrote.
  if (name == "smoothcontours") return Value::Number(kContourSmoothNone + contour.smoothing);
  if (name == "labeltolerance") return Value::Number(contour.labelToleranceCm);
  if (name == "labeledgedist") return Value::Number(contour.labelEdgeDistCm);
  if (name == "gridfile") return Value::Text(contour.sourceFile);
  Unknown(name);
}

bool LayerObject::SetContour(const std::string& name, const Value& value) {
  plot::ContourLayer& contour = layer_->contour;
  // Each branch stores one property. labeledgedist clamps negative values to 0 instead of refusing
  // them, and labeltolerance is stored as given.
  if (name == "fillcontours") contour.fillContours = value.ToBool();
  else if (name == "showcolorscale") contour.showColorScale = value.ToBool();
  else if (name == "smoothcontours") {
    int code = static_cast<int>(value.ToNumber());
    // Codes outside kContourSmoothNone..kContourSmoothHigh are refused, so the stored value starts
    // at 0.
    if (code < kContourSmoothNone || code > kContourSmoothHigh) throw ScriptError{"bad smoothing " + value.ToText()};
    contour.smoothing = code - kContourSmoothNone;
  } else if (name == "labeltolerance") contour.labelToleranceCm = value.ToNumber();
  else if (name == "labeledgedist") contour.labelEdgeDistCm = std::max(0.0, value.ToNumber());
  else return false;
  return true;
}

Value LayerObject::ImageMember(const std::string& name, const std::vector<Argument>&) {
  plot::ImageLayer& image = layer_->image;
  // The colour-map object keeps the run context so that LoadFile can resolve its file name.
  if (name == "colormap") return Value::Object(std::make_shared<ColorMapObject>(context_, Alias(image.colorMap)));
  if (name == "colorscale") return Value::Object(std::make_shared<ColorScaleObject>(Alias(image.colorScale)));
  if (name == "missingdatacolor") return Value::Number(ColorToNumber(image.missingDataColor));
  if (name == "interpolatepixels") return Value::Boolean(image.interpolatePixels);
  if (name == "showcolorscale") return Value::Boolean(image.showColorScale);
  Unknown(name);
}

bool LayerObject::SetImage(const std::string& name, const Value& value) {
  plot::ImageLayer& image = layer_->image;
  if (name == "missingdatacolor") image.missingDataColor = ColorFromValue(value);
  else if (name == "interpolatepixels") image.interpolatePixels = value.ToBool();
  else if (name == "showcolorscale") image.showColorScale = value.ToBool();
  else return false;
  return true;
}

Value LayerObject::PostMember(const std::string& name, const std::vector<Argument>& arguments) {
  plot::PostLayer& post = layer_->post;
  // Symbol properties are fields of the post layer itself, so the whole layer is passed.
  if (name == "symbol") return Value::Object(std::make_shared<SymbolObject>(Alias(post)));
  if (name == "labelfont") return Value::Object(std::make_shared<FontObject>(Alias(post.labelFont)));
  if (name == "anglecol") return Value::Number(post.angleColumn);
  if (name == "setsymbolscaling") {
    ArgumentList list(arguments, {"method", "symbolheight1", "symbolheight2", "heightcol"}, "SetSymbolScaling");
    // Only the linear and square-root constants pass; any other method is refused.
    int method = static_cast<int>(list.Required("method").ToNumber());
    if (method != kPostScalingLinear && method != kPostScalingSquareRoot) throw ScriptError{"unknown scaling method"};
    post.scaling = plot::SymbolScaling::Linear;
    // Omitted heights keep their current values, and an omitted height column defaults to 3.
    post.symbolHeight1Cm = list.Number("symbolheight1", post.symbolHeight1Cm);
    post.symbolHeight2Cm = list.Number("symbolheight2", post.symbolHeight2Cm);
    int column = static_cast<int>(list.Number("heightcol", 3));
    if (column < 1) throw ScriptError{"bad height column"};
    post.heightColumn = column;
    return Value();
  }
  Unknown(name);
}

bool LayerObject::SetPost(const std::string& name, const Value& value) {
  plot::PostLayer& post = layer_->post;
  if (name == "anglecol") {
    int column = static_cast<int>(value.ToNumber());
    // Truncated to int. Zero is accepted as a column, while negative values are refused.
    if (column < 0) throw ScriptError{"bad angle column"};
    post.angleColumn = column;
    return true;
  }
  return false;
}

Value LayerObject::VectorMember(const std::string& name, const std::vector<Argument>& arguments) {
  plot::VectorLayer& vector = layer_->vector;
  if (name == "symbolline") return Value::Object(std::make_shared<LineFormatObject>(Alias(vector.symbolLine)));
  if (name == "colormap") return Value::Object(std::make_shared<ColorMapObject>(context_, Alias(vector.colorMap)));
  if (name == "xfrequency") return Value::Number(vector.xFrequency);
  if (name == "yfrequency") return Value::Number(vector.yFrequency);
  if (name == "setscaling") {
    ArgumentList list(arguments, {"type", "minimum", "maximum"}, "SetScaling");
    int type = static_cast<int>(list.Required("type").ToNumber());
    // Both limits are required. The minimum must be at least 0 and no higher than the maximum, so
    // 0 and 0 passes.
    plot::VectorScale scale{list.Required("minimum").ToNumber(), list.Required("maximum").ToNumber()};
    if (scale.minimum < 0 || scale.maximum < scale.minimum) throw ScriptError{"bad vector scaling"};
    // type chooses which of the three ranges receives the limits. The limits are checked before
    // the type, so bad limits are reported even when the type is unknown.
    if (type == kVectorScaleShaftLength) vector.shaftLengthCm = scale;
    else if (type == kVectorScaleHeadLength) vector.headLengthCm = scale;
    else if (type == kVectorScaleSymbolWidth) vector.symbolWidthCm = scale;
    else throw ScriptError{"unknown vector scaling"};
    return Value();
  }
  Unknown(name);
}

bool LayerObject::SetVector(const std::string& name, const Value& value) {
  plot::VectorLayer& vector = layer_->vector;
  if (name == "xfrequency" || name == "yfrequency") {
    double frequency = value.ToNumber();
    // Only whole numbers from 1 to 10000 are accepted. NaN fails the floor comparison.
    if (frequency < 1 || frequency > 10000 || frequency != std::floor(frequency)) {
      throw ScriptError{"bad vector frequency " + value.ToText()};
    }
    (name == "xfrequency" ? vector.xFrequency : vector.yFrequency) = static_cast<int>(frequency);
  } else if (name == "colorscalemethod") {
    int code = static_cast<int>(value.ToNumber());
    // Only the disabled and grid codes are accepted, and they turn colouring by grid off and on.
    if (code == kVectorColorDisabled) vector.colorByGrid = false;
    else if (code == kVectorColorGrid) vector.colorByGrid = true;
    else throw ScriptError{"unknown vector colouring"};
  } else if (name == "colorgridfile") {
    // The grid is read at once from the resolved path. A failed read raises LoadPlotGrid's
    // ScriptError and leaves the old grid in place.
    vector.colorGrid = LoadPlotGrid(context_->InputPath(value.ToText()));
  } else {
    return false;
  }
  return true;
}

}  // namespace zarnik::scripter
