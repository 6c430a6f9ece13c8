// Start-up in its fixed order, the windows created once, the title window, and exit.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include "archive/ArchiveServer.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "gui/AboutBox.h"
#include "gui/ArchiveEditionLink.h"
#include "gui/BaseSelectForm.h"
#include "gui/CustomGridForm.h"
#include "gui/EditForm.h"
#include "gui/FileDialogs.h"
#include "gui/ImportDialog.h"
#include "gui/MainForm.h"
#include "gui/SchemeForm.h"
#include "gui/StartupFile.h"
#include "gui/TitleForm.h"
#include "model/MapLists.h"
#include "model/ProcessingLog.h"
#include "model/Settings.h"
#include "surfer/ScripterLauncher.h"

namespace zarnik {

namespace {
const char kStartupFileName[] = "Zarnik.ini";
const char kSessionFileName[] = "Zarnik.rce";
}  // namespace

std::string TMainForm::InCurrentDir(const std::string& name) const {
  return JoinPath(currentDir_, name);
}

void TMainForm::SetCurrentDir(const std::string& directory) {
  currentDir_ = directory;
  if (options_.ChangeProcessDirectory) QDir::setCurrent(QString::fromStdString(directory));
}

void TMainForm::FormCreate() {
  TProgramState& state = context_.ProgramState;
  // 1. The start-up directory.
  context_.StartDir = options_.StartDir.empty() ? QDir::currentPath().toStdString() : options_.StartDir;
  currentDir_ = context_.StartDir;
  // 3. The map lists. A list that fails to read is reported by the loader; start-up goes on.
  context_.MapListFileName = "Par\\charts.geo";
  const std::string mapList = FindFileNoCase(InCurrentDir(context_.MapListFileName));
  if (FileExists(mapList)) LoadMapLists(context_, mapList);
  // 4. Shortcuts; the client area is remembered for resizing.
  AssignShortcuts();
  clientSize_ = mdiArea_->viewport()->size();
  // 6. The processing log starts empty for every run.
  bool logRelocated = false;
  const std::string logPath = ProcessingLogPath(context_.StartDir, &logRelocated);
  TProcessingLog(logPath).Rewrite();
  // 7., 8. ProgramState and SurferState start with their defaults (context construction).
  state.FDataSource = dsArchive;
  // 9. The start-up file.
  TStartupSettings startup;
  if (ReadStartupFile(InCurrentDir(kStartupFileName), startup)) {
    context_.SurferState.DirName = startup.SurferDir;
    context_.ArchiveFileName = startup.ArchiveFileName;
    state.RussianUse = startup.RussianUse;
    context_.AccessProgramPath = startup.AccessProgramPath;
    profileDefaults_.TSIsopycnals = startup.TSIsopycnals;
  }
  // The work directory defaults to the start-up folder's Surfer folder on this platform.
  if (context_.SurferState.DirName.empty())
    context_.SurferState.DirName = JoinPath(context_.StartDir, "Surfer");
  // The executor is the one installed with this program, wherever the work directory is.
  const std::string installation = options_.ProgramDir.empty()
                                        ? QCoreApplication::applicationDirPath().toStdString()
                                        : options_.ProgramDir;
  context_.ScripterProgram = InstalledScripterPath(installation);
  if (context_.ScripterProgram.empty()) context_.ScripterProgram = JoinPath(installation, "scripter");
  // A start-up folder the user may not write keeps the log elsewhere; the user is told where,
  // in the language just read from the start-up file.
  if (logRelocated) {
    port_->ShowMessage(context_.Text("В папку " + context_.StartDir + " нельзя записывать; журнал обработки " +
                                         "станций записывается в файл " + logPath,
                                     "The folder " + context_.StartDir + " is not writable; the processing log " +
                                         "is written to " + logPath),
                       context_.Text("Информация", "Info"), MessageKind::Information);
  }
  // 10. The category item is checked; its routine runs with the first data set.
  Item("HydroChoiceItem")->setChecked(true);
  // 13. The edition.
  edition_ = EditionFromArguments(options_.Arguments);
  startupCompleted_ = OpenEdition();
  // 14. The interface language (not reached when the edition was abandoned).
  if (startupCompleted_) LanguagePass(state.RussianUse);
}

void TMainForm::HideForArchive(bool hideBaseOpen) {
  for (const char* name : {"OpenFileToolButton", "LoadToolButton", "SaveToolButton", "EditSpeedButton"})
    buttons_[name]->setVisible(false);
  for (const char* name : {"LastDataSetItem", "FileOpenItem", "StationsOnlyItem", "AddDirectoryItem",
                           "AddFileItem", "LoadFileItem", "FileSaveItem"})
    Item(name)->setVisible(false);
  for (QAction* category : categoryGroup_->actions()) category->setVisible(false);
  Item("BaseOpenItem")->setVisible(!hideBaseOpen);
  Item("ServerOpenItem")->setVisible(!hideBaseOpen);
  // The quality-control edition works on one given archive; imports go to an archive of one's own.
  Item("ImportItem")->setVisible(!hideBaseOpen);
}

bool TMainForm::OpenEdition() {
  TProgramState& state = context_.ProgramState;
  const std::string programDir = options_.ProgramDir.empty()
                                     ? QCoreApplication::applicationDirPath().toStdString()
                                     : options_.ProgramDir;
  Item("BaseOpenItem")->setVisible(false);
  Item("ServerOpenItem")->setVisible(false);
  switch (edition_.DataSource) {
    case dsDirectory:
      // Directory data sets: no archive, every File item of the kind stays.
      state.FDataSource = dsDirectory;
      return true;
    case dsArchiveQC:
      state.FCruisesMerged = true;
      state.FDataSource = dsArchiveQC;
      dataModuleExists_ = options_.Hooks.OpenArchive && options_.Hooks.OpenArchive(edition_.SecondArgument);
      SetCurrentDir(programDir);
      HideForArchive(true);
      return true;
    case dsArchive: {
      state.FCruisesMerged = true;
      state.FDataSource = dsArchive;
      // A server address stands for itself; only a missing file is asked for again.
      if (!IsServerAddress(context_.ArchiveFileName) && !FileExists(context_.ArchiveFileName)) {
        const std::string chosen = dialogs_->AskOpenFile("Select OSKOR mdb file",
                                                         kArchiveFileFilter,
                                                         context_.StartDir);
        if (chosen.empty()) return false;
        context_.ArchiveFileName = chosen;
      }
      SetCurrentDir(programDir);
      if (options_.Hooks.OpenArchive) {
        dataModuleExists_ = options_.Hooks.OpenArchive(context_.ArchiveFileName);
      } else {
        // This build has no archive reader: the module exists but stays unconnected.
        port_->ShowMessage("Can't connect to the database", "Error", MessageKind::Error);
        dataModuleExists_ = true;
      }
      HideForArchive(false);
      context_.CastSet = TCastSet{};
      return true;
    }
    case dsPersonalBank: {
      state.FCruisesMerged = true;
      state.FDataSource = dsPersonalBank;
      std::string bank = edition_.SecondArgument;
      if (!FileExists(FindFileNoCase(JoinPath(bank, "cast.db")))) {
        bank = dialogs_->AskDirectory("", context_.StartDir);
        if (bank.empty()) return false;
        SetCurrentDir(programDir);
        // Lets the user restart on the chosen bank without typing its directory again. The
        // names are quoted so that a directory with spaces or quotes stays one argument.
        auto quoted = [](const std::string& text) {
          std::string out = "'";
          for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
          return out + "'";
        };
        const std::string program = QCoreApplication::applicationFilePath().toStdString();
        const std::string script = InCurrentDir("KelvoZarnik.sh");
        std::string error;
        if (WriteBytesAtomic(script, "#!/bin/sh\n" + quoted(program) + " Kelvo " + quoted(bank) + " &\nexit\n", &error)) {
          QFile::setPermissions(QString::fromStdString(script),
                                QFile::permissions(QString::fromStdString(script)) | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
        } else {
          port_->ShowMessage(error, "Error", MessageKind::Error);
        }
      }
      dataModuleExists_ = options_.Hooks.OpenBank && options_.Hooks.OpenBank(bank);
      for (const char* name : {"LoadToolButton", "SaveToolButton", "OpenFileToolButton"})
        buttons_[name]->setVisible(false);
      for (const char* name : {"LastDataSetItem", "FileOpenItem", "StationsOnlyItem", "AddDirectoryItem",
                               "LoadFileItem", "FileSaveItem", "ImportItem"})
        Item(name)->setVisible(false);
      for (QAction* category : categoryGroup_->actions())
        category->setVisible(category == Item("HydroChoiceItem"));
      context_.CastSet = TCastSet{};
      return true;
    }
    case dsInstituteBank:
    case dsTimeSeriesBank:
      state.FCruisesMerged = true;
      state.FDataSource = edition_.DataSource;
      dataModuleExists_ = options_.Hooks.OpenBank && options_.Hooks.OpenBank(edition_.SecondArgument);
      for (const char* name : {"LoadToolButton", "SaveToolButton", "OpenFileToolButton"})
        buttons_[name]->setVisible(false);
      for (const char* name : {"LastDataSetItem", "FileOpenItem", "StationsOnlyItem", "AddDirectoryItem",
                               "LoadFileItem", "FileSaveItem", "ImportItem"})
        Item(name)->setVisible(false);
      for (QAction* category : categoryGroup_->actions()) category->setVisible(false);
      context_.CastSet = TCastSet{};
      return true;
  }
  return true;
}

void TMainForm::CreateWindows() {
  aboutBox_ = new TAboutBox([this] { return context_.ProgramState.RussianUse; }, this);
  schemeForm_ = new TSchemeForm(context_, *port_);
  schemeForm_->setWindowTitle("Stations map");
  schemeWindow_ = mdiArea_->addSubWindow(schemeForm_);
  schemeWindow_->setObjectName("SchemeWindow");
  // The map is part of the frame: closing its window would leave the commands without it.
  schemeWindow_->setWindowFlags(schemeWindow_->windowFlags() & ~Qt::WindowCloseButtonHint);
  schemeWindow_->installEventFilter(this);
  schemeWindow_->hide();
  ConnectSchemeForm();

  auto* title = new TTitleForm(QString::fromStdString(FindFileNoCase(InCurrentDir("Par/Title.jpg"))));
  titleWindow_ = mdiArea_->addSubWindow(title, Qt::FramelessWindowHint);
  titleWindow_->setObjectName("TitleWindow");
  titleWindow_->setGeometry(QRect(QPoint(0, 0), mdiArea_->viewport()->size()));
  titleWindow_->show();

  editForm_ = new TEditForm(*port_, this);
  customGridForm_ = new TCustomGridForm(context_, *schemeForm_, this);
  importForm_ = new TImportBODForm(this);
  CreateSettingsDialogs();
}

void TMainForm::LayOutMap() {
  if (titleWindow_) {
    titleWindow_->close();
    titleWindow_->deleteLater();
    titleWindow_ = nullptr;
  }
  clientSize_ = mdiArea_->viewport()->size();
  schemeWindow_->setGeometry(QRect(QPoint(0, 0), clientSize_));
  schemeWindow_->showNormal();
}

void TMainForm::FitInitialRegion() {
  schemeForm_->ComputeInitialLimits();
  schemeForm_->ResetView();
  schemeForm_->BuildBackground();
  // The selection dialog's preparation announced the map; it is drawn now.
  port_->ShowStatus("");
}

void TMainForm::TitleFormCreate() {
  const std::uint8_t kind = context_.ProgramState.FDataSource;
  if (kind == dsDirectory || kind == dsKelvoImport) {
    if (kind == dsDirectory && startupCompleted_) ShowHint(THint::OpenData);
    return;
  }
  if (!startupCompleted_ || !dataModuleExists_) {
    // Without the edition's data module there is nothing to show: the program ends.
    if (titleWindow_) titleWindow_->close();
    startupCompleted_ = false;
    return;
  }
  LayOutMap();
  FitInitialRegion();
  // Before the frame is shown its client area has no real size yet, so the region's limits
  // would take the aspect of a placeholder; they are fitted again once it is shown.
  initialFitPending_ = !isVisible();
  context_.ProgramState.FMapShown = true;
  UpdateStationButtons();
  stationToolPanel_->setVisible(true);
  if (kind == dsArchive || kind == dsPersonalBank || kind == dsInstituteBank || kind == dsTimeSeriesBank) {
    ShowHint(THint::SelectData);
    if (kind == dsArchive) LoadSingleCruise();
  }
}

void TMainForm::LoadSingleCruise() {
  // A first start on the demonstration archive then shows its cruise on a map fitted to it
  // instead of an empty region; an archive of many cruises waits for the user's choice.
  TBaseSelectForm* selection = archiveLink_ ? archiveLink_->SelectForm() : nullptr;
  if (!selection || !selection->LoadSingleCruise()) return;
  // The map is drawn: the loading texts of the query have served.
  port_->ShowStatus("");
  ShowHint(THint::OtherData);
}

void TMainForm::FormClose() {
  TStartupSettings startup;
  startup.SurferDir = context_.SurferState.DirName;
  startup.ArchiveFileName = context_.ArchiveFileName;
  startup.RussianUse = context_.ProgramState.RussianUse;
  startup.AccessProgramPath = context_.AccessProgramPath;
  startup.TSIsopycnals = profileDefaults_.TSIsopycnals;
  std::string error;
  if (!WriteStartupFile(InCurrentDir(kStartupFileName), startup, &error))
    port_->ShowMessage(error, "Error", MessageKind::Error);
  switch (context_.ProgramState.FDataSource) {
    case dsDirectory:
      // A session without data sets would overwrite the last one with nothing to reopen.
      if (!context_.Cruises.empty()) SaveSettings(context_, InCurrentDir(kSessionFileName));
      break;
    default:
      if (options_.Hooks.CloseDataModule) options_.Hooks.CloseDataModule();
      break;
  }
}

}  // namespace zarnik
