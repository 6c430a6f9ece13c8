#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

extern const char* const kImportHelp;

// import FILE... --to DIR | --archive OUT.sqlite [--replace] [--ru]
int RunImportCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
