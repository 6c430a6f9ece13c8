#pragma once
// The page the script composes: an A4 sheet in centimetres (origin at the lower left corner,
// y upwards, as the scripts place their texts) with map frames and texts on it.
#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/ColorMap.h"
#include "plot/FieldGrid.h"
#include "plot/GeographicLabels.h"
#include "plot/LevelFile.h"

namespace zarnik::plot {

struct LineFormat {
  QColor color = Qt::black;
  double widthCm = 0.0;  // 0 draws the thinnest line the device has
  bool visible = true;
};

struct FillFormat {
  bool solid = false;  // only "Solid" and "None" patterns are drawn
  QColor foreColor = Qt::black;
  QColor backColor = Qt::white;
};

enum class HorizontalAlign { Left, Center, Right };

struct FontFormat {
  QString face = "Arial";
  double sizePoints = 10;
  QColor color = Qt::black;
  bool bold = false;
  bool italic = false;
  HorizontalAlign hAlign = HorizontalAlign::Left;
};

struct ColorScaleFormat {
  FontFormat labelFont;
  // Caption along the bar, beyond its labels: what the colours are, in which unit, and for a
  // signed quantity which way is positive.
  QString title;
  FontFormat titleFont;
  std::optional<double> leftCm;  // page position of the left edge; beside the frame when unset
  std::optional<double> topCm;
  double widthCm = 0.6;
  std::optional<double> heightCm;
};

struct PolylineData {
  std::vector<double> x, y;
};

struct BaseLayer {
  std::string sourceFile;
  std::vector<PolylineData> blocks;
  LineFormat line;
  FillFormat fill;
};

struct ContourLayer {
  std::string sourceFile;
  FieldGrid grid;
  std::vector<ContourLevel> levels;  // empty: automatic levels
  bool fillContours = false;
  int smoothing = 0;  // 0 none, 1 low, 2 medium, 3 high
  FontFormat labelFont;
  double labelToleranceCm = 10;  // how straight a line must be to carry a label (treated loosely)
  double labelEdgeDistCm = 0.75;
  bool showColorScale = false;
  ColorScaleFormat colorScale;
};

struct ImageLayer {
  std::string sourceFile;
  FieldGrid grid;
  ColorMap colorMap = ColorMap::Rainbow();
  QColor missingDataColor = Qt::white;
  bool interpolatePixels = true;
  bool showColorScale = false;
  ColorScaleFormat colorScale;
};

enum class SymbolScaling { Fixed, Linear };

struct PostPoint {
  double x = 0, y = 0;
  std::vector<double> columns;  // every numeric column of the line, 1-based column c at c-1
};

struct PostLayer {
  std::string sourceFile;
  std::vector<PostPoint> points;
  int symbolIndex = 12;
  double symbolSizeCm = 0.1;
  QColor symbolColor = Qt::black;
  FontFormat labelFont;
  SymbolScaling scaling = SymbolScaling::Fixed;
  double symbolHeight1Cm = 0.1, symbolHeight2Cm = 0.6;
  int heightColumn = 0;  // 1-based; 0 none
  int angleColumn = 0;   // 1-based; 0 none
};

struct VectorScale {
  double minimum = 0, maximum = 0;
};

struct VectorLayer {
  std::string sourceFileU, sourceFileV;
  FieldGrid u, v;
  int xFrequency = 1, yFrequency = 1;
  bool colorByGrid = false;
  FieldGrid colorGrid;
  ColorMap colorMap = ColorMap::Rainbow();
  LineFormat symbolLine;
  VectorScale shaftLengthCm{0.1, 0.6};
  VectorScale headLengthCm{0.05, 0.05};
  VectorScale symbolWidthCm{0.05, 0.1};
};

enum class LayerKind { Base, Contour, Image, Post, Vector };

struct MapLayer {
  LayerKind kind = LayerKind::Base;
  bool visible = true;
  int zOrder = 0;  // below 0: sent to the back of the frame
  // Only one of these is used, by kind.
  BaseLayer base;
  ContourLayer contour;
  ImageLayer image;
  PostLayer post;
  VectorLayer vector;
};

enum class TickType { Outside, Inside, Cross, None };

struct AxisFormat {
  QString title;
  FontFormat titleFont;
  FontFormat labelFont;
  bool labelsAbsoluteValue = false;
  AxisLabelKind labelKind = AxisLabelKind::Number;  // degrees with N/S/E/W on a map's frame
  // Names of the sides of the world for degree labels (positive, negative: "с.ш.", "ю.ш."),
  // written after the degrees with a space; empty for the letters N/S and E/W.
  QString positiveSide, negativeSide;
  bool showLabels = true;
  TickType majorTickType = TickType::Outside;
  double titleOffset2Cm = 0;  // extra distance of the title from the axis
  bool visible = true;
  int zOrder = 0;  // axes brought to the front draw over the layers
};

// Axis order of the frame: bottom, top, left, right (the scripts' Item(1) .. Item(4)).
enum AxisIndex { kBottomAxis = 0, kTopAxis = 1, kLeftAxis = 2, kRightAxis = 3 };

struct MapFrame {
  std::vector<std::shared_ptr<MapLayer>> layers;  // drawn first to last (images and layers sent back first)
  bool limitsSet = false;
  double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  std::optional<double> xLengthCm, yLengthCm;
  std::optional<double> xMapPerCm, yMapPerCm;
  double centerXCm = 10.7, centerYCm = 14.5;  // page position of the frame's centre
  AxisFormat axes[4];
  bool visible = true;

  // Extent of all layers' data (used when the limits are not set).
  void FitLimitsToLayers();
  double WidthCm() const;
  double HeightCm() const;
  double LeftCm() const { return centerXCm - WidthCm() / 2; }
  double BottomCm() const { return centerYCm - HeightCm() / 2; }
};

struct TextShape {
  double xCm = 0, yCm = 0;  // anchor: top of the text, left/centre/right by alignment
  QString text;
  FontFormat font;
  bool visible = true;
};

struct PageShape {
  // A frame or a text; frames hold the map layers.
  std::shared_ptr<MapFrame> frame;
  std::shared_ptr<TextShape> text;
};

struct Page {
  double widthCm = 21.0;
  double heightCm = 29.7;
  double defaultLineWidthCm = 0.01;
  std::vector<PageShape> shapes;  // drawn first to last
};

}  // namespace zarnik::plot
