#include "BatchCommands.h"

#include "CalcCommands.h"
#include "ExportCommand.h"
#include "GriddingReportCommand.h"
#include "MakeArchiveCommand.h"
#include "MakeBankCommand.h"
#include "MapCommand.h"
#include "ProfileCommand.h"
#include "SectionCommand.h"
#include "ImportCommand.h"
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
    "                         the settings file's first data set\n"
    "  profile FILE --station NAME --code N [--add K] [--category vmXxx]\n"
    "          [--inter none|rr|spline --step M --smooth K] [--density]\n"
    "                         points of one variable of one station: vertical value and value\n"
    "  calc Z T S [--ru]      the oceanographic calculator's thermodynamics lines for one\n"
    "                         sample: depth Z (m, used as dbar), temperature T (deg C),\n"
    "                         salinity S\n"
    "  stability Z1 T1 S1 Z2 T2 S2 [--ru]\n"
    "                         the stability lines of the layer between an upper sample\n"
    "                         (Z1, T1, S1) and a deeper one (Z2 > Z1)\n"
    "  make-archive OUT.sqlite --stations FILE [--cruise NAME] [--ship NAME] [--region NAME]\n"
    "               [--param CODE:COLUMN[:NAME[:UNIT]]] ... [--flag CRUISE:STATION:DEPTH:CODE:FLAG] ...\n"
    "                         a relational archive in SQLite from directory data sets (depth,\n"
    "                         temperature and salinity in columns 1-3; each --param adds a\n"
    "                         parameter table from a further column)\n"
    "  make-archive --postgres postgresql://HOST[:PORT]/DATABASE (--from ARCHIVE | --stations ...)\n"
    "                         the same archive, or an existing SQLite or MS Access archive, loaded\n"
    "                         into a PostgreSQL database in one transaction (the password comes\n"
    "                         from ~/.pgpass, PGPASSWORD or a prompt on the terminal)\n"
    "  make-bank kelvo|tesk OUTDIR --stations FILE [--cruise NAME] [--ship NAME] ...\n"
    "               [--param CODE:COLUMN[:NAME]] ... [--qc STATION:DEPTH:CODE] ...\n"
    "               [--flag STATION:DEPTH:PARAMETER:FLAG] ...\n"
    "                         a personal (kelvo) or institute (tesk) Paradox bank from directory\n"
    "                         data sets; QC codes for the personal bank, parameters and flags\n"
    "                         for the institute bank\n"
    "  --ru                   Russian captions instead of English\n";

using Command = int (*)(const std::vector<std::string>&, std::FILE*, std::FILE*);

struct CommandEntry {
  const char* name;
  Command run;
  bool wantsName;  // the command reads its own name as the first argument
};

const CommandEntry kCommands[] = {
    {"stations", RunStationsCommand, true},
    {"profile", RunProfileCommand, false},
    {"calc", RunCalcCommand, false},
    {"stability", RunStabilityCommand, false},
    {"map", RunMapCommand, false},
    {"section", RunSectionCommand, false},
    {"gridding-report", RunGriddingReportCommand, false},
    {"make-archive", RunMakeArchiveCommand, false},
    {"make-bank", RunMakeBankCommand, false},
    {"import", RunImportCommand, false},
    {"export", RunExportCommand, false},
};

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kHelp, out);
    std::fputs(kMapHelp, out);
    std::fputs(kSectionHelp, out);
    std::fputs(kGriddingReportHelp, out);
    std::fputs(kImportHelp, out);
    std::fputs(kExportHelp, out);
    return 0;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const auto& command : kCommands)
    if (args[0] == command.name) return command.run(command.wantsName ? args : rest, out, err);
  std::fprintf(err, "zarnik5-batch: unknown command \"%s\" (see --help)\n", args[0].c_str());
  return 2;
}

}  // namespace zarnik::batch
