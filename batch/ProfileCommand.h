#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// profile FILE --station NAME --code N [--add K] [--category vmXxx]
//         [--inter none|rr|spline --step M --smooth K] [--density]
// Prints the points of one variable of one station as the profile window saves them: the
// vertical coordinate and the value, 20:10 each. `args` starts after the command name.
int RunProfileCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
