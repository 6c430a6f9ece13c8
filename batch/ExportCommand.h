#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// export --format whp|whp-ctd|netcdf --out PATH (FILE [--settings FILE.rce] | --archive FILE
// --cruise NAME...): the loaded stations written for other tools. `args` starts after the
// command name. Exit code 0 when written, 1 when nothing could be written, 2 for bad arguments.
int RunExportCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

extern const char* const kExportHelp;

}  // namespace zarnik::batch
