#pragma once
// The foot of the map and section dialogs: the run's progress bar (hidden until a run shows
// progress) and status text, Apply (the default button) and Close (rejects the dialog); and
// the port that sends a run's progress there while the dialog stays shown.
#include <QWidget>

#include "common/UserInterfacePort.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zarnik {

struct TZarnikContext;

class TRunDialogFooter : public QWidget {
 public:
  // Close is connected to the dialog's reject; Apply is left to the dialog.
  explicit TRunDialogFooter(QDialog& dialog);
  void SetTexts(bool russian);

  QProgressBar* ProgressBar = nullptr;
  QLabel* ProgressPanel = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;
};

// While it lives, the context's port is this one: progress and status go to the footer,
// everything else to the port the context had before, which is put back at the end.
class TDialogRunPort : public UserInterfacePort {
 public:
  TDialogRunPort(TZarnikContext& context, TRunDialogFooter& footer);
  ~TDialogRunPort() override;
  TDialogRunPort(const TDialogRunPort&) = delete;
  TDialogRunPort& operator=(const TDialogRunPort&) = delete;

  bool ShowMessage(const std::string& text, const std::string& caption, MessageKind kind) override;
  void ShowStatus(const std::string& text) override;
  void ShowProgress(int position, int maximum) override;
  std::string AskOpenFile(const std::string& title, const std::string& filter, const std::string& directory) override;
  void ShowProcessedStations(const std::string& logPath) override;
  void ProcessEvents() override;

 private:
  TZarnikContext& context_;
  UserInterfacePort* saved_;
  UserInterfacePort& outer_;
  TRunDialogFooter& footer_;
};

}  // namespace zarnik
