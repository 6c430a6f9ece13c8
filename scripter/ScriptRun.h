#pragma once
// One run of a script: reads it, executes Sub Main against the plotting objects and hands
// back the page it composed with every problem found on the way.
#include <memory>
#include <string>
#include <vector>

#include "plot/PageModel.h"
#include "scripter/ScriptInterpreter.h"

namespace zarnik::scripter {

struct ScriptRunResult {
  bool stopped = false;  // a fatal error ended the run early
  std::vector<ScriptMessage> messages;
  std::shared_ptr<plot::Page> page;  // null when the script made no plot document
  // 0: clean run; 1: some lines were reported and skipped; 2: the run was stopped.
  int ExitCode() const;
};

// Runs the script file; relative file names of the script resolve in `workDirectory`.
ScriptRunResult RunScriptFile(const std::string& scriptPath, const std::string& workDirectory);
ScriptRunResult RunScriptLines(const std::vector<std::string>& lines, const std::string& workDirectory);

}  // namespace zarnik::scripter
