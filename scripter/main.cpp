// The script executor: runs a map or section script in the current (work) directory, writes
// the grid files it names and shows or exports the page it composes.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/ExecutorOwner.h"
#include "common/TemporaryFile.h"
#include "plot/PageLayout.h"
#include "plot/PageRenderer.h"
#include "scripter/DrawingChannel.h"
#include "scripter/PageWindow.h"
#include "scripter/ScriptRun.h"

namespace {

const char kUsage[] =
    "Usage: scripter -x SCRIPT.bas [--export FILE.png|FILE.pdf|FILE.svg] [--no-window] [--page-as-script]\n"
    "Runs the script's Sub Main in the current directory: grid files named by the script are\n"
    "written there, and the page the script composes is shown in a window.\n"
    "  -x SCRIPT       the script to run (cp1251 or UTF-8, CR LF or LF line ends)\n"
    "  --export FILE   also write the page to FILE (PNG, PDF or SVG by its extension)\n"
    "  --no-window     do not open a window (with --export: headless rendering)\n"
    "  --page-as-script  keep the page the script sets up; by default the page turns to fit\n"
    "                  the map (landscape for a wide one) and is trimmed to the drawing\n"
    "  --help          show this text\n"
    "Problems are reported with the script's line numbers on standard error. Exit code 0: clean\n"
    "run; 1: lines were reported and not run, or a map layer draws nothing (every node blank,\n"
    "or contour levels that miss the grid's values); 2: a statement could not be carried out\n"
    "(the run stopped there) or a file failed.\n";

struct Options {
  std::string script;
  std::string exportPath;
  bool window = true;
  bool fitPage = true;
  bool help = false;
  std::string error;
};

// The Windows launcher passes " -x zarnik5.bas" as one parameter text; an option word
// holding blanks is split like a command line would be.
std::vector<std::string> Arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int k = 1; k < argc; ++k) {
    std::string argument = argv[k];
    size_t start = argument.find_first_not_of(' ');
    if (start != std::string::npos && argument[start] == '-' && argument.find(' ', start) != std::string::npos) {
      size_t at = start;
      while (at < argument.size()) {
        size_t end = argument.find(' ', at);
        if (end == std::string::npos) end = argument.size();
        if (end > at) arguments.push_back(argument.substr(at, end - at));
        at = end + 1;
      }
    } else {
      arguments.push_back(argument);
    }
  }
  return arguments;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> arguments = Arguments(argc, argv);
  const size_t count = arguments.size();
  for (size_t k = 0; k < count; ++k) {
    std::string argument = arguments[k];
    auto value = [&](const char* name) -> std::string {
      if (k + 1 >= count) {
        options.error = std::string(name) + " needs a value";
        return {};
      }
      return arguments[++k];
    };
    if (argument == "-x" || argument == "/x" || argument == "-X") options.script = value("-x");
    else if (argument == "--export") options.exportPath = value("--export");
    else if (argument == "--no-window") options.window = false;
    else if (argument == "--page-as-script") options.fitPage = false;
    else if (argument == "--help" || argument == "-h") options.help = true;
    else if (!argument.empty() && argument[0] != '-' && options.script.empty()) options.script = argument;
    else options.error = "unknown option " + argument;
  }
  if (!options.help && options.error.empty() && options.script.empty()) options.error = "no script given (-x SCRIPT)";
  return options;
}

// The run's messages as the window lists them (and standard error shows them).
QStringList RunMessages(const zarnik::scripter::ScriptRunResult& result, const std::string& script) {
  QStringList lines;
  for (const auto& message : result.messages) {
    std::string text = message.Format(script);
    std::fprintf(stderr, "%s\n", text.c_str());
    lines << QString::fromStdString(text);
  }
  return lines;
}

QString WindowTitle(const zarnik::scripter::ScriptRunResult& result, const std::string& script) {
  return zarnik::scripter::PageTitle(result.page.get(), QString::fromStdString("Scripter - " + script));
}

pid_t OwnerFromEnvironment() {
  const char* text = std::getenv(zarnik::kExecutorOwnerVariable);
  if (!text) return 0;
  const auto request = zarnik::scripter::ParseRequest(std::string("run\tx\t") + text);
  return request ? request->ownerPid : 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zarnik::scripter;
  zarnik::IgnoreFileSizeSignal();
  // Taken first, so that no early return leaves the variable to a program started later.
  WorkLock workLock = WorkLock::FromEnvironment();
  Options options = ParseOptions(argc, argv);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "scripter: %s\n\n%s", options.error.c_str(), kUsage);
    return 2;
  }
  // Without a window no display is needed.
  if (!options.window && std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);

  std::string workDirectory = QDir::currentPath().toStdString();
  const pid_t owner = OwnerFromEnvironment();

  // The drawing window of this work directory, when one is open already, draws this script
  // in place of its picture; this process then has nothing more to do.
  std::unique_ptr<DrawingChannel> channel;
  const std::string scriptName = QFileInfo(QString::fromStdString(options.script)).fileName().toStdString();
  const bool inWorkDirectory =
      QFileInfo(QString::fromStdString(options.script)).absolutePath() == QDir::currentPath();
  if (options.window && options.exportPath.empty() && inWorkDirectory) {
    const std::string path = DrawingChannelPath(PrivateRuntimeDirectory(), workDirectory);
    if (!path.empty()) {
      channel = std::make_unique<DrawingChannel>(path);
      // The window that draws it takes the work directory's lock along with the script.
      if (channel->HandOverOrServe({scriptName, owner, workLock}) == DrawingChannel::Outcome::HandedOver) return 0;
    }
  }

  // The scripts compose on a portrait A4 sheet whatever the map's shape; the page is laid out
  // again so that a wide map gets a landscape page it fills.
  const auto run = [&options, &workDirectory](const std::string& script) {
    ScriptRunResult outcome = RunScriptFile(script, workDirectory);
    if (options.fitPage && outcome.page && !outcome.stopped) zarnik::plot::FitPageToDrawing(*outcome.page);
    return outcome;
  };
  ScriptRunResult result = run(options.script);
  // The run's files are read: the next run may replace them while this picture stays.
  workLock.Release();
  QStringList lines = RunMessages(result, options.script);
  int exitCode = result.ExitCode();
  if (!options.exportPath.empty()) {
    if (result.stopped || !result.page) {
      std::fprintf(stderr, "scripter: no page to export to %s\n", options.exportPath.c_str());
      exitCode = 2;
    } else {
      std::string error;
      if (!zarnik::plot::ExportPage(*result.page, options.exportPath, error)) {
        std::fprintf(stderr, "scripter: %s\n", error.c_str());
        exitCode = 2;
      }
    }
  }
  if (!options.window) return exitCode;

  PageWindow window(result.page, lines, WindowTitle(result, options.script));
  // The window closes with the last program that drew in it; one started by hand stays.
  OwnerWatch owners([&window] { window.close(); });
  owners.Add(owner);
  if (channel && channel->Serving()) {
    // Requests wait in the socket until the event loop runs, by which time the window is here.
    channel->SetHandler([&](DrawingRequest request) {
      owners.Add(request.ownerPid);
      ScriptRunResult next = run(request.script);
      request.workLock.Release();
      const QStringList messages = RunMessages(next, request.script);
      window.SetPage(next.page, messages, WindowTitle(next, request.script));
      if (window.isMinimized()) window.showNormal();
      window.raise();
      window.activateWindow();
      if (next.stopped && !messages.isEmpty()) QMessageBox::critical(&window, "Scripter", messages.back());
    });
  }
  if (result.windowMaximized) window.showMaximized();
  else window.show();
  if (result.stopped && !lines.isEmpty()) QMessageBox::critical(&window, "Scripter", lines.back());
  application.exec();
  return exitCode;
}
