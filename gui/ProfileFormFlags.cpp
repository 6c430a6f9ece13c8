// Quality-flag marks: circles with the flag number around the flagged levels of the first
// plotted variable.
#include <QApplication>
#include <QPainter>
#include <cmath>

#include "chart/Chart.h"
#include "gui/ProfileForm.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
constexpr int kMarkRadius = 8;
}  // namespace

void TProfileForm::SetFlagSwitches(const TFlagSwitches& switches) {
  flagSwitches_ = switches;
  QueryFlagMarks();
  chart_->update();
}

void TProfileForm::QueryFlagMarks() {
  TZarnikContext& context = Context();
  if (state_.size() < 2 || !services_.FlagSource) return;
  const int firstCode = state_[1].VarCode;
  if (!FlagMarksWanted(context, flagSwitches_, firstCode)) return;
  const std::string parameter = FlagParameterName(context, firstCode, state_[1].AddIndex);
  if (parameter.empty()) return;
  bool waiting = false;
  for (int s = 0; s < chart_->SeriesCount(); ++s) {
    const TLineSeries* series = chart_->Series(s);
    const TAttrItem* attr = AttrOf(series);
    if (!attr || attr->StateIndex != 1 || flagLevels_.count(series->Tag())) continue;
    if (attr->CastIndex < 0 || attr->CastIndex >= static_cast<int>(context.CastSet.Casts.size())) continue;
    if (!waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting = true;
    flagLevels_[series->Tag()] =
        services_.FlagSource->FlaggedLevels(context.CastSet.Casts[attr->CastIndex].CastID, parameter);
  }
  if (waiting) QApplication::restoreOverrideCursor();
}

std::vector<TProfileForm::TFlagMark> TProfileForm::FlagMarks() const {
  std::vector<TFlagMark> marks;
  if (state_.size() < 2 || flagLevels_.empty()) return marks;
  if (!FlagMarksWanted(Context(), flagSwitches_, state_[1].VarCode)) return marks;
  for (int s = 0; s < chart_->SeriesCount(); ++s) {
    const TLineSeries* series = chart_->Series(s);
    const auto levels = flagLevels_.find(series->Tag());
    if (levels == flagLevels_.end()) continue;
    for (const auto& level : SwitchedOnLevels(levels->second, flagSwitches_)) {
      // In density mode the vertical axis shows density: the mark goes to the drawn point
      // whose depth is the flagged level's depth, and is left out when no point has it.
      double vertical = level.Depth;
      if (state_[0].DensityAxis) {
        const auto depths = pointDepths_.find(series->Tag());
        if (depths == pointDepths_.end()) continue;
        int found = -1;
        for (int p = 0; p < static_cast<int>(depths->second.size()) && p < series->Count(); ++p)
          if (std::abs(depths->second[p] - level.Depth) < 1e-6) found = p;
        if (found < 0) continue;
        vertical = series->YValue(found);
      }
      marks.push_back({series, level, vertical});
    }
  }
  return marks;
}

void TProfileForm::DrawFlagMarks(QPainter& painter) {
  const std::vector<TFlagMark> marks = FlagMarks();
  if (marks.empty()) return;
  QFont font = painter.font();
  font.setPointSize(8);
  painter.save();
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  const QFontMetricsF metrics(font);
  // Every number sits where the text "1" would be centred on the point.
  const QRectF one = metrics.tightBoundingRect("1");
  for (const TFlagMark& mark : marks) {
    const QPointF centre(mark.Series->HorizontalAxis()->CalcPosValue(mark.Level.Value),
                         chart_->LeftAxis().CalcPosValue(mark.Vertical));
    painter.drawEllipse(centre, kMarkRadius, kMarkRadius);
    painter.drawText(QPointF(centre.x() - one.center().x(), centre.y() - one.center().y()), QString::number(mark.Level.Flag));
  }
  painter.restore();
}

}  // namespace zarnik
