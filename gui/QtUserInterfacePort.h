#pragma once
// The user-interface port as the windows provide it: message boxes, the frame's status
// line, the progress position and the processing-log viewer.
#include <functional>

#include "common/UserInterfacePort.h"

class QWidget;
class QStatusBar;
class QProgressBar;

namespace zarnik {

class QtUserInterfacePort : public UserInterfacePort {
 public:
  explicit QtUserInterfacePort(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void SetStatusBar(QStatusBar* statusBar) { statusBar_ = statusBar; }
  void SetProgressBar(QProgressBar* progressBar) { progressBar_ = progressBar; }
  // The frame shows the log in its editor window.
  void SetLogViewer(std::function<void(const std::string&)> viewer) { logViewer_ = std::move(viewer); }
  // Whether the interface is Russian now, for the texts the port makes itself.
  void SetLanguage(std::function<bool()> russian) { russian_ = std::move(russian); }

  bool ShowMessage(const std::string& text, const std::string& caption, MessageKind kind) override;
  void ShowStatus(const std::string& text) override;
  void ShowProgress(int position, int maximum) override;
  std::string AskOpenFile(const std::string& title, const std::string& filter,
                          const std::string& directory) override;
  void ShowProcessedStations(const std::string& logPath) override;
  void ProcessEvents() override;
  // A modal line with the text hidden; the answer is handed on, never kept.
  std::optional<std::string> AskPassword(const std::string& prompt) override;
  // A progress dialog with a Cancel button, modal to the frame, while the event loop runs.
  bool WaitForTask(TBackgroundTask& task, const std::string& text) override;

 private:
  QWidget* parent_;
  QStatusBar* statusBar_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  std::function<void(const std::string&)> logViewer_;
  std::function<bool()> russian_;
};

}  // namespace zarnik
