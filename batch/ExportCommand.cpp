#include "ExportCommand.h"

#include <cmath>
#include <memory>

#include "CommandArguments.h"
#include "RunCommandSupport.h"
#include "archive/ArchiveLoader.h"
#include "archive/ArchiveQuery.h"
#include "archive/ArchiveSession.h"
#include "archive/SelectionLogic.h"
#include "formats/ExchangeExport.h"
#include "model/CastSetLoader.h"
#include "model/ZarnikContext.h"

namespace zarnik::batch {

const char* const kExportHelp =
    "  export --format whp|whp-ctd|netcdf --out PATH FILE [--settings FILE.rce] [--mark NAME[,NAME...]] [--ru]\n"
    "  export --format whp|whp-ctd|netcdf --out PATH --archive FILE.sqlite --cruise NAME [--cruise NAME ...]\n"
    "                         the stations of a data set (or of the named archive cruises, with\n"
    "                         their quality flags) as a WHP-Exchange bottle file, a folder of\n"
    "                         WHP-Exchange CTD files, or a CF-netCDF profile file; with --mark\n"
    "                         only the named stations\n";

namespace {

int Usage(std::FILE* err, const std::string& problem) {
  std::fprintf(err, "zarnik5-batch export: %s\n", problem.c_str());
  std::fputs(kExportHelp, err);
  return 2;
}

// The archive's cruise list names a cruise as the archive stores it; "^" stands for "_".
bool SameCruise(const std::string& listed, const std::string& wanted) {
  if (listed == wanted) return true;
  std::string shown = listed;
  for (char& c : shown)
    if (c == '^') c = '_';
  return shown == wanted;
}

}  // namespace

int RunExportCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  std::string format, outPath, stationsFile, settingsFile, archiveFile, mark;
  std::vector<std::string> cruises;
  bool russian = false;
  TArgumentReader reader(args);
  while (reader.Next()) {
    const std::string arg = reader.Argument();
    if (arg == "--ru") {
      russian = true;
    } else if ((arg == "--format" || arg == "--out" || arg == "--settings" || arg == "--archive" || arg == "--cruise" ||
                arg == "--mark") &&
               reader.HasValue()) {
      const std::string value = reader.Value();
      if (arg == "--format") format = value;
      else if (arg == "--out") outPath = value;
      else if (arg == "--settings") settingsFile = value;
      else if (arg == "--archive") archiveFile = value;
      else if (arg == "--cruise") cruises.push_back(value);
      else mark = value;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(err, "unknown or incomplete option \"" + arg + "\"");
    } else if (stationsFile.empty()) {
      stationsFile = arg;
    } else {
      return Usage(err, "more than one stations file");
    }
  }
  TExportFormat kind;
  if (format == "whp") kind = TExportFormat::WhpBottle;
  else if (format == "whp-ctd") kind = TExportFormat::WhpCtd;
  else if (format == "netcdf") kind = TExportFormat::CfNetcdf;
  else return Usage(err, format.empty() ? "no --format given" : "unknown format \"" + format + "\"");
  if (outPath.empty()) return Usage(err, "no --out given");
  const bool archive = !archiveFile.empty();
  if (archive && (!stationsFile.empty() || !settingsFile.empty()))
    return Usage(err, "an archive and a directory data set cannot be exported together");
  if (archive && cruises.empty()) return Usage(err, "--archive needs at least one --cruise NAME");
  if (!archive && stationsFile.empty() && settingsFile.empty()) return Usage(err, "no stations file, settings file or archive given");

  TZarnikContext context;
  TErrorStreamPort port(err, "export");
  context.Port = &port;
  context.ProgramState.RussianUse = russian;
  std::unique_ptr<TArchiveSession> session;
  TExportFlagLookup flags;
  if (archive) {
    session = std::make_unique<TArchiveSession>(port);
    context.ProgramState.FDataSource = dsArchive;
    InstallArchiveLoaders(context, *session);
    if (!OpenArchiveSession(context, *session, archiveFile)) return 1;
    if (russian) context.ProgramState.RussianUse = true;
    TSelectionState& selection = session->Selection;
    SelectPageChange(selection, spCruiseByName);
    for (const std::string& wanted : cruises) {
      bool found = false;
      for (TCheckListItem& item : selection.CruiseByName.Items)
        if (SameCruise(item.Text, wanted)) item.Checked = found = true;
      if (!found) {
        std::fprintf(err, "zarnik5-batch export: no cruise \"%s\" in %s\n", wanted.c_str(), archiveFile.c_str());
        return 1;
      }
    }
    if (!RunArchiveQuery(context, *session, [&context] { LoadCastSet(context); })) return 1;
    TDataModule1* module = &session->Module;
    flags = [module](const TCast& cast, const std::string& name) {
      std::vector<TExportFlaggedLevel> levels;
      for (const TArchiveFlag& flag : QueryArchiveFlags(*module, cast.CastID, name))
        if (flag.Value > ArchiveAbsence && flag.Flag >= 1)
          levels.push_back({flag.Pres, static_cast<int>(std::lround(flag.Flag))});
      return levels;
    };
  } else {
    context.ProgramState.FDataSource = dsDirectory;
    if (!LoadRunDataSets(context, "export", settingsFile, stationsFile, err)) return 1;
    if (russian) context.ProgramState.RussianUse = true;
    if (!LoadCastSet(context)) return 1;
  }
  if (context.CastSet.Casts.empty()) {
    std::fprintf(err, "zarnik5-batch export: %s\n", context.Text("нет ни одной станции", "no stations were loaded").c_str());
    return 1;
  }
  if (!mark.empty()) {
    for (const std::string& name : Split(mark, ',')) {
      bool found = false;
      for (TCast& cast : context.CastSet.Casts)
        if (cast.Name == name) cast.Marked = found = true;
      if (!found) {
        std::fprintf(err, "zarnik5-batch export: no station \"%s\"\n", name.c_str());
        return 1;
      }
    }
  }

  TExportResult result;
  std::string error;
  const bool written = ExportLoadedStations(context, kind, outPath, !mark.empty(), flags, result, error);
  for (const std::string& skipped : result.Skipped) std::fprintf(err, "zarnik5-batch export: %s\n", skipped.c_str());
  if (!written) {
    std::fprintf(err, "zarnik5-batch export: %s\n", error.c_str());
    return 1;
  }
  std::fprintf(out, "%s: %d casts, %lld levels, %d flags\n", outPath.c_str(), result.Casts, result.Levels, result.Flags);
  return 0;
}

}  // namespace zarnik::batch
