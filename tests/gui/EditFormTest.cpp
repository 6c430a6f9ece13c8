// The text editor as the frame uses it: the stations file and the processing log.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QToolButton>
#include <filesystem>

#include "FrameFixture.h"
#include "gui/EditForm.h"

namespace zarnik::testing {
namespace {

class EditFrameTest : public FrameTest {
 protected:
  void OpenDemo() {
    CopyDemo();
    Start();
    frame->show();
    frame->LastDataSetItemClick();
  }
};

TEST_F(EditFrameTest, SavingTheStationsFileWritesItWholeAndReopensTheDataSet) {
  OpenDemo();
  const std::string stations = dir + "/Demo/stations.dat";
  std::string title;
  bool saveEnabled = false;
  onModal = [&](QDialog& dialog) {
    auto& editor = static_cast<TEditForm&>(dialog);
    title = editor.windowTitle().toStdString();
    saveEnabled = editor.SaveToolButton->isEnabled();
    // The user deletes the last station.
    QStringList lines = editor.RichEdit->toPlainText().split('\n');
    lines.removeLast();
    editor.RichEdit->setPlainText(lines.join('\n'));
    editor.SaveToolButton->click();
  };
  frame->Item("EditSchemeItem")->trigger();
  ASSERT_EQ(modals, std::vector<std::string>{"EditForm"});
  EXPECT_EQ(title, stations);
  EXPECT_TRUE(saveEnabled);
  EXPECT_TRUE(Context().ProgramState.FEditingStations);
  EXPECT_EQ(frame->EditForm()->result(), QDialog::Accepted);
  const std::string written = ReadFile("Demo/stations.dat");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2);
  EXPECT_EQ(written.find("\n\n"), std::string::npos);
  EXPECT_NE(written.find("\r\n"), std::string::npos);
  EXPECT_EQ(Context().CastSet.Casts.size(), 2u);
  EXPECT_EQ(frame->SchemeWindow()->windowTitle().toStdString(), stations);
  EXPECT_TRUE(Context().ProgramState.FSkipMouseMove);
}

TEST_F(EditFrameTest, AFailedSaveKeepsTheEditorTextAndTheLoadedStations) {
  OpenDemo();
  QString kept;
  onModal = [&](QDialog& dialog) {
    auto& editor = static_cast<TEditForm&>(dialog);
    editor.RichEdit->setPlainText("edited");
    std::filesystem::remove_all(dir + "/Demo");
    editor.SaveToolButton->click();
    kept = editor.RichEdit->toPlainText();
  };
  frame->Item("EditSchemeItem")->trigger();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(kept, "edited");
  EXPECT_NE(frame->EditForm()->result(), QDialog::Accepted);
  EXPECT_EQ(Context().CastSet.Casts.size(), 3u);
}

TEST_F(EditFrameTest, ProcessingLogIsShownReadOnlyWhenItExists) {
  WriteFile("Zarnik.ini", "\r\n\r\n1\r\n\r\n");
  Start();
  // Start-up emptied the log; a run wrote it since.
  WriteFile("Missed.txt", "St 12: no salinity\r\n\r\nTotal 1\r\n");
  std::string title;
  std::string text;
  bool saveEnabled = true;
  onModal = [&](QDialog& dialog) {
    auto& editor = static_cast<TEditForm&>(dialog);
    title = editor.windowTitle().toStdString();
    text = editor.RichEdit->toPlainText().toStdString();
    saveEnabled = editor.SaveToolButton->isEnabled();
  };
  frame->FaultStaItemClick();
  ASSERT_EQ(modals.size(), 1u);
  EXPECT_EQ(title, "Необработанные станции");
  EXPECT_EQ(text, "St 12: no salinity\n\nTotal 1");
  EXPECT_FALSE(saveEnabled);

  std::filesystem::remove(Path("Missed.txt"));
  frame->FaultStaItemClick();
  EXPECT_EQ(modals.size(), 1u);
}

TEST(EditForm, CopyPutsTheSelectedLinesOnTheClipboard) {
  RecordingPort port;
  TEditForm editor(port);
  editor.RichEdit->setPlainText("first\nsecond\nthird");
  QTextCursor cursor = editor.RichEdit->textCursor();
  cursor.setPosition(2);
  cursor.setPosition(9, QTextCursor::KeepAnchor);
  editor.RichEdit->setTextCursor(cursor);
  editor.CopyToolButton->click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "rst\nsec");
}

TEST_F(FrameTest, ExitSavesTheSessionOnlyWhenDataSetsAreOpen) {
  WriteFile("Zarnik.rce", "kept");
  Start();
  frame->close();
  EXPECT_EQ(ReadFile("Zarnik.rce"), "kept");
  EXPECT_TRUE(Exists("Zarnik.ini"));
  frame.reset();

  std::filesystem::remove(Path("Zarnik.rce"));
  CopyDemo();
  Start();
  frame->LastDataSetItemClick();
  frame->Item("ForwardItem")->trigger();
  frame->close();
  frame.reset();
  ASSERT_TRUE(Exists("Zarnik.rce"));
  EXPECT_TRUE(Exists("Zarnik_add.txt"));

  // The next run reopens it through the same item, now named after the session.
  Start();
  EXPECT_EQ(Text("LastDataSetItem").toStdString(), "Last session dataset");
  frame->LastDataSetItemClick();
  ASSERT_EQ(Context().Cruises.size(), 1u);
  EXPECT_EQ(Context().Cruises[0].StationsName, dir + "/Demo/stations.dat");
  EXPECT_EQ(Context().CastSet.Casts.size(), 3u);
  EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;
}

TEST_F(FrameTest, SettingsFilesAreSavedAndLoadedThroughTheirDialogs) {
  CopyDemo();
  Start();
  frame->LastDataSetItemClick();
  dialogs.answers = {Path("mine.rce")};
  frame->FileSaveItemClick();
  EXPECT_EQ(dialogs.asked.back(), "save:Settings files (*.rce)|rce");
  ASSERT_TRUE(Exists("mine.rce"));
  frame.reset();

  Start();
  dialogs.answers = {Path("mine.rce")};
  frame->LoadFileItemClick();
  ASSERT_EQ(Context().Cruises.size(), 1u);
  EXPECT_EQ(Context().CastSet.Casts.size(), 3u);
  EXPECT_EQ(frame->SchemeWindow()->windowTitle().toStdString(), dir + "/Demo/stations.dat");
  EXPECT_TRUE(Context().ProgramState.FSkipMouseMove);
}

}  // namespace
}  // namespace zarnik::testing
