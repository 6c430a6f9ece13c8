// The window's own station commands: stepping, adding, all stations, the mean profile,
// saving and unmarking.
#include <QApplication>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/Chart.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "gui/FileDialogs.h"
#include "gui/ProfileForm.h"
#include "gui/TSDiagramDrawing.h"
#include "model/CastCaption.h"
#include "model/ZarnikContext.h"
#include "profiles/ProfileSaveFormat.h"
#include "profiles/TSMean.h"

namespace zarnik {

namespace {

constexpr double kBeyondAnyDate = 1e9;

class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

int Wrap(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

void TProfileForm::BeginStationCommand() {
  buttons_["NoMarkToolButton"]->setEnabled(false);
  zoomMemory_ = false;
}

void TProfileForm::MoveToStation(int index) {
  TZarnikContext& context = Context();
  context.CurrentCastIndex = index;
  if (services_.SelectStation) services_.SelectStation(index);
  context.CurrentCast = context.CastSet.Casts[index];
  if (services_.RefreshStatusLine) services_.RefreshStatusLine();
}

void TProfileForm::StepStation(int direction, bool markedOnly) {
  BeginStationCommand();
  TZarnikContext& context = Context();
  buttons_["EditToolButton"]->setEnabled(true);
  buttons_["SaveToolButton"]->setEnabled(true);
  state_[0].Overlay = false;
  state_[0].MeanMode = false;
  const int count = static_cast<int>(context.CastSet.Casts.size());
  if (count == 0) return;
  if (markedOnly && context.CastSet.MarkedCount <= 0) return;
  int index = context.CurrentCastIndex;
  for (int guard = 0; guard < count; ++guard) {
    index = Wrap(index + direction, count);
    if (!markedOnly || context.CastSet.Casts[index].Marked) break;
  }
  MoveToStation(index);
  Redraw();
}

void TProfileForm::AddNextStation(bool markedOnly) {
  BeginStationCommand();
  TZarnikContext& context = Context();
  buttons_["EditToolButton"]->setEnabled(true);
  buttons_["SaveToolButton"]->setEnabled(true);
  if (state_[0].MeanMode) {
    RemoveAllSeries();
    ResetRanges();
    state_[0].MeanMode = false;
  }
  state_[0].Overlay = true;
  const int count = static_cast<int>(context.CastSet.Casts.size());
  if (count == 0) return;
  if (markedOnly && context.CastSet.MarkedCount <= 0) return;
  int index = context.CurrentCastIndex;
  for (int guard = 0; guard < count; ++guard) {
    index = Wrap(index + 1, count);
    if (!markedOnly || context.CastSet.Casts[index].Marked) break;
  }
  MoveToStation(index);
  DrawCast();
}

void TProfileForm::DrawAllStations(bool markedOnly) {
  TZarnikContext& context = Context();
  if (markedOnly && context.CastSet.MarkedCount <= 0) return;
  BeginStationCommand();
  TWaitCursor wait;
  auto& window = state_[0];
  window.Overlay = false;
  window.MeanMode = false;
  allMode_ = true;
  const int savedIndex = context.CurrentCastIndex;
  const TCast savedCast = context.CurrentCast;
  RemoveAllSeries();
  ResetRanges();
  firstDate_ = kBeyondAnyDate;
  lastDate_ = -kBeyondAnyDate;
  const int count = static_cast<int>(context.CastSet.Casts.size());
  int drawn = 0;
  int markedWithProfile = 0;
  for (int index = 0; index < count; ++index) {
    const TCast& cast = context.CastSet.Casts[index];
    if (markedOnly && !cast.Marked) continue;
    context.CurrentCast = cast;
    context.CurrentCastIndex = index;
    DrawCast();
    ++drawn;
    if (chart_->SeriesCount() > 0 && chart_->Series(chart_->SeriesCount() - 1)->Count() > 1) ++markedWithProfile;
    firstDate_ = std::min(firstDate_, cast.DateTime);
    lastDate_ = std::max(lastDate_, cast.DateTime);
    if (!markedOnly && services_.ShowFrameStatus)
      services_.ShowFrameStatus(context.Text("Загружено " + std::to_string(drawn) + " профилей из " + std::to_string(count),
                                             std::to_string(drawn) + " profiles from " + std::to_string(count) + " are loaded"));
  }
  window.Overlay = true;
  context.CurrentCastIndex = savedIndex;
  context.CurrentCast = savedCast;
  if (IsTSDiagramCode(window.VarCode)) FinishTSAllStations();
  ColourAllStations();
  const int stations = markedOnly ? markedWithProfile : drawn;
  const std::string range = DateRangeText(context, lastDate_, firstDate_);
  chart_->SetTitle(QString::fromStdString(context.Text("Профили " + std::to_string(stations) + " станций " + range,
                                                       "Profiles of " + std::to_string(stations) + " stations " + range)));
  buttons_["EditToolButton"]->setEnabled(false);
  allMode_ = false;
  UpdateLegend();
}

void TProfileForm::MeanToolButtonClick() {
  TZarnikContext& context = Context();
  buttons_["NoMarkToolButton"]->setEnabled(false);
  auto& window = state_[0];
  if (window.MeanMode) return;
  TWaitCursor wait;
  firstDate_ = kBeyondAnyDate;
  lastDate_ = -kBeyondAnyDate;

  // The stations that enter: every series of the first variable with at least two points.
  std::vector<TLineSeries*> chosen;
  for (int s = 0; s < chart_->SeriesCount(); ++s) {
    TLineSeries* series = chart_->Series(s);
    const TAttrItem* attr = AttrOf(series);
    if (attr && attr->StateIndex == 1 && series->Count() > 1) chosen.push_back(series);
  }
  if (IsTSDiagramCode(window.VarCode)) {
    TSMeanToolButtonClick(chosen);
    return;
  }
  const bool density = window.DensityAxis;
  TGridStepHistogram histogram(density);
  double smallestFirst = 100000;
  double largestLast = 0;
  std::vector<std::vector<double>> verticals(chosen.size()), values(chosen.size());
  for (size_t c = 0; c < chosen.size(); ++c) {
    for (int p = 0; p < chosen[c]->Count(); ++p) {
      verticals[c].push_back(chosen[c]->YValue(p));
      values[c].push_back(chosen[c]->XValue(p));
    }
    histogram.AddProfile(verticals[c]);
    smallestFirst = std::min(smallestFirst, verticals[c].front());
    largestLast = std::max(largestLast, verticals[c].back());
  }
  TMeanStatistics statistics;
  if (chosen.empty() || !statistics.BuildGrid(histogram.Step(), smallestFirst, largestLast, histogram.NearSurfaceStep())) {
    context.Ui().ShowMessage(context.Text("Нет профилей из двух и более точек для осреднения",
                                          "No profiles of two or more points to average"),
                             context.Text("Информация", "Info"), MessageKind::Information);
    return;
  }
  for (size_t c = 0; c < chosen.size(); ++c) {
    const TAttrItem& attr = *AttrOf(chosen[c]);
    if (density)
      statistics.AddDensityStation(verticals[c], values[c], pointDepths_[chosen[c]->Tag()]);
    else
      statistics.AddStation(verticals[c], values[c]);
    ++statistics.MeanStations;
    WidenMeanDates(attr.CastIndex);
  }
  ShowMean(std::move(statistics));
  chart_->TopAxis().SetAutomatic(true);
  buttons_["EditToolButton"]->setEnabled(false);
  buttons_["SaveToolButton"]->setEnabled(true);
  UpdateLegend();
}

void TProfileForm::TSMeanToolButtonClick(const std::vector<TLineSeries*>& chosen) {
  TZarnikContext& context = Context();
  auto& window = state_[0];
  // The grid is one of depths, read behind the points of each curve.
  TGridStepHistogram histogram(false);
  double shallowestFirst = 100000;
  double deepestLast = 0;
  std::vector<const std::vector<double>*> depths;
  for (TLineSeries* series : chosen) {
    const auto found = pointDepths_.find(series->Tag());
    if (found == pointDepths_.end() || found->second.size() != static_cast<size_t>(series->Count())) continue;
    depths.push_back(&found->second);
    histogram.AddProfile(found->second);
    shallowestFirst = std::min(shallowestFirst, found->second.front());
    deepestLast = std::max(deepestLast, found->second.back());
  }
  TMeanStatistics statistics;
  if (depths.empty() ||
      !BuildTSMeanGrid(statistics, histogram.Step(), shallowestFirst, deepestLast, histogram.NearSurfaceStep())) {
    context.Ui().ShowMessage(context.Text("Нет профилей из двух и более точек для осреднения",
                                          "No profiles of two or more points to average"),
                             context.Text("Информация", "Info"), MessageKind::Information);
    return;
  }
  for (TLineSeries* series : chosen) {
    const auto found = pointDepths_.find(series->Tag());
    if (found == pointDepths_.end() || found->second.size() != static_cast<size_t>(series->Count())) continue;
    std::vector<double> salinity, temperature;
    for (int p = 0; p < series->Count(); ++p) {
      salinity.push_back(series->XValue(p));
      temperature.push_back(series->YValue(p));
    }
    if (!AddTSStation(statistics, found->second, salinity, temperature)) continue;
    if (const TAttrItem* attr = AttrOf(series)) WidenMeanDates(attr->CastIndex);
  }
  ShowMean(std::move(statistics));
  if (window.IsoPycnShow && currentSeries_ && currentSeries_->Count() > 0) BuildIsopycnals();
  buttons_["EditToolButton"]->setEnabled(false);
  buttons_["SaveToolButton"]->setEnabled(true);
  UpdateLegend();
}

void TProfileForm::WidenMeanDates(int castIndex) {
  const auto& casts = Context().CastSet.Casts;
  if (castIndex < 0 || castIndex >= static_cast<int>(casts.size())) return;
  firstDate_ = std::min(firstDate_, casts[castIndex].DateTime);
  lastDate_ = std::max(lastDate_, casts[castIndex].DateTime);
}

void TProfileForm::ShowMean(TMeanStatistics statistics) {
  const TZarnikContext& context = Context();
  mean_ = std::move(statistics);
  const std::string range = DateRangeText(context, lastDate_, firstDate_);
  chart_->SetTitle(QString::fromStdString(
      context.Text("Средний профиль по " + std::to_string(mean_.MeanStations) + " станциям " + range,
                   "Mean profile of " + std::to_string(mean_.MeanStations) + " stations " + range)));
  AddStatisticsSeries();
  state_[0].MeanMode = true;
  state_[0].Overlay = false;
}

void TProfileForm::AddStatisticsSeries() {
  TZarnikContext& context = Context();
  const bool tsDiagram = IsTSDiagramCode(state_[0].VarCode);
  const bool density = state_[0].DensityAxis && !tsDiagram;
  RemoveAllSeries();
  TChartAxis* top = &chart_->TopAxis();
  auto add = [&](const char* russian, const char* english, QColor color, TSymbolKind kind, int size, bool line) {
    TLineSeries* series = chart_->AddLineSeries(top);
    series->SetTitle(QString::fromStdString(context.Text(russian, english)));
    series->SetTag(-1);
    series->SetColor(color);
    series->SetSymbolPenColor(color);
    series->SetSymbolFillColor(color);
    series->SetSymbolVisible(true);
    series->SetSymbolKind(kind);
    series->SetSymbolSize(size);
    series->SetLineVisible(line);
    series->SetLineWidth(1);
    return series;
  };
  // Nodes that no station reached carry no value and are left out of every curve.
  const int nodes = mean_.NodeCount();
  if (!density && !tsDiagram && context.ProgramState.MinMaxShow && mean_.MeanStations > 1) {
    TLineSeries* minimum = add("Минимум", "Minimum", Qt::red, TSymbolKind::Circle, 1, false);
    TLineSeries* maximum = add("Максимум", "Maximum", Qt::red, TSymbolKind::Circle, 1, false);
    for (int j = 0; j < nodes; ++j)
      if (mean_.MeanCount[j] > 0) {
        minimum->AddXY(mean_.MeanMin[j], mean_.MeanGrid[j]);
        maximum->AddXY(mean_.MeanMax[j], mean_.MeanGrid[j]);
      }
  }
  if (!tsDiagram && context.ProgramState.RMSshow && mean_.MeanStations > 3) {
    TLineSeries* lower = add("-1 с.к.о.", "-1 r.m.s.", Qt::blue, TSymbolKind::Triangle, 2, true);
    TLineSeries* upper = add("+1 с.к.о.", "+1 r.m.s.", Qt::blue, TSymbolKind::Triangle, 2, true);
    for (int j = 0; j < nodes; ++j)
      if (mean_.MeanCount[j] > 3) {
        lower->AddXY(mean_.MeanValue[j] - mean_.Rms(j), mean_.MeanGrid[j]);
        upper->AddXY(mean_.MeanValue[j] + mean_.Rms(j), mean_.MeanGrid[j]);
      }
  }
  TLineSeries* meanSeries = add("Среднее", "Mean", Qt::black, TSymbolKind::Circle, 3, true);
  std::vector<double> depths;
  if (tsDiagram) {
    // Mean salinity against mean temperature, each point at its depth node.
    meanSeries->SetHorizontalAxis(&chart_->BottomAxis());
    for (const TTSMeanPoint& point : TSMeanPoints(mean_)) {
      meanSeries->AddXY(point.Salinity, point.Temperature);
      depths.push_back(point.Depth);
    }
  } else {
    for (int j = 0; j < nodes; ++j)
      if (mean_.MeanCount[j] > 0) {
        meanSeries->AddXY(mean_.MeanValue[j], mean_.MeanGrid[j]);
        depths.push_back(density ? mean_.MeanSecond[j] : mean_.MeanGrid[j]);
      }
  }
  pointDepths_[meanSeries->Tag()] = std::move(depths);
  currentSeries_ = meanSeries;
}

void TProfileForm::SaveToolButtonClick() {
  TZarnikContext& context = Context();
  if (!services_.Dialogs) return;
  const auto& window = state_[0];
  const std::string proposed = JoinPath(context.StartDir, window.MeanMode ? "Mean.txt" : "Profile.txt");
  const std::string file = services_.Dialogs->AskSaveFile(context.Text("Сохранить в файл", "Save to file"),
                                                          "Text files (*.txt)", proposed, "txt");
  if (file.empty()) return;
  std::vector<std::string> lines;
  if (window.MeanMode && IsTSDiagramCode(window.VarCode)) {
    lines = MeanFileLinesTS(window.VarCode == 8, TSMeanPoints(mean_));
  } else if (window.MeanMode && window.DensityAxis) {
    std::vector<TDensityMeanPoint> points;
    if (currentSeries_) {
      const auto& depths = pointDepths_[currentSeries_->Tag()];
      for (int p = 0; p < currentSeries_->Count(); ++p)
        points.push_back({p < static_cast<int>(depths.size()) ? depths[p] : 0, currentSeries_->YValue(p), currentSeries_->XValue(p)});
    }
    lines = MeanFileLinesDensity(context.VarInfo[state_[1].VarCode].ShortName, points);
  } else if (window.MeanMode) {
    lines = MeanFileLinesDepth(mean_);
  } else {
    std::vector<std::vector<TProfilePointXY>> series;
    for (int s = 0; s < chart_->SeriesCount(); ++s) {
      TLineSeries* drawn = chart_->Series(s);
      const TAttrItem* attr = AttrOf(drawn);
      if (!attr || attr->StateIndex != 1 || drawn->Count() < 2) continue;
      auto& points = series.emplace_back();
      for (int p = 0; p < drawn->Count(); ++p) points.push_back({drawn->XValue(p), drawn->YValue(p)});
    }
    lines = ProfileFileLines(series);
  }
  std::string error;
  if (!WriteTextFileAtomic(file, lines, &error))
    context.Ui().ShowMessage(context.Text("Не удалось записать файл ", "Cannot write the file ") + file +
                                 (error.empty() ? std::string() : ": " + error),
                             context.Text("Информация", "Info"), MessageKind::Error);
}

void TProfileForm::NoMarkToolButtonClick() {
  TZarnikContext& context = Context();
  const int index = context.CurrentCastIndex;
  if (index >= 0 && index < static_cast<int>(context.CastSet.Casts.size()) && context.CastSet.Casts[index].Marked &&
      services_.ToggleMark)
    services_.ToggleMark(index);
  context.CurrentCast.Marked = false;
  if (clickedSeries_ && chart_->SeriesIndex(clickedSeries_) >= 0) {
    if (currentSeries_ == clickedSeries_) currentSeries_ = nullptr;
    pointDepths_.erase(clickedSeries_->Tag());
    chart_->RemoveSeries(clickedSeries_);
  }
  clickedSeries_ = nullptr;
  buttons_["NoMarkToolButton"]->setEnabled(false);
}

void TProfileForm::AnnoToolButtonClick() {
  TZarnikContext& context = Context();
  state_[0].PointsMode = buttons_["AnnoToolButton"]->isChecked();
  context.ProgramState.FPointsFileOpen = false;
  annotation_->SetActive(false);
}

}  // namespace zarnik
