#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// "calc Z T S [--ru]": the twelve thermodynamics lines of the calculator.
int RunCalcCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
// "stability Z1 T1 S1 Z2 T2 S2 [--ru]": the five stability lines of the layer.
int RunStabilityCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
