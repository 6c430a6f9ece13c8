// What the tuning dialogs change in a profile window beyond the chart's own properties.
#include "chart/Chart.h"
#include "gui/ProfileForm.h"
#include "gui/TSDiagramDrawing.h"
#include "profiles/ProfileDefaults.h"

namespace zarnik {

void TProfileForm::SetRunningRange(const TChartAxis* axis, double minimum, double maximum) {
  TAxisRange* range = axis == &chart_->LeftAxis()     ? &leftRange_
                      : axis == &chart_->TopAxis()    ? &topRange_
                      : axis == &chart_->BottomAxis() ? &bottomRange_
                                                      : nullptr;
  if (!range) return;
  range->Minimum = minimum;
  range->Maximum = maximum;
}

void TProfileForm::RemoveIsopycnals() {
  while (chart_->ContourSeriesCount() > 0) chart_->RemoveContourSeries(chart_->ContourSeries(0));
}

void TProfileForm::RebuildIsopycnals() {
  RemoveIsopycnals();
  if (IsTSDiagramCode(WindowCode()) && state_[0].IsoPycnShow && currentSeries_ && currentSeries_->Count() > 0)
    BuildIsopycnals();
}

void TProfileForm::ApplyTunedState(bool redraw) {
  // The user's choice here is what the next window of this kind starts with.
  if (services_.WindowDefaults) RememberWindowChoice(state_, *services_.WindowDefaults);
  if (redraw) {
    // The kept mean was averaged on the other vertical coordinate; it cannot be drawn on this one.
    state_[0].MeanMode = false;
    Redraw();
  }
  for (int element = 1; element < static_cast<int>(state_.size()); ++element) ClearCommonSeries(element);
  if (state_[0].MeanMode) {
    AddStatisticsSeries();
    UpdateLegend();
  }
  chart_->update();
}

void TProfileForm::TuneSeries(TLineSeries* series, const TSeriesStyle& style) {
  if (chart_->SeriesIndex(series) < 0) return;
  ApplyStyle(series, style);
  const int tag = series->Tag();
  if (tag >= 0 && tag < static_cast<int>(attrSet_.size())) attrSet_[tag].OwnStyle = true;
  chart_->update();
}

void TProfileForm::AddTunedVariable(int code, int index, const QString& caption) {
  AddVariable(code, index);
  state_[0].Overlay = false;
  Redraw();
  setWindowTitle(windowTitle() + "+" + caption);
}

TSeriesStyle TProfileForm::StyleOfSeries(const TLineSeries& series) {
  TSeriesStyle style;
  style.LineVisible = series.LineVisible();
  style.SymbolVisible = series.SymbolVisible();
  style.SymbolKind = static_cast<int>(series.SymbolKind());
  style.SymbolSize = series.SymbolSize();
  style.LineWidth = series.LineWidth();
  const QColor color = series.Color();
  style.Color = MakeColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                          static_cast<std::uint8_t>(color.blue()));
  return style;
}

}  // namespace zarnik
