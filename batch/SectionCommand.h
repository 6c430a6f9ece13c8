#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// zarnik5-batch section FILE --code N ...: the section run without a window.
int RunSectionCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
