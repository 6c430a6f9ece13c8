#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

extern const char* kGriddingReportHelp;

// gridding-report WORKDIR [--svg FILE.svg] [--ru]: cross-validates the gridding methods on
// the points and grid of the map script in WORKDIR.
int RunGriddingReportCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
