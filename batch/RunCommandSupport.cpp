#include "RunCommandSupport.h"

#include <unistd.h>

#include <filesystem>

#include "common/Paths.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ProgramState.h"
#include "model/Settings.h"
#include "model/SurferState.h"
#include "model/ZarnikContext.h"
#include "surfer/ScripterLauncher.h"

namespace zarnik::batch {

bool TErrorStreamPort::ShowMessage(const std::string& text, const std::string&, MessageKind) {
  std::fprintf(err_, "zarnik5-batch %s: %s\n", command_.c_str(), text.c_str());
  return false;
}

void TErrorStreamPort::ShowProcessedStations(const std::string& logPath) {
  std::fprintf(err_, "zarnik5-batch %s: the stations processed are listed in %s\n", command_.c_str(), logPath.c_str());
}

std::string AbsoluteDirectory(const std::string& path) {
  std::error_code code;
  std::string absolute = std::filesystem::absolute(path.empty() ? "." : path, code).lexically_normal().string();
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return absolute;
}

bool LoadRunDataSets(TZarnikContext& context, const std::string& command, const std::string& settingsFile,
                     const std::string& stationsFile, std::FILE* err) {
  if (!settingsFile.empty()) {
    if (!LoadSettings(context, settingsFile)) {
      std::fprintf(err, "zarnik5-batch %s: settings file %s could not be read\n", command.c_str(), settingsFile.c_str());
      return false;
    }
    if (!stationsFile.empty() && !context.Cruises.empty()) context.DefaultCruise = context.Cruises.front();
  }
  if (!stationsFile.empty()) {
    context.Cruises.clear();
    ResetModelForDataSet(context, stationsFile, true);
    context.Cruises.emplace_back();
    DefaultCruiseOptions(context);
  }
  return true;
}

void ApplyInterpolation(const TVariableOptions& options, TProgramState& state) {
  if (!options.inter) return;
  state.InterType = *options.inter;
  state.InterStep = options.step;
  state.SmoothPoints = options.smooth;
}

void ApplyGridding(const TRunCommandOptions& options, TGriddingFields fields) {
  if (options.method) fields.Method = *options.method;
  if (options.search) {
    fields.SearchRadX = options.search->first;
    fields.SearchRadY = options.search->second;
    fields.SearchEnable = options.search->first > 0 && options.search->second > 0;
  }
  if (options.smoothPasses) fields.SmoothPass = *options.smoothPasses;
}

namespace {

std::string ExecutableDirectory() {
  std::error_code code;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", code);
  return code ? std::string(".") : self.parent_path().string();
}

// The executor named on the command line, else the one of this installation; never one found
// in the work directory, which a settings file may name.
std::string FindScripter(const std::string& given) {
  if (!given.empty()) return given;
  return InstalledScripterPath(ExecutableDirectory());
}

}  // namespace

int ExportWithExecutor(const std::string& command, const TSurferState& surfer, const TRunCommandOptions& options,
                       std::FILE* out, std::FILE* err) {
  if (options.runPng.empty()) return 0;
  const std::string scripter = FindScripter(options.scripter);
  if (scripter.empty()) {
    std::fprintf(err, "zarnik5-batch %s: the script executor was not found (--scripter PATH)\n", command.c_str());
    return 1;
  }
  std::error_code code;
  const std::string png = std::filesystem::absolute(options.runPng, code).string();
  std::string error;
  const int exitCode =
      RunProgramAndWait(scripter, {"-x", "zarnik5.bas", "--export", png, "--no-window"}, surfer.DirName, &error);
  if (exitCode != 0) {
    std::fprintf(err, "zarnik5-batch %s: the script executor failed (exit code %d) %s\n", command.c_str(), exitCode,
                 error.c_str());
    return 1;
  }
  std::fprintf(out, "%s\n", png.c_str());
  return 0;
}

}  // namespace zarnik::batch
