// Composition of the chart: series per variable and station, their axes, styles and ranges,
// the legend, the read-outs and the quality-flag marks.
#include <QApplication>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>

#include "chart/Chart.h"
#include "common/NumberFormat.h"
#include "gui/ProfileForm.h"
#include "model/CastCaption.h"
#include "model/CastFile.h"
#include "model/DerivedQuantities.h"
#include "model/ProfilePreparation.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "profiles/ProfileReadout.h"

namespace zarnik {

namespace {

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

bool IsTsCode(int code) { return code == 7 || code == 8; }

}  // namespace

void TProfileForm::AddVariable(int code, int index) { zarnik::AddVariable(state_, Context(), code, index); }

void TProfileForm::ResetRanges() {
  topRange_.Reset();
  bottomRange_.Reset();
  leftRange_.Reset();
}

void TProfileForm::RemoveAllSeries() {
  chart_->ClearSeries();
  attrSet_.clear();
  pointDepths_.clear();
  flagLevels_.clear();
  currentSeries_ = nullptr;
  clickedSeries_ = nullptr;
}

void TProfileForm::Redraw() {
  RemoveAllSeries();
  ResetRanges();
  DrawCast();
}

bool TProfileForm::LoadCurrentCast() {
  TZarnikContext& context = Context();
  const int index = context.CurrentCastIndex;
  if (index < 0 || index >= static_cast<int>(context.CastSet.Casts.size())) {
    context.CastSet.ClearLevels();
    return false;
  }
  if (!LoadCast(context, context.CurrentCast)) return false;
  if (!PrepareProfiles(context, context.ProgramState.InterType, context.ProgramState.InterStep)) {
    context.Ui().ShowStatus(context.Text("Ст.", "St.") + context.CurrentCast.Name.Str() + ": " +
                            TooManyDepthsText(context, context.ProgramState.InterStep));
  }
  return true;
}

void TProfileForm::DrawCast() {
  TZarnikContext& context = Context();
  if (context.CurrentCastIndex >= 0) chart_->SetTitle(QString::fromStdString(CastCaption(context, context.CurrentCast)));
  buttons_["NoMarkToolButton"]->setEnabled(false);
  if (!LoadCurrentCast()) context.CastSet.ClearLevels();
  const int additional = static_cast<int>(context.CastSet.AddProfiles.size());
  for (int i = 1; i < static_cast<int>(state_.size()); ++i) {
    const int code = state_[i].VarCode;
    if ((code == 43 || code == 44) && state_[i].AddIndex >= additional) continue;
    DrawVariable(i);
  }
  annotation_->SetActive(false);
  currentSeries_ = chart_->SeriesCount() > 0 ? chart_->Series(chart_->SeriesCount() - 1) : nullptr;
  UpdateLegend();
  QueryFlagMarks();
}

TChartAxis* TProfileForm::AxisOfElement(int element) {
  if (element == 1) return &chart_->TopAxis();
  if (element == 2) return &chart_->BottomAxis();
  const int extra = element - 3;
  while (chart_->ExtraAxisCount() <= extra) {
    TChartAxis* axis = chart_->AddExtraAxis();
    axis->SetGridVisible(false);
    axis->SetPenWidth(1);
    axis->SetLabelFormat("###0.0######");
  }
  return chart_->ExtraAxis(extra);
}

TLineSeries* TProfileForm::AddSeries(int element) {
  TZarnikContext& context = Context();
  const auto& item = state_[element];
  TLineSeries* series = chart_->AddLineSeries(AxisOfElement(element));
  series->SetTitle(QString::fromStdString(VariableLabel(context, item.VarCode, item.AddIndex)));
  attrSet_.push_back({element, context.CurrentCastIndex, false});
  series->SetTag(static_cast<int>(attrSet_.size()) - 1);
  return series;
}

void TProfileForm::ApplyStyle(TLineSeries* series, const TSeriesStyle& style) {
  const QColor color = ToQColor(style.Color);
  series->SetColor(color);
  series->SetSymbolPenColor(color);
  series->SetSymbolFillColor(color);
  series->SetLineVisible(style.LineVisible);
  series->SetSymbolVisible(style.SymbolVisible);
  series->SetSymbolKind(static_cast<TSymbolKind>(style.SymbolKind));
  series->SetSymbolSize(style.SymbolSize);
  series->SetLineWidth(style.LineWidth);
}

const TAttrItem* TProfileForm::AttrOf(const TLineSeries* series) const {
  const int tag = series->Tag();
  return tag >= 0 && tag < static_cast<int>(attrSet_.size()) ? &attrSet_[tag] : nullptr;
}

int TProfileForm::SeriesLevelCount(const TLineSeries* series) const { return series->Count(); }

void TProfileForm::ClearCommonSeries(int element) {
  for (int s = 0; s < chart_->SeriesCount(); ++s) {
    TLineSeries* series = chart_->Series(s);
    const TAttrItem* attr = AttrOf(series);
    if (attr && attr->StateIndex == element && !attr->OwnStyle)
      ApplyStyle(series, NormalStyle(state_[element], SeriesLevelCount(series)));
  }
}

void TProfileForm::DrawVariable(int element) {
  TZarnikContext& context = Context();
  const auto& window = state_[0];
  const auto& item = state_[element];
  const int code = item.VarCode;
  if (IsTsCode(code)) return DrawTSVariable(element);
  if (code == 47) return DrawXYVariable(element);
  if (window.DensityAxis)
    chart_->LeftAxis().SetTitle(context.ProgramState.FPotentialDensity ? "Sigma-t pot" : "Sigma-t");
  else
    chart_->LeftAxis().SetTitle(Tr("Глубина,м", "Depth,m"));
  chart_->LeftAxis().SetInverted(true);
  if (window.Overlay) ClearCommonSeries(element);

  TLineSeries* series = AddSeries(element);
  const TDerivedQuantities engine(context);
  const auto points = engine.ProfileChartPoints(code, item.AddIndex, window.DensityAxis);
  std::vector<double> values, depths, verticals;
  values.reserve(points.size());
  depths.reserve(points.size());
  verticals.reserve(points.size());
  for (const auto& point : points) {
    series->AddXY(point.Value, point.Vertical);
    values.push_back(point.Value);
    verticals.push_back(point.Vertical);
    depths.push_back(point.Depth);
  }
  pointDepths_[series->Tag()] = std::move(depths);
  leftRange_.Include(verticals);
  const TColor catalogColor = code < VarCount ? context.VarInfo[code].Color : clBlack;
  ApplyStyle(series, window.Overlay ? HighlightStyle(item, catalogColor)
                                    : NormalStyle(item, static_cast<int>(points.size())));
  FinishSeries(series, element, values);
}

void TProfileForm::FinishSeries(TLineSeries* series, int element, const std::vector<double>& values) {
  TZarnikContext& context = Context();
  const auto& item = state_[element];
  TChartAxis* axis = series->HorizontalAxis();
  if (axis->Title().isEmpty())
    axis->SetTitle(QString::fromStdString(VariableLabel(context, item.VarCode, item.AddIndex) +
                                          (item.VarCode == 43 ? std::string() : VariableUnit(context, item.VarCode))));
  if (element == 1 || element == 2) {
    TAxisRange& range = element == 1 ? topRange_ : bottomRange_;
    if (!item.ManualLimits && !chart_->Zoomed()) {
      const TAxisLimits limits = FitAxis(range, values, MinimumAxisWidth(item.VarCode));
      if (limits.Automatic)
        axis->SetAutomatic(true);
      else
        axis->SetMinMax(limits.Minimum, limits.Maximum);
    }
  } else {
    const QFontMetrics title(chart_->BottomAxis().TitleFont());
    const QFontMetrics labels(chart_->BottomAxis().LabelFont());
    axisSpacing_ = static_cast<int>(1.5 * title.height()) + labels.height() + 2 * chart_->BottomAxis().TickLength();
    for (int k = 0; k < chart_->ExtraAxisCount(); ++k) chart_->ExtraAxis(k)->SetPositionAbovePlotBottom((k + 1) * axisSpacing_);
  }
  if (!state_[0].ManualLimits && !chart_->Zoomed())
    chart_->LeftAxis().SetMinimumOffset(chart_->ExtraAxisCount() * axisSpacing_);
}

void TProfileForm::UpdateLegend() {
  const auto& window = state_[0];
  const bool hidden = IsTsCode(window.VarCode) || chart_->SeriesCount() == 1 || allMode_ || window.LegendHidden ||
                      window.Overlay;
  chart_->Legend().SetVisible(!hidden && chart_->SeriesCount() > 0);
}

// --- Read-outs -----------------------------------------------------------------------------

void TProfileForm::ChartMouseMove(QPoint position) {
  TZarnikContext& context = Context();
  if (state_.size() < 2) return;
  const int windowCode = state_[0].VarCode;
  if (IsTsCode(windowCode)) {
    statusText_ = QString::fromStdString(TSStatusReadoutText(chart_->LeftAxis().CalcPosPoint(position.y()),
                                                             chart_->BottomAxis().CalcPosPoint(position.x())));
  } else if (windowCode == 47) {
    statusText_ = QString::fromStdString(XYStatusReadoutText(chart_->BottomAxis().CalcPosPoint(position.x()),
                                                             chart_->LeftAxis().CalcPosPoint(position.y())));
  } else {
    const auto shortName = [&](int element) { return context.VarInfo[state_[element].VarCode].ShortName; };
    TStatusReadout readout;
    readout.DensityAxis = state_[0].DensityAxis;
    readout.Vertical = chart_->LeftAxis().CalcPosPoint(position.y());
    readout.TopName = shortName(1);
    readout.TopValue = chart_->TopAxis().CalcPosPoint(position.x());
    if (state_.size() > 2) {
      readout.HasBottom = true;
      readout.BottomName = shortName(2);
      readout.BottomValue = chart_->BottomAxis().CalcPosPoint(position.x());
    }
    for (int k = 0; k < chart_->ExtraAxisCount(); ++k)
      readout.ExtraAxes.emplace_back(chart_->ExtraAxis(k)->Title().toStdString(), chart_->ExtraAxis(k)->CalcPosPoint(position.x()));
    statusText_ = QString::fromStdString(StatusReadoutText(readout));
  }
  statusBar_->showMessage(statusText_);
  if (state_[0].PointsMode && currentSeries_) {
    const int nearest = currentSeries_->NearestPoint(position);
    if (nearest >= 0) ShowPointReadout(currentSeries_, nearest);
  }
}

void TProfileForm::ShowPointReadout(TLineSeries* series, int index) {
  TZarnikContext& context = Context();
  const TAttrItem* attr = AttrOf(series);
  const int code = attr ? state_[attr->StateIndex].VarCode : state_[1].VarCode;
  const int windowCode = state_[0].VarCode;
  const auto found = pointDepths_.find(series->Tag());
  const double depth = found != pointDepths_.end() && index < static_cast<int>(found->second.size()) ? found->second[index] : 0;
  const double x = series->XValue(index);
  const double y = series->YValue(index);
  const TProgramState& program = context.ProgramState;
  // An additional parameter goes by its own name: the catalogue entry of its code is shared.
  const auto shortName = [&](int varCode, int addIndex) {
    if (varCode == 43 || varCode == 44) return VariableLabel(context, varCode, addIndex);
    return varCode < VarCount ? context.VarInfo[varCode].ShortName : std::string();
  };
  std::string text;
  if (IsTsCode(windowCode)) {
    text = TSPointReadout(depth, y, x);
  } else if (windowCode == 47) {
    text = XYPointReadout(depth, shortName(program.FXVarCode, program.FXVarIndex), x,
                          shortName(program.FYVarCode, program.FYVarIndex), y);
  } else if (state_[0].DensityAxis) {
    text = DensityPointReadout(depth, y, shortName(code, attr ? state_[attr->StateIndex].AddIndex : 0), x);
  } else {
    text = DepthPointReadout(y, shortName(code, attr ? state_[attr->StateIndex].AddIndex : 0), x);
  }
  // Depth mode reads the depth off the axis; a T-S diagram keeps it behind each point.
  if (attr && ReadoutSetsPickedDepth(windowCode, state_[0].DensityAxis))
    *pickedDepth_ = {static_cast<float>(IsTsCode(windowCode) ? depth : y), attr->CastIndex};
  annotation_->SetText(QString::fromStdString(text));
  annotation_->SetCalloutPoint(QPointF(series->CalcXPos(index), series->CalcYPos(index)));
  annotation_->SetFillColor(Qt::yellow);
  annotation_->SetPointerFillColor(Qt::yellow);
  annotation_->SetActive(true);
}

// --- Clicks --------------------------------------------------------------------------------

void TProfileForm::ChartClickSeries(TLineSeries* series, int pointIndex, const TChartClick& click) {
  TZarnikContext& context = Context();
  buttons_["NoMarkToolButton"]->setEnabled(false);
  const TAttrItem* attr = AttrOf(series);
  const auto& window = state_[0];
  if (click.button == Qt::LeftButton) {
    currentSeries_ = series;
    if (window.PointsMode && pointIndex >= 0) ShowPointReadout(series, pointIndex);
    if (!window.MeanMode && window.Overlay && attr) {
      for (int s = 0; s < chart_->SeriesCount(); ++s) {
        TLineSeries* other = chart_->Series(s);
        const TAttrItem* otherAttr = AttrOf(other);
        if (!otherAttr || otherAttr->OwnStyle) continue;
        const auto& item = state_[otherAttr->StateIndex];
        const TColor catalogColor = item.VarCode < VarCount ? context.VarInfo[item.VarCode].Color : clBlack;
        ApplyStyle(other, otherAttr->CastIndex == attr->CastIndex ? HighlightStyle(item, catalogColor)
                                                                  : NormalStyle(item, other->Count()));
      }
      if (attr->CastIndex >= 0 && attr->CastIndex < static_cast<int>(context.CastSet.Casts.size())) {
        context.CurrentCast = context.CastSet.Casts[attr->CastIndex];
        clickedSeries_ = series;
        buttons_["NoMarkToolButton"]->setEnabled(context.CurrentCast.Marked);
      }
    }
  }
  if (click.doubleClick && !window.PointsMode && services_.OpenSeriesSettings) services_.OpenSeriesSettings(series);
  if (!window.MeanMode && attr) {
    chart_->SetTitle(QString::fromStdString(CastCaption(context, context.CurrentCast)));
    if (services_.SelectStationByIndex && attr->CastIndex != context.CurrentCastIndex) {
      selectingStation_ = true;
      services_.SelectStationByIndex(attr->CastIndex);
      selectingStation_ = false;
    }
    context.CurrentCastIndex = attr->CastIndex;
    buttons_["EditToolButton"]->setEnabled(true);
    buttons_["SaveToolButton"]->setEnabled(true);
  }
}

// --- After drawing ---------------------------------------------------------------------

void TProfileForm::ChartAfterDraw(QPainter& painter) {
  DrawTSLabels(painter);
  DrawFlagMarks(painter);
}

}  // namespace zarnik
