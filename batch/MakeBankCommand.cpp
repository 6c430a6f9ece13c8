#include "MakeBankCommand.h"

#include "archive/BankWriter.h"
#include "common/NumberFormat.h"
#include "CommandArguments.h"
#include "DataSetSources.h"

namespace zarnik::batch {

int RunMakeBankCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  auto usage = [&](const std::string& why) {
    std::fprintf(err, "make-bank: %s\n", why.c_str());
    std::fprintf(err,
                 "usage: make-bank kelvo|tesk OUTDIR --stations FILE [--cruise NAME] [--ship NAME] ...\n"
                 "       [--param CODE:COLUMN[:NAME]] ... [--qc STATION:DEPTH:CODE] ... "
                 "[--flag STATION:DEPTH:PARAMETER:FLAG] ...\n");
    return 2;
  };
  if (args.size() < 2 || (args[0] != "kelvo" && args[0] != "tesk")) return usage("expected kelvo or tesk and OUTDIR");
  const bool kelvo = args[0] == "kelvo";
  const std::string directory = args[1];
  std::vector<TArchiveCruiseSource> cruises;
  std::vector<TArchiveParameterSource> parameters;
  std::vector<TBankLevelMark> marks;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) return usage(option + " needs a value");
    const std::string& value = args[++i];
    const TSourceOption source = TakeDataSetOption(option, value, {"--cruise", "--ship"}, cruises);
    if (source == TSourceOption::Misplaced) return usage(option + " must follow a --stations option");
    if (source == TSourceOption::Taken) continue;
    if (option == "--param" && !kelvo) {
      const auto parts = Split(value, ':');
      const auto column = ParseInteger(parts.size() > 1 ? parts[1] : "");
      if (parts.size() < 2 || !column) return usage("--param expects CODE:COLUMN[:NAME], got \"" + value + "\"");
      parameters.push_back({parts[0], parts.size() > 2 ? parts[2] : parts[0], "", static_cast<int>(*column)});
    } else if (option == "--qc" && kelvo) {
      const auto parts = Split(value, ':');
      const auto depth = ParseDouble(parts.size() > 1 ? parts[1] : "");
      if (parts.size() != 3 || !depth || parts[2].size() != 1) {
        return usage("--qc expects STATION:DEPTH:CODE, got \"" + value + "\"");
      }
      marks.push_back({parts[0], *depth, "", parts[2]});
    } else if (option == "--flag" && !kelvo) {
      const auto parts = Split(value, ':');
      const auto depth = ParseDouble(parts.size() > 1 ? parts[1] : "");
      if (parts.size() != 4 || !depth || !ParseInteger(parts[3])) {
        return usage("--flag expects STATION:DEPTH:PARAMETER:FLAG, got \"" + value + "\"");
      }
      marks.push_back({parts[0], *depth, parts[2], parts[3]});
    } else {
      return usage("unknown option " + option + " for a " + args[0] + " bank");
    }
  }
  if (cruises.empty()) return usage("at least one --stations FILE is needed");
  for (const auto& parameter : parameters) {
    if (parameter.Column < 4) return usage("column of " + parameter.Code + " must be 4 or more");
  }
  std::string error;
  TBankWriteStats stats;
  const bool ok = kelvo ? WriteKelvoBank(directory, cruises, marks, &error, &stats)
                        : WriteTeskBank(directory, cruises, parameters, marks, &error, &stats);
  if (!ok) {
    std::fprintf(err, "make-bank: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "%s: %d cruises, %d casts, %lld levels, %d marks\n", directory.c_str(), stats.Cruises, stats.Casts,
               stats.Levels, stats.Marks);
  return 0;
}

}  // namespace zarnik::batch
