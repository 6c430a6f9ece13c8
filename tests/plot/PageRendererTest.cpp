#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <vector>

#include "plot/PageRenderer.h"

namespace zarnik::plot {
namespace {

// A frame with one filled contour layer of z = x over 0..10, in red below 5 and blue above.
Page OneFramePage() {
  Page page;
  auto frame = std::make_shared<MapFrame>();
  auto layer = std::make_shared<MapLayer>();
  layer->kind = LayerKind::Contour;
  FieldGrid& grid = layer->contour.grid;
  grid.nx = 11, grid.ny = 2, grid.xMin = 0, grid.xMax = 10, grid.yMin = 0, grid.yMax = 1;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 11; ++i) grid.z.push_back(i);
  }
  ContourLevel low, high;
  low.value = 0, low.fillColor = Qt::red;
  high.value = 5, high.fillColor = Qt::blue;
  layer->contour.levels = {low, high};
  layer->contour.fillContours = true;
  frame->layers.push_back(layer);
  frame->FitLimitsToLayers();
  frame->xLengthCm = 10, frame->yLengthCm = 4;
  page.shapes.push_back({frame, nullptr});
  return page;
}

TEST(PageRenderer, FramesAreDrawnWhereTheirCentreAndLengthsPutThem) {
  Page page = OneFramePage();
  QTemporaryDir dir;
  std::string path = dir.filePath("page.png").toStdString();
  std::string error;
  ASSERT_TRUE(ExportPage(page, path, error, 100)) << error;
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  double pxPerCm = image.width() / 21.0;
  auto at = [&](double xCm, double yCm) {
    return QColor(image.pixel(static_cast<int>(xCm * pxPerCm), static_cast<int>((29.7 - yCm) * pxPerCm)));
  };
  // The frame is 10 cm wide around x = 10.7 cm and 4 cm tall around y = 14.5 cm.
  EXPECT_EQ(at(7, 14.5), QColor(Qt::red));
  EXPECT_EQ(at(14, 14.5), QColor(Qt::blue));
  EXPECT_EQ(at(7, 17), QColor(Qt::white));
  EXPECT_EQ(at(4, 14.5), QColor(Qt::white));
}

TEST(PageRenderer, ExportRefusesUnknownTypesAndKeepsHugePagesWithinReach) {
  Page page = OneFramePage();
  QTemporaryDir dir;
  std::string error;
  std::string bmp = dir.filePath("page.bmp").toStdString();
  EXPECT_FALSE(ExportPage(page, bmp, error));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(bmp)));
  page.widthCm = page.heightCm = 500;
  std::string png = dir.filePath("huge.png").toStdString();
  ASSERT_TRUE(ExportPage(page, png, error, 150)) << error;
  QImage image(QString::fromStdString(png));
  EXPECT_LE(static_cast<double>(image.width()) * image.height(), 3e7);
  EXPECT_GT(image.width(), 1000);
}

QImage Rendered(const Page& page) {
  QImage image(420, 594, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderPage(page, painter, QRectF(0, 0, image.width(), image.height()));
  return image;
}

Page TextPage(const std::vector<TextShape>& texts) {
  Page page;
  for (const TextShape& text : texts) page.shapes.push_back({nullptr, std::make_shared<TextShape>(text)});
  return page;
}

TextShape Text(double xCm, double yCm, const char* text) {
  TextShape shape;
  shape.xCm = xCm, shape.yCm = yCm, shape.text = text;
  shape.font.sizePoints = 12;
  shape.font.hAlign = HorizontalAlign::Center;
  return shape;
}

// Station numbers above a section crowd where stations lie close together.
TEST(PageRenderer, TextThatWouldPrintOverAnEarlierOneOnItsRowIsLeftOut) {
  const TextShape first = Text(5, 20, "111"), crowding = Text(5.3, 20, "222"), apart = Text(9, 20, "333"),
                  otherRow = Text(5.3, 15, "444");
  EXPECT_TRUE(Rendered(TextPage({first, crowding, apart, otherRow})) == Rendered(TextPage({first, apart, otherRow})))
      << "the crowding text is left out";
  EXPECT_TRUE(Rendered(TextPage({first, apart, otherRow})) != Rendered(TextPage({first, otherRow})))
      << "a text clear of the others is drawn";
  EXPECT_TRUE(Rendered(TextPage({first, otherRow})) != Rendered(TextPage({first})))
      << "a text on another row is drawn even where it overlaps across rows";
}

// Labels of contour lines written to SVG, where each label is one text element. With `cover`
// a base layer drawn over the contours holds that polygon (filled when `filled`).
int ContourLabelsDrawn(double lowLevel, double highLevel, const PolylineData& cover = {}, bool filled = true) {
  Page page = OneFramePage();
  if (!cover.x.empty()) {
    auto base = std::make_shared<MapLayer>();
    base->kind = LayerKind::Base;
    base->base.blocks = {cover};
    base->base.fill.solid = filled;
    base->base.fill.foreColor = Qt::gray;
    page.shapes[0].frame->layers.push_back(base);
  }
  ContourLayer& contour = page.shapes[0].frame->layers[0]->contour;
  contour.fillContours = false;
  ContourLevel low, high;
  low.value = lowLevel, low.label = true;
  high.value = highLevel, high.label = true;
  contour.levels = {low, high};
  QTemporaryDir dir;
  std::string path = dir.filePath("labels.svg").toStdString();
  std::string error;
  EXPECT_TRUE(ExportPage(page, path, error)) << error;
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QString svg = QString::fromUtf8(file.readAll());
  return svg.count(QString::number(lowLevel) + "</text>") + svg.count(QString::number(highLevel) + "</text>");
}

TEST(PageRenderer, ContourLabelsOfCrowdedLinesDoNotPrintOverEachOther) {
  // The frame is 10 cm wide over x 0..10: lines of z = x lie 1 cm apart per unit.
  EXPECT_EQ(ContourLabelsDrawn(2.25, 7.75), 2);
  EXPECT_EQ(ContourLabelsDrawn(5.25, 5.35), 1);
}

// A section's bottom (or a land mask) filled over the contours hides their lines there, and
// must hide their labels too; an outline alone hides nothing.
TEST(PageRenderer, ContourLabelsUnderAFilledBaseLayerAreLeftOut) {
  const PolylineData rightPart{{6, 10, 10, 6, 6}, {-1, -1, 2, 2, -1}};
  EXPECT_EQ(ContourLabelsDrawn(2.25, 7.75, rightPart), 1);
  EXPECT_EQ(ContourLabelsDrawn(2.25, 7.75, rightPart, false), 2);
  const PolylineData openLine{{6, 10}, {0.5, 0.5}};
  EXPECT_EQ(ContourLabelsDrawn(2.25, 7.75, openLine), 2);
}

}  // namespace
}  // namespace zarnik::plot
