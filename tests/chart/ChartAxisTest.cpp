#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zarnik {
namespace {

struct PlacementCase {
  const char* name;
  TAxisPlace place;
  bool inverted;
  int minimumOffset;
  int maximumOffset;
};

TChartAxis& AxisOf(TChart& chart, TAxisPlace place) {
  switch (place) {
    case TAxisPlace::Left: return chart.LeftAxis();
    case TAxisPlace::Top: return chart.TopAxis();
    case TAxisPlace::Bottom: return chart.BottomAxis();
    case TAxisPlace::Extra: break;
  }
  return *chart.ExtraAxis(0);
}

TEST(ChartAxis, ConvertsValuesToPixelsAndBack) {
  const PlacementCase cases[] = {
      {"left", TAxisPlace::Left, false, 0, 0},
      {"left inverted", TAxisPlace::Left, true, 0, 0},
      {"left inverted with offsets", TAxisPlace::Left, true, 60, 10},
      {"top", TAxisPlace::Top, false, 10, 10},
      {"top inverted", TAxisPlace::Top, true, 10, 0},
      {"bottom", TAxisPlace::Bottom, false, 0, 25},
      {"extra", TAxisPlace::Extra, false, 10, 10},
      {"extra inverted", TAxisPlace::Extra, true, 5, 30},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto chart = test::MakeChart();
    chart->AddExtraAxis()->SetPositionAbovePlotBottom(40);
    TChartAxis& axis = AxisOf(*chart, c.place);
    axis.SetMinMax(-20, 80);
    axis.SetInverted(c.inverted);
    axis.SetMinimumOffset(c.minimumOffset);
    axis.SetMaximumOffset(c.maximumOffset);

    // Offsets belong to the screen ends: the minimum offset to the left end of a horizontal
    // axis and to the bottom end of the left axis, whatever the inversion.
    const QRectF plot = chart->PlotRect();
    double lowEnd, highEnd;
    if (axis.Horizontal()) {
      lowEnd = plot.left() + c.minimumOffset;
      highEnd = plot.right() - c.maximumOffset;
    } else {
      lowEnd = plot.bottom() - c.minimumOffset;
      highEnd = plot.top() + c.maximumOffset;
    }
    EXPECT_DOUBLE_EQ(axis.CalcPosValue(-20), c.inverted ? highEnd : lowEnd);
    EXPECT_DOUBLE_EQ(axis.CalcPosValue(80), c.inverted ? lowEnd : highEnd);
    EXPECT_DOUBLE_EQ(axis.CalcPosValue(30), (lowEnd + highEnd) / 2);
    for (double value : {-20.0, -3.25, 0.0, 17.0, 80.0, 120.0})
      EXPECT_NEAR(axis.CalcPosPoint(axis.CalcPosValue(value)), value, 1e-9);
    for (double pixel : {plot.left(), plot.center().x(), plot.bottom()})
      EXPECT_NEAR(axis.CalcPosValue(axis.CalcPosPoint(pixel)), pixel, 1e-9);
  }
}

TEST(ChartAxis, ExtraAxesSitAboveThePlotBottomAndFollowResizing) {
  auto chart = test::MakeChart(600, 400);
  TChartAxis* first = chart->AddExtraAxis();
  TChartAxis* second = chart->AddExtraAxis();
  first->SetPositionAbovePlotBottom(35);
  second->SetPositionAbovePlotBottom(70);
  const QRectF plot = chart->PlotRect();
  EXPECT_DOUBLE_EQ(first->LinePosition(), plot.bottom() - 35);
  EXPECT_DOUBLE_EQ(second->LinePosition(), plot.bottom() - 70);
  EXPECT_DOUBLE_EQ(second->StartPixel(), plot.left());
  EXPECT_DOUBLE_EQ(second->EndPixel(), plot.right());

  // Two extra axes on different series scale independently of each other.
  TLineSeries* a = chart->AddLineSeries(first);
  TLineSeries* b = chart->AddLineSeries(second);
  a->AddXY(0, 0);
  a->AddXY(10, 1);
  b->AddXY(100, 0);
  b->AddXY(300, 1);
  EXPECT_DOUBLE_EQ(first->CalcPosValue(10), second->CalcPosValue(300));

  chart->resize(800, 500);
  EXPECT_DOUBLE_EQ(second->LinePosition(), chart->PlotRect().bottom() - 70);
  EXPECT_DOUBLE_EQ(second->EndPixel(), chart->PlotRect().right());

  // Removing an axis hands its series to the bottom axis.
  chart->RemoveExtraAxis(first);
  EXPECT_EQ(chart->ExtraAxisCount(), 1);
  EXPECT_EQ(a->HorizontalAxis(), &chart->BottomAxis());
}

TEST(ChartAxis, ReservedRoomNeverTakesMoreThanHalfThePlot) {
  // A stack of extra axes taller than the plot: the data keep half of it, and the axes move
  // down in proportion, so each stays below the data and above the one beneath it.
  struct Case {
    int height;
    int axes;
    int spacing;
  };
  const Case cases[] = {{400, 13, 41}, {700, 13, 41}, {400, 2, 41}};
  for (const Case& c : cases) {
    auto chart = test::MakeChart(500, c.height);
    TLineSeries* depths = chart->AddLineSeries();
    depths->AddXY(0, 10);
    depths->AddXY(1, 4700);
    chart->LeftAxis().SetInverted(true);
    std::vector<TChartAxis*> axes;
    for (int k = 0; k < c.axes; ++k) {
      axes.push_back(chart->AddExtraAxis());
      axes.back()->SetPositionAbovePlotBottom((k + 1) * c.spacing);
      chart->AddLineSeries(axes.back())->AddXY(k, 100);
    }
    chart->LeftAxis().SetMinimumOffset(c.axes * c.spacing);
    const QRectF plot = chart->PlotRect();
    const double reserved = std::min<double>(c.axes * c.spacing, plot.height() / 2);
    const double top = chart->LeftAxis().CalcPosValue(10);
    const double bottom = chart->LeftAxis().CalcPosValue(4700);
    EXPECT_NEAR(top, plot.top(), 1e-9) << c.height << " " << c.axes;
    // Within the half pixel by which the plot's edges are rounded to whole pixels.
    EXPECT_NEAR(bottom, plot.bottom() - reserved, 0.5) << c.height << " " << c.axes;
    EXPECT_GE(bottom - top, plot.height() / 2 - 0.5);
    for (size_t k = 0; k < axes.size(); ++k) {
      EXPECT_GE(axes[k]->LinePosition(), bottom - 0.5) << k;
      if (k > 0) EXPECT_LT(axes[k]->LinePosition(), axes[k - 1]->LinePosition()) << k;
    }
  }
}

TEST(ChartAxis, AxesWithoutSeriesGiveUpTheirRoom) {
  auto chart = test::MakeChart(600, 400);
  TChartAxis* extra = chart->AddExtraAxis();
  EXPECT_TRUE(chart->BottomAxis().Shown());  // an empty chart keeps its frame of axes
  TLineSeries* temperature = chart->AddLineSeries(&chart->TopAxis());
  temperature->AddXY(10, 0);
  EXPECT_TRUE(chart->TopAxis().Shown());
  EXPECT_TRUE(chart->LeftAxis().Shown());
  EXPECT_FALSE(chart->BottomAxis().Shown());
  EXPECT_FALSE(extra->Shown());
  const double bottomAlone = chart->PlotRect().bottom();

  TLineSeries* salinity = chart->AddLineSeries();  // no levels yet: the axis is still in use
  EXPECT_TRUE(chart->BottomAxis().Shown());
  EXPECT_LT(chart->PlotRect().bottom(), bottomAlone);
  salinity->SetVisible(false);
  EXPECT_FALSE(chart->BottomAxis().Shown());
  EXPECT_DOUBLE_EQ(chart->PlotRect().bottom(), bottomAlone);
  chart->LeftAxis().SetVisible(false);
  EXPECT_FALSE(chart->LeftAxis().Shown());
}

TEST(ChartAxis, AutomaticLimitsSpanTheVisibleData) {
  auto chart = test::MakeChart();
  TChartAxis& bottom = chart->BottomAxis();
  TChartAxis& left = chart->LeftAxis();
  EXPECT_DOUBLE_EQ(bottom.Minimum(), 0);  // nothing to show yet
  EXPECT_DOUBLE_EQ(bottom.Maximum(), 1);

  TLineSeries* series = chart->AddLineSeries();
  series->AddXY(7, 100);
  series->AddXY(3, 250);
  series->AddXY(std::numeric_limits<double>::quiet_NaN(), 900);  // a gap, not a value
  series->AddXY(5, 20);
  EXPECT_DOUBLE_EQ(bottom.Minimum(), 3);
  EXPECT_DOUBLE_EQ(bottom.Maximum(), 7);
  EXPECT_DOUBLE_EQ(left.Minimum(), 20);
  EXPECT_DOUBLE_EQ(left.Maximum(), 900);

  TLineSeries* hidden = chart->AddLineSeries();
  hidden->AddXY(-50, 5000);
  hidden->SetVisible(false);
  TLineSeries* onTop = chart->AddLineSeries(&chart->TopAxis());
  onTop->AddXY(1000, 10);
  EXPECT_DOUBLE_EQ(bottom.Minimum(), 3);  // neither the hidden series nor another axis' one
  EXPECT_DOUBLE_EQ(left.Minimum(), 10);   // but the left axis serves every series

  // Switching automatic limits off keeps those reached, as a window fixing an axis expects.
  left.SetAutomatic(false);
  series->AddXY(5, 2000);
  EXPECT_DOUBLE_EQ(left.Maximum(), 900);

  bottom.SetMinMax(9, 1);
  EXPECT_FALSE(bottom.Automatic());
  EXPECT_DOUBLE_EQ(bottom.Minimum(), 1);
  EXPECT_DOUBLE_EQ(bottom.Maximum(), 9);
  series->AddXY(100, 0);
  EXPECT_DOUBLE_EQ(bottom.Maximum(), 9);  // manual limits ignore new data
  bottom.SetAutomatic(true);
  EXPECT_DOUBLE_EQ(bottom.Maximum(), 100);
}

TEST(ChartAxis, SingleValueGetsASpanAroundIt) {
  auto chart = test::MakeChart();
  TLineSeries* series = chart->AddLineSeries();
  series->AddXY(35, 0);
  EXPECT_LT(chart->BottomAxis().Minimum(), 35);
  EXPECT_GT(chart->BottomAxis().Maximum(), 35);
  EXPECT_DOUBLE_EQ(chart->BottomAxis().CalcPosValue(35), chart->PlotRect().center().x());
  EXPECT_LT(chart->LeftAxis().Minimum(), 0);
  EXPECT_GT(chart->LeftAxis().Maximum(), 0);
}

bool IsNiceStep(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
  for (double nice : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(mantissa - nice) < 1e-6) return true;
  return false;
}

TEST(ChartAxis, AutomaticLabelsFallOnRoundStepsWithinTheLimits) {
  struct RangeCase {
    double minimum;
    double maximum;
  };
  const RangeCase cases[] = {{0, 100}, {33, 36}, {-1.7, 2.3}, {0.00012, 0.00047}, {1000, 5400}};
  for (const RangeCase& c : cases) {
    auto chart = test::MakeChart(600, 400);
    for (TChartAxis* axis : {&chart->LeftAxis(), &chart->BottomAxis()}) {
      SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << (axis->Horizontal() ? " x" : " y"));
      axis->SetMinMax(c.minimum, c.maximum);
      const std::vector<double> labels = axis->LabelValues();
      ASSERT_GE(labels.size(), 3u);
      const double step = labels[1] - labels[0];
      EXPECT_TRUE(IsNiceStep(step)) << step;
      EXPECT_GE(labels.front(), c.minimum - 1e-12);
      EXPECT_LE(labels.back(), c.maximum + 1e-12);
      EXPECT_GT(labels.front() - step, c.minimum - step * 1.000001 - 1e-12);
      for (size_t i = 1; i < labels.size(); ++i) EXPECT_NEAR(labels[i] - labels[i - 1], step, step * 1e-6);
      // Labels do not crowd: neighbours keep at least a label's size apart.
      const QFontMetricsF metrics(axis->LabelFont());
      double room = metrics.height();
      if (axis->Horizontal())
        for (double value : labels) room = std::max(room, metrics.horizontalAdvance(axis->FormatLabel(value)));
      EXPECT_GT(std::fabs(axis->CalcPosValue(labels[1]) - axis->CalcPosValue(labels[0])), room);
    }
  }
}

TEST(ChartAxis, IncrementIsKeptUnlessLabelsWouldCollide) {
  auto chart = test::MakeChart(600, 400);
  TChartAxis& left = chart->LeftAxis();
  left.SetMinMax(0, 100);
  left.SetIncrement(25);
  EXPECT_EQ(left.LabelValues(), (std::vector<double>{0, 25, 50, 75, 100}));

  left.SetMinMax(0, 1000);
  left.SetIncrement(0.001);  // a million labels would neither fit nor finish drawing
  const std::vector<double> labels = left.LabelValues();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_LE(labels.size(), 400 / QFontMetricsF(left.LabelFont()).height());
  EXPECT_GT(labels[1] - labels[0], 0.001);
}

TEST(ChartAxis, LabelsUseTheAxisFormat) {
  auto chart = test::MakeChart();
  TChartAxis& bottom = chart->BottomAxis();
  bottom.SetMinMax(0, 2);
  bottom.SetIncrement(0.5);
  bottom.SetLabelFormat(QStringLiteral("###0.00"));
  EXPECT_EQ(bottom.FormatLabel(bottom.LabelValues()[1]), QStringLiteral("0.50"));
  bottom.SetLabelFormat(QStringLiteral("###0.######"));
  EXPECT_EQ(bottom.FormatLabel(bottom.LabelValues()[1]), QStringLiteral("0.5"));
}

}  // namespace
}  // namespace zarnik
