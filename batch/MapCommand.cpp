#include "MapCommand.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "model/CastCoordinates.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/Settings.h"
#include "model/VarCategory.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"
#include "surfer/MapRequest.h"
#include "surfer/MapRun.h"
#include "surfer/ScripterLauncher.h"
#include "surfer/WorkFiles.h"

namespace zarnik::batch {

const char* const kMapHelp =
    "  map FILE --dir DIR --code N [options]\n"
    "                         the map run without a window: writes the working file, the\n"
    "                         processing log Missed.txt (in the start-up directory) and the\n"
    "                         script zarnik5.bas into DIR; messages go to standard error;\n"
    "                         exit code 0 when a script was written, 1 when not\n"
    "    FILE                 a stations file (or give --settings FILE.rce instead)\n"
    "    --settings FILE.rce  the data sets and the map settings of a settings file\n"
    "    --dir DIR            the work directory (Surfer directory); must exist\n"
    "    --code N [--add K]   the variable (catalogue code; K: additional variable index)\n"
    "    --category vmXxx     the data category (vmHydro, vmHydroStream, ...)\n"
    "    --surface S          depth (default), isopycnal, isoline, minimum, maximum, mean,\n"
    "                         tsbox\n"
    "    --depth Z            map depth, m (default 5); --last-level: the deepest level\n"
    "    --reference Z        reference level of dynamic heights, m (default 300)\n"
    "    --direction D        0 meridional, 1 zonal, 2 sum (default) for currents, gradients\n"
    "    --black-vectors      current vectors in black instead of coloured\n"
    "    --density D          isopycnal (density anomaly, default 0); --potential: sigma-theta\n"
    "    --iso-value V --iso-number N\n"
    "                         isoline value (default 0) and crossing number (default 1)\n"
    "    --other CODE[:K]     map this other variable at the isoline or extremum depth\n"
    "    --extremum value|depth\n"
    "                         map the extremum's value (default) or its depth\n"
    "    --layer TOP:BOTTOM   depth layer of the extremum (default whole profile) or of the\n"
    "                         mean (default 0:100)\n"
    "    --no-monotonic       do not take the ends of monotonic profiles as extremums\n"
    "    --threshold X        extremum threshold (default 0)\n"
    "    --tsbox ZFROM:ZTO:TFROM:TTO:SFROM:STO:MODE\n"
    "                         water-mass box; MODE 0 thickness, 1 upper, 2 lower boundary\n"
    "    --mark all|NAME[,NAME...]\n"
    "                         stations to map (default: all, none marked)\n"
    "    --mark-box LATMIN:LATMAX:LONMIN:LONMAX\n"
    "                         mark the stations inside a box (decimal degrees)\n"
    "    --inter none|rr|spline --step M --smooth K\n"
    "                         profile preparation (default none)\n"
    "    --method M           Kriging (default), InverseDistance, RadialBasis, Triangulation\n"
    "    --search RX:RY       search radii in degrees (0:0 disables the search)\n"
    "    --smooth-passes K    grid smoothing passes (default 0)\n"
    "    --start-dir DIR      program directory holding Par/ (default: the current one)\n"
    "    --cosine C           cosine of the central latitude (default: from the stations)\n"
    "    --run FILE.png       run the script executor headless and export the map\n"
    "    --scripter PATH      the executor (default: DIR/Scripter/scripter, or the one\n"
    "                         built beside this program)\n"
    "    --ru                 Russian texts\n";

namespace {

struct MapOptions {
  std::string stationsFile;
  std::string settingsFile;
  std::string workDir;
  int code = -1;
  int addIndex = 0;
  std::optional<TVarMode> category;
  int surface = 0;
  TMapRequest request;
  bool layerGiven = false;
  std::optional<TTSBox> box;
  std::string mark;
  std::optional<std::array<double, 4>> markBox;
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

std::optional<std::vector<double>> Numbers(const std::string& text, size_t count) {
  const auto parts = Split(text, ':');
  if (parts.size() != count) return std::nullopt;
  std::vector<double> numbers;
  for (const auto& part : parts) {
    const auto number = ParseDouble(part);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// Returns an error text, empty when the arguments are usable.
std::string ParseOptions(const std::vector<std::string>& args, MapOptions& options) {
  static constexpr std::pair<const char*, int> kSurfaces[] = {{"depth", 0},   {"isopycnal", 1}, {"isoline", 2}, {"minimum", 3},
                                                              {"maximum", 4}, {"mean", 5},      {"tsbox", 6}};
  TMapRequest& request = options.request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    const auto value = [&]() -> const std::string& { return args[++i]; };
    const auto number = [&](double& target) -> bool {
      const auto parsed = ParseDouble(value());
      if (!parsed || !std::isfinite(*parsed)) return false;
      target = *parsed;
      return true;
    };
    const auto integer = [&](int& target, long long low, long long high) -> bool {
      const auto parsed = ParseInteger(value());
      if (!parsed || *parsed < low || *parsed > high) return false;
      target = static_cast<int>(*parsed);
      return true;
    };
    if (arg == "--ru") {
      options.russian = true;
    } else if (arg == "--last-level") {
      request.LastLevel = true;
    } else if (arg == "--black-vectors") {
      request.ColorVectors = false;
    } else if (arg == "--potential") {
      request.PotentialDensity = true;
    } else if (arg == "--no-monotonic") {
      request.MonotonicProfiles = false;
    } else if (!hasValue && arg.rfind("--", 0) == 0) {
      return "option " + arg + " needs a value, or is unknown";
    } else if (arg == "--settings") {
      options.settingsFile = value();
    } else if (arg == "--dir") {
      options.workDir = value();
    } else if (arg == "--code") {
      if (!integer(options.code, 0, 50)) return "bad variable code \"" + args[i] + "\"";
    } else if (arg == "--add") {
      if (!integer(options.addIndex, 0, 1000)) return "bad additional variable index \"" + args[i] + "\"";
    } else if (arg == "--category") {
      options.category = CategoryByName(value());
      if (!options.category) return "unknown category \"" + args[i] + "\"";
    } else if (arg == "--surface") {
      const std::string& name = value();
      options.surface = -1;
      for (const auto& [text, surface] : kSurfaces)
        if (name == text) options.surface = surface;
      if (options.surface < 0) return "unknown surface \"" + name + "\"";
    } else if (arg == "--depth") {
      if (!number(request.Depth)) return "bad depth \"" + args[i] + "\"";
    } else if (arg == "--reference") {
      if (!number(request.ReferenceLevel)) return "bad reference level \"" + args[i] + "\"";
    } else if (arg == "--direction") {
      if (!integer(request.VectorDirection, 0, 2)) return "bad direction \"" + args[i] + "\" (0, 1 or 2)";
    } else if (arg == "--density") {
      if (!number(request.Density)) return "bad density \"" + args[i] + "\"";
    } else if (arg == "--iso-value") {
      if (!number(request.IsoValue)) return "bad isoline value \"" + args[i] + "\"";
    } else if (arg == "--iso-number") {
      if (!integer(request.IsoNumber, 0, 1000000)) return "bad isoline number \"" + args[i] + "\"";
    } else if (arg == "--other") {
      const auto parts = Split(value(), ':');
      const auto otherCode = ParseInteger(parts[0]);
      const auto otherIndex = parts.size() > 1 ? ParseInteger(parts[1]) : std::optional<long long>(0);
      if (parts.size() > 2 || !otherCode || *otherCode < 0 || *otherCode > 50 || !otherIndex || *otherIndex < 0 ||
          *otherIndex > 1000)
        return "bad other variable \"" + args[i] + "\" (CODE or CODE:INDEX)";
      request.OtherVariable = std::pair<int, int>(static_cast<int>(*otherCode), static_cast<int>(*otherIndex));
    } else if (arg == "--extremum") {
      const std::string& kind = value();
      if (kind == "value") request.ExtremumMapType = 0;
      else if (kind == "depth") request.ExtremumMapType = 1;
      else return "bad extremum map \"" + kind + "\" (value or depth)";
    } else if (arg == "--layer") {
      const auto layer = Numbers(value(), 2);
      if (!layer) return "bad layer \"" + args[i] + "\" (TOP:BOTTOM)";
      request.LayerTop = (*layer)[0];
      request.LayerBottom = (*layer)[1];
      options.layerGiven = true;
    } else if (arg == "--threshold") {
      if (!number(request.Threshold)) return "bad threshold \"" + args[i] + "\"";
    } else if (arg == "--tsbox") {
      const auto box = Numbers(value(), 7);
      if (!box || (*box)[6] < 0 || (*box)[6] > 3) return "bad T-S box \"" + args[i] + "\"";
      TTSBox record;
      record.ZFrom = (*box)[0];
      record.ZTo = (*box)[1];
      record.TFrom = (*box)[2];
      record.TTo = (*box)[3];
      record.SFrom = (*box)[4];
      record.STo = (*box)[5];
      record.Mode = static_cast<int>((*box)[6]);
      options.box = record;
    } else if (arg == "--mark") {
      options.mark = value();
    } else if (arg == "--mark-box") {
      const auto box = Numbers(value(), 4);
      if (!box) return "bad marking box \"" + args[i] + "\" (LATMIN:LATMAX:LONMIN:LONMAX)";
      options.markBox = std::array<double, 4>{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
    } else if (arg == "--inter") {
      const std::string& kind = value();
      if (kind == "none") options.inter = itNone;
      else if (kind == "rr") options.inter = itReinRoss;
      else if (kind == "spline") options.inter = itSpline;
      else return "bad interpolation \"" + kind + "\" (none, rr or spline)";
    } else if (arg == "--step") {
      if (!number(options.step) || options.step < 0) return "bad interpolation step \"" + args[i] + "\"";
    } else if (arg == "--smooth") {
      if (!integer(options.smooth, 0, 100000)) return "bad smoothing window \"" + args[i] + "\"";
    } else if (arg == "--method") {
      const std::string& method = value();
      if (method != "Kriging" && method != "InverseDistance" && method != "RadialBasis" && method != "Triangulation")
        return "unknown gridding method \"" + method + "\"";
      options.method = method;
    } else if (arg == "--search") {
      const auto radii = Numbers(value(), 2);
      if (!radii || (*radii)[0] < 0 || (*radii)[1] < 0) return "bad search radii \"" + args[i] + "\" (RX:RY)";
      options.search = std::pair<double, double>((*radii)[0], (*radii)[1]);
    } else if (arg == "--smooth-passes") {
      int passes = 0;
      if (!integer(passes, 0, 1000)) return "bad number of smoothing passes \"" + args[i] + "\"";
      options.smoothPasses = passes;
    } else if (arg == "--start-dir") {
      options.startDir = value();
    } else if (arg == "--cosine") {
      double cosine = 0;
      if (!number(cosine) || cosine <= 0 || cosine > 1) return "bad cosine \"" + args[i] + "\"";
      options.cosine = cosine;
    } else if (arg == "--run") {
      options.runPng = value();
    } else if (arg == "--scripter") {
      options.scripter = value();
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option \"" + arg + "\"";
    } else if (options.stationsFile.empty()) {
      options.stationsFile = arg;
    } else {
      return "unexpected argument \"" + arg + "\"";
    }
  }
  if (options.stationsFile.empty() && options.settingsFile.empty()) return "no stations file or settings file given";
  if (options.workDir.empty()) return "no work directory given (--dir DIR)";
  if (options.code < 0) return "no variable code given (--code N)";
  if (options.code == 35 && !options.box) return "code 35 (T-S analysis) needs --tsbox";
  if (options.box) options.surface = 6;
  if (options.surface == 6 && !options.box) return "the tsbox surface needs --tsbox";
  return {};
}

// Messages go to standard error; the log viewer is replaced by the log's name.
class ErrorStreamPort : public UserInterfacePort {
 public:
  explicit ErrorStreamPort(std::FILE* err) : err_(err) {}
  bool ShowMessage(const std::string& text, const std::string&, MessageKind) override {
    std::fprintf(err_, "zarnik5-batch map: %s\n", text.c_str());
    return false;
  }
  void ShowStatus(const std::string&) override {}
  void ShowProgress(int, int) override {}
  std::string AskOpenFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  void ShowProcessedStations(const std::string& logPath) override {
    std::fprintf(err_, "zarnik5-batch map: the stations processed are listed in %s\n", logPath.c_str());
  }

 private:
  std::FILE* err_;
};

bool MarkStations(TZarnikContext& context, const MapOptions& options, std::FILE* err) {
  auto& casts = context.CastSet.Casts;
  int marked = 0;
  if (!options.mark.empty() && options.mark != "all") {
    for (const auto& name : Split(options.mark, ',')) {
      bool found = false;
      for (auto& cast : casts) {
        if (cast.Name == name) {
          if (!cast.Marked) ++marked;
          cast.Marked = true;
          found = true;
        }
      }
      if (!found) {
        std::fprintf(err, "zarnik5-batch map: no station \"%s\"\n", name.c_str());
        return false;
      }
    }
  }
  if (options.markBox) {
    const auto& box = *options.markBox;
    for (auto& cast : casts) {
      const double latitude = CastLatitude(context, cast);
      const double longitude = CastLongitude(context, cast);
      if (!cast.Marked && box[0] <= latitude && latitude <= box[1] && box[2] <= longitude && longitude <= box[3]) {
        cast.Marked = true;
        ++marked;
      }
    }
    if (marked == 0) {
      std::fprintf(err, "zarnik5-batch map: no station inside the marking box\n");
      return false;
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

}  // namespace

int RunMapCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  MapOptions options;
  if (std::string error = ParseOptions(args, options); !error.empty()) {
    std::fprintf(err, "zarnik5-batch map: %s (see zarnik5-batch --help)\n", error.c_str());
    return 2;
  }

  TZarnikContext context;
  ErrorStreamPort port(err);
  context.Port = &port;
  std::error_code code;
  context.StartDir = std::filesystem::absolute(options.startDir.empty() ? "." : options.startDir, code).lexically_normal().string();
  while (context.StartDir.size() > 1 && context.StartDir.back() == '/') context.StartDir.pop_back();
  TProgramState& state = context.ProgramState;
  state.FDataSource = dsDirectory;
  if (!options.settingsFile.empty()) {
    if (!LoadSettings(context, options.settingsFile)) {
      std::fprintf(err, "zarnik5-batch map: settings file %s could not be read\n", options.settingsFile.c_str());
      return 1;
    }
    if (!options.stationsFile.empty() && !context.Cruises.empty()) context.DefaultCruise = context.Cruises.front();
  }
  if (!options.stationsFile.empty()) {
    context.Cruises.clear();
    ResetModelForDataSet(context, options.stationsFile, true);
    context.Cruises.emplace_back();
    DefaultCruiseOptions(context);
  }
  if (options.category) ApplyCategory(context, *options.category);
  if (options.russian) state.RussianUse = true;
  if (options.inter) {
    state.InterType = *options.inter;
    state.InterStep = options.step;
    state.SmoothPoints = options.smooth;
  }
  auto& surfer = context.SurferState;
  surfer.DirName = std::filesystem::absolute(options.workDir, code).lexically_normal().string();
  while (surfer.DirName.size() > 1 && surfer.DirName.back() == '/') surfer.DirName.pop_back();
  if (options.method) surfer.InterMethodMap = *options.method;
  if (options.search) {
    surfer.SearchRadXMap = options.search->first;
    surfer.SearchRadYMap = options.search->second;
    surfer.SearchEnableMap = options.search->first > 0 && options.search->second > 0;
  }
  if (options.smoothPasses) surfer.SmoothPassMap = *options.smoothPasses;

  if (!LoadCastSet(context)) return 1;
  if (context.CastSet.Casts.empty()) {
    std::fprintf(err, "zarnik5-batch map: no stations loaded\n");
    return 1;
  }
  if (!MarkStations(context, options, err)) return 1;

  state.FVarCode = static_cast<std::uint8_t>(options.code);
  state.FAddVarIndex = options.addIndex;
  TMapRunOptions runOptions;
  runOptions.StartScripter = false;
  runOptions.Cosine = options.cosine ? *options.cosine : CentralLatitudeCosine(context);
  if (options.box) runOptions.TSBox = *options.box;
  if (options.surface == 6) {
    if (!DirectoryExists(surfer.DirName)) {
      port.ShowMessage(context.Text("Не найдена директория " + surfer.DirName, "Directory " + surfer.DirName + " not found"), "",
                       MessageKind::Information);
      return 1;
    }
    state.FMapSurface = 6;
  } else if (options.code != 36 && options.code != 37) {
    TMapRequest request = options.request;
    request.Surface = options.surface;
    if (options.surface == 5 && !options.layerGiven) {
      request.LayerTop = 0;
      request.LayerBottom = 100;
    }
    if (options.surface == 3 || options.surface == 4) request.LayerType = options.layerGiven ? 1 : 0;
    if (ApplyMapRequest(context, request) != TMapRequestResult::Accepted) {
      std::fprintf(err, "zarnik5-batch map: the request was not accepted\n");
      return 1;
    }
  } else if (!FileExists(JoinPath(surfer.DirName, PointsFileName))) {
    std::fprintf(err, "zarnik5-batch map: %s not found\n", JoinPath(surfer.DirName, PointsFileName).c_str());
    return 1;
  }

  TMapRun run(context, runOptions);
  const TMapRunResult result = run.BuildMap();
  std::fprintf(out, "%s\n", RunStatusText(state.RussianUse, run.AcceptedCount).c_str());
  if (result != TMapRunResult::ScriptWritten) return 1;
  std::fprintf(out, "%s\n", JoinPath(surfer.DirName, "zarnik5.bas").c_str());

  if (!options.runPng.empty()) {
    const std::string scripter = FindScripter(surfer, options.scripter);
    if (scripter.empty()) {
      std::fprintf(err, "zarnik5-batch map: the script executor was not found (--scripter PATH)\n");
      return 1;
    }
    const std::string png = std::filesystem::absolute(options.runPng, code).string();
    std::string error;
    const int exitCode = RunProgramAndWait(scripter, {"-x", "zarnik5.bas", "--export", png, "--no-window"}, surfer.DirName, &error);
    if (exitCode != 0) {
      std::fprintf(err, "zarnik5-batch map: the script executor failed (exit code %d) %s\n", exitCode, error.c_str());
      return 1;
    }
    std::fprintf(out, "%s\n", png.c_str());
  }
  return 0;
}

}  // namespace zarnik::batch
