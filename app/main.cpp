// The program: the frame window with the edition named by the first argument.
#include <QApplication>
#include <QLocale>
#include <clocale>
#include <string>
#include <vector>

#include "common/TemporaryFile.h"
#include "gui/FileDialogs.h"
#include "gui/MainForm.h"
#include "gui/ProfileWindowHook.h"
#include "gui/RunDialogHooks.h"

int main(int argc, char** argv) {
  zarnik::IgnoreFileSizeSignal();
  QApplication application(argc, argv);
  application.setApplicationName("Zarnik 5");
  // Numbers in every file use the point; nothing may follow the user's locale there.
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
  QApplication::setOverrideCursor(Qt::WaitCursor);

  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(QString::fromLocal8Bit(argv[i]).toStdString());
  zarnik::TMainFormOptions options;
  options.Arguments = arguments;
  options.ChangeProcessDirectory = true;
  zarnik::QtFileDialogs dialogs;
  options.Dialogs = &dialogs;
  zarnik::TMainForm* framePointer = nullptr;
  zarnik::InstallProfileWindowHooks(options.Hooks, [&framePointer] { return framePointer; }, &dialogs);
  zarnik::InstallRunDialogHooks(options.Hooks, [&framePointer] { return framePointer; });
  zarnik::TMainForm frame(std::move(options));
  framePointer = &frame;
  dialogs.SetParent(&frame);
  QApplication::restoreOverrideCursor();
  if (!frame.StartupCompleted()) {
    // The edition's archive or bank was not chosen: the frame closes, which saves the
    // start-up file, and the program ends.
    frame.close();
    return 0;
  }
  frame.show();
  const int result = application.exec();
  // A quit that did not come through the frame (the session ending) still saves as closing does.
  if (frame.isVisible()) frame.close();
  return result;
}
