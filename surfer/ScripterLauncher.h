#pragma once
// Starting the script executor on "zarnik5.bas" in the work directory.
#include <string>
#include <vector>

#include "model/SurferState.h"

namespace zarnik {

struct TZarnikContext;

// The executor of this installation, found from the folder of the program file: beside the
// program ("scripter"), or where the build tree puts it ("../scripter/scripter"). Empty when
// neither is there. Never taken from the work directory, which a settings file or the
// start-up file names: opening a colleague's settings must not choose the program that runs.
std::string InstalledScripterPath(const std::string& programDirectory);

// Starts the executor of the context (ScripterProgram) with "-x zarnik5.bas" in the work
// directory and does not wait for it; the program's own current directory is never changed.
// `workLock`, the open lock file of the run (-1: none), is handed to the executor, which keeps
// the directory locked until it has read the work files. When the executor is missing, shows
// the information box naming it and starts nothing. True when a process was started.
bool RunScripter(TZarnikContext& context, int workLock = -1);

// Runs the executor in `directory` with the given arguments and waits for it; the exit code,
// or -1 with `error` when it could not be started.
int RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, std::string* error = nullptr);

}  // namespace zarnik
