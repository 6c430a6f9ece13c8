// The File commands that open, add and reload data sets, their common steps, the status
// line, the station buttons and the window commands.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <charconv>

#include "archive/ArchiveServer.h"
#include "chart/Chart.h"
#include "common/Paths.h"
#include "gui/AboutBox.h"
#include "gui/ArchiveEditionLink.h"
#include "gui/BaseSelectForm.h"
#include "gui/EditForm.h"
#include "gui/FileDialogs.h"
#include "gui/MainForm.h"
#include "gui/PictureExportDialog.h"
#include "gui/ProfileForm.h"
#include "gui/SchemeForm.h"
#include "model/CastCaption.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/CastFile.h"
#include "model/ProcessingLog.h"
#include "model/Settings.h"
#include "model/StationMemory.h"
#include "model/VarCatalog.h"
#include "stationmap/SchemeMarking.h"

namespace zarnik {

namespace {
const char kAllFiles[] = "All files (*.*)";
const char kSettingsFilter[] = "Settings files (*.rce)";
const char kProfileWindowProperty[] = "zarnikProfileWindow";

// Depths are stored in single precision; the shortest text that reads back as the stored
// value shows "176.2" where the double nearest to it would print as 176.199996948242.
std::string DepthText(float depth) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, depth);
  return std::string(buffer, result.ptr);
}
}  // namespace

// --- Common steps -------------------------------------------------------------------------

void TMainForm::ResetForDataSet(const std::string& fileName, bool fresh) {
  TProgramState& state = context_.ProgramState;
  CloseProfileWindows();
  state.FZoomed = false;
  if (state.FDataSource != dsKelvoImport) state.FDataLoaded = false;
  if (options_.Hooks.DataSetListChanged) options_.Hooks.DataSetListChanged(fileName, fresh);
  schemeForm_->ClearIsobathLabels();
  ResetModelForDataSet(context_, fileName, fresh);
  schemeForm_->ForgetCurrentStation();
  const QString caption = QString::fromStdString(fileName);
  schemeForm_->setWindowTitle(fresh ? caption : schemeForm_->windowTitle() + " + " + caption);
  schemeWindow_->setWindowTitle(schemeForm_->windowTitle());
  context_.CurrentCastIndex = -1;
}

void TMainForm::ResetToEmptyDataSet() {
  TProgramState& state = context_.ProgramState;
  CloseProfileWindows();
  state.FZoomed = false;
  state.FDataLoaded = false;
  if (options_.Hooks.DataSetListChanged) options_.Hooks.DataSetListChanged("1", true);
  schemeForm_->ClearIsobathLabels();
  ResetModelForDataSet(context_, "1", true);
  context_.CastSet.Casts.clear();
  schemeForm_->ForgetCurrentStation();
  context_.CurrentCastIndex = -1;
  state.StationsOnly = false;
  context_.Cruises.clear();
  context_.Cruises.emplace_back();
  DefaultCruiseOptions();
  context_.Cruises.back().CoordView = cvDegDec;
  context_.Cruises.back().StationsDepth = true;
  UpdateCastSet();
  RebuildMapBackground();
}

void TMainForm::DefaultCruiseOptions() { zarnik::DefaultCruiseOptions(context_); }

void TMainForm::UpdateCastSet() {
  TProgramState& state = context_.ProgramState;
  if (context_.Cruises.empty()) return;
  if (!state.FDataLoaded) ShowLoadedDataSet();
  if (state.FDataSource == dsDirectory) ApplyCheckedCategory();
  if (state.FSchemeBoundsEdited) {
    schemeForm_->ResetView();
    state.FSchemeBoundsEdited = false;
  }
  const bool archiveKind = state.FDataSource == dsArchive || state.FDataSource == dsPersonalBank ||
                           state.FDataSource == dsInstituteBank || state.FDataSource == dsTimeSeriesBank;
  if (!context_.CastSet.Casts.empty()) {
    state.FDataLoaded = true;
    if (archiveKind && options_.Hooks.CloseSelectionDialog) options_.Hooks.CloseSelectionDialog();
  } else if (archiveKind) {
    port_->ShowMessage("There are no data with these query criteria", "Info", MessageKind::Information);
  } else {
    ShowInfo("Сформировать массив станций не удалось. Проверьте настройки в разделе \"Данные\" и файл станций.",
             "Dataset has not been created. Check settings in section \"Data\" and stations file.");
  }
  UpdateStationButtons();
}

void TMainForm::ShowLoadedDataSet() {
  TProgramState& state = context_.ProgramState;
  // Stations still in memory are those of the same data sets read again (a changed data-set
  // setting): what the user marked and chose among them survives the reload. Opening,
  // adding and selecting empty the stations first.
  const bool reload = !context_.CastSet.Casts.empty();
  const TStationMemory memory = reload ? RememberStations(context_) : TStationMemory{};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LoadCastSet(context_);
  QApplication::restoreOverrideCursor();
  state.FDataLoaded = true;
  if (hint_ == THint::OpenData) ShowHint(THint::None);
  stationToolPanel_->setVisible(true);
  for (const char* name : {"CopyWindowItem", "FileSaveItem", "OptionsItem", "ExportItem", "ExportPictureItem"}) Item(name)->setEnabled(true);
  for (const char* name : {"SchemeMenuItem", "WindowMenuItem"}) Menu(name)->menuAction()->setEnabled(true);
  for (const char* name : {"ProfileMenuItem", "SectionMenuItem", "MapMenuItem"})
    Menu(name)->menuAction()->setEnabled(!state.StationsOnly);
  if (!state.FMapShown) LayOutMap();
  schemeWindow_->showNormal();
  // The map forgets its marks and takes the limits of the new stations.
  schemeForm_->UpdateCastSet();
  state.FMapShown = true;
  schemeForm_->UnmarkAll();
  if (reload) {
    RestoreStations(context_, memory);
    UpdateMarkedDates(context_);
    schemeForm_->Repaint();
  }
  // Unmarking took the circle away; the station the status line describes gets it back.
  schemeForm_->SelectStation(context_.CurrentCastIndex);
  UpdateStationButtons();
  RefreshStatusLine();
}

void TMainForm::RebuildMapBackground() {
  schemeForm_->BuildBackground();
  schemeForm_->update();
}

void TMainForm::RefreshStatusLine() {
  const int index = context_.CurrentCastIndex;
  if (index < 0 || index >= static_cast<int>(context_.CastSet.Casts.size())) {
    stationLine_.clear();
    statusBar()->clearMessage();
    return;
  }
  TCast& cast = context_.CurrentCast;
  std::string text = CastCaption(context_, cast);
  if (cast.CruiseIndex < context_.Cruises.size()) {
    const TCruiseItem& dataSet = context_.Cruises[cast.CruiseIndex];
    if (dataSet.StationsDepth && cast.StationDepth > 0)
      text += context_.Text(",  глубина " + DepthText(cast.StationDepth) + " м",
                            ",  depth " + DepthText(cast.StationDepth) + " m");
    if (dataSet.ZondDepth && cast.CastDepth > 0)
      text += context_.Text("  зондирование до " + DepthText(cast.CastDepth) + " м",
                            "  sampling up to " + DepthText(cast.CastDepth) + " m");
  }
  if (context_.ProgramState.FCastDepthShow) {
    TCast loaded = cast;
    if (LoadCast(context_, loaded))
      text += context_.Text("  зондирование до " + DepthText(loaded.CastDepth) + " м",
                            "  sampling up to " + DepthText(loaded.CastDepth) + " m");
  }
  if (context_.CastSet.Casts[index].Marked) text += context_.Text("  Станция отмечена", "  Station is marked");
  stationLine_ = QString::fromStdString(text);
  statusBar()->showMessage(stationLine_);
}

void TMainForm::UpdateStationButtons() {
  const bool anyStation = !context_.CastSet.Casts.empty();
  const bool anyMarked = context_.CastSet.MarkedCount > 0;
  for (const char* name : {"CastNumberItem", "AllItem", "NoAllItem", "BackItem", "ForwardItem", "MarkItem"})
    Item(name)->setEnabled(anyStation);
  // Large selections stay in load order, where a track would zigzag between cruises: the
  // track is not offered, and the switch never shows "on" while the track is off.
  QAction* track = Item("CruisePathItem");
  const bool offered = anyStation && context_.CruiseTrackOffered;
  track->setVisible(offered);
  track->setEnabled(offered);
  buttons_["CruisePathSpeedButton"]->setVisible(offered);
  if (!offered) context_.ProgramState.FCruisePath = false;
  track->setChecked(context_.ProgramState.FCruisePath);
  for (const char* name : {"BackMarkItem", "ForwardMarkItem"}) Item(name)->setEnabled(anyMarked);
  for (QMdiSubWindow* window : ProfileWindows())
    if (auto* link = dynamic_cast<TProfileWindowLink*>(window->widget()))
      link->UpdateStationButtons(anyStation, anyMarked);
}

void TMainForm::CurrentStationChanged(int index) {
  if (index >= 0 && index < static_cast<int>(context_.CastSet.Casts.size()))
    context_.CurrentCast = context_.CastSet.Casts[index];
  RefreshStatusLine();
  RefreshProfileWindows(false);
}

// --- Profile windows ---------------------------------------------------------------------

std::vector<QMdiSubWindow*> TMainForm::ProfileWindows() const {
  std::vector<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    if (window->property(kProfileWindowProperty).toBool()) windows.push_back(window);
  return windows;
}

void TMainForm::OpenProfileWindow() {
  if (!options_.Hooks.CreateProfileWindow) return;
  if (QWidget* window = options_.Hooks.CreateProfileWindow()) AddProfileWindow(window);
}

void TMainForm::AddProfileWindow(QWidget* window) {
  // Over a maximized window a new one is maximized too, as the area shows one at a time then.
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  const bool maximized = active && active->isMaximized();
  QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setProperty(kProfileWindowProperty, true);
  const QSize client = mdiArea_->viewport()->size();
  sub->resize(qMax(sub->width(), client.width() / 2), qRound(client.height() * 0.95));
  sub->move(sub->x(), 0);
  sub->show();
  if (maximized) sub->showMaximized();
  Item("CloseAllItem")->setEnabled(true);
}

void TMainForm::RefreshProfileWindows(bool focus) {
  for (QMdiSubWindow* window : ProfileWindows())
    if (auto* link = dynamic_cast<TProfileWindowLink*>(window->widget())) link->ShowCurrentStation();
  if (focus) {
    const auto windows = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      if ((*it)->property(kProfileWindowProperty).toBool()) {
        mdiArea_->setActiveSubWindow(*it);
        break;
      }
  }
}

void TMainForm::CloseProfileWindows() {
  for (QMdiSubWindow* window : ProfileWindows()) {
    // Freed from the event loop, since the window may be the one whose command runs now;
    // it leaves the list of profile windows at once.
    window->setProperty(kProfileWindowProperty, false);
    window->close();
  }
}

// --- File commands -----------------------------------------------------------------------

bool TMainForm::OpenDirectory(bool fresh) {
  const std::string directory = dialogs_->AskDirectory("", context_.StartDir);
  // The release of the click that closed the dialog must not act on the map.
  context_.ProgramState.FSkipMouseMove = true;
  if (directory.empty()) return false;
  context_.ProgramState.StationsOnly = false;
  const std::string stations = FindFileNoCase(JoinPath(directory, "stations.dat"));
  if (!FileExists(stations)) {
    const std::string shown = JoinPath(directory, "stations.dat");
    ShowInfo("Не найден файл " + shown, "File " + shown + " not found");
    return false;
  }
  ResetForDataSet(stations, fresh);
  if (fresh) context_.Cruises.clear();
  context_.Cruises.emplace_back();
  DefaultCruiseOptions();
  UpdateCastSet();
  if (!fresh || !context_.CastSet.Casts.empty()) RebuildMapBackground();
  context_.ProgramState.FSkipMouseMove = true;
  return true;
}

void TMainForm::OpenDirectoryItemClick() {
  const std::uint8_t kind = context_.ProgramState.FDataSource;
  if (kind == dsArchiveQC) {
    ResetToEmptyDataSet();
    return;
  }
  if (kind == dsArchive || kind == dsPersonalBank || kind == dsInstituteBank || kind == dsTimeSeriesBank) {
    // The user has found the way to the data; the hint has done its work.
    ShowHint(THint::None);
    if (options_.Hooks.ShowSelectionDialog) options_.Hooks.ShowSelectionDialog();
    return;
  }
  OpenDirectory(true);
}

void TMainForm::OpenStationsFile(bool stationsOnly) {
  const std::string file = dialogs_->AskOpenFile("", kAllFiles, context_.StartDir);
  context_.ProgramState.FSkipMouseMove = true;
  if (file.empty()) return;
  context_.ProgramState.StationsOnly = stationsOnly;
  ResetForDataSet(file, true);
  context_.Cruises.clear();
  context_.Cruises.emplace_back();
  DefaultCruiseOptions();
  UpdateCastSet();
  RebuildMapBackground();
  context_.ProgramState.FSkipMouseMove = true;
}

void TMainForm::FileOpenItemClick() { OpenStationsFile(false); }

void TMainForm::StationsOnlyItemClick() { OpenStationsFile(true); }

void TMainForm::AddDirectoryItemClick() { OpenDirectory(false); }

void TMainForm::AddFileItemClick() {
  TProgramState& state = context_.ProgramState;
  const std::string file = dialogs_->AskOpenFile("", kAllFiles, context_.StartDir);
  state.FSkipMouseMove = true;
  if (file.empty()) return;
  state.StationsOnly = false;
  context_.Cruises.emplace_back();
  if (state.FDataSource == dsPersonalBank) {
    context_.Cruises.back().FKelvoImport = true;
    state.FDataSource = dsKelvoImport;
  }
  ResetForDataSet(file, false);
  if (state.FDataSource == dsKelvoImport) state.FCruisesMerged = false;
  DefaultCruiseOptions();
  UpdateCastSet();
  if (state.FDataSource == dsKelvoImport) {
    LoadCastSet(context_);
    schemeForm_->ComputeInitialLimits();
  }
  RebuildMapBackground();
  state.FSkipMouseMove = true;
}

void TMainForm::LastDataSetItemClick() {
  const std::string session = InCurrentDir("Zarnik.rce");
  if (FileExists(session)) {
    LoadSettingsFile(session);
    return;
  }
  ResetForDataSet(JoinPath(context_.StartDir, "Demo/stations.dat"), true);
  context_.Cruises.clear();
  context_.Cruises.emplace_back();
  DefaultCruiseOptions();
  UpdateCastSet();
  RebuildMapBackground();
}

void TMainForm::LoadFileItemClick() {
  const std::string file = dialogs_->AskOpenFile("", kSettingsFilter, context_.StartDir);
  context_.ProgramState.FSkipMouseMove = true;
  if (file.empty()) return;
  OpenSettingsFile(file);
}

void TMainForm::OpenSettingsFile(const std::string& file) {
  // The current station is forgotten before the file is read, not after: reading loads the
  // data sets and makes their first station current, and forgetting it afterwards left the
  // status line and the map naming station 1 while a new profile window drew nothing.
  schemeForm_->ForgetCurrentStation();
  context_.CurrentCastIndex = -1;
  CloseProfileWindows();
  LoadSettingsFile(file);
  UpdateCastSet();
  RebuildMapBackground();
  context_.ProgramState.FSkipMouseMove = true;
}

void TMainForm::FileSaveItemClick() {
  const std::string file = dialogs_->AskSaveFile("", kSettingsFilter, context_.StartDir, "rce");
  if (file.empty()) return;
  SaveSettings(context_, file);
}

void TMainForm::LoadSettingsFile(const std::string& file) {
  TSettingsLoadSteps steps;
  steps.ResetForDataSet = [this](const std::string& stationsName, bool fresh) { ResetForDataSet(stationsName, fresh); };
  steps.SelectCategory = [this](TVarMode mode) { CategoryItemClick(mode); };
  steps.UpdateCastSet = [this] { UpdateCastSet(); };
  if (!LoadSettings(context_, file, steps)) return;
  RebuildMapBackground();
}

void TMainForm::BaseOpenItemClick() {
  const std::string file = dialogs_->AskOpenFile("Select OSKOR mdb file",
                                                 kArchiveFileFilter,
                                                 context_.StartDir);
  if (file.empty()) return;
  OpenArchiveByName(file);
}

void TMainForm::ServerOpenItemClick() {
  const bool russian = context_.ProgramState.RussianUse;
  const QString current = IsServerAddress(context_.ArchiveFileName) ? QString::fromStdString(context_.ArchiveFileName)
                                                                    : QStringLiteral("postgresql://localhost/archive");
  bool ok = false;
  const QString address =
      QInputDialog::getText(this, "Zarnik 5",
                            russian ? "Адрес архива на сервере (postgresql://сервер[:порт]/база):"
                                    : "Address of the archive on a server (postgresql://host[:port]/database):",
                            QLineEdit::Normal, current, &ok);
  if (!ok || address.trimmed().isEmpty()) return;
  const std::string name = address.trimmed().toStdString();
  if (!IsServerAddress(name)) {
    port_->ShowMessage(russian ? "Адрес должен начинаться с postgresql://" : "The address must begin with postgresql://",
                       "Error", MessageKind::Error);
    return;
  }
  OpenArchiveByName(name);
}

void TMainForm::OpenArchiveByName(const std::string& file) {
  context_.ArchiveFileName = file;
  if (options_.Hooks.CloseDataModule) options_.Hooks.CloseDataModule();
  if (options_.Hooks.OpenArchive) {
    dataModuleExists_ = options_.Hooks.OpenArchive(file);
  } else {
    port_->ShowMessage("Can't connect to the database", "Error", MessageKind::Error);
  }
  HideForArchive(false);
  context_.CastSet = TCastSet{};
}

// --- Scheme, Windows and Help ------------------------------------------------------------

void TMainForm::CruisePathItemClick() {
  QAction* item = Item("CruisePathItem");
  bool on = item->isChecked();
  if (on) {
    bool anyDates = false;
    for (const TCruiseItem& dataSet : context_.Cruises) anyDates |= dataSet.DateView != dvNone;
    if (!anyDates) {
      ShowInfo("Не определен формат даты и времени. Проверьте настройки в разделе \"Данные\" и файл станций.",
               "Date-time format not defined. Check settings in section \"Data\" and stations file.");
      on = false;
      item->setChecked(false);
    }
  }
  context_.ProgramState.FCruisePath = on;
  schemeForm_->update();
}

void TMainForm::EditSchemeItemClick() {
  const int index = context_.CurrentCastIndex;
  if (index < 0 || context_.CurrentCast.CruiseIndex >= context_.Cruises.size()) return;
  const std::string path = context_.Cruises[context_.CurrentCast.CruiseIndex].StationsName;
  std::string error;
  if (!editForm_->LoadFile(path, &error)) {
    port_->ShowMessage(error, context_.Text("Информация", "Info"), MessageKind::Error);
    return;
  }
  editForm_->SetSaveEnabled(true);
  context_.ProgramState.FEditingStations = true;
  editForm_->AfterSave = [this](const std::string& saved) {
    if (!context_.ProgramState.FEditingStations) return;
    // The data set is read again from the file just written.
    ResetForDataSet(saved, true);
    context_.ProgramState.FSkipMouseMove = true;
    editForm_->accept();
    UpdateCastSet();
    RebuildMapBackground();
  };
  ExecModal(*editForm_);
}

// The log the runs write: in the start-up folder, or where it went when that is not writable.
void TMainForm::FaultStaItemClick() { ShowProcessingLog(FindFileNoCase(ProcessingLogPath(context_.StartDir))); }

void TMainForm::ShowProcessingLog(const std::string& log) {
  if (!FileExists(log)) return;
  std::string error;
  if (!editForm_->LoadFile(log, &error)) {
    port_->ShowMessage(error, context_.Text("Информация", "Info"), MessageKind::Error);
    return;
  }
  editForm_->setWindowTitle(QString::fromStdString(context_.Text("Необработанные станции", "Stations not processed")));
  editForm_->SetSaveEnabled(false);
  editForm_->AfterSave = nullptr;
  ExecModal(*editForm_);
}

void TMainForm::CopyWindowItemClick() {
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  if (!active) active = schemeWindow_->isVisible() ? schemeWindow_ : nullptr;
  if (!active || !active->widget()) return;
  QImage image;
  if (active->widget() == schemeForm_) image = schemeForm_->RenderToImage();
  else if (auto* link = dynamic_cast<TProfileWindowLink*>(active->widget())) image = link->ChartImage();
  else image = active->widget()->grab().toImage();
  QApplication::clipboard()->setImage(image);
}

TPictureExportDialog* TMainForm::PictureDialog() {
  if (!pictureDialog_) pictureDialog_ = new TPictureExportDialog(this);
  pictureDialog_->SetLanguage(context_.ProgramState.RussianUse);
  return pictureDialog_;
}

bool TMainForm::ExportWindowPicture(QWidget* window, const QString& path, const TPictureRequest& request, QString* error) {
  TPictureDrawer draw;
  if (window == schemeForm_) {
    draw = [this](QPainter& painter, const QRect& area) { schemeForm_->DrawPicture(painter, area); };
  } else if (auto* profile = qobject_cast<TProfileForm*>(window)) {
    draw = [profile](QPainter& painter, const QRect& area) { profile->DrawPicture(painter, area); };
  } else {
    if (error) *error = QString::fromStdString(context_.Text("У этого окна нет рисунка", "This window has no picture"));
    return false;
  }
  return WritePicture(path, request, draw, error);
}

void TMainForm::ExportPictureItemClick() {
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  if (!active) active = schemeWindow_->isVisible() ? schemeWindow_ : nullptr;
  if (!active || !active->widget()) return;
  QWidget* window = active->widget();
  TPictureExportDialog* dialog = PictureDialog();
  // A profile window's picture is its chart, without the tool and status bars.
  auto* profile = qobject_cast<TProfileForm*>(window);
  dialog->Propose(profile ? profile->Chart()->size() : window->size(), window->logicalDpiY());
  if (ExecModal(*dialog) != QDialog::Accepted) return;
  TPictureRequest request = dialog->Request();
  const QString extension = PictureExtension(request.Format);
  const std::string filter = extension.toUpper().toStdString() + " (*." + extension.toStdString() + ")";
  std::string file = dialogs_->AskSaveFile(context_.Text("Экспорт рисунка", "Export picture"), filter, context_.StartDir,
                                           extension.toStdString());
  if (file.empty()) return;
  // A name typed with another known extension asks for that format.
  TPictureFormat named;
  if (PictureFormatOfFile(QString::fromStdString(file), named)) request.Format = named;
  QString error;
  if (!ExportWindowPicture(window, QString::fromStdString(file), request, &error))
    port_->ShowMessage(context_.Text("Рисунок не записан: ", "The picture was not written: ") + error.toStdString(),
                       context_.Text("Информация", "Info"), MessageKind::Error);
}

void TMainForm::CloseAllItemClick() {
  CloseProfileWindows();
  Item("CloseAllItem")->setEnabled(false);
}

void TMainForm::AboutItemClick() { ExecModal(*aboutBox_); }

void TMainForm::ConnectSchemeForm() {
  connect(schemeForm_, &TSchemeForm::CurrentStationChanged, this, [this](int index) { CurrentStationChanged(index); });
  connect(schemeForm_, &TSchemeForm::MarksChanged, this, [this] {
    UpdateStationButtons();
    RefreshStatusLine();
  });
  connect(schemeForm_, &TSchemeForm::StatusTextChanged, this,
          [this](const QString& text) { statusBar()->showMessage(text); });
  connect(schemeForm_, &TSchemeForm::MeasureModeChanged, this,
          [this](bool on) { Item("MeasureItem")->setChecked(on); });
  connect(schemeForm_, &TSchemeForm::AreaSelected, this,
          [this](const QString& latFrom, const QString& latTo, const QString& lonFrom, const QString& lonTo) {
            if (TBaseSelectForm* select = archiveLink_ ? archiveLink_->SelectForm() : nullptr)
              select->SetArea(latFrom, latTo, lonFrom, lonTo);
          });
  connect(schemeForm_, &TSchemeForm::StationDoubleClicked, this, [this](int) {
    if (context_.ProgramState.StationsOnly || !options_.Hooks.CreateProfileWindow) return;
    // The click already showed the station in every profile window; an open window of all
    // variables only comes to the front.
    for (QMdiSubWindow* window : ProfileWindows()) {
      auto* link = dynamic_cast<TProfileWindowLink*>(window->widget());
      if (!link || link->VarCode() != VarAllMeasured) continue;
      if (window->isMinimized()) window->showNormal();
      mdiArea_->setActiveSubWindow(window);
      window->raise();
      return;
    }
    context_.ProgramState.FVarCode = VarAllMeasured;
    if (QWidget* window = options_.Hooks.CreateProfileWindow()) AddProfileWindow(window);
  });
}

}  // namespace zarnik
