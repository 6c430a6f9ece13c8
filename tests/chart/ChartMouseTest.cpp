#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace zarnik {
namespace {

// A shown chart with one profile on the top axis and one on the bottom axis.
struct MouseFixture {
  std::unique_ptr<TChart> chart = test::MakeChart(600, 450);
  TLineSeries* profile = nullptr;
  TLineSeries* other = nullptr;

  MouseFixture() {
    chart->SetTitle(QStringLiteral("Station 1"));
    chart->Legend().SetVisible(true);
    chart->LeftAxis().SetInverted(true);
    profile = chart->AddLineSeries(&chart->TopAxis());
    profile->SetTitle(QStringLiteral("T"));
    profile->SetSymbolVisible(true);
    for (int i = 0; i <= 10; ++i) profile->AddXY(20 - i, i * 50);
    other = chart->AddLineSeries();
    other->SetTitle(QStringLiteral("S"));
    other->AddXY(34, 0);
    other->AddXY(35, 500);
    chart->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
  }

  QPoint PointOf(const TLineSeries* series, int index) const {
    return QPointF(series->CalcXPos(index), series->CalcYPos(index)).toPoint();
  }

  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(chart.get(), (from + to) / 2);
    QTest::mouseMove(chart.get(), to);
    QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, to);
  }
};

TEST(ChartZoom, DraggingDownRightZoomsAndUpLeftUndoes) {
  MouseFixture f;
  TChart& chart = *f.chart;
  chart.BottomAxis().SetMinMax(30, 40);  // a manual axis must come back manual
  QSignalSpy zoomed(&chart, &TChart::ZoomChanged);
  QSignalSpy undone(&chart, &TChart::ZoomUndone);
  const QRectF plot = chart.PlotRect();
  const QPoint from = (plot.topLeft() + QPointF(plot.width() * 0.25, plot.height() * 0.2)).toPoint();
  const QPoint to = (plot.topLeft() + QPointF(plot.width() * 0.75, plot.height() * 0.6)).toPoint();
  const double depthFrom = chart.LeftAxis().CalcPosPoint(from.y());
  const double depthTo = chart.LeftAxis().CalcPosPoint(to.y());
  const double topFrom = chart.TopAxis().CalcPosPoint(from.x());
  const double topTo = chart.TopAxis().CalcPosPoint(to.x());
  const double bottomFrom = chart.BottomAxis().CalcPosPoint(from.x());
  const double bottomTo = chart.BottomAxis().CalcPosPoint(to.x());

  f.Drag(from, to);
  ASSERT_EQ(zoomed.count(), 1);
  EXPECT_TRUE(chart.Zoomed());
  // The inverted depth axis still takes the smaller depth from the upper edge.
  EXPECT_NEAR(chart.LeftAxis().Minimum(), depthFrom, 1e-9);
  EXPECT_NEAR(chart.LeftAxis().Maximum(), depthTo, 1e-9);
  EXPECT_NEAR(chart.TopAxis().Minimum(), topFrom, 1e-9);
  EXPECT_NEAR(chart.TopAxis().Maximum(), topTo, 1e-9);
  EXPECT_NEAR(chart.BottomAxis().Minimum(), bottomFrom, 1e-9);
  EXPECT_NEAR(chart.BottomAxis().Maximum(), bottomTo, 1e-9);

  // A second zoom narrows further; one undo returns to the limits before the first.
  f.Drag(from, to);
  EXPECT_EQ(zoomed.count(), 2);
  EXPECT_GT(chart.LeftAxis().Minimum(), depthFrom);
  f.Drag(to, from);
  EXPECT_EQ(undone.count(), 1);
  EXPECT_FALSE(chart.Zoomed());
  EXPECT_TRUE(chart.LeftAxis().Automatic());
  EXPECT_DOUBLE_EQ(chart.LeftAxis().Minimum(), 0);
  EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), 500);
  EXPECT_FALSE(chart.BottomAxis().Automatic());
  EXPECT_DOUBLE_EQ(chart.BottomAxis().Minimum(), 30);
  EXPECT_DOUBLE_EQ(chart.BottomAxis().Maximum(), 40);
}

TEST(ChartZoom, ShortDragIsAClickAndZoomCanBeSwitchedOff) {
  MouseFixture f;
  QSignalSpy zoomed(f.chart.get(), &TChart::ZoomChanged);
  const QPoint from = f.chart->PlotRect().center().toPoint();
  f.Drag(from, from + QPoint(3, 3));
  EXPECT_EQ(zoomed.count(), 0);
  f.chart->SetZoomEnabled(false);
  f.Drag(from, from + QPoint(100, 100));
  EXPECT_EQ(zoomed.count(), 0);
  EXPECT_FALSE(f.chart->Zoomed());
  EXPECT_TRUE(f.chart->LeftAxis().Automatic());
}

TEST(ChartClicks, SeriesReportTheClickedPoint) {
  MouseFixture f;
  QSignalSpy clicks(f.chart.get(), &TChart::ClickSeries);
  QSignalSpy background(f.chart.get(), &TChart::ClickBackground);

  QTest::mouseClick(f.chart.get(), Qt::LeftButton, Qt::NoModifier, f.PointOf(f.profile, 3));
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0][0].value<TLineSeries*>(), f.profile);
  EXPECT_EQ(clicks[0][1].toInt(), 3);
  EXPECT_FALSE(clicks[0][2].value<TChartClick>().doubleClick);

  // On the line between two points the nearer point is reported.
  const QPointF a(f.other->CalcXPos(0), f.other->CalcYPos(0));
  const QPointF b(f.other->CalcXPos(1), f.other->CalcYPos(1));
  QTest::mouseClick(f.chart.get(), Qt::RightButton, Qt::NoModifier, (a + (b - a) * 0.8).toPoint());
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks[1][0].value<TLineSeries*>(), f.other);
  EXPECT_EQ(clicks[1][1].toInt(), 1);
  EXPECT_EQ(clicks[1][2].value<TChartClick>().button, Qt::RightButton);

  QTest::mouseDClick(f.chart.get(), Qt::LeftButton, Qt::NoModifier, f.PointOf(f.profile, 7));
  ASSERT_GE(clicks.count(), 3);
  EXPECT_EQ(clicks.last()[1].toInt(), 7);
  EXPECT_TRUE(clicks.last()[2].value<TChartClick>().doubleClick);

  // Far from every series: no series click. A hidden series cannot be clicked.
  const int seriesClicks = clicks.count();
  const QPoint empty(int(f.chart->PlotRect().center().x()), int(f.chart->PlotRect().top() + 5));
  QTest::mouseClick(f.chart.get(), Qt::LeftButton, Qt::NoModifier, empty);
  f.profile->SetVisible(false);
  QTest::mouseClick(f.chart.get(), Qt::LeftButton, Qt::NoModifier, f.PointOf(f.profile, 3));
  EXPECT_EQ(clicks.count(), seriesClicks);
  EXPECT_EQ(background.count(), 2);
}

TEST(ChartClicks, AxesTitleAndLegendReportThemselves) {
  MouseFixture f;
  TChart& chart = *f.chart;
  TChartAxis* extra = chart.AddExtraAxis();
  extra->SetPositionAbovePlotBottom(60);
  chart.AddLineSeries(extra)->AddXY(1, 250);
  QSignalSpy axes(&chart, &TChart::ClickAxis);
  QSignalSpy titles(&chart, &TChart::ClickTitle);
  QSignalSpy legends(&chart, &TChart::ClickLegend);
  const QRectF plot = chart.PlotRect();

  struct AxisCase {
    const char* name;
    QPointF where;
    TChartAxis* axis;
  };
  const AxisCase cases[] = {
      {"left labels", {plot.left() - 12, plot.center().y()}, &chart.LeftAxis()},
      {"top labels", {plot.center().x(), plot.top() - 8}, &chart.TopAxis()},
      {"bottom labels", {plot.center().x(), plot.bottom() + 8}, &chart.BottomAxis()},
      {"just below the extra axis line", {plot.center().x() + 40, plot.bottom() - 58}, extra},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    axes.clear();
    QTest::mouseDClick(&chart, Qt::LeftButton, Qt::NoModifier, c.where.toPoint());
    ASSERT_FALSE(axes.isEmpty());
    EXPECT_EQ(axes.last()[0].value<TChartAxis*>(), c.axis);
    EXPECT_TRUE(axes.last()[1].value<TChartClick>().doubleClick);
  }

  QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, chart.TitleRect().center().toPoint());
  EXPECT_EQ(titles.count(), 1);

  // The legend's second entry belongs to the second series.
  const QRectF legend = chart.Legend().Rect();
  QPoint onSecond;
  for (int x = int(legend.left()); x < legend.right(); ++x)
    if (chart.Legend().EntryAt(QPointF(x, legend.center().y())) == f.other) {
      onSecond = QPoint(x, int(legend.center().y()));
      break;
    }
  ASSERT_FALSE(onSecond.isNull());
  QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, onSecond);
  ASSERT_EQ(legends.count(), 1);
  EXPECT_EQ(legends[0][0].value<TLineSeries*>(), f.other);
  EXPECT_EQ(axes.count(), 1);  // nothing else answered since the last axis case
}

}  // namespace
}  // namespace zarnik
