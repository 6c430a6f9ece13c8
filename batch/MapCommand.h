#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// map FILE --dir DIR --code N [request options]: the map run without a window. Writes the
// working file, the processing log and the script "zarnik5.bas" into DIR; with --run the
// script executor draws the map into a PNG at once. `args` starts after the command name.
// Exit code 0 when a script was written, 1 when no map could be made, 2 for bad arguments.
int RunMapCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

extern const char* const kMapHelp;

}  // namespace zarnik::batch
