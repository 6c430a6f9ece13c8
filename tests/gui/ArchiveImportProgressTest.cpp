// The import of an Access file as the frame watches it: a progress dialog with a Cancel
// button while the windows go on answering, and the frame's state after a cancelled import.
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../archive/DamagedAccessSample.h"
#include "FrameFixture.h"
#include "archive/ArchiveFile.h"
#include "gui/ArchiveEditionLink.h"
#include "gui/QtUserInterfacePort.h"

namespace zarnik::testing {
namespace {

// A task that never ends by itself; its share grows with every poll up to a half.
class EndlessTask : public TBackgroundTask {
 public:
  bool Poll(int) override {
    if (!cancelled) ++polls;
    return cancelled;
  }
  double Progress() const override { return std::min(0.5, polls / 100.0); }
  void Cancel() override { cancelled = true; }
  int polls = 0;
  bool cancelled = false;
};

QProgressDialog* TaskDialog(QWidget& parent) { return parent.findChild<QProgressDialog*>("TaskProgressDialog"); }

// The frame with the dialog over it, as the screen shows them; saved for looking at.
void SaveScreenshot(QWidget& frame, QWidget& dialog, const QString& name) {
  QPixmap picture = frame.grab();
  QPainter painter(&picture);
  painter.drawPixmap(dialog.mapToGlobal(QPoint(0, 0)) - frame.mapToGlobal(QPoint(0, 0)), dialog.grab());
  painter.end();
  const QString folder = QDir::currentPath() + "/screenshots";
  QDir().mkpath(folder);
  picture.save(folder + "/" + name + ".png");
  // Under a real display server the screen itself as well.
  if (QScreen* screen = QGuiApplication::primaryScreen(); screen && QGuiApplication::platformName() == "xcb") {
    screen->grabWindow(0).save(folder + "/" + name + "-screen.png");
  }
}

TEST(TaskProgress, TheDialogShowsTheShareWhileTheWindowsAnswerAndCancelEndsTheTask) {
  QMainWindow frame;
  frame.resize(640, 420);
  frame.show();
  int ticks = 0;  // another timer of the program, which must go on running
  QTimer other(&frame);
  QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
  other.start(20);
  QtUserInterfacePort port(&frame);
  port.SetLanguage([] { return true; });
  EndlessTask task;
  bool shown = false;
  bool modal = false;
  QString label, cancelText;
  int value = -1;
  QTimer::singleShot(700, &frame, [&] {
    QProgressDialog* dialog = TaskDialog(frame);
    if (!dialog) return;
    shown = dialog->isVisible();
    modal = dialog->isModal();
    label = dialog->labelText();
    value = dialog->value();
    QPushButton* cancel = dialog->findChild<QPushButton*>();
    if (!cancel) return;
    cancelText = cancel->text();
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  // Should the dialog be missing, the wait still ends, and the test fails below.
  QTimer::singleShot(8000, &frame, [&] { task.Cancel(); });
  EXPECT_FALSE(port.WaitForTask(task, "Чтение файла MS Access archive.mdb..."));
  EXPECT_TRUE(task.cancelled);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(modal);
  EXPECT_EQ(label.toStdString(), "Чтение файла MS Access archive.mdb...");
  EXPECT_EQ(cancelText.toStdString(), "Отмена");
  EXPECT_GT(value, 0);
  EXPECT_LE(value, 500);
  EXPECT_GT(ticks, 10);
  EXPECT_EQ(TaskDialog(frame), nullptr);
}

TEST(TaskProgress, ATaskThatEndsNeedsNoCancel) {
  QMainWindow frame;
  frame.show();
  QtUserInterfacePort port(&frame);
  struct EndsSoon : EndlessTask {
    bool Poll(int milliseconds) override {
      QTest::qWait(std::min(milliseconds, 5));
      return EndlessTask::Poll(milliseconds) || polls > 20;
    }
  } task;
  EXPECT_TRUE(port.WaitForTask(task, "Reading"));
  EXPECT_FALSE(task.cancelled);
  EXPECT_EQ(TaskDialog(frame), nullptr);
}

// A damaged Access file chosen as the archive: its import would run to its time limit (a
// minute and more), but the frame shows the progress dialog, and Cancel ends the import at
// once; the status line says so and no cache is left.
TEST_F(FrameTest, DamagedAccessFileImportIsCancelledFromTheProgressDialog) {
  TMainFormOptions options;
  options.Arguments = {"Zarnik"};
  options.StartDir = dir;
  options.ProgramDir = dir;
  options.Dialogs = &dialogs;  // the port stays the frame's own, with its dialogs
  frame = std::make_unique<TMainForm>(std::move(options));
  frame->resize(900, 700);
  frame->show();
  Context().ProgramState.RussianUse = false;
  const zarnik::test::TempDirectory files;
  const std::string damaged = zarnik::test::WriteDamagedAccessSample(files);
  ASSERT_FALSE(damaged.empty());

  bool shown = false;
  QString label;
  QTimer::singleShot(900, frame.get(), [&] {
    QProgressDialog* dialog = TaskDialog(*frame);
    if (!dialog) return;
    shown = dialog->isVisible();
    label = dialog->labelText();
    SaveScreenshot(*frame, *dialog, "archive-import-progress");
    if (QPushButton* cancel = dialog->findChild<QPushButton*>()) QTest::mouseClick(cancel, Qt::LeftButton);
  });
  const auto started = std::chrono::steady_clock::now();
  frame->ArchiveLink()->OpenArchive(damaged);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_TRUE(shown);
  EXPECT_EQ(label.toStdString(), "Reading the MS Access file damaged.mdb...");
  EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
            "The archive was not opened: reading the MS Access file was cancelled");
  EXPECT_FALSE(std::filesystem::exists(ArchiveCachePath(damaged)));
}

}  // namespace
}  // namespace zarnik::testing
