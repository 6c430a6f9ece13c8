#include "SectionCommand.h"

#include <algorithm>
#include <optional>

#include "common/Paths.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/Settings.h"
#include "model/VarCategory.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"
#include "surfer/SectionRequest.h"
#include "surfer/SectionRun.h"
#include "CommandArguments.h"
#include "RunCommandSupport.h"

namespace zarnik::batch {

const char* const kSectionHelp =
    "  section FILE --dir DIR --code N [options]\n"
    "                         the section run without a window: writes the work files, the\n"
    "                         processing log Missed.txt (in the start-up directory) and the\n"
    "                         script zarnik5.bas into DIR; messages go to standard error;\n"
    "                         exit code 0 when a script was written, 1 when not\n"
    "    FILE                 a stations file (or give --settings FILE.rce instead)\n"
    "    --settings FILE.rce  the data sets and the section settings of a settings file\n"
    "                         (sea-depth column, absence code, columns, gridding)\n"
    "    --dir DIR            the work directory (Surfer directory); must exist\n"
    "    --code N [--add K]   the variable (catalogue code; K: additional variable index)\n"
    "    --category vmXxx     the data category (vmHydro, vmHydroStream, ...)\n"
    "    --layer TOP:BOTTOM   depth layer, m, or density layer with --isopycnal (default 0:100)\n"
    "    --isopycnal          isopycnal layer; --potential: potential density\n"
    "    --kind K             longitude, latitude, distance, marks (distance in marking\n"
    "                         order), time, or auto (default: from the stations' spread)\n"
    "    --reference Z        reference level of geostrophic currents, m (default 300)\n"
    "    --current C          normal (default), meridional or zonal component\n"
    "    --mark all|NAME[,NAME...]\n"
    "                         the stations of the section, marked in the order given\n"
    "                         (default: all)\n"
    "    --no-numbers         no station numbers along the top axis\n"
    "    --no-fill-edges      do not paint over the grid outside the data\n"
    "    --inter none|rr|spline --step M --smooth K\n"
    "                         profile preparation (default none)\n"
    "    --method M           Kriging (default), InverseDistance, RadialBasis, Triangulation,\n"
    "                         MinCurvature, NaturalNeighbor\n"
    "    --search RX:RY       search radii (0:0 disables the search)\n"
    "    --smooth-passes K    grid smoothing passes (default 0)\n"
    "    --start-dir DIR      program directory holding Par/ (default: the current one)\n"
    "    --cosine C           cosine of the central latitude (default: from the stations)\n"
    "    --run FILE.png       run the script executor headless and export the section\n"
    "    --scripter PATH      the executor (default: DIR/Scripter/scripter, or the one\n"
    "                         built beside this program)\n"
    "    --ru                 Russian texts\n";

namespace {

struct SectionOptions : TRunCommandOptions {
  std::string settingsFile;
  TSectionRequest request;
  std::string mark;
};

// Returns an error text, empty when the arguments are usable.
std::string ParseOptions(const std::vector<std::string>& args, SectionOptions& options) {
  static constexpr std::pair<const char*, int> kKinds[] = {
      {"longitude", 0}, {"latitude", 1}, {"distance", 2}, {"marks", 3}, {"time", 4}, {"auto", -1}};
  TSectionRequest& request = options.request;
  TArgumentReader reader(args);
  while (reader.Next()) {
    const std::string arg = reader.Argument();
    if (arg == "--isopycnal") {
      request.Isopycnal = true;
      continue;
    } else if (arg == "--potential") {
      request.PotentialDensity = true;
      continue;
    } else if (arg == "--no-numbers") {
      request.StationNumbers = false;
      continue;
    } else if (arg == "--no-fill-edges") {
      request.FillEdges = false;
      continue;
    } else if (arg != "--ru" && !reader.HasValue() && arg.rfind("--", 0) == 0) {
      return "option " + arg + " needs a value";
    }
    std::string error;
    const TOptionRead shared = ReadRunOption(reader, options, error);
    if (shared == TOptionRead::Bad) return error;
    if (shared == TOptionRead::Taken) continue;
    if (arg == "--settings") {
      options.settingsFile = reader.Value();
    } else if (arg == "--layer") {
      const auto layer = Numbers(reader.Value(), 2);
      if (!layer) return "bad layer \"" + reader.Argument() + "\" (TOP:BOTTOM)";
      request.From = (*layer)[0];
      request.To = (*layer)[1];
    } else if (arg == "--kind") {
      const std::string& name = reader.Value();
      bool known = false;
      for (const auto& [text, kind] : kKinds) {
        if (name == text) {
          request.SectionKind = kind;
          request.AutoKind = kind < 0;
          known = true;
        }
      }
      if (!known) return "unknown section kind \"" + name + "\"";
    } else if (arg == "--reference") {
      if (!reader.Number(request.ZeroSurface)) return "bad reference level \"" + reader.Argument() + "\"";
    } else if (arg == "--current") {
      const std::string& name = reader.Value();
      if (name == "normal") request.CurrentType = 0;
      else if (name == "meridional") request.CurrentType = 1;
      else if (name == "zonal") request.CurrentType = 2;
      else return "unknown current component \"" + name + "\"";
    } else if (arg == "--mark") {
      options.mark = reader.Value();
    } else {
      return "unknown option " + arg;
    }
  }
  if (options.stationsFile.empty() && options.settingsFile.empty()) return "no stations file or settings file given";
  if (std::string error = CheckRunOptions(options); !error.empty()) return error;
  if (request.SectionKind == 3 && (options.mark.empty() || options.mark == "all"))
    return "a section in marking order needs the stations named in order (--mark NAME,NAME...)";
  return {};
}

// Marks the named stations in the order given, as one-by-one marking on the map does.
bool MarkStations(TZarnikContext& context, const std::string& mark, std::FILE* err) {
  auto& casts = context.CastSet.Casts;
  int marked = 0;
  if (mark.empty() || mark == "all") {
    for (auto& cast : casts) cast.Marked = true;
    marked = static_cast<int>(casts.size());
  } else {
    for (const auto& name : Split(mark, ',')) {
      bool found = false;
      for (auto& cast : casts) {
        if (cast.Name == name && !cast.Marked) {
          cast.Marked = true;
          cast.MarkOrder = static_cast<std::uint8_t>(std::min(++marked, 255));
          found = true;
          break;
        }
      }
      if (!found) {
        std::fprintf(err, "zarnik5-batch section: no station \"%s\" to mark\n", name.c_str());
        return false;
      }
    }
  }
  context.CastSet.MarkedCount = marked;
  return true;
}

}  // namespace

int RunSectionCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  SectionOptions options;
  if (std::string error = ParseOptions(args, options); !error.empty()) {
    std::fprintf(err, "zarnik5-batch section: %s (see zarnik5-batch --help)\n", error.c_str());
    return 2;
  }
  TZarnikContext context;
  TErrorStreamPort port(err, "section");
  context.Port = &port;
  context.StartDir = AbsoluteDirectory(options.startDir);
  TProgramState& state = context.ProgramState;
  state.FDataSource = dsDirectory;
  if (!LoadRunDataSets(context, "section", options.settingsFile, options.stationsFile, err)) return 1;
  if (options.category) ApplyCategory(context, *options.category);
  if (options.russian) state.RussianUse = true;
  ApplyInterpolation(options, state);
  auto& surfer = context.SurferState;
  surfer.DirName = AbsoluteDirectory(options.workDir);
  ApplyGridding(options, {surfer.InterMethodSect, surfer.SearchRadXSect, surfer.SearchRadYSect, surfer.SearchEnableSect,
                          surfer.SmoothPassSect});

  if (!LoadCastSet(context)) return 1;
  if (context.CastSet.Casts.empty()) {
    std::fprintf(err, "zarnik5-batch section: no stations loaded\n");
    return 1;
  }
  if (!MarkStations(context, options.mark, err)) return 1;

  state.FVarCode = static_cast<std::uint8_t>(options.code);
  state.FAddVarIndex = options.addIndex;
  std::string message;
  if (!SectionVariableProvided(context, options.code, &message)) {
    port.ShowMessage(message, "", MessageKind::Information);
    return 1;
  }
  switch (ApplySectionRequest(context, options.request, message)) {
    case TSectionRequestResult::Refused:
      port.ShowMessage(message, "", MessageKind::Information);
      return 1;
    case TSectionRequestResult::Ignored:
      std::fprintf(err, "zarnik5-batch section: the layer's top and bottom are equal\n");
      return 2;
    case TSectionRequestResult::Accepted: break;
  }

  TSectionRunOptions runOptions;
  runOptions.StartScripter = false;
  runOptions.HoldLockAfterRun = true;  // until the executor has drawn the picture
  runOptions.Cosine = options.cosine ? *options.cosine : CentralLatitudeCosine(context);
  TSectionRun run(context, runOptions);
  if (run.Log().Relocated()) {
    std::fprintf(err, "zarnik5-batch section: the start-up directory is not writable; the processing log is %s\n",
                 run.Log().Path().c_str());
  }
  const TSectionRunResult result = run.BuildSection();
  if (result != TSectionRunResult::ScriptWritten) return 1;
  std::fprintf(out, "%s\n", JoinPath(surfer.DirName, "zarnik5.bas").c_str());

  return ExportWithExecutor("section", surfer, options, out, err);
}

}  // namespace zarnik::batch
