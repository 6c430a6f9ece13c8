#pragma once
// What the map and section commands do alike around their runs: messages to standard error,
// absolute directories, the gridding and profile settings from the options, and the script
// executor run that exports the picture.
#include <cstdio>
#include <string>

#include "CommandArguments.h"
#include "common/UserInterfacePort.h"

namespace zarnik {
struct TZarnikContext;
struct TProgramState;
struct TSurferState;
}  // namespace zarnik

namespace zarnik::batch {

// Messages go to standard error after "zarnik5-batch COMMAND: "; the log viewer is replaced
// by the log's name.
class TErrorStreamPort : public UserInterfacePort {
 public:
  TErrorStreamPort(std::FILE* err, std::string command) : err_(err), command_(std::move(command)) {}
  bool ShowMessage(const std::string& text, const std::string& caption, MessageKind kind) override;
  void ShowStatus(const std::string&) override {}
  void ShowProgress(int, int) override {}
  std::string AskOpenFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  void ShowProcessedStations(const std::string& logPath) override;

 private:
  std::FILE* err_;
  std::string command_;
};

// The directory as an absolute path without a trailing slash; the current one when empty.
std::string AbsoluteDirectory(const std::string& path);

// The data sets of a run: those of the settings file, or the stations file, which takes the
// settings' data-set options when both are given. False, with a message, when the settings
// file cannot be read.
bool LoadRunDataSets(TZarnikContext& context, const std::string& command, const std::string& settingsFile,
                     const std::string& stationsFile, std::FILE* err);

// The profile preparation, when --inter was given.
void ApplyInterpolation(const TVariableOptions& options, TProgramState& state);

// The gridding settings of one kind of run: the map's fields or the section's.
struct TGriddingFields {
  std::string& Method;
  double& SearchRadX;
  double& SearchRadY;
  bool& SearchEnable;
  int& SmoothPass;
};
void ApplyGridding(const TRunCommandOptions& options, TGriddingFields fields);

// With --run FILE.png: runs the executor on "zarnik5.bas" in the work directory, exporting the
// picture, and prints the picture's path. The exit code of the command: 0 also without --run.
int ExportWithExecutor(const std::string& command, const TSurferState& surfer, const TRunCommandOptions& options,
                       std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
