// The script executor: runs a map or section script in the current (work) directory, writes
// the grid files it names and shows or exports the page it composes.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plot/PageRenderer.h"
#include "scripter/PageWindow.h"
#include "scripter/ScriptRun.h"

namespace {

const char kUsage[] =
    "Usage: scripter -x SCRIPT.bas [--export FILE.png|FILE.pdf|FILE.svg] [--no-window]\n"
    "Runs the script's Sub Main in the current directory: grid files named by the script are\n"
    "written there, and the page the script composes is shown in a window.\n"
    "  -x SCRIPT       the script to run (cp1251 or UTF-8, CR LF or LF line ends)\n"
    "  --export FILE   also write the page to FILE (PNG, PDF or SVG by its extension)\n"
    "  --no-window     do not open a window (with --export: headless rendering)\n"
    "  --help          show this text\n"
    "Problems are reported with the script's line numbers on standard error. Exit code 0: clean\n"
    "run; 1: some statements were reported and skipped; 2: the run stopped or failed.\n";

struct Options {
  std::string script;
  std::string exportPath;
  bool window = true;
  bool help = false;
  std::string error;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int k = 1; k < argc; ++k) {
    std::string argument = argv[k];
    auto value = [&](const char* name) -> std::string {
      if (k + 1 >= argc) {
        options.error = std::string(name) + " needs a value";
        return {};
      }
      return argv[++k];
    };
    if (argument == "-x" || argument == "/x" || argument == "-X") options.script = value("-x");
    else if (argument == "--export") options.exportPath = value("--export");
    else if (argument == "--no-window") options.window = false;
    else if (argument == "--help" || argument == "-h") options.help = true;
    else if (!argument.empty() && argument[0] != '-' && options.script.empty()) options.script = argument;
    else options.error = "unknown option " + argument;
  }
  if (!options.help && options.error.empty() && options.script.empty()) options.error = "no script given (-x SCRIPT)";
  return options;
}

}  // namespace

int main(int argc, char** argv) {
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
  zarnik::scripter::ScriptRunResult result = zarnik::scripter::RunScriptFile(options.script, workDirectory);
  QStringList lines;
  for (const auto& message : result.messages) {
    std::string text = message.Format(options.script);
    std::fprintf(stderr, "%s\n", text.c_str());
    lines << QString::fromStdString(text);
  }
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

  zarnik::scripter::PageWindow window(result.page, lines, QString::fromStdString("Scripter - " + options.script));
  window.show();
  if (result.stopped && !lines.isEmpty()) QMessageBox::critical(&window, "Scripter", lines.back());
  application.exec();
  return exitCode;
}
