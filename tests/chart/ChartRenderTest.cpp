#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zarnik {
namespace {

TEST(ChartRender, SymbolsOnlySeriesLeavesTheGapsEmpty) {
  auto chart = test::MakeChart(400, 300);
  TLineSeries* series = chart->AddLineSeries();
  series->SetColor(QColor(0, 0, 200));
  series->SetLineVisible(false);
  series->SetSymbolVisible(true);
  series->SetSymbolKind(TSymbolKind::Square);
  series->SetSymbolSize(4);
  series->AddXY(0, 0);
  series->AddXY(10, 10);
  chart->BottomAxis().SetMinimumOffset(20);
  chart->BottomAxis().SetMaximumOffset(20);
  chart->LeftAxis().SetMinimumOffset(20);
  chart->LeftAxis().SetMaximumOffset(20);
  const QImage image = chart->RenderToImage();
  const QPointF first(series->CalcXPos(0), series->CalcYPos(0));
  const QPointF second(series->CalcXPos(1), series->CalcYPos(1));
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, first), series->Color()));
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, second), series->Color()));
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, (first + second) / 2), Qt::white));

  series->SetLineVisible(true);
  series->SetLineWidth(3);
  EXPECT_TRUE(test::NearColor(test::PixelAt(chart->RenderToImage(), (first + second) / 2), series->Color()));
  series->SetVisible(false);
  EXPECT_TRUE(test::NearColor(test::PixelAt(chart->RenderToImage(), first), Qt::white));
}

TEST(ChartRender, SeriesStayInsideThePlotArea) {
  auto chart = test::MakeChart(400, 300);
  TLineSeries* series = chart->AddLineSeries();
  series->SetColor(Qt::red);
  series->SetLineWidth(3);
  series->AddXY(-100, 5);  // runs far left of the manual limits, across the left axis labels
  series->AddXY(100, 5);
  chart->BottomAxis().SetMinMax(0, 10);
  chart->LeftAxis().SetMinMax(0, 10);
  const QImage image = chart->RenderToImage();
  const double y = chart->LeftAxis().CalcPosValue(5);
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, QPointF(chart->PlotRect().center().x(), y)), Qt::red));
  EXPECT_FALSE(test::NearColor(test::PixelAt(image, QPointF(chart->PlotRect().left() - 15, y)), Qt::red, 80));
}

TEST(ChartRender, HooksRunInOrderAndSeeTheImageLayout) {
  auto chart = test::MakeChart(300, 200);
  TLineSeries* series = chart->AddLineSeries();
  series->SetColor(Qt::blue);
  series->SetLineWidth(5);
  series->AddXY(0, 0);
  series->AddXY(10, 10);
  std::vector<std::string> calls;
  QObject::connect(chart.get(), &TChart::BeforeDrawChart, [&](QPainter&) { calls.push_back("chart"); });
  QObject::connect(chart.get(), &TChart::BeforeDrawAxes, [&](QPainter&) { calls.push_back("axes"); });
  // Under the series: a green band across the plot's middle, painted from axis values.
  QObject::connect(chart.get(), &TChart::BeforeDrawSeries, [&](QPainter& painter) {
    calls.push_back("series");
    const double top = chart->LeftAxis().CalcPosValue(6);
    const double bottom = chart->LeftAxis().CalcPosValue(4);
    painter.fillRect(QRectF(QPointF(chart->PlotRect().left(), top), QPointF(chart->PlotRect().right(), bottom)),
                     Qt::green);
  });
  // Over the series: a magenta dot on the last point.
  QObject::connect(chart.get(), &TChart::AfterDraw, [&](QPainter& painter) {
    calls.push_back("after");
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::magenta);
    painter.drawEllipse(QPointF(series->CalcXPos(1), series->CalcYPos(1)), 4, 4);
  });

  // Drawn into an image larger than the widget, the hooks must work in the image's pixels.
  const QSize size(900, 700);
  const QImage image = chart->RenderToImage(size);
  EXPECT_EQ(image.size(), size);
  EXPECT_EQ(calls, (std::vector<std::string>{"chart", "axes", "series", "after"}));

  TChart twin;  // the same chart laid out at the image's size gives the expected pixels
  twin.resize(size);
  TLineSeries* same = twin.AddLineSeries();
  same->AddXY(0, 0);
  same->AddXY(10, 10);
  const QPointF middle(same->CalcXPos(0) / 2 + same->CalcXPos(1) / 2, same->CalcYPos(0) / 2 + same->CalcYPos(1) / 2);
  const QPointF last(same->CalcXPos(1), same->CalcYPos(1));
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, middle), Qt::blue));  // series over the band
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, middle + QPointF(40, 0)), Qt::green));
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, last), Qt::magenta));
  // After drawing, conversions are back to the widget's own size.
  EXPECT_LT(series->CalcXPos(1), chart->width());
}

TEST(ChartRender, HooksSettingPropertiesTakeEffectWithoutEndlessRepaints) {
  auto chart = test::MakeChart(400, 300);
  TLineSeries* series = chart->AddLineSeries();
  series->SetTitle(QStringLiteral("T"));
  series->AddXY(0, 0);
  series->AddXY(1, 1);
  int drawings = 0;
  // As a profile window does: the legend rule is applied before every drawing.
  QObject::connect(chart.get(), &TChart::BeforeDrawChart, [&](QPainter&) {
    ++drawings;
    chart->Legend().SetVisible(true);
    chart->SetTitle(QStringLiteral("Station 5"));
  });
  const QImage image = chart->RenderToImage();
  const QRectF legend = chart->Legend().Rect();
  ASSERT_FALSE(legend.isEmpty());
  EXPECT_LT(chart->PlotRect().bottom(), legend.top());
  // The legend's frame is in this very picture.
  EXPECT_FALSE(test::NearColor(test::PixelAt(image, QPointF(legend.center().x(), legend.top())), Qt::white, 20));

  chart->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
  QTest::qWait(300);
  const int settled = drawings;
  QTest::qWait(300);
  EXPECT_EQ(drawings, settled);
  EXPECT_LT(settled, 10);
}

TEST(ChartRender, CalloutPointsAtItsTargetFromItsCorner) {
  auto chart = test::MakeChart(400, 300);
  TLineSeries* series = chart->AddLineSeries();
  series->AddXY(0, 0);
  series->AddXY(10, 10);
  TAnnotation* callout = chart->AddAnnotation();
  callout->SetText(QStringLiteral("Z=10.0\rT=4.0000"));
  callout->SetPosition(TAnnotationPosition::RightBottom);
  const QPointF target(series->CalcXPos(0) + 30, series->CalcYPos(0) - 30);
  callout->SetCalloutPoint(target);
  callout->SetPointerFillColor(Qt::yellow);
  callout->SetFillColor(Qt::cyan);
  EXPECT_TRUE(test::NearColor(test::PixelAt(chart->RenderToImage(), target), Qt::white));  // inactive

  callout->SetActive(true);
  const QImage image = chart->RenderToImage();
  const QRectF box = callout->BoxRect(chart->PlotRect());
  EXPECT_TRUE(chart->PlotRect().contains(box));
  EXPECT_GT(box.center().x(), chart->PlotRect().center().x());
  EXPECT_GT(box.center().y(), chart->PlotRect().center().y());
  EXPECT_GT(box.height(), 2 * QFontMetricsF(callout->Font()).height());  // two lines
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, target), Qt::yellow));
  EXPECT_TRUE(test::NearColor(test::PixelAt(image, box.topLeft() + QPointF(2, 2)), Qt::cyan));
  // The arrow runs between box and target.
  const QPointF halfway = (target + box.center()) / 2;
  EXPECT_FALSE(test::NearColor(test::PixelAt(image, halfway), Qt::white, 20));
}

TEST(ChartLegend, ListsSeriesBelowThePlotAndWrapsWhenNarrow) {
  auto chart = test::MakeChart(500, 400);
  for (const char* title : {"Temperature", "Salinity", "Oxygen"}) {
    TLineSeries* series = chart->AddLineSeries();
    series->SetTitle(QString::fromLatin1(title));
    series->AddXY(1, 1);
  }
  EXPECT_TRUE(chart->Legend().Rect().isEmpty());  // hidden by default
  const double plotBottomWithout = chart->PlotRect().bottom();
  chart->Legend().SetVisible(true);
  const QRectF oneRow = chart->Legend().Rect();
  EXPECT_GT(oneRow.top(), chart->PlotRect().bottom());
  EXPECT_LT(chart->PlotRect().bottom(), plotBottomWithout);  // the plot makes room

  chart->Series(1)->SetShowInLegend(false);
  const QRectF two = chart->Legend().Rect();
  EXPECT_LT(two.width(), oneRow.width());
  std::vector<TLineSeries*> found;
  for (double x = two.left(); x < two.right(); x += 1) {
    TLineSeries* entry = chart->Legend().EntryAt(QPointF(x, two.center().y()));
    if (entry && (found.empty() || found.back() != entry)) found.push_back(entry);
  }
  EXPECT_EQ(found, (std::vector<TLineSeries*>{chart->Series(0), chart->Series(2)}));

  chart->Series(1)->SetShowInLegend(true);
  chart->resize(170, 400);
  const QRectF wrapped = chart->Legend().Rect();
  EXPECT_GT(wrapped.height(), 1.5 * oneRow.height());
  EXPECT_LE(wrapped.right(), chart->width());
}

TEST(ChartRender, CopiesItsPictureToTheClipboard) {
  auto chart = test::MakeChart(320, 240);
  TLineSeries* series = chart->AddLineSeries();
  series->SetColor(Qt::red);
  series->SetLineWidth(3);
  series->AddXY(0, 0);
  series->AddXY(1, 1);
  QGuiApplication::clipboard()->clear();
  chart->CopyToClipboard();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(320, 240));
  const QPointF middle((series->CalcXPos(0) + series->CalcXPos(1)) / 2, (series->CalcYPos(0) + series->CalcYPos(1)) / 2);
  EXPECT_TRUE(test::NearColor(test::PixelAt(copied, middle), Qt::red));
}

TEST(ChartRender, GridAndAxisPenFollowTheAxisSettings) {
  auto chart = test::MakeChart(400, 300);
  TChartAxis& left = chart->LeftAxis();
  left.SetMinMax(0, 100);
  left.SetIncrement(25);
  left.SetGridColor(Qt::darkCyan);
  auto gridPixelsOnRow = [&](const QImage& image, double value) {
    const int row = int(std::floor(left.CalcPosValue(value)));
    int count = 0;
    for (int x = int(chart->PlotRect().left()) + 3; x < chart->PlotRect().right() - 3; ++x)
      if (test::NearColor(image.pixelColor(x, row), Qt::darkCyan, 60)) ++count;
    return count;
  };
  EXPECT_EQ(gridPixelsOnRow(chart->RenderToImage(), 50), 0);
  left.SetGridVisible(true);
  const QImage withGrid = chart->RenderToImage();
  EXPECT_GT(gridPixelsOnRow(withGrid, 50), chart->PlotRect().width() / 4);  // dotted
  EXPECT_EQ(gridPixelsOnRow(withGrid, 60), 0);  // only at the labels

  TChartAxis& bottom = chart->BottomAxis();
  bottom.SetMinorTickCount(0);
  const std::vector<double> labels = bottom.LabelValues();  // between two ticks
  const QPointF belowLine(bottom.CalcPosValue((labels[0] + labels[1]) / 2), chart->PlotRect().bottom() + 1.2);
  EXPECT_TRUE(test::NearColor(test::PixelAt(chart->RenderToImage(), belowLine), Qt::white, 60));
  bottom.SetPenWidth(3);
  EXPECT_TRUE(test::NearColor(test::PixelAt(chart->RenderToImage(), belowLine), Qt::black, 60));
}

TEST(ChartRender, BadValuesAndSizesNeverBreakTheChart) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct BadCase {
    const char* name;
    std::vector<QPointF> points;
    double minimum;  // manual limits when not NaN
    double maximum;
    double increment;
    QSize size;
  };
  const BadCase cases[] = {
      {"only missing values", {{nan, nan}, {nan, 1}}, nan, nan, 0, {400, 300}},
      {"infinite values", {{inf, 0}, {1, -inf}, {2, 3}}, nan, nan, 0, {400, 300}},
      {"limits of zero width", {{1, 1}}, 5, 5, 0, {400, 300}},
      {"overflowing span", {{-1e308, 0}, {1e308, 1}}, nan, nan, 0, {400, 300}},
      {"tiny increment", {{0, 0}, {1000, 1}}, nan, nan, 1e-300, {400, 300}},
      {"tiny picture", {{0, 0}, {1, 1}}, nan, nan, 0, {12, 9}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = test::MakeChart();
    chart->Legend().SetVisible(true);
    chart->SetTitle(QStringLiteral("Title"));
    TLineSeries* series = chart->AddLineSeries();
    series->SetSymbolVisible(true);
    for (const QPointF& p : c.points) series->AddXY(p.x(), p.y());
    if (!std::isnan(c.minimum)) chart->BottomAxis().SetMinMax(c.minimum, c.maximum);
    chart->BottomAxis().SetIncrement(c.increment);
    chart->AddContourSeries();  // without a grid
    const QImage image = chart->RenderToImage(c.size);
    EXPECT_EQ(image.size(), c.size);
    const std::vector<double> labels = chart->BottomAxis().LabelValues();
    EXPECT_LE(labels.size(), 2000u);
    for (double label : labels) EXPECT_TRUE(std::isfinite(label));
    EXPECT_TRUE(std::isfinite(chart->BottomAxis().CalcPosPoint(100)));
  }
}

}  // namespace
}  // namespace zarnik
