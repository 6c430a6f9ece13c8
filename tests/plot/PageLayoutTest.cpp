#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "plot/FrameRenderer.h"
#include "plot/GeographicLabels.h"
#include "plot/LayerPainter.h"
#include "plot/PageLayout.h"
#include "plot/PageTransform.h"

namespace zarnik::plot {
namespace {

TEST(GeographicLabels, DegreesWithTheSideOfTheWorld) {
  struct Case {
    double value;
    AxisLabelKind kind;
    double step;
    const char* text;
  };
  const Case cases[] = {
      {-24, AxisLabelKind::Longitude, 5, "24°W"},
      {15, AxisLabelKind::Longitude, 5, "15°E"},
      {0, AxisLabelKind::Longitude, 5, "0°"},
      {180, AxisLabelKind::Longitude, 30, "180°"},
      {-190, AxisLabelKind::Longitude, 10, "170°E"},  // past the date line after a pan
      {36.5, AxisLabelKind::Latitude, 0.5, "36°30'N"},
      {-12.25, AxisLabelKind::Latitude, 0.25, "12°15'S"},
      {38, AxisLabelKind::Latitude, 0.5, "38°N"},
      {-0.5, AxisLabelKind::Latitude, 0.5, "0°30'S"},
      {36.525, AxisLabelKind::Latitude, 0.005, "36.525°N"},  // finer than a minute: decimals
  };
  for (const Case& c : cases) EXPECT_EQ(GeographicLabel(c.value, c.kind, c.step).toStdString(), c.text) << c.value;
}

TEST(GeographicLabels, TicksFallOnWholeDegreesOrMinutes) {
  struct Case {
    double low, high;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {-78, -6, {-75, -60, -45, -30, -15}},
      {33.1, 41.9, {34, 36, 38, 40}},
      {36.2, 38.3, {36.5, 37, 37.5, 38}},
      {36.1, 36.6, {36 + 10 / 60.0, 36.25, 36 + 20 / 60.0, 36 + 25 / 60.0, 36.5, 36 + 35 / 60.0}},  // 5'
  };
  for (const Case& c : cases) {
    const std::vector<double> ticks = GeographicTicks(c.low, c.high);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
    for (size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], c.ticks[k], 1e-9) << c.low << ".." << c.high;
  }
  EXPECT_TRUE(GeographicTicks(5, 5).empty());
}

// A page as the map scripts compose it: one frame of the given size centred at (10.7, 14.5)
// on portrait A4, degree labels on two axes, a colour scale beside it and a title below.
Page ScriptPage(double widthCm, double heightCm) {
  Page page;
  auto frame = std::make_shared<MapFrame>();
  auto layer = std::make_shared<MapLayer>();
  layer->kind = LayerKind::Image;
  FieldGrid& grid = layer->image.grid;
  grid.nx = 3, grid.ny = 3, grid.xMin = -78, grid.xMax = -6, grid.yMin = 33, grid.yMax = 42;
  grid.z = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  layer->image.showColorScale = true;
  layer->image.colorScale.leftCm = 10.7 + widthCm / 2 + 0.3;
  frame->layers.push_back(layer);
  frame->FitLimitsToLayers();
  frame->xLengthCm = widthCm, frame->yLengthCm = heightCm;
  frame->axes[kBottomAxis].labelKind = AxisLabelKind::Longitude;
  frame->axes[kBottomAxis].title = "Longitude";
  frame->axes[kLeftAxis].labelKind = AxisLabelKind::Latitude;
  frame->axes[kLeftAxis].title = "Latitude";
  page.shapes.push_back({frame, nullptr});
  auto title = std::make_shared<TextShape>();
  title->xCm = 11, title->yCm = 14.5 - heightCm / 2 - 1.8, title->text = "Temperature on 100 m";
  title->font.sizePoints = 12, title->font.hAlign = HorizontalAlign::Center;
  page.shapes.push_back({nullptr, title});
  return page;
}

TEST(PageLayout, ThePageTurnsAndIsFilledByTheMap) {
  struct Case {
    const char* name;
    double widthCm, heightCm;
    bool landscape;
  };
  const Case cases[] = {{"wide map", 15, 3.3, true}, {"tall map", 8, 20, false}, {"section", 15, 10, true}};
  for (const Case& c : cases) {
    Page page = ScriptPage(c.widthCm, c.heightCm);
    const double titleGap = 14.5 - c.heightCm / 2 - page.shapes[1].text->yCm;
    FitPageToDrawing(page);
    const MapFrame& frame = *page.shapes[0].frame;
    EXPECT_EQ(page.widthCm > page.heightCm, c.landscape) << c.name;
    EXPECT_LE(std::max(page.widthCm, page.heightCm), 29.7 + 1e-9) << c.name;
    EXPECT_LE(std::min(page.widthCm, page.heightCm), 21 + 1e-9) << c.name;
    // The map keeps its proportions and takes most of the page along its long side.
    EXPECT_NEAR(frame.WidthCm() / frame.HeightCm(), c.widthCm / c.heightCm, 1e-6) << c.name;
    const double share = c.widthCm / c.heightCm > page.widthCm / page.heightCm ? frame.WidthCm() / page.widthCm
                                                                                : frame.HeightCm() / page.heightCm;
    EXPECT_GT(share, 0.7) << c.name;
    // Everything drawn lies on the page, inside its white border.
    const QRectF drawing = DrawingExtentCm(page);
    EXPECT_GE(drawing.left(), 0.99) << c.name;
    EXPECT_GE(drawing.top(), 0.99) << c.name;  // the lowest point (y up)
    EXPECT_LE(drawing.right(), page.widthCm - 0.99) << c.name;
    EXPECT_LE(drawing.bottom(), page.heightCm - 0.99) << c.name;
    // The title keeps its distance below the frame, and the colour scale its place beside it.
    EXPECT_NEAR(frame.BottomCm() - page.shapes[1].text->yCm, titleGap, 1e-6) << c.name;
    EXPECT_NEAR(*frame.layers[0]->image.colorScale.leftCm - (frame.LeftCm() + frame.WidthCm()), 0.3, 1e-6) << c.name;
  }
}

TEST(PageLayout, APageWithoutMapsIsLeftAsItIs) {
  Page page = ScriptPage(15, 10);
  page.shapes.erase(page.shapes.begin());
  const double y = page.shapes[0].text->yCm;
  FitPageToDrawing(page);
  EXPECT_EQ(page.widthCm, 21);
  EXPECT_EQ(page.heightCm, 29.7);
  EXPECT_EQ(page.shapes[0].text->yCm, y);
}

// Contour lines x = 2.5, 5.5, 8.5 of z = x in a 10 x 4 cm frame, with posted marks at the given
// places; the labels as the contour layer places them.
std::vector<ContourLabel> LabelsBeside(const std::vector<std::pair<double, double>>& marks) {
  Page page;
  MapFrame frame;
  auto contour = std::make_shared<MapLayer>();
  contour->kind = LayerKind::Contour;
  FieldGrid& grid = contour->contour.grid;
  grid.nx = 11, grid.ny = 5, grid.xMin = 0, grid.xMax = 10, grid.yMin = 0, grid.yMax = 4;
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 11; ++i) grid.z.push_back(i);
  }
  for (double value : {2.5, 5.5, 8.5}) {
    ContourLevel level;
    level.value = value, level.label = true;
    contour->contour.levels.push_back(level);
  }
  contour->contour.labelFont.sizePoints = 8;
  contour->contour.labelEdgeDistCm = 0.2;
  PostLayer post;
  for (const auto& [x, y] : marks) post.points.push_back({x, y, {}});
  QImage image(840, 1188, QImage::Format_RGB32);
  QPainter painter(&image);
  PageTransform transform(page, QRectF(0, 0, image.width(), image.height()), painter.device()->logicalDpiY());
  FrameMapping map;
  map.device = QRectF(transform.ToDevice(5, 16), QSizeF(transform.Length(10), transform.Length(4)));
  map.xMin = 0, map.xMax = 10, map.yMin = 0, map.yMax = 4;
  const std::vector<QRectF> boxes = PostMarkBoxes(post, transform, map);
  std::vector<ContourLabels> later;
  PaintContourLayer(contour->contour, painter, transform, map, boxes, &later);
  EXPECT_EQ(later.size(), 1u);
  std::vector<ContourLabel> labels = later.empty() ? std::vector<ContourLabel>{} : later[0].labels;
  // Whether each label's box meets a mark, as drawn.
  QFontMetricsF metrics(later.empty() ? QFont() : later[0].font, &image);
  for (ContourLabel& label : labels) {
    QTransform turn;
    turn.translate(label.centre.x(), label.centre.y());
    turn.rotate(label.angleDegrees);
    const double width = metrics.horizontalAdvance(label.text), height = metrics.height();
    const QRectF box = turn.mapRect(QRectF(-width / 2, -height / 2, width, height));
    const bool hit = std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& mark) { return mark.intersects(box); });
    EXPECT_EQ(hit, label.overMarks) << label.text.toStdString() << ": a label on a mark is haloed, one clear is not";
    label.overMarks = hit;
  }
  return labels;
}

TEST(ContourLabels, MarksDoNotHideThem) {
  // Without marks each of the three lines has its label at the middle height (y = 2).
  const std::vector<ContourLabel> free = LabelsBeside({});
  ASSERT_EQ(free.size(), 3u);
  // Stations right where the labels would go: the labels move along their lines instead.
  const std::vector<ContourLabel> moved = LabelsBeside({{2.5, 2}, {5.5, 2}, {8.5, 2}});
  ASSERT_EQ(moved.size(), 3u);
  for (const ContourLabel& label : moved) EXPECT_FALSE(label.overMarks) << label.text.toStdString();
  // A lattice of data points with no room left: the labels stay, drawn over the marks.
  std::vector<std::pair<double, double>> lattice;
  for (double x = 0; x <= 10; x += 0.1) {
    for (double y = 0; y <= 4; y += 0.1) lattice.push_back({x, y});
  }
  const std::vector<ContourLabel> crowded = LabelsBeside(lattice);
  ASSERT_EQ(crowded.size(), 3u);
  for (const ContourLabel& label : crowded) EXPECT_TRUE(label.overMarks) << label.text.toStdString();
}

}  // namespace
}  // namespace zarnik::plot
