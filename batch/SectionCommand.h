#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// section FILE --dir DIR --code N [request options]: the section run without a window.
// Writes the work files, the processing log and the script "zarnik5.bas" into DIR; with --run
// the script executor draws the section into a PNG at once. `args` starts after the command
// name. Exit code 0 when a script was written, 1 when no section could be made or the request
// was refused, 2 for bad arguments.
int RunSectionCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

extern const char* const kSectionHelp;

}  // namespace zarnik::batch
