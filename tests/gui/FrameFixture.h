#pragma once
// A frame window started in a scratch directory, with every message recorded and every file
// question answered from a queue.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/UserInterfacePort.h"
#include "gui/FileDialogs.h"
#include "gui/MainForm.h"
#include "gui/MenuMnemonics.h"

class QListWidget;

namespace zarnik::testing {

class ScriptedDialogs : public FileDialogs {
 public:
  std::string AskOpenFile(const std::string& title, const std::string& filter, const std::string&) override {
    asked.push_back("open:" + title + "|" + filter);
    return Next();
  }
  std::string AskSaveFile(const std::string&, const std::string& filter, const std::string&,
                          const std::string& extension) override {
    asked.push_back("save:" + filter + "|" + extension);
    return Next();
  }
  std::string AskDirectory(const std::string&, const std::string&) override {
    asked.push_back("directory");
    return Next();
  }
  std::deque<std::string> answers;  // an empty answer is a cancelled dialog
  std::vector<std::string> asked;

 private:
  std::string Next() {
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.isValid());
    dir = scratch_.path().toStdString();
    // The coast files every start-up directory ships, as a small square of coast.
    CopyFixture("Par", "Par");
  }
  void TearDown() override { frame.reset(); }

  // Copies the three-station demonstration data set into `<dir>/<name>`.
  std::string CopyDemo(const std::string& name = "Demo") { return CopyFixture("Demo", name); }
  std::string CopyFixture(const std::string& fixture, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path target = fs::path(dir) / name;
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(fs::path(ZARNIK_TEST_DATA) / "gui" / fixture))
      fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
    return target.string();
  }

  void WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  std::string Path(const std::string& name) const { return dir + "/" + name; }

  TMainForm& Start(std::vector<std::string> arguments = {"Zarnik"}, TFrameHooks hooks = {}) {
    TMainFormOptions options;
    options.Arguments = std::move(arguments);
    options.StartDir = dir;
    options.ProgramDir = dir;
    options.Port = &port;
    options.Dialogs = &dialogs;
    options.Hooks = std::move(hooks);
    options.ExecModal = [this](QDialog& dialog) {
      modals.push_back(dialog.objectName().toStdString());
      if (onModal) onModal(dialog);
      return dialog.result();
    };
    frame = std::make_unique<TMainForm>(std::move(options));
    frame->resize(900, 700);
    return *frame;
  }
  // The archive edition on `archive`, named by the start-up file: the frame started with
  // `hooks` and shown, and its selection dialog opened. The dialog's list of cruise names,
  // or null without the dialog.
  QListWidget* OpenArchiveSelection(const std::string& archive, TFrameHooks hooks);
  // Ticks the first cruise of the selection dialog's list and runs the query.
  static void QueryFirstCruise(QListWidget* cruises);
  TZarnikContext& Context() { return frame->Context(); }
  // An item's caption as it reads on the screen (without its mnemonic mark).
  QString Text(const char* item) const { return WithoutMnemonic(frame->Item(item)->text()); }

  std::string dir;
  RecordingPort port;
  ScriptedDialogs dialogs;
  std::vector<std::string> modals;
  std::function<void(QDialog&)> onModal;
  std::unique_ptr<TMainForm> frame;

 private:
  QTemporaryDir scratch_;
};

}  // namespace zarnik::testing
