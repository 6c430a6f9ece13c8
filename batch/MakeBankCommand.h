#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// make-bank kelvo|tesk OUTDIR --stations FILE [--cruise NAME] [--ship NAME] ...
//   [--param CODE:COLUMN[:NAME]] ... [--qc STATION:DEPTH:CODE] ... [--flag STATION:DEPTH:PARAMETER:FLAG] ...
int RunMakeBankCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
