#include "gui/TSDiagramDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "chart/Chart.h"
#include "chart/ChartAxis.h"
#include "chart/ContourSeries.h"
#include "gui/SchemeDrawing.h"
#include "model/CastSet.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "profiles/IsopycnalLabels.h"
#include "profiles/Isopycnals.h"
#include "science/Marine.h"

namespace zarnik {

namespace {
// Labels are placed by walking pixel columns and rows, so the walk stays within a sane span.
constexpr double kLargestLabelledPixel = 1e5;
}  // namespace

bool IsTSDiagramCode(int code) { return code == kCodeTSPlot || code == kCodeTpotSPlot; }

TTSCurve MakeTSCurve(int code, const std::vector<TDepthTS>& levels) {
  TTSCurve curve;
  for (const TDepthTS& level : levels) {
    curve.Salinity.push_back(level.S);
    curve.Temperature.push_back(code == kCodeTpotSPlot ? PotTemp(level.S, level.T, level.Depth) : level.T);
    curve.Depths.push_back(level.Depth);
  }
  return curve;
}

void SetTSAxisTitles(TChart& chart, const TZarnikContext& context, int code) {
  const bool russian = context.ProgramState.RussianUse;
  if (chart.LeftAxis().Title().isEmpty()) {
    const int temperatureCode = code == kCodeTpotSPlot ? 4 : 0;
    chart.LeftAxis().SetTitle(QString::fromStdString(VariableName(context.VarInfo[temperatureCode], russian) +
                                                     VariableUnit(temperatureCode, russian)));
  }
  if (chart.BottomAxis().Title().isEmpty()) {
    chart.BottomAxis().SetTitle(QString::fromStdString(VariableName(context.VarInfo[1], russian) + VariableUnit(1, russian)));
  }
}

void SetTSAxes(TChart& chart, const TTSRanges& ranges, int offset) {
  chart.LeftAxis().SetInverted(false);
  chart.LeftAxis().SetMinMax(ranges.TMin, ranges.TMax);
  chart.LeftAxis().SetAutomatic(false);
  chart.LeftAxis().SetMinimumOffset(offset);
  chart.LeftAxis().SetMaximumOffset(offset);
  chart.BottomAxis().SetMinMax(ranges.SMin, ranges.SMax);
  chart.BottomAxis().SetAutomatic(false);
  chart.BottomAxis().SetMinimumOffset(offset);
  chart.BottomAxis().SetMaximumOffset(offset);
}

TContourSeries* BuildIsopycnals(TChart& chart, TLocalProfileStateItem& element, const TTSRanges& running) {
  while (chart.ContourSeriesCount() > 0) chart.RemoveContourSeries(chart.ContourSeries(0));
  if (!element.IsoPycnShow) return nullptr;
  const TIsopycnalGrid grid = BuildIsopycnalGrid(running);
  double step = element.IsoPycnStep;
  std::vector<double> levels = IsopycnalLevelsFor(grid, element.IsoPycnStepManual, step);
  element.IsoPycnStep = step;

  TContourSeries* series = chart.AddContourSeries(&chart.BottomAxis());
  series->SetGrid(grid.Salinity, grid.Temperature, grid.Values);
  series->SetLevels(std::move(levels));
  series->SetColor(SchemeColor(element.IsoPycnColor));
  series->SetDotted(!element.IsoPycnSolid);
  series->SetSmoothing(true, 2);
  // The grid reaches a unit beyond the data; the plot keeps the running ranges.
  chart.LeftAxis().SetMinMax(running.TMin, running.TMax);
  chart.LeftAxis().SetAutomatic(false);
  chart.BottomAxis().SetMinMax(running.SMin, running.SMax);
  chart.BottomAxis().SetAutomatic(false);
  return series;
}

void DrawIsopycnalLabels(QPainter& painter, const TChart& chart, const TContourSeries& isopycnals,
                         const TLocalProfileStateItem& element, const TTSRanges& running) {
  QFont font = chart.TitleFont();
  font.setPointSize(7);
  const QFontMetrics metrics(font);
  const TChartAxis& bottom = chart.BottomAxis();
  const TChartAxis& left = chart.LeftAxis();
  if (!(running.TMin < running.TMax) || !(running.SMin < running.SMax)) return;
  // Pixel positions of the range's corners; a range far outside the plot (a deep zoom)
  // would give positions beyond an int and is not labelled.
  const double corners[] = {bottom.CalcPosValue(running.SMin), bottom.CalcPosValue(running.SMax),
                            left.CalcPosValue(running.TMax), left.CalcPosValue(running.TMin)};
  for (const double pixel : corners)
    if (!(std::fabs(pixel) < kLargestLabelledPixel)) return;
  TTSPlotMapping plot;
  plot.SMin = running.SMin;
  plot.SMax = running.SMax;
  plot.TMin = running.TMin;
  plot.TMax = running.TMax;
  plot.Left = static_cast<int>(std::lround(corners[0]));
  plot.Width = static_cast<int>(std::lround(corners[1])) - plot.Left;
  plot.Top = static_cast<int>(std::lround(corners[2]));
  plot.Height = static_cast<int>(std::lround(corners[3])) - plot.Top;

  const auto labels = PlaceIsopycnalLabels(isopycnals.Levels(), element.IsoPycnLabelFreq, running, plot, metrics.height());
  painter.save();
  painter.setFont(font);
  painter.setPen(SchemeColor(element.IsoPycnColor));
  painter.setClipRect(chart.PlotRect());
  for (const TIsopycnalLabel& label : labels) {
    painter.save();
    painter.translate(label.X, label.Y);
    painter.rotate(-label.AngleDegrees);
    painter.drawText(0, 0, QString::fromStdString(label.Text));
    painter.restore();
  }
  painter.restore();
}

}  // namespace zarnik
