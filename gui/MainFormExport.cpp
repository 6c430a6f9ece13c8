// File > Export: the loaded stations written for other tools.
#include <QApplication>
#include <QCursor>

#include "formats/ExchangeExport.h"
#include "gui/ArchiveEditionLink.h"
#include "gui/ExportForm.h"
#include "gui/FileDialogs.h"
#include "gui/MainForm.h"
#include "gui/RadioGroup.h"
#include "profiles/QualityFlags.h"

namespace zarnik {

void TMainForm::ExportItemClick() {
  TZarnikContext& context = context_;
  UserInterfacePort& ui = context.Ui();
  const bool russian = context.ProgramState.RussianUse;
  const std::string caption = context.Text("Экспорт", "Export");
  if (context.CastSet.Casts.empty()) {
    ui.ShowMessage(context.Text("Нет загруженных станций", "No stations are loaded"), caption);
    return;
  }
  int marked = 0;
  for (const TCast& cast : context.CastSet.Casts) marked += cast.Marked ? 1 : 0;
  TExportForm form(russian, marked, this);
  if (ExecModal(form) != QDialog::Accepted) return;
  const int formatIndex = form.FormatGroup()->ItemIndex();
  const bool markedOnly = form.StationsGroup()->ItemIndex() == 1;
  const TExportFormat format = formatIndex == 2   ? TExportFormat::CfNetcdf
                               : formatIndex == 1 ? TExportFormat::WhpCtd
                                                  : TExportFormat::WhpBottle;
  std::string path;
  switch (format) {
    case TExportFormat::WhpBottle:
      path = Dialogs().AskSaveFile(context.Text("Файл WHP-Exchange", "WHP-Exchange file"),
                                   "WHP-Exchange (*_hy1.csv *.csv);;All files (*.*)", context.StartDir, "csv");
      break;
    case TExportFormat::WhpCtd:
      path = Dialogs().AskSaveFile(context.Text("Новая папка для файлов CTD", "New folder for the CTD files"),
                                   "All files (*.*)", context.StartDir, "");
      break;
    case TExportFormat::CfNetcdf:
      path = Dialogs().AskSaveFile(context.Text("Файл netCDF", "netCDF file"), "netCDF (*.nc);;All files (*.*)",
                                   context.StartDir, "nc");
      break;
  }
  if (path.empty()) return;

  // The flags of whichever archive or bank the stations came from.
  TExportFlagLookup flags;
  if (TQualityFlagSource* source = archiveLink_ ? archiveLink_->QualityFlags() : nullptr) {
    flags = [source](const TCast& cast, const std::string& name) {
      std::vector<TExportFlaggedLevel> levels;
      for (const TFlaggedLevel& level : source->FlaggedLevels(cast.CastID, name))
        if (level.Flag >= 1) levels.push_back({level.Depth, level.Flag});
      return levels;
    };
  }
  TExportResult result;
  std::string error;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  const bool written = ExportLoadedStations(context, format, path, markedOnly, flags, result, error);
  QApplication::restoreOverrideCursor();
  ui.ShowProgress(0, 1);
  if (!written) {
    ui.ShowMessage(error, caption, MessageKind::Error);
    return;
  }
  std::string report = context.Text("Записано: ", "Written: ") + path + "\n" +
                       context.Text("станций ", "stations ") + std::to_string(result.Casts) + ", " +
                       context.Text("уровней ", "levels ") + std::to_string(result.Levels) + ", " +
                       context.Text("флагов качества ", "quality flags ") + std::to_string(result.Flags);
  if (!result.Skipped.empty()) {
    report += "\n" + context.Text("Пропущены станции:", "Stations left out:");
    for (const std::string& line : result.Skipped) report += "\n" + line;
  }
  ui.ShowMessage(report, caption);
}

}  // namespace zarnik
