#pragma once
// What the frame starts in windows and modules that other parts of the program provide.
// An empty function means that part is not in this build: the command then does nothing
// beyond its own bookkeeping.
#include <functional>
#include <optional>
#include <string>

#include "model/AnalysisRequest.h"

#include <QImage>

class QWidget;

namespace zarnik {

// A profile window as the frame sees it.
class TProfileWindowLink {
 public:
  virtual ~TProfileWindowLink() = default;
  // Shows the current station: a window that keeps earlier series adds it, others redraw.
  virtual void ShowCurrentStation() = 0;
  // Takes the caption of its variable in the new interface language.
  virtual void LanguageChanged() = 0;
  // Enables the buttons that step among or draw marked stations.
  virtual void UpdateStationButtons(bool anyStation, bool anyMarked) = 0;
  // The chart as the clipboard copy takes it.
  virtual QImage ChartImage() const = 0;
  // The variable code the window was opened for.
  virtual int VarCode() const = 0;
};

struct TFrameHooks {
  // A new profile window for FVarCode / FAddVarIndex; it should derive from
  // TProfileWindowLink. The frame places it in its MDI area.
  std::function<QWidget*()> CreateProfileWindow;
  std::function<void()> ShowXYDialog;
  // The panels and page the section and map dialogs show for FVarCode.
  std::function<void(const TAnalysisRequest&)> ShowSectionDialog;
  std::function<void(const TAnalysisRequest&)> ShowMapDialog;
  std::function<void()> ShowTsAnalysisDialog;
  // The points file picked from profiles: closed before its map is built.
  std::function<void()> ClosePointsFile;
  std::function<void()> StartPointsMapRun;
  // The settings dialog, on its station-map page when asked.
  std::function<void(bool stationsMapPage)> ShowSettingsDialog;
  // The settings dialog's data-set lists follow every opened or added stations file.
  std::function<void(const std::string& fileName, bool fresh)> DataSetListChanged;
  std::function<void()> ShowCalculator;
  std::function<void()> ShowSelectionDialog;
  std::function<void()> CloseSelectionDialog;
  // Opens the relational archive or a bank; returns whether the edition's data module
  // exists afterwards (a module that failed to connect still exists).
  std::function<bool(const std::string& archiveFile)> OpenArchive;
  std::function<bool(const std::string& bankDirectory)> OpenBank;
  std::function<void()> CloseDataModule;
  // The personal bank's table window, on the station `castID` and, when given, its level at
  // the depth in tenths of a metre; shown modally (the profile window's source-data command).
  std::function<void(long long castID, std::optional<long long> depthTenths)> ShowPersonalBankWindow;
  // Opens the user manual.
  std::function<void(const std::string& manualPath)> ShowManual;
};

}  // namespace zarnik
