#include "SectionCommand.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/VarCategory.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"
#include "surfer/ScripterLauncher.h"
#include "surfer/SectionRequest.h"
#include "surfer/SectionRun.h"

namespace zarnik::batch {

const char* const kSectionHelp =
    "  section FILE --dir DIR --code N [options]\n"
    "                         the section run without a window: writes the work files, the\n"
    "                         processing log Missed.txt (in the start-up directory) and the\n"
    "                         script zarnik5.bas into DIR; messages go to standard error;\n"
    "                         exit code 0 when a script was written, 1 when not\n"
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
    "    --method M           Kriging (default), InverseDistance, RadialBasis, Triangulation\n"
    "    --search RX:RY       search radii (0:0 disables the search)\n"
    "    --smooth-passes K    grid smoothing passes (default 0)\n"
    "    --start-dir DIR      program directory holding Par/ (default: the current one)\n"
    "    --cosine C           cosine of the central latitude (default: from the stations)\n"
    "    --run FILE.png       run the script executor headless and export the section\n"
    "    --scripter PATH      the executor (default: DIR/Scripter/scripter, or the one\n"
    "                         built beside this program)\n"
    "    --ru                 Russian texts\n";

namespace {

struct SectionOptions {
  std::string stationsFile;
  std::string workDir;
  int code = -1;
  int addIndex = 0;
  std::optional<TVarMode> category;
  TSectionRequest request;
  std::string mark;
  std::optional<TInterType> inter;
  double step = 0;
  int smooth = 0;
  std::optional<std::string> method;
  std::optional<std::pair<double, double>> search;
  std::optional<int> smoothPasses;
  std::string startDir;
  std::optional<double> cosine;
  std::string runPng;
  std::string scripter;
  bool russian = false;
};

std::optional<TVarMode> CategoryByName(const std::string& name) {
  static constexpr std::pair<const char*, TVarMode> kNames[] = {
      {"vmHydro", vmHydro}, {"vmHydroChem", vmHydroChem}, {"vmChem", vmChem},
      {"vmEco", vmEco},     {"vmBio", vmBio},             {"vmHydroOther", vmHydroOther},
      {"vmHydroStream", vmHydroStream}, {"vmStream", vmStream}, {"vmOther", vmOther}};
  for (const auto& [text, mode] : kNames)
    if (name == text) return mode;
  return std::nullopt;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::optional<std::pair<double, double>> NumberPair(const std::string& text) {
  const auto parts = Split(text, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto first = ParseDouble(parts[0]);
  const auto second = ParseDouble(parts[1]);
  if (!first || !second || !std::isfinite(*first) || !std::isfinite(*second)) return std::nullopt;
  return std::pair{*first, *second};
}

// Returns an error text, empty when the arguments are usable.
std::string ParseOptions(const std::vector<std::string>& args, SectionOptions& options) {
  static constexpr std::pair<const char*, int> kKinds[] = {
      {"longitude", 0}, {"latitude", 1}, {"distance", 2}, {"marks", 3}, {"time", 4}, {"auto", -1}};
  TSectionRequest& request = options.request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    const auto value = [&]() -> const std::string& { return args[++i]; };
    const auto integer = [&](int& target, long long low, long long high) -> bool {
      const auto parsed = ParseInteger(value());
      if (!parsed || *parsed < low || *parsed > high) return false;
      target = static_cast<int>(*parsed);
      return true;
    };
    if (arg == "--ru") {
      options.russian = true;
    } else if (arg == "--isopycnal") {
      request.Isopycnal = true;
    } else if (arg == "--potential") {
      request.PotentialDensity = true;
    } else if (arg == "--no-numbers") {
      request.StationNumbers = false;
    } else if (arg == "--no-fill-edges") {
      request.FillEdges = false;
    } else if (!hasValue && arg.rfind("--", 0) == 0) {
      return "option " + arg + " needs a value";
    } else if (arg == "--dir") {
      options.workDir = value();
    } else if (arg == "--code") {
      if (!integer(options.code, 0, 50)) return "bad variable code \"" + args[i] + "\"";
    } else if (arg == "--add") {
      if (!integer(options.addIndex, 0, 1000)) return "bad additional variable index \"" + args[i] + "\"";
    } else if (arg == "--category") {
      options.category = CategoryByName(value());
      if (!options.category) return "unknown category \"" + args[i] + "\"";
    } else if (arg == "--layer") {
      const auto layer = NumberPair(value());
      if (!layer) return "bad layer \"" + args[i] + "\" (TOP:BOTTOM)";
      request.From = layer->first;
      request.To = layer->second;
    } else if (arg == "--kind") {
      const std::string& name = value();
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
      const auto reference = ParseDouble(value());
      if (!reference || !std::isfinite(*reference)) return "bad reference level \"" + args[i] + "\"";
      request.ZeroSurface = *reference;
    } else if (arg == "--current") {
      const std::string& name = value();
      if (name == "normal") request.CurrentType = 0;
      else if (name == "meridional") request.CurrentType = 1;
      else if (name == "zonal") request.CurrentType = 2;
      else return "unknown current component \"" + name + "\"";
    } else if (arg == "--mark") {
      options.mark = value();
    } else if (arg == "--inter") {
      const std::string& name = value();
      if (name == "none") options.inter = itNone;
      else if (name == "rr") options.inter = itReinRoss;
      else if (name == "spline") options.inter = itSpline;
      else return "unknown interpolation \"" + name + "\"";
    } else if (arg == "--step") {
      const auto step = ParseDouble(value());
      if (!step || !(*step >= 0) || *step > 1e6) return "bad interpolation step \"" + args[i] + "\"";
      options.step = *step;
    } else if (arg == "--smooth") {
      if (!integer(options.smooth, 0, 100000)) return "bad smoothing window \"" + args[i] + "\"";
    } else if (arg == "--method") {
      options.method = value();
    } else if (arg == "--search") {
      options.search = NumberPair(value());
      if (!options.search) return "bad search radii \"" + args[i] + "\" (RX:RY)";
    } else if (arg == "--smooth-passes") {
      int passes = 0;
      if (!integer(passes, 0, 1000)) return "bad number of smoothing passes \"" + args[i] + "\"";
      options.smoothPasses = passes;
    } else if (arg == "--start-dir") {
      options.startDir = value();
    } else if (arg == "--cosine") {
      const auto cosine = ParseDouble(value());
      if (!cosine || !std::isfinite(*cosine)) return "bad cosine \"" + args[i] + "\"";
      options.cosine = *cosine;
    } else if (arg == "--run") {
      options.runPng = value();
    } else if (arg == "--scripter") {
      options.scripter = value();
    } else if (arg.rfind("--", 0) == 0) {
      return "unknown option " + arg;
    } else if (options.stationsFile.empty()) {
      options.stationsFile = arg;
    } else {
      return "unexpected argument \"" + arg + "\"";
    }
  }
  if (options.stationsFile.empty()) return "no stations file given";
  if (options.workDir.empty()) return "no work directory given (--dir DIR)";
  if (options.code < 0) return "no variable code given (--code N)";
  if (request.SectionKind == 3 && (options.mark.empty() || options.mark == "all"))
    return "a section in marking order needs the stations named in order (--mark NAME,NAME...)";
  return {};
}

// Messages go to standard error; the log viewer is replaced by the log's name.
class ErrorStreamPort : public UserInterfacePort {
 public:
  explicit ErrorStreamPort(std::FILE* err) : err_(err) {}
  bool ShowMessage(const std::string& text, const std::string&, MessageKind) override {
    std::fprintf(err_, "zarnik5-batch section: %s\n", text.c_str());
    return false;
  }
  void ShowStatus(const std::string&) override {}
  void ShowProgress(int, int) override {}
  std::string AskOpenFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  void ShowProcessedStations(const std::string& logPath) override {
    std::fprintf(err_, "zarnik5-batch section: the stations processed are listed in %s\n", logPath.c_str());
  }

 private:
  std::FILE* err_;
};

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

std::string ExecutableDirectory() {
  std::error_code code;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", code);
  return code ? std::string(".") : self.parent_path().string();
}

std::string FindScripter(const TSurferState& surfer, const std::string& given) {
  if (!given.empty()) return given;
  const std::string here = ExecutableDirectory();
  for (const std::string& candidate : {ScripterPath(surfer), JoinPath(here, "scripter"), JoinPath(here, "../scripter/scripter")}) {
    if (FileExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string AbsoluteDirectory(const std::string& path) {
  std::error_code code;
  std::string absolute = std::filesystem::absolute(path.empty() ? "." : path, code).lexically_normal().string();
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  return absolute;
}

}  // namespace

int RunSectionCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  SectionOptions options;
  if (std::string error = ParseOptions(args, options); !error.empty()) {
    std::fprintf(err, "zarnik5-batch section: %s (see zarnik5-batch --help)\n", error.c_str());
    return 2;
  }
  TZarnikContext context;
  ErrorStreamPort port(err);
  context.Port = &port;
  context.StartDir = AbsoluteDirectory(options.startDir);
  TProgramState& state = context.ProgramState;
  state.FDataSource = dsDirectory;
  ResetModelForDataSet(context, options.stationsFile, true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  if (options.category) ApplyCategory(context, *options.category);
  state.RussianUse = options.russian;
  if (options.inter) {
    state.InterType = *options.inter;
    state.InterStep = options.step;
    state.SmoothPoints = options.smooth;
  }
  auto& surfer = context.SurferState;
  surfer.DirName = AbsoluteDirectory(options.workDir);
  if (options.method) surfer.InterMethodSect = *options.method;
  if (options.search) {
    surfer.SearchRadXSect = options.search->first;
    surfer.SearchRadYSect = options.search->second;
    surfer.SearchEnableSect = options.search->first > 0 && options.search->second > 0;
  }
  if (options.smoothPasses) surfer.SmoothPassSect = *options.smoothPasses;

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
  runOptions.Cosine = options.cosine ? *options.cosine : CentralLatitudeCosine(context);
  TSectionRun run(context, runOptions);
  const TSectionRunResult result = run.BuildSection();
  if (result != TSectionRunResult::ScriptWritten) return 1;
  std::fprintf(out, "%s\n", JoinPath(surfer.DirName, "zarnik5.bas").c_str());

  if (!options.runPng.empty()) {
    const std::string scripter = FindScripter(surfer, options.scripter);
    if (scripter.empty()) {
      std::fprintf(err, "zarnik5-batch section: the script executor was not found (--scripter PATH)\n");
      return 1;
    }
    std::error_code code;
    const std::string png = std::filesystem::absolute(options.runPng, code).string();
    std::string error;
    const int exitCode =
        RunProgramAndWait(scripter, {"-x", "zarnik5.bas", "--export", png, "--no-window"}, surfer.DirName, &error);
    if (exitCode != 0) {
      std::fprintf(err, "zarnik5-batch section: the script executor failed (exit code %d) %s\n", exitCode, error.c_str());
      return 1;
    }
    std::fprintf(out, "%s\n", png.c_str());
  }
  return 0;
}

}  // namespace zarnik::batch
