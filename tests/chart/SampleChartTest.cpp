#include "ChartTestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace zarnik {
namespace {

// A temperature profile as a profile window draws it: depth down the inverted left axis,
// temperature on the top axis, salinity on the bottom axis, two more variables on extra axes
// stacked inside the plot, a legend, a contour set behind the curves and the readout callout.
struct SampleChart {
  std::unique_ptr<TChart> chart = test::MakeChart(560, 720);
  TLineSeries* temperature = nullptr;
  TLineSeries* salinity = nullptr;
  TLineSeries* oxygen = nullptr;
  TLineSeries* silicate = nullptr;
  TContourSeries* contours = nullptr;
  TAnnotation* callout = nullptr;
  int axisSpacing = 0;

  SampleChart() {
    TChart& c = *chart;
    c.SetTitle(QStringLiteral("St. 12  45.500N 37.250E  12.07.2024"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(11);
    c.SetTitleFont(titleFont);
    c.Legend().SetVisible(true);
    c.LeftAxis().SetInverted(true);
    c.LeftAxis().SetTitle(QStringLiteral("Depth,m"));
    c.TopAxis().SetTitle(QStringLiteral("Temperature, °C"));
    c.BottomAxis().SetTitle(QStringLiteral("Salinity, psu"));
    for (TChartAxis* axis : {&c.TopAxis(), &c.BottomAxis()}) {
      axis->SetMinimumOffset(10);
      axis->SetMaximumOffset(10);
    }
    const QFontMetrics title(c.BottomAxis().TitleFont());
    const QFontMetrics labels(c.BottomAxis().LabelFont());
    axisSpacing = int(1.5 * title.height()) + labels.height() + 2 * c.BottomAxis().TickLength();
    TChartAxis* oxygenAxis = c.AddExtraAxis();
    TChartAxis* silicateAxis = c.AddExtraAxis();
    oxygenAxis->SetTitle(QStringLiteral("Oxygen, ml/l"));
    silicateAxis->SetTitle(QStringLiteral("Silicate, µM"));
    oxygenAxis->SetPositionAbovePlotBottom(axisSpacing);
    silicateAxis->SetPositionAbovePlotBottom(2 * axisSpacing);
    for (TChartAxis* axis : {oxygenAxis, silicateAxis}) {
      axis->SetLabelFormat(QStringLiteral("###0.0######"));
      axis->SetMinimumOffset(10);
      axis->SetMaximumOffset(10);
    }
    c.LeftAxis().SetMinimumOffset(2 * axisSpacing);

    contours = c.AddContourSeries();
    std::vector<double> xs, ys, values;
    for (int i = 0; i < 30; ++i) xs.push_back(17.5 + i * 0.15);
    for (int j = 0; j < 26; ++j) ys.push_back(j * 20.0);
    for (double y : ys)
      for (double x : xs) values.push_back(x + 0.004 * y + 0.3 * std::sin(y / 60));
    contours->SetGrid(xs, ys, values);
    contours->SetLevels({18, 18.5, 19, 19.5, 20, 20.5, 21, 21.5, 22});
    contours->SetColor(QColor(160, 160, 160));
    contours->SetDotted(true);
    contours->SetSmoothing(true, 2);

    temperature = AddProfile(&c.TopAxis(), QStringLiteral("Temperature"), Qt::red,
                             [](double z) { return 4 + 20 * std::exp(-z / 60); });
    salinity = AddProfile(&c.BottomAxis(), QStringLiteral("Salinity"), Qt::blue,
                          [](double z) { return 18 + 4 * (1 - std::exp(-z / 150)); });
    oxygen = AddProfile(oxygenAxis, QStringLiteral("Oxygen"), QColor(0, 128, 0),
                        [](double z) { return 6.5 * std::exp(-z / 120); });
    silicate = AddProfile(silicateAxis, QStringLiteral("Silicate"), QColor(128, 0, 128),
                          [](double z) { return 2 + z * 0.3; });
    salinity->SetSymbolVisible(true);
    salinity->SetSymbolKind(TSymbolKind::Diamond);
    oxygen->SetSymbolVisible(true);
    oxygen->SetSymbolKind(TSymbolKind::Triangle);

    callout = c.AddAnnotation();
    callout->SetText(QStringLiteral("Z=100.0\rT=7.7739"));
    callout->SetActive(true);
    callout->SetCalloutPoint(QPointF(temperature->CalcXPos(5), temperature->CalcYPos(5)));
  }

  template <typename Profile>
  TLineSeries* AddProfile(TChartAxis* axis, const QString& title, const QColor& color, Profile profile) {
    TLineSeries* series = chart->AddLineSeries(axis);
    series->SetTitle(title);
    series->SetColor(color);
    series->SetLineWidth(2);
    for (double z = 0; z <= 500; z += 20) series->AddXY(profile(z), z);
    return series;
  }
};

TEST(SampleChart, RendersEverySeriesWhereTheAxesPutIt) {
  SampleChart sample;
  const QImage image = sample.chart->RenderToImage();
  if (const char* path = std::getenv("ZARNIK_CHART_SAMPLE_PNG")) image.save(QString::fromLocal8Bit(path));

  for (TLineSeries* series : {sample.temperature, sample.salinity, sample.oxygen, sample.silicate}) {
    // Midway between two levels the line passes through the middle of its segment.
    const QPointF middle((series->CalcXPos(3) + series->CalcXPos(4)) / 2,
                         (series->CalcYPos(3) + series->CalcYPos(4)) / 2);
    EXPECT_TRUE(test::NearColor(test::PixelAt(image, middle), series->Color()))
        << series->Title().toStdString() << " at " << middle.x() << "," << middle.y() << ": "
        << test::PixelAt(image, middle).name().toStdString();
  }
  // The inverted depth axis puts the surface at the top and leaves the stacked axes room.
  const QRectF plot = sample.chart->PlotRect();
  EXPECT_LT(sample.temperature->CalcYPos(0), plot.top() + 2);
  EXPECT_NEAR(sample.chart->LeftAxis().CalcPosValue(500), plot.bottom() - 2 * sample.axisSpacing, 0.5);
  EXPECT_LT(sample.chart->Legend().Rect().top(), sample.chart->height());
  EXPECT_GT(sample.chart->Legend().Rect().top(), plot.bottom());
}

}  // namespace
}  // namespace zarnik
