// Picking points into the points file, clicks on the stacked extra axes, and the source data
// of the station shown.
#include <QApplication>
#include <QToolButton>
#include <vector>

#include "chart/Annotation.h"
#include "chart/Chart.h"
#include "common/Paths.h"
#include "gui/ProfileForm.h"
#include "model/CastCoordinates.h"
#include "model/CastFile.h"
#include "model/ZarnikContext.h"
#include "profiles/ExtraAxisClick.h"
#include "profiles/SourceData.h"
#include "surfer/PointsFile.h"

namespace zarnik {

void TProfileForm::ChartMouseDown(const TChartClick& click) {
  // Only a double click of the right button picks; a single one never does.
  if (click.button != Qt::RightButton || !click.doubleClick || state_.empty() || !state_[0].PointsMode) return;
  PickPoint(click.position);
}

void TProfileForm::PickPoint(QPoint position) {
  TZarnikContext& context = Context();
  TPointsPicking picking(context.ProgramState.FPointsFileOpen);
  const std::string path = JoinPath(context.SurferState.DirName, "\\Points.dat");
  std::string error;
  if (!picking.EnsureOpen(path, &error)) {
    context.Ui().ShowMessage(error, context.Text("Информация", "Info"), MessageKind::Error);
    return;
  }
  if (!currentSeries_) return;
  const int nearest = currentSeries_->NearestPoint(position);
  if (nearest < 0) return;
  ShowPointReadout(currentSeries_, nearest);
  annotation_->SetFillColor(Qt::red);
  annotation_->SetPointerFillColor(Qt::red);
  // The mean curve belongs to no one station; its points are taken at the current one.
  const TAttrItem* attr = AttrOf(currentSeries_);
  const bool ownStation = attr && attr->CastIndex >= 0 && attr->CastIndex < static_cast<int>(context.CastSet.Casts.size());
  const TCast& cast = ownStation ? context.CastSet.Casts[attr->CastIndex] : context.CurrentCast;
  const std::string line = PointsFileLine(CastLongitude(context, cast), CastLatitude(context, cast),
                                          currentSeries_->YValue(nearest), currentSeries_->XValue(nearest),
                                          std::string(cast.Name.View()));
  if (!picking.Append(path, line, &error))
    context.Ui().ShowMessage(error, context.Text("Информация", "Info"), MessageKind::Error);
}

void TProfileForm::ChartMouseUp(const TChartClick& click) {
  if (chart_->ExtraAxisCount() == 0 || !services_.OpenAxisSettings) return;
  chart_->EnsureLayout();
  std::vector<double> lines;
  std::vector<TChartAxis*> shown;
  for (int k = 0; k < chart_->ExtraAxisCount(); ++k) {
    TChartAxis* axis = chart_->ExtraAxis(k);
    if (!axis->Shown()) continue;
    lines.push_back(axis->LinePosition());
    shown.push_back(axis);
  }
  if (shown.empty()) return;
  const int k = ExtraAxisAt(lines, shown.front()->StartPixel(), shown.front()->EndPixel(), click.position.x(),
                            click.position.y());
  if (k > 0) services_.OpenAxisSettings(shown[k - 1]);
}

void TProfileForm::DBeditActionExecute() {
  TZarnikContext& context = Context();
  buttons_["NoMarkToolButton"]->setEnabled(false);
  zoomMemory_ = false;
  if (state_.empty()) return;
  const int index = context.CurrentCastIndex;
  if (index < 0 || index >= static_cast<int>(context.CastSet.Casts.size())) return;
  const auto& window = state_[0];
  switch (SourceDataAction(context.ProgramState.FDataSource, window.VarCode)) {
    case TSourceDataAction::EditCastFile:
      if (services_.EditCastFile) services_.EditCastFile(CastDataFilePath(context, context.CurrentCast));
      break;
    case TSourceDataAction::ArchiveQuery:
      if (services_.ShowArchiveQuery) services_.ShowArchiveQuery();
      break;
    case TSourceDataAction::PersonalBank:
      if (services_.ShowPersonalBankWindow)
        services_.ShowPersonalBankWindow(context.CurrentCast.CastID,
                                         BankLevelKey(*pickedDepth_, window.PointsMode, window.VarCode, window.DensityAxis, index));
      break;
    case TSourceDataAction::None:
      break;
  }
}

bool TProfileForm::FormCloseQuery() {
  TPointsPicking(Context().ProgramState.FPointsFileOpen).Close();
  return true;
}

}  // namespace zarnik
