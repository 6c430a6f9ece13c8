// T-S diagrams of the demonstration cruise: curves, the aspect fit, isopycnals and labels.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QObject>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "chart/Chart.h"
#include "chart/ChartAxis.h"
#include "chart/ChartSeries.h"
#include "chart/ContourSeries.h"
#include "common/UserInterfacePort.h"
#include "gui/TSDiagramDrawing.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"
#include "profiles/AxisFit.h"
#include "profiles/Isopycnals.h"
#include "profiles/XYPairing.h"
#include "model/DerivedQuantities.h"
#include "model/VariableLabels.h"
#include "model/VarCatalog.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

class TSDiagramTest : public ::testing::Test {
 protected:
  RecordingPort port;
  TZarnikContext context;
  TChart chart;
  TLocalProfileStateItem element;
  TTSRanges running;
  TContourSeries* isopycnals = nullptr;

  void SetUp() override {
    context.Port = &port;
    context.StartDir = ZARNIK_SOURCE_DIR;
    context.ProgramState.FDataSource = dsDirectory;
    ResetModelForDataSet(context, std::string(ZARNIK_SOURCE_DIR) + "/data/Demo/stations.dat", true);
    context.Cruises.assign(1, TCruiseItem{});
    DefaultCruiseOptions(context);
    ASSERT_TRUE(LoadCastSet(context));
    ASSERT_GT(context.CastSet.Casts.size(), 10u);
    chart.resize(700, 700);
    element.IsoPycnShow = true;
    element.IsoPycnLabelFreq = 1;
    element.IsoPycnColor = clRed;
    QObject::connect(&chart, &TChart::AfterDraw, [this](QPainter& painter) {
      if (isopycnals) DrawIsopycnalLabels(painter, chart, *isopycnals, element, running);
    });
  }

  // Every station's curve, the running ranges fitted as the all-stations command does.
  void DrawAllStations(int code) {
    SetTSAxisTitles(chart, context, code);
    TAxisRange temperature, salinity;
    for (TCast& cast : context.CastSet.Casts) {
      if (!LoadCast(context, cast)) continue;
      const TTSCurve curve = MakeTSCurve(code, context.CastSet.TSProfile);
      TLineSeries* series = chart.AddLineSeries(&chart.BottomAxis());
      for (size_t i = 0; i < curve.Salinity.size(); ++i) series->AddXY(curve.Salinity[i], curve.Temperature[i]);
      FitAxis(temperature, curve.Temperature, 0);
      FitAxis(salinity, curve.Salinity, 5);
    }
    ASSERT_FALSE(temperature.Empty());
    running = FitTSAspect({temperature.Minimum, temperature.Maximum, salinity.Minimum, salinity.Maximum});
    SetTSAxes(chart, running, 5);
    isopycnals = BuildIsopycnals(chart, element, running);
  }

  void Save(const QImage& image, const char* name) {
    const QString dir = QDir::currentPath() + "/screenshots";
    QDir().mkpath(dir);
    image.save(dir + "/" + name);
  }
};

TEST_F(TSDiagramTest, AllStationsWithLabelledIsopycnals) {
  DrawAllStations(kCodeTSPlot);
  ASSERT_NE(isopycnals, nullptr);
  EXPECT_EQ(chart.ContourSeriesCount(), 1);
  EXPECT_TRUE(isopycnals->Dotted());
  EXPECT_TRUE(isopycnals->Smoothing());
  EXPECT_GT(element.IsoPycnStep, 0);
  double step = 0;
  EXPECT_EQ(isopycnals->Levels(), IsopycnalLevelsFor(BuildIsopycnalGrid(running), false, step));
  EXPECT_EQ(step, element.IsoPycnStep);
  EXPECT_GE(running.TMin, -2);

  const QImage labelled = chart.RenderToImage();
  EXPECT_EQ(chart.LeftAxis().Minimum(), running.TMin);  // the contour grid leaves the limits alone
  EXPECT_EQ(chart.BottomAxis().Maximum(), running.SMax);
  Save(labelled, "ts-demo-cruise.png");
  element.IsoPycnLabelFreq = 1000;  // no level is labelled
  const QImage bare = chart.RenderToImage();
  EXPECT_NE(labelled, bare);

  // Rebuilding replaces the old lines; switching them off removes them.
  element.IsoPycnSolid = true;
  isopycnals = BuildIsopycnals(chart, element, running);
  EXPECT_EQ(chart.ContourSeriesCount(), 1);
  EXPECT_FALSE(isopycnals->Dotted());
  element.IsoPycnShow = false;
  isopycnals = BuildIsopycnals(chart, element, running);
  EXPECT_EQ(isopycnals, nullptr);
  EXPECT_EQ(chart.ContourSeriesCount(), 0);
}

TEST_F(TSDiagramTest, PotentialTemperatureDiagramUsesSurfaceDensityOfThePlottedPairs) {
  element.IsoPycnStepManual = true;
  element.IsoPycnStep = 0.5;
  element.IsoPycnSolid = true;
  element.IsoPycnLabelFreq = 2;
  DrawAllStations(kCodeTpotSPlot);
  ASSERT_NE(isopycnals, nullptr);
  EXPECT_EQ(element.IsoPycnStep, 0.5);
  EXPECT_DOUBLE_EQ(isopycnals->NodeValue(3, 4), Sigma0(isopycnals->GridX()[3], isopycnals->GridY()[4]));
  Save(chart.RenderToImage(), "theta-s-demo-cruise.png");
}

TEST_F(TSDiagramTest, CurvesAndTitles) {
  ASSERT_TRUE(LoadCast(context, context.CastSet.Casts.back()));
  const auto& levels = context.CastSet.TSProfile;
  ASSERT_GT(levels.size(), 2u);
  const TTSCurve t = MakeTSCurve(kCodeTSPlot, levels);
  const TTSCurve theta = MakeTSCurve(kCodeTpotSPlot, levels);
  ASSERT_EQ(t.Temperature.size(), levels.size());
  EXPECT_EQ(t.Temperature.front(), levels.front().T);
  EXPECT_EQ(t.Depths.back(), levels.back().Depth);
  EXPECT_LT(theta.Temperature.back(), t.Temperature.back());  // deep water cools when raised

  chart.LeftAxis().SetTitle("kept");
  context.ProgramState.RussianUse = false;
  SetTSAxisTitles(chart, context, kCodeTpotSPlot);
  EXPECT_EQ(chart.LeftAxis().Title(), "kept");
  EXPECT_FALSE(chart.BottomAxis().Title().isEmpty());
}

TEST_F(TSDiagramTest, XYDiagramOfTwoChemistryVariablesPairsTheirLevels) {
  // Phosphate and nitrate of the demonstration cruise, as the settings dialog would name them.
  context.Cruises[0].FAddData = {{"PO4", 7}, {"NO2_NO3", 13}};
  TCast& cast = context.CastSet.Casts[20];
  ASSERT_TRUE(LoadCast(context, cast));
  ASSERT_GE(context.CastSet.AddProfiles.size(), 2u);
  TDerivedQuantities engine(context);
  const TXYPairs pairs = XYPairsForLoadedCast(engine, VarAdditional, 0, VarAdditional, 1);
  ASSERT_GT(pairs.X.size(), 2u);
  const auto& x = context.CastSet.AddProfiles[0];
  const auto& y = context.CastSet.AddProfiles[1];
  for (size_t i = 0; i < pairs.X.size(); ++i) {
    const auto atDepth = [&](const auto& levels) {
      return std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.Depth == pairs.Depths[i]; });
    };
    ASSERT_NE(atDepth(x), x.end());
    ASSERT_NE(atDepth(y), y.end());
    EXPECT_EQ(atDepth(x)->Value, pairs.X[i]);
    EXPECT_EQ(atDepth(y)->Value, pairs.Y[i]);
  }

  TLineSeries* series = chart.AddLineSeries(&chart.BottomAxis());
  series->SetLineVisible(false);
  series->SetSymbolVisible(true);
  series->SetSymbolSize(3);
  for (size_t i = 0; i < pairs.X.size(); ++i) series->AddXY(pairs.X[i], pairs.Y[i]);
  chart.LeftAxis().SetTitle("NO2_NO3");
  chart.BottomAxis().SetTitle("PO4");
  Save(chart.RenderToImage(), "xy-chemistry.png");
}

}  // namespace
}  // namespace zarnik
