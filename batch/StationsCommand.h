#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// stations FILE [--settings FILE.rce] [--ru]: one station caption per line after loading.
int RunStationsCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
