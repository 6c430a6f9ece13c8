#include "BatchCommands.h"

#include "StationsCommand.h"

namespace zarnik::batch {

namespace {
const char* kHelp =
    "Usage: zarnik5-batch COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  --help                 this text\n"
    "  stations FILE [--settings FILE.rce] [--ru]\n"
    "                         one caption per station of a stations file, or of every data set\n"
    "                         of a settings file; with both, FILE is read with the options of\n"
    "                         the settings file's first data set\n";
}  // namespace

int RunBatch(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kHelp, out);
    return 0;
  }
  if (args[0] == "stations") return RunStationsCommand(args, out, err);
  std::fprintf(err, "zarnik5-batch: unknown command \"%s\" (see --help)\n", args[0].c_str());
  return 2;
}

}  // namespace zarnik::batch
