#pragma once
// Starting the script executor on "zarnik5.bas" in the work directory.
#include <string>
#include <vector>

#include "model/SurferState.h"

namespace zarnik {

struct TZarnikContext;

// The executor shipped inside the Surfer directory: DirName/Scripter/scripter.
std::string ScripterPath(const TSurferState& surfer);

// Starts the executor with "-x zarnik5.bas" in the work directory and does not wait for it;
// the program's own current directory is never changed. When the executor is missing, shows
// the information box naming it and starts nothing. True when a process was started.
bool RunScripter(TZarnikContext& context);

// Runs the executor in `directory` with the given arguments and waits for it; the exit code,
// or -1 with `error` when it could not be started.
int RunProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, std::string* error = nullptr);

}  // namespace zarnik
