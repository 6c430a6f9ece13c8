// The T-S and X-Y diagrams of the profile window.
#include <QPainter>
#include <utility>

#include "chart/Chart.h"
#include "chart/ChartAxis.h"
#include "chart/ChartSeries.h"
#include "chart/ContourSeries.h"
#include "gui/ProfileForm.h"
#include "gui/TSDiagramDrawing.h"
#include "model/CastSet.h"
#include "model/DerivedQuantities.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "profiles/AxisFit.h"
#include "profiles/ProfileStyle.h"
#include "profiles/XYPairing.h"

namespace zarnik {

namespace {
constexpr int kTSFitOffset = 5;
constexpr int kTemperatureOffset = 10;
constexpr double kSalinityMinimumWidth = 5;
}  // namespace

TTSRanges TProfileForm::TSRunningRanges() const {
  // A range that no curve widened (its axis is set by hand or zoomed, so the drawing does not
  // fit it) is what the axis shows: the isopycnals and their labels cover the visible plot
  // instead of vanishing with a range of 1e9 .. -1e9.
  const auto shown = [this](const TAxisRange& range, const TChartAxis& axis) {
    if (!range.Empty()) return std::pair(range.Minimum, range.Maximum);
    if (axis.Automatic()) chart_->EnsureLayout();
    return std::pair(axis.Minimum(), axis.Maximum());
  };
  const auto [tMin, tMax] = shown(leftRange_, chart_->LeftAxis());
  const auto [sMin, sMax] = shown(bottomRange_, chart_->BottomAxis());
  return {tMin, tMax, sMin, sMax};
}

void TProfileForm::FitTSAspect() {
  if (leftRange_.Empty() || bottomRange_.Empty()) return;
  const TTSRanges fitted = zarnik::FitTSAspect(TSRunningRanges());
  leftRange_.Minimum = fitted.TMin;
  leftRange_.Maximum = fitted.TMax;
  bottomRange_.Minimum = fitted.SMin;
  bottomRange_.Maximum = fitted.SMax;
  SetTSAxes(*chart_, fitted, kTSFitOffset);
}

void TProfileForm::BuildIsopycnals() {
  const TTSRanges ranges = TSRunningRanges();
  if (!(ranges.TMin < ranges.TMax) || !(ranges.SMin < ranges.SMax)) return;
  zarnik::BuildIsopycnals(*chart_, state_[0], ranges);
}

void TProfileForm::DrawTSVariable(int element) {
  TZarnikContext& context = Context();
  const auto& window = state_[0];
  const auto& item = state_[element];
  SetTSAxisTitles(*chart_, context, item.VarCode);
  chart_->LeftAxis().SetInverted(false);
  if (window.Overlay) ClearCommonSeries(element);
  TLineSeries* series = AddSeries(element);
  series->SetHorizontalAxis(&chart_->BottomAxis());
  const TTSCurve curve = MakeTSCurve(item.VarCode, context.CastSet.TSProfile);
  for (size_t i = 0; i < curve.Salinity.size(); ++i) series->AddXY(curve.Salinity[i], curve.Temperature[i]);
  pointDepths_[series->Tag()] = curve.Depths;
  const TColor catalogColor = item.VarCode < VarCount ? context.VarInfo[item.VarCode].Color : clBlack;
  ApplyStyle(series, window.Overlay ? HighlightStyle(item, catalogColor)
                                    : NormalStyle(item, static_cast<int>(curve.Salinity.size())));

  const bool temperatureManual = window.ManualLimits || chart_->Zoomed();
  const bool salinityManual = state_[1].ManualLimits || chart_->Zoomed();
  if (!temperatureManual) {
    FitAxis(leftRange_, curve.Temperature, 0);
    if (!leftRange_.Empty()) {
      chart_->LeftAxis().SetMinMax(leftRange_.Minimum, leftRange_.Maximum);
      chart_->LeftAxis().SetAutomatic(false);
      chart_->LeftAxis().SetMinimumOffset(kTemperatureOffset);
      chart_->LeftAxis().SetMaximumOffset(kTemperatureOffset);
    }
  }
  if (!salinityManual) {
    const TAxisLimits limits = FitAxis(bottomRange_, curve.Salinity, kSalinityMinimumWidth);
    if (!limits.Automatic) {
      bottomRange_.Minimum = limits.Minimum;
      bottomRange_.Maximum = limits.Maximum;
      chart_->BottomAxis().SetMinMax(limits.Minimum, limits.Maximum);
      chart_->BottomAxis().SetAutomatic(false);
    }
  }
  if (!temperatureManual && !salinityManual && !allMode_) FitTSAspect();
  // The all-stations command builds them once the last station is in.
  if (!allMode_ && window.IsoPycnShow) BuildIsopycnals();
}

void TProfileForm::FinishTSAllStations() {
  if (!chart_->Zoomed()) FitTSAspect();
  if (state_[0].IsoPycnShow) BuildIsopycnals();
}

void TProfileForm::DrawXYVariable(int element) {
  TZarnikContext& context = Context();
  const auto& item = state_[element];
  const TProgramState& program = context.ProgramState;
  chart_->LeftAxis().SetInverted(false);
  TLineSeries* series = AddSeries(element);
  series->SetHorizontalAxis(&chart_->BottomAxis());
  TDerivedQuantities engine(context);
  const TXYPairs pairs = XYPairsForLoadedCast(engine, program.FXVarCode, program.FXVarIndex, program.FYVarCode,
                                              program.FYVarIndex);
  for (size_t i = 0; i < pairs.X.size(); ++i) series->AddXY(pairs.X[i], pairs.Y[i]);
  pointDepths_[series->Tag()] = pairs.Depths;
  ApplyStyle(series, NormalStyle(item, static_cast<int>(pairs.X.size())));
  if (colourCode_ >= 0) {
    std::vector<double> z = ThirdVariableForLoadedCast(engine, colourCode_, colourIndex_, pairs.Depths);
    colourRange_.Include(z);
    colourValues_[series->Tag()] = std::move(z);
    ColourXYPoints();
  }
  if (chart_->LeftAxis().Title().isEmpty())
    chart_->LeftAxis().SetTitle(QString::fromStdString(VariableAxisTitle(context, program.FYVarCode, program.FYVarIndex)));
  if (chart_->BottomAxis().Title().isEmpty())
    chart_->BottomAxis().SetTitle(QString::fromStdString(VariableAxisTitle(context, program.FXVarCode, program.FXVarIndex)));
  chart_->LeftAxis().SetAutomatic(true);
  chart_->BottomAxis().SetAutomatic(true);
}

void TProfileForm::DrawTSLabels(QPainter& painter) {
  if (!IsTSDiagramCode(state_[0].VarCode) || !state_[0].IsoPycnShow || chart_->ContourSeriesCount() == 0) return;
  if (!currentSeries_ || currentSeries_->Count() == 0) return;
  DrawIsopycnalLabels(painter, *chart_, *chart_->ContourSeries(0), state_[0], TSRunningRanges());
}

}  // namespace zarnik
