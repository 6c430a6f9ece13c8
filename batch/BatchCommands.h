#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// Runs one command line (without the program name); returns the exit code.
int RunBatch(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
