#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace zarnik::batch {

// make-archive OUT.sqlite --stations FILE [--cruise NAME] [--ship NAME] [--region NAME] ...
//   [--param CODE:COLUMN[:NAME[:UNIT]]] ... [--flag CRUISE:STATION:DEPTH:CODE:FLAG] ...
int RunMakeArchiveCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zarnik::batch
