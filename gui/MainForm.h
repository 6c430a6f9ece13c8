#pragma once
// The frame window: the MDI area with the station map and the profile windows, the menus,
// the tool bars and the status line; start-up, the File commands and exit.
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/Edition.h"
#include "gui/FrameHooks.h"
#include "gui/PictureExport.h"
#include "model/ZarnikContext.h"
#include "profiles/ProfileDefaults.h"

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace zarnik {

class FileDialogs;
class TAboutBox;
class TCustomGridForm;
class TArchiveEditionLink;
class TEditForm;
class TImportBODForm;
class TOceanCalcForm;
class TOptionsForm;
class TPictureExportDialog;
class TSchemeForm;
class TTitleForm;
class UserInterfacePort;
struct TAnalysisMenuItem;

struct TMainFormOptions {
  // The command-line arguments after the program name.
  std::vector<std::string> Arguments;
  // The start-up directory (StartDir); empty means the process's current directory.
  std::string StartDir;
  // The program file's directory, made current by the archive and bank editions; empty
  // means the application's directory.
  std::string ProgramDir;
  // Whether changing the current directory changes the process's one (the program does,
  // tests do not).
  bool ChangeProcessDirectory = false;
  // Messages and file questions; empty means the Qt ones.
  UserInterfacePort* Port = nullptr;
  FileDialogs* Dialogs = nullptr;
  // Shows a modal window; empty means QDialog::exec.
  std::function<int(QDialog&)> ExecModal;
  TFrameHooks Hooks;
};

// The archive file dialog offers the Access files and the SQLite archives the program reads
// directly (the demonstration archive among them).
inline constexpr char kArchiveFileFilter[] = "Archives (*.mdb *.accdb *.sqlite);;All files (*.*)";

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(TMainFormOptions options, QWidget* parent = nullptr);
  ~TMainForm() override;

  TZarnikContext& Context() { return context_; }
  const TEdition& Edition() const { return edition_; }
  // False when start-up ended early (an archive or bank was not chosen): the program ends.
  bool StartupCompleted() const { return startupCompleted_; }
  // The directory relative names are taken from ("Zarnik.ini", "Missed.txt", "Par\...").
  const std::string& CurrentDir() const { return currentDir_; }

  // Menu items and tool buttons by their names ("FileOpenItem", "AllToolButton").
  QAction* Item(const QString& name) const;
  QToolButton* ToolButton(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  TSchemeForm* SchemeForm() const { return schemeForm_; }
  QMdiSubWindow* SchemeWindow() const { return schemeWindow_; }
  QMdiSubWindow* TitleWindow() const { return titleWindow_; }
  TEditForm* EditForm() const { return editForm_; }
  TOptionsForm* OptionsForm() const { return optionsForm_; }
  TOceanCalcForm* OceanCalcForm() const { return oceanCalcForm_; }
  TAboutBox* AboutBox() const { return aboutBox_; }
  TCustomGridForm* CustomGridForm() const { return customGridForm_; }
  QMdiArea* MdiArea() const { return mdiArea_; }
  QToolBar* StationToolPanel() const { return stationToolPanel_; }
  QString StatusText() const;
  // What new profile windows start with, as the user last chose it (kept in the start-up file).
  TProfileWindowDefaults& ProfileDefaults() { return profileDefaults_; }
  // The hint at the right of the status line on what to do next; empty when none is shown.
  QString HintText() const;
  // The user manual in the interface language (Help/<en|ru>/index.html in the start-up folder).
  std::string ManualPath() const;
  const TFrameHooks& Hooks() const { return options_.Hooks; }
  TArchiveEditionLink* ArchiveLink() const { return archiveLink_.get(); }
  FileDialogs& Dialogs() const { return *dialogs_; }
  // Shows a modal window as every command of the frame does (tests answer it instead).
  int ExecModal(QDialog& dialog);

  // --- Common steps of the opening commands.
  void ResetForDataSet(const std::string& fileName, bool fresh);
  void ResetToEmptyDataSet();
  void DefaultCruiseOptions();
  void UpdateCastSet();
  void ShowLoadedDataSet();
  void RebuildMapBackground();
  void RefreshStatusLine();
  void UpdateStationButtons();
  void RefreshProfileWindows(bool focus);
  // A profile window for the request stored in the program state (the X-Y dialog's Apply).
  void OpenProfileWindow();
  void CloseProfileWindows();

  // --- File commands.
  void LastDataSetItemClick();
  void OpenDirectoryItemClick();
  void FileOpenItemClick();
  void StationsOnlyItemClick();
  void AddDirectoryItemClick();
  void AddFileItemClick();
  void LoadFileItemClick();
  void ImportItemClick();
  void FileSaveItemClick();
  void ExportItemClick();
  void BaseOpenItemClick();
  // Asks for a server address (postgresql://host[:port]/database) and opens the archive there.
  void ServerOpenItemClick();
  void OpenArchiveByName(const std::string& name);
  void CategoryItemClick(TVarMode mode);

  // --- Scheme, Windows and Help commands.
  void CruisePathItemClick();
  void EditSchemeItemClick();
  void CopyWindowItemClick();
  // Asks size, resolution, format and file, then writes the picture of the active window.
  void ExportPictureItemClick();
  // The picture of the map or of a profile window drawn anew into a file; false with the
  // reason when the window has no picture or the file cannot be written.
  bool ExportWindowPicture(QWidget* window, const QString& path, const TPictureRequest& request, QString* error);
  TPictureExportDialog* PictureDialog();
  void CloseAllItemClick();
  void FaultStaItemClick();
  // The processing log read-only in the editor window; nothing when the file is missing.
  void ShowProcessingLog(const std::string& logPath);
  void AboutItemClick();
  void ManualItemClick();
  void WindowCascade();
  void WindowTileHorizontally();
  void WindowTileVertically();

  // --- Language.
  void EnglishItemClick();
  void RussianItemClick();
  void BuildAnalysisMenus();

  // --- Analysis menus.
  void ProfileMenuClick(int tag);
  void SectionMenuClick(int tag);
  void MapMenuClick(int tag);
  void AnalysisMenuClick(TAnalysisMenuKind kind, int tag);

  // --- Start-up and exit.
  void FormResize();
  void FormClose();

 signals:
  // After a language pass, for windows that follow the interface language.
  void LanguageChanged(bool russian);
  // After a data category was chosen: dialogs refill their variable lists and the settings
  // dialog empties its additional-variable grid.
  void CategoryChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Building the window.
  QAction* AddItem(const QString& name, QMenu* menu, std::function<void()> handler);
  void CreateMenus();
  void CreateToolBars();
  void AssignShortcuts();
  void ConnectSchemeForm();

  // Start-up.
  void FormCreate();
  bool OpenEdition();
  void HideForArchive(bool hideBaseOpen);
  void CreateWindows();
  // The settings dialog and the calculator, wired to the hooks the caller left empty.
  void CreateSettingsDialogs();
  void TitleFormCreate();
  void LayOutMap();
  void FitInitialRegion();
  void SetCurrentDir(const std::string& directory);
  std::string InCurrentDir(const std::string& name) const;

  // Language.
  void LanguagePass(bool russian);
  // The status-line hint: what it says depends on the edition and on whether data are shown.
  enum class THint { None, OpenData, SelectData, OtherData };
  void ShowHint(THint hint);
  // An archive of one cruise has nothing to choose: its cruise is loaded at start.
  void LoadSingleCruise();

  // Analysis menus.
  void ApplyCheckedCategory();
  void RenderAnalysisMenu(QMenu* menu, const TAnalysisMenuItem& tree, void (TMainForm::*click)(int));

  // Opening.
  bool OpenDirectory(bool fresh);
  void OpenStationsFile(bool stationsOnly);
  void LoadSettingsFile(const std::string& file);
  // Opens a settings file as File > "Open settings file" does once the file is chosen.
  void OpenSettingsFile(const std::string& file);
  void ShowInfo(const std::string& russian, const std::string& english);
  std::vector<QMdiSubWindow*> ProfileWindows() const;
  void AddProfileWindow(QWidget* window);
  void CurrentStationChanged(int index);

  TMainFormOptions options_;
  TZarnikContext context_;
  // The relational archive of the archive editions, unless the caller brought its own.
  std::unique_ptr<TArchiveEditionLink> archiveLink_;
  TEdition edition_;
  std::unique_ptr<UserInterfacePort> ownPort_;
  std::unique_ptr<FileDialogs> ownDialogs_;
  UserInterfacePort* port_ = nullptr;
  FileDialogs* dialogs_ = nullptr;
  std::string currentDir_;
  bool startupCompleted_ = false;
  bool dataModuleExists_ = false;
  QSize clientSize_;
  // The fixed region of an archive edition was fitted before the frame had its real size;
  // the first resize of the shown frame fits it again.
  bool initialFitPending_ = false;
  // The description of the current station, shown again when a hint leaves the status line.
  QString stationLine_;
  THint hint_ = THint::None;
  TProfileWindowDefaults profileDefaults_;
  QLabel* hintLabel_ = nullptr;

  QMdiArea* mdiArea_ = nullptr;
  TSchemeForm* schemeForm_ = nullptr;
  TPictureExportDialog* pictureDialog_ = nullptr;
  QMdiSubWindow* schemeWindow_ = nullptr;
  QMdiSubWindow* titleWindow_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  TEditForm* editForm_ = nullptr;
  TImportBODForm* importForm_ = nullptr;
  TCustomGridForm* customGridForm_ = nullptr;
  TOptionsForm* optionsForm_ = nullptr;
  TOceanCalcForm* oceanCalcForm_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QToolBar* stationToolPanel_ = nullptr;
  QHash<QString, QAction*> items_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, QAction*> buttons_;  // tool button name -> its action
  QActionGroup* categoryGroup_ = nullptr;
  QActionGroup* languageGroup_ = nullptr;
};

}  // namespace zarnik
