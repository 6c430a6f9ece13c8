// Composition of the chart: series per variable and station, their axes, styles and ranges,
// the legend, the read-outs and the quality-flag marks.
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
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
#include "profiles/StationColours.h"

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
  stationLegend_.Shown = false;
  colourValues_.clear();
  colourRange_.Reset();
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
    chart_->LeftAxis().SetTitle(QString(context.ProgramState.FPotentialDensity ? "Sigma-t pot" : "Sigma-t") +
                                QString::fromStdString(VariableUnit(2, context.ProgramState.RussianUse)));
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
    axis->SetTitle(QString::fromStdString(VariableAxisTitle(context, item.VarCode, item.AddIndex)));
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
  }
  StackExtraAxes();
}

void TProfileForm::StackExtraAxes() {
  // A variable without a value at the drawn stations gets no axis: a window of all measured
  // variables lists every parameter of the category, and their empty axes used to take the
  // whole plot, leaving the profiles a sliver with a meaningless depth scale.
  // Nor does it get a legend entry.
  for (int s = 0; s < chart_->SeriesCount(); ++s) chart_->Series(s)->SetShowInLegend(chart_->Series(s)->Count() > 0);
  int used = 0;
  for (int k = 0; k < chart_->ExtraAxisCount(); ++k) {
    TChartAxis* axis = chart_->ExtraAxis(k);
    bool hasData = false;
    for (int s = 0; s < chart_->SeriesCount() && !hasData; ++s)
      hasData = chart_->Series(s)->HorizontalAxis() == axis && chart_->Series(s)->Count() > 0;
    axis->SetVisible(hasData);
    if (hasData) axis->SetPositionAbovePlotBottom(++used * axisSpacing_);
  }
  if (!state_[0].ManualLimits && !chart_->Zoomed()) chart_->LeftAxis().SetMinimumOffset(used * axisSpacing_);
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
  DrawStationLegend(painter);
  DrawColourBar(painter);
}

void TProfileForm::SetColourVariable(int code, int index) {
  colourCode_ = code;
  colourIndex_ = index;
  Redraw();
}

const std::vector<double>& TProfileForm::ColourValues(const TLineSeries* series) const {
  static const std::vector<double> none;
  const auto found = colourValues_.find(series->Tag());
  return found == colourValues_.end() ? none : found->second;
}

void TProfileForm::ColourXYPoints() {
  // Every point takes its place along the ramp from the smallest to the largest value of all
  // drawn points; a point without a value stays hollow grey.
  const double low = colourRange_.Minimum;
  const double span = colourRange_.Maximum - colourRange_.Minimum;
  for (int s = 0; s < chart_->SeriesCount(); ++s) {
    TLineSeries* series = chart_->Series(s);
    const auto found = colourValues_.find(series->Tag());
    if (found == colourValues_.end()) continue;
    std::vector<QColor> colours;
    colours.reserve(found->second.size());
    for (double z : found->second) {
      if (!std::isfinite(z)) colours.emplace_back(255, 255, 255);
      else colours.push_back(ToQColor(StationRampColor(span > 0 ? (z - low) / span : 0.5)));
    }
    series->SetSymbolVisible(true);
    series->SetSymbolSize(std::max(series->SymbolSize(), 4));
    series->SetSymbolPenColor(Qt::gray);
    series->SetPointColors(std::move(colours));
  }
}

namespace {

// The corner of the plot, above any stacked extra axes, where a legend of `box` size hides
// the fewest points.
QRectF QuietCorner(const TChart& chart, const QSizeF& box, bool preferTop) {
  const QRectF plot = chart.PlotRect();
  // The data end where the vertical axis' range ends.
  const TChartAxis& vertical = chart.LeftAxis();
  const double dataBottom =
      std::clamp(std::max(vertical.CalcPosValue(vertical.Minimum()), vertical.CalcPosValue(vertical.Maximum())), plot.top(),
                 plot.bottom());
  const double left = plot.left() + 6, right = plot.right() - 6 - box.width();
  const double top = plot.top() + 6, bottom = std::max(top, dataBottom - 6 - box.height());
  const QPointF corners[] = {{right, preferTop ? top : bottom}, {right, preferTop ? bottom : top},
                             {left, preferTop ? top : bottom},  {left, preferTop ? bottom : top}};
  // The corner hiding the fewest points; the preferred one among equals.
  QRectF best;
  long long fewest = -1;
  for (const QPointF& corner : corners) {
    const QRectF candidate(corner, box);
    long long hidden = 0;
    for (int s = 0; s < chart.SeriesCount(); ++s) {
      const TLineSeries* series = chart.Series(s);
      if (!series->Visible()) continue;
      for (int i = 0; i < series->Count(); ++i) hidden += candidate.contains(series->CalcXPos(i), series->CalcYPos(i));
    }
    if (fewest < 0 || hidden < fewest) {
      fewest = hidden;
      best = candidate;
    }
  }
  return best;
}

void DrawRampLegend(QPainter& painter, const TChart& chart, const QString& title, const QString& top,
                    const QString& bottom, bool preferTop) {
  const QRectF plot = chart.PlotRect();
  const QFont font("Arial", 8);
  const QFontMetricsF metrics(font);
  const double barWidth = 10;
  const double barHeight = std::clamp(plot.height() / 3, 40.0, 160.0);
  const double textWidth = std::max(metrics.horizontalAdvance(top), metrics.horizontalAdvance(bottom));
  const double titleHeight = title.isEmpty() ? 0 : metrics.height() + 2;
  const QSizeF box(std::max(textWidth + 4 + barWidth, metrics.horizontalAdvance(title)) + 6,
                   titleHeight + barHeight + metrics.height() + 6);
  const QRectF area = QuietCorner(chart, box, preferTop);
  const QRectF bar(area.right() - 3 - barWidth, area.top() + 3 + titleHeight + metrics.height() / 2, barWidth, barHeight);
  const QRectF topBox(bar.left() - 4 - textWidth, bar.top() - metrics.height() / 2, textWidth, metrics.height());
  const QRectF bottomBox(bar.left() - 4 - textWidth, bar.bottom() - metrics.height() / 2, textWidth, metrics.height());
  // Position 0 of the ramp at the top for stations (the first one), at the bottom for values.
  QLinearGradient ramp(preferTop ? bar.bottomLeft() : bar.topLeft(), preferTop ? bar.topLeft() : bar.bottomLeft());
  for (int i = 0; i <= 10; ++i) ramp.setColorAt(i / 10.0, ToQColor(StationRampColor(i / 10.0)));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 220));
  painter.drawRect(area);
  painter.setBrush(ramp);
  painter.setPen(QPen(Qt::black, 0.5));
  painter.drawRect(bar);
  painter.setFont(font);
  painter.setPen(Qt::black);
  if (!title.isEmpty())
    painter.drawText(QRectF(area.left() + 3, area.top() + 2, area.width() - 6, metrics.height()), Qt::AlignRight | Qt::AlignVCenter, title);
  painter.drawText(topBox, Qt::AlignRight | Qt::AlignVCenter, top);
  painter.drawText(bottomBox, Qt::AlignRight | Qt::AlignVCenter, bottom);
  painter.restore();
}

}  // namespace

void TProfileForm::DrawColourBar(QPainter& painter) {
  if (colourCode_ < 0 || colourValues_.empty() || colourRange_.Empty()) return;
  // The largest value at the top.
  DrawRampLegend(painter, *chart_, QString::fromStdString(VariableAxisTitle(Context(), colourCode_, colourIndex_)),
                 QString::number(colourRange_.Maximum, 'g', 5), QString::number(colourRange_.Minimum, 'g', 5), true);
}

void TProfileForm::SetColourByDate(bool byDate) {
  colourByDate_ = byDate;
  if (stationLegend_.Shown) ColourAllStations();
}

void TProfileForm::ColourAllStations() {
  // A diagram coloured by a third variable keeps those colours.
  if (colourCode_ >= 0 && !colourValues_.empty()) return;
  TZarnikContext& context = Context();
  const auto& casts = context.CastSet.Casts;
  // The stations in the order they were drawn, each with the series drawn for it.
  std::vector<int> stations;
  std::vector<double> dates;
  for (int s = 0; s < chart_->SeriesCount(); ++s) {
    const TAttrItem* attr = AttrOf(chart_->Series(s));
    if (!attr || attr->CastIndex < 0 || attr->CastIndex >= static_cast<int>(casts.size())) continue;
    if (std::find(stations.begin(), stations.end(), attr->CastIndex) != stations.end()) continue;
    stations.push_back(attr->CastIndex);
    dates.push_back(casts[attr->CastIndex].DateTime);
  }
  stationLegend_.Shown = stations.size() > 1;
  if (!stationLegend_.Shown) return;
  const std::vector<double> positions = StationRampPositions(dates, colourByDate_);
  for (int s = 0; s < chart_->SeriesCount(); ++s) {
    TLineSeries* series = chart_->Series(s);
    const TAttrItem* attr = AttrOf(series);
    if (!attr) continue;
    const auto at = std::find(stations.begin(), stations.end(), attr->CastIndex);
    if (at == stations.end()) continue;
    const QColor color = ToQColor(StationRampColor(positions[at - stations.begin()]));
    series->SetColor(color);
    series->SetSymbolPenColor(color);
    series->SetSymbolFillColor(color);
  }
  const bool byDate = colourByDate_ && *std::max_element(dates.begin(), dates.end()) > *std::min_element(dates.begin(), dates.end());
  if (byDate) {
    const auto first = std::min_element(dates.begin(), dates.end()) - dates.begin();
    const auto last = std::max_element(dates.begin(), dates.end()) - dates.begin();
    stationLegend_.First = QString::fromStdString(CastDateText(context, casts[stations[first]]));
    stationLegend_.Last = QString::fromStdString(CastDateText(context, casts[stations[last]]));
  } else {
    const QString prefix = Tr("Ст. ", "St. ");
    stationLegend_.First = prefix + QString::fromStdString(casts[stations.front()].Name.Str());
    stationLegend_.Last = prefix + QString::fromStdString(casts[stations.back()].Name.Str());
  }
  chart_->update();
}

void TProfileForm::DrawStationLegend(QPainter& painter) {
  // Deep and cold water leaves profiles and T-S curves the most room at the bottom right.
  if (stationLegend_.Shown) DrawRampLegend(painter, *chart_, QString(), stationLegend_.First, stationLegend_.Last, false);
}

}  // namespace zarnik
