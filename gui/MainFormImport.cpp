// File > "Import…": exchange files into a new directory data set (directory editions) or an
// archive file (the archive edition), with a progress bar, the report, then the result opened.
#include <filesystem>

#include "archive/ExchangeArchive.h"
#include "common/Paths.h"
#include "formats/ImportRun.h"
#include "gui/FileDialogs.h"
#include "gui/ImportReportForm.h"
#include "gui/MainForm.h"

namespace zarnik {

namespace {

const char kExchangeFilter[] =
    "Exchange files (*.csv *.zip *.cnv *.nc);;WHP-Exchange (*_hy1.csv *_ct1.csv *.zip);;Sea-Bird (*.cnv);;"
    "All files (*.*)";

// A folder beside the others in `parent` that does not exist yet, named after the first file.
std::string NewFolderFor(const std::string& parent, const std::string& firstFile) {
  std::string stem = StemOf(firstFile);
  if (stem.empty()) stem = "import";
  std::string candidate = JoinPath(parent, stem);
  for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = JoinPath(parent, stem + "_" + std::to_string(n));
  return candidate;
}

}  // namespace

void TMainForm::ImportItemClick() {
  const bool russian = context_.ProgramState.RussianUse;
  const std::vector<std::string> files =
      dialogs_->AskOpenFiles(russian ? "Файлы для импорта" : "Files to import", kExchangeFilter, context_.StartDir);
  if (files.empty()) return;
  TImportRequest request;
  request.Files = files;
  request.Russian = russian;
  const bool toArchive = context_.ProgramState.FDataSource == dsArchive;
  if (toArchive) {
    request.Archive = dialogs_->AskSaveFile(russian ? "Новый архив" : "New archive", "Archive files (*.sqlite)",
                                            DirectoryOf(files.front()), "sqlite");
    if (request.Archive.empty()) return;
    request.ReplaceArchive = true;  // the save dialog has asked before an existing file
  } else {
    const std::string parent =
        dialogs_->AskDirectory(russian ? "Папка, в которой создать набор данных" : "Folder to make the data set in",
                               DirectoryOf(files.front()));
    if (parent.empty()) return;
    request.Directory = NewFolderFor(parent, files.front());
  }
  TImportTask task(request, WriteArchiveImport);
  port_->WaitForTask(task, russian ? "Импорт файлов ..." : "Importing files ...");
  task.Cancel();  // waits for the thread; after the dialog ended the import has ended or stops now
  const TImportReport& report = task.Report();
  auto* form = new TImportReportForm(ImportReportText(report, russian), report.Written, russian, this);
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->show();
  if (!report.Written) return;
  if (toArchive) {
    OpenArchiveByName(report.Result.SettingsFile);
  } else {
    OpenSettingsFile(report.Result.SettingsFile);
  }
}

}  // namespace zarnik
