#pragma once
// What code below the windows may ask of the user interface. The windows implement it with
// Qt; tests implement it with RecordingPort and assert on what would have been shown.
#include <optional>
#include <string>
#include <vector>

#include "common/BackgroundTask.h"

namespace zarnik {

enum class MessageKind { Information, Warning, Error, Confirmation };

class UserInterfacePort {
 public:
  virtual ~UserInterfacePort() = default;
  // Shows a message box; for Confirmation returns true when the user agrees.
  virtual bool ShowMessage(const std::string& text, const std::string& caption,
                           MessageKind kind = MessageKind::Information) = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual void ShowProgress(int position, int maximum) = 0;
  // Asks for a file to open; empty when the user cancels.
  virtual std::string AskOpenFile(const std::string& title, const std::string& filter,
                                  const std::string& directory) = 0;
  // Shows the processing log read-only.
  virtual void ShowProcessedStations(const std::string& logPath) = 0;
  // Lets the window system repaint during a long run.
  virtual void ProcessEvents() {}
  // Asks for a secret (a server password) with the text hidden; nothing when the user
  // declines. The answer is never stored.
  virtual std::optional<std::string> AskPassword(const std::string& prompt) {
    (void)prompt;
    return std::nullopt;
  }
  // Waits for `task` to end, showing `text` with its progress and a Cancel button while the
  // windows go on answering. False when the user cancelled the task (it is then cancelled).
  virtual bool WaitForTask(TBackgroundTask& task, const std::string& text) {
    (void)text;
    while (!task.Poll(100)) {
    }
    return true;
  }
};

// Answers nothing and remembers everything; for tests and for the command-line companion.
class RecordingPort : public UserInterfacePort {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MessageKind kind;
  };
  bool ShowMessage(const std::string& text, const std::string& caption, MessageKind kind) override {
    messages.push_back({text, caption, kind});
    return confirmAnswer;
  }
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void ShowProgress(int position, int maximum) override {
    lastProgress = position;
    lastProgressMaximum = maximum;
  }
  std::string AskOpenFile(const std::string&, const std::string&, const std::string&) override {
    return openFileAnswer;
  }
  std::optional<std::string> AskPassword(const std::string& prompt) override {
    passwordPrompts.push_back(prompt);
    return passwordAnswer;
  }
  void ShowProcessedStations(const std::string& logPath) override { shownLogs.push_back(logPath); }
  // Records the wait; with `cancelTasks` the user presses Cancel once the task has started.
  bool WaitForTask(TBackgroundTask& task, const std::string& text) override {
    waits.push_back(text);
    if (cancelTasks) {
      task.Poll(0);
      task.Cancel();
      return false;
    }
    return UserInterfacePort::WaitForTask(task, text);
  }

  std::vector<Message> messages;
  std::vector<std::string> statuses;
  std::vector<std::string> shownLogs;
  std::vector<std::string> waits;
  bool cancelTasks = false;
  int lastProgress = 0;
  int lastProgressMaximum = 0;
  bool confirmAnswer = true;
  std::string openFileAnswer;
  std::vector<std::string> passwordPrompts;
  std::optional<std::string> passwordAnswer;
};

}  // namespace zarnik
