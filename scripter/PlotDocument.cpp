/*
 * Implements the script object tree below Documents. Documents.Add sets context_->page and creates
 * the single DocumentObject. That object hands out page setup, plot window, default line, shapes
 * and selection objects. Shapes adds map frames and texts to the page, Shapes.SelectAll copies the
 * shapes into context_->selection, and Selection.OverlayMaps merges the selected frames into one.
 * The objects that touch the page are reached only through the document, so the page exists before
 * they do, and they dereference it without checking.
 */
#include "PlotDocument.h"

#include <algorithm>

#include "scripter/FormatObjects.h"
#include "scripter/LayerLoading.h"
#include "scripter/MapObjects.h"

namespace zarnik::scripter {

namespace {

// Reads and writes the page size in centimetres. Orientation is not stored: it reads 2 when the
// page is wider than tall and 1 otherwise, so a square page reads 1.
class PageSetupObject : public ScriptObject {
 public:
  explicit PageSetupObject(std::shared_ptr<RunContext> context) : context_(std::move(context)) {}
  std::string TypeName() const override { return "PageSetup"; }
  Value Member(const std::string& name, const std::vector<Argument>&, bool) override {
    if (name == "width") return Value::Number(context_->page->widthCm);
    if (name == "height") return Value::Number(context_->page->heightCm);
    if (name == "orientation") return Value::Number(context_->page->widthCm > context_->page->heightCm ? 2 : 1);
    Unknown(name);
  }
  void SetMember(const std::string& name, const Value& value) override {
    plot::Page& page = *context_->page;
    if (name == "width" || name == "height") {
      double size = value.ToNumber();
      // The negated range test also rejects NaN. A size outside 1 to 500 cm leaves the page
      // unchanged.
      if (!(size >= 1 && size <= 500)) throw ScriptError{"bad page size " + value.ToText()};
      (name == "width" ? page.widthCm : page.heightCm) = size;
    } else if (name == "orientation") {
      // Any value other than 2 means portrait. The swap happens only on a mismatch: setting 2
      // turns 21 × 29.7 into 29.7 × 21, and setting 2 again changes nothing.
      bool landscape = value.ToNumber() == 2;
      if (landscape != (page.widthCm > page.heightCm)) std::swap(page.widthCm, page.heightCm);
    } else {
      Unknown(name);
    }
  }

 private:
  std::shared_ptr<RunContext> context_;
};

// Holds no page state. Scripts can read and set AutoRedraw and call Zoom, and the rendered page is
// unaffected.
class PlotWindowObject : public ScriptObject {
 public:
  std::string TypeName() const override { return "PlotWindow"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool) override {
    if (name == "autoredraw") return Value::Boolean(autoRedraw_);
    // The window always shows the whole page; zoom requests change nothing in the page.
    if (name == "zoom") {
      ArgumentList list(arguments, {"zoomtype"}, "Zoom");
      return Value::Boolean(true);
    }
    Unknown(name);
  }
  void SetMember(const std::string& name, const Value& value) override {
    if (name == "autoredraw") autoRedraw_ = value.ToBool();
    else Unknown(name);
  }

 private:
  bool autoRedraw_ = true;
};

}  // namespace

Value DocumentsObject::Member(const std::string& name, const std::vector<Argument>& arguments, bool) {
  if (name == "add") {
    // DocType defaults to 1, the only kind accepted. A second Add is refused, so a run has at most
    // one page.
    ArgumentList list(arguments, {"doctype"}, "Documents.Add");
    if (list.Number("doctype", 1) != 1) throw ScriptError{"only plot documents can be made"};
    if (document_) throw ScriptError{"only one plot document per script is shown"};
    context_->page = std::make_shared<plot::Page>();
    document_ = std::make_shared<DocumentObject>(context_);
    return Value::Object(document_);
  }
  if (name == "count") return Value::Number(document_ ? 1 : 0);
  if (name == "item") {
    ArgumentList list(arguments, {"index"}, "Documents.Item");
    // Only index 1 exists, and only after Add; the index also defaults to 1.
    if (!document_ || list.Number("index", 1) != 1) throw ScriptError{"no such document"};
    return Value::Object(document_);
  }
  Unknown(name);
}

void DocumentsObject::SetMember(const std::string& name, const Value&) { Unknown(name); }

DocumentObject::DocumentObject(std::shared_ptr<RunContext> context) : context_(std::move(context)) {
  // The child objects are made once, so repeated property reads hand back the same objects.
  pageSetup_ = std::make_shared<PageSetupObject>(context_);
  // The default line is a fresh LineFormat held only by this object; it is not tied to any shape
  // on the page.
  defaultLine_ = std::make_shared<LineFormatObject>(std::shared_ptr<plot::LineFormat>(std::make_shared<plot::LineFormat>()));
  window_ = std::make_shared<PlotWindowObject>();
  shapes_ = std::make_shared<ShapesObject>(context_);
  selection_ = std::make_shared<SelectionObject>(context_);
}

Value DocumentObject::Member(const std::string& name, const std::vector<Argument>& arguments, bool) {
  if (name == "pagesetup") return Value::Object(pageSetup_);
  if (name == "defaultline") return Value::Object(defaultLine_);
  if (name == "showobjectmanager") return Value::Boolean(showObjectManager_);
  if (name == "windows") {
    ArgumentList list(arguments, {"index"}, "Windows");
    if (list.Number("index", 1) != 1) throw ScriptError{"the document has one window"};
    return Value::Object(window_);
  }
  if (name == "shapes") return Value::Object(shapes_);
  if (name == "selection") return Value::Object(selection_);
  Unknown(name);
}

void DocumentObject::SetMember(const std::string& name, const Value& value) {
  if (name == "showobjectmanager") showObjectManager_ = value.ToBool();
  else Unknown(name);
}

// Each new map gets its own frame holding its single layer, with limits fitted to that layer. The
// frame is appended to the page. The returned object shares the frame with the page shape, so
// edits made through it show on the page.
Value ShapesObject::AddMapFrame(std::shared_ptr<plot::MapLayer> layer) {
  auto frame = std::make_shared<plot::MapFrame>();
  frame->layers.push_back(std::move(layer));
  frame->FitLimitsToLayers();
  plot::PageShape shape;
  shape.frame = frame;
  context_->page->shapes.push_back(shape);
  return Value::Object(std::make_shared<MapFrameObject>(context_, frame));
}

Value ShapesObject::Member(const std::string& name, const std::vector<Argument>& arguments, bool) {
  if (name == "addbasemap") {
    ArgumentList list(arguments, {"importfilename", "importoptions"}, "AddBaseMap");
    auto layer = std::make_shared<plot::MapLayer>();
    layer->kind = plot::LayerKind::Base;
    // InputPath raises a fatal error if the file is missing, and then no layer or frame is added.
    layer->base = LoadBaseLayer(context_->InputPath(list.Required("importfilename").ToText()));
    return AddMapFrame(layer);
  }
  if (name == "addcontourmap") {
    ArgumentList list(arguments, {"gridfilename"}, "AddContourMap");
    auto layer = std::make_shared<plot::MapLayer>();
    layer->kind = plot::LayerKind::Contour;
    plot::ContourLayer& contour = layer->contour;
    contour.sourceFile = context_->InputPath(list.Required("gridfilename").ToText());
    contour.grid = LoadPlotGrid(contour.sourceFile);
    double low = 0, high = 0;
    // Levels are filled in only when the grid yields a value range; otherwise they keep the
    // layer's defaults.
    if (plot::GridValueRange(contour.grid, low, high)) contour.levels = plot::AutomaticLevels(low, high);
    contour.labelFont.sizePoints = 8;
    return AddMapFrame(layer);
  }
  if (name == "addimagemap") {
    ArgumentList list(arguments, {"gridfilename"}, "AddImageMap");
    auto layer = std::make_shared<plot::MapLayer>();
    layer->kind = plot::LayerKind::Image;
    layer->image.sourceFile = context_->InputPath(list.Required("gridfilename").ToText());
    layer->image.grid = LoadPlotGrid(layer->image.sourceFile);
    return AddMapFrame(layer);
  }
  if (name == "addpostmap") {
    ArgumentList list(arguments, {"datafilename", "xcol", "ycol"}, "AddPostMap");
    auto layer = std::make_shared<plot::MapLayer>();
    layer->kind = plot::LayerKind::Post;
    layer->post.sourceFile = context_->InputPath(list.Required("datafilename").ToText());
    // XCol and YCol default to columns 1 and 2 and are truncated to integers.
    layer->post.points = LoadPostPoints(layer->post.sourceFile, static_cast<int>(list.Number("xcol", 1)),
                                        static_cast<int>(list.Number("ycol", 2)));
    return AddMapFrame(layer);
  }
  if (name == "addvectormap") {
    ArgumentList list(arguments, {"gridfilename1", "gridfilename2", "coordsys", "angleunits"}, "AddVectorMap");
    auto layer = std::make_shared<plot::MapLayer>();
    layer->kind = plot::LayerKind::Vector;
    plot::VectorLayer& vector = layer->vector;
    vector.sourceFileU = context_->InputPath(list.Required("gridfilename1").ToText());
    vector.sourceFileV = context_->InputPath(list.Required("gridfilename2").ToText());
    vector.u = LoadPlotGrid(vector.sourceFileU);
    vector.v = LoadPlotGrid(vector.sourceFileV);
    // This error is fatal, which ends the run, because the two grids must share one layout.
    if (!vector.u.SameGeometry(vector.v)) throw ScriptError{"the two vector grids differ in their layout", true};
    vector.symbolLine.widthCm = 0.01;
    return AddMapFrame(layer);
  }
  if (name == "addtext") {
    ArgumentList list(arguments, {"x", "y", "text"}, "AddText");
    auto text = std::make_shared<plot::TextShape>();
    // X and Y are required and are page positions in centimetres; the text defaults to empty.
    text->xCm = list.Required("x").ToNumber();
    text->yCm = list.Required("y").ToNumber();
    text->text = QString::fromStdString(list.Text("text", ""));
    plot::PageShape shape;
    shape.text = text;
    context_->page->shapes.push_back(shape);
    return Value::Object(std::make_shared<TextObject>(text));
  }
  if (name == "selectall") {
    // Copies the page's current shapes. The copies share their frame pointers with the page, and
    // OverlayMaps matches them on those pointers. Shapes added later are not selected.
    context_->selection = context_->page->shapes;
    return Value();
  }
  if (name == "count") return Value::Number(static_cast<double>(context_->page->shapes.size()));
  Unknown(name);
}

void ShapesObject::SetMember(const std::string& name, const Value&) { Unknown(name); }

Value SelectionObject::Member(const std::string& name, const std::vector<Argument>&, bool) {
  if (name == "count") return Value::Number(static_cast<double>(context_->selection.size()));
  if (name == "overlaymaps") {
    std::vector<plot::PageShape>& shapes = context_->page->shapes;
    // A shape counts as selected only if it has a frame that matches a selected frame, so texts
    // are never merged.
    auto selected = [&](const plot::PageShape& shape) {
      return shape.frame && std::any_of(context_->selection.begin(), context_->selection.end(),
                                        [&](const plot::PageShape& s) { return s.frame == shape.frame; });
    };
    auto first = std::find_if(shapes.begin(), shapes.end(), selected);
    if (first == shapes.end()) throw ScriptError{"no map is selected"};
    // One frame takes every selected map's layers, in the order the maps were made.
    auto merged = std::make_shared<plot::MapFrame>();
    // The merged frame takes the place of the first selected map.
    size_t position = static_cast<size_t>(first - shapes.begin());
    for (const plot::PageShape& shape : shapes) {
      if (!selected(shape)) continue;
      // Layers are shared, not copied, and come in page order. For example, page [title, A, B]
      // with both maps selected gives a frame with A's layers, then B's.
      for (const auto& layer : shape.frame->layers) merged->layers.push_back(layer);
    }
    merged->FitLimitsToLayers();
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(), selected), shapes.end());
    plot::PageShape shape;
    shape.frame = merged;
    // Every shape before `position` is unselected and survives the erase, so the index is still in
    // range. Continuing the example, [title] becomes [title, merged].
    shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(std::min(position, shapes.size())), shape);
    // The selection now holds only the merged frame, so a later OverlayMaps call sees one map.
    context_->selection = {shape};
    return Value::Object(std::make_shared<MapFrameObject>(context_, merged));
  }
  Unknown(name);
}

void SelectionObject::SetMember(const std::string& name, const Value&) { Unknown(name); }

Value TextObject::Member(const std::string& name, const std::vector<Argument>&, bool) {
  if (name == "font") {
    // Made on first access and then reused. The aliasing pointer keeps the TextShape alive as long
    // as the font object lives.
    if (!font_) font_ = std::make_shared<FontObject>(std::shared_ptr<plot::FontFormat>(text_, &text_->font));
    return Value::Object(font_);
  }
  if (name == "text") return Value::Text(text_->text.toStdString());
  if (name == "visible") return Value::Boolean(text_->visible);
  // Left and Top are the text's page position in centimetres.
  if (name == "left") return Value::Number(text_->xCm);
  if (name == "top") return Value::Number(text_->yCm);
  Unknown(name);
}

void TextObject::SetMember(const std::string& name, const Value& value) {
  if (name == "text") text_->text = QString::fromStdString(value.ToText());
  else if (name == "visible") text_->visible = value.ToBool();
  else if (name == "left") text_->xCm = value.ToNumber();
  else if (name == "top") text_->yCm = value.ToNumber();
  else Unknown(name);
}

}  // namespace zarnik::scripter
