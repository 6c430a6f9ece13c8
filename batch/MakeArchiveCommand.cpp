#include "MakeArchiveCommand.h"

#include "archive/ArchiveWriter.h"
#include "common/NumberFormat.h"
#include "CommandArguments.h"
#include "DataSetSources.h"

namespace zarnik::batch {

int RunMakeArchiveCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  auto usage = [&](const std::string& why) {
    std::fprintf(err, "make-archive: %s\n", why.c_str());
    std::fprintf(err,
                 "usage: make-archive OUT.sqlite --stations FILE [--cruise NAME] [--ship NAME] [--region NAME] ...\n"
                 "       [--param CODE:COLUMN[:NAME[:UNIT]]] ... [--flag CRUISE:STATION:DEPTH:CODE:FLAG] ...\n");
    return 2;
  };
  if (args.empty() || args[0].rfind("--", 0) == 0) return usage("expected the archive file to write");
  const std::string outPath = args[0];
  std::vector<TArchiveCruiseSource> cruises;
  std::vector<TArchiveParameterSource> parameters;
  std::vector<TArchiveFlagSource> flags;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) return usage(option + " needs a value");
    const std::string& value = args[++i];
    const TSourceOption source = TakeDataSetOption(option, value, {"--cruise", "--ship", "--region"}, cruises);
    if (source == TSourceOption::Misplaced) return usage(option + " must follow a --stations option");
    if (source == TSourceOption::Taken) continue;
    if (option == "--param") {
      const auto parts = Split(value, ':');
      const auto column = ParseInteger(parts.size() > 1 ? parts[1] : "");
      if (parts.size() < 2 || !column) return usage("--param expects CODE:COLUMN[:NAME[:UNIT]], got \"" + value + "\"");
      parameters.push_back({parts[0], parts.size() > 2 ? parts[2] : parts[0], parts.size() > 3 ? parts[3] : "",
                            static_cast<int>(*column)});
    } else if (option == "--flag") {
      const auto parts = Split(value, ':');
      const auto depth = ParseDouble(parts.size() > 2 ? parts[2] : "");
      const auto flag = ParseInteger(parts.size() > 4 ? parts[4] : "");
      if (parts.size() != 5 || !depth || !flag) {
        return usage("--flag expects CRUISE:STATION:DEPTH:CODE:FLAG, got \"" + value + "\"");
      }
      flags.push_back({parts[0], parts[1], *depth, parts[3], static_cast<int>(*flag)});
    } else {
      return usage("unknown option " + option);
    }
  }
  if (cruises.empty()) return usage("at least one --stations FILE is needed");
  std::string error;
  TArchiveWriteStats stats;
  if (!WriteArchiveFromDataSets(outPath, cruises, parameters, flags, &error, &stats)) {
    std::fprintf(err, "make-archive: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "%s: %d cruises, %d casts, %lld levels, %d flags\n", outPath.c_str(), stats.Cruises, stats.Casts,
               stats.Levels, stats.Flags);
  return 0;
}

}  // namespace zarnik::batch
