#include "SectionCommand.h"

#include <filesystem>
#include <optional>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/VarCategory.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"
#include "surfer/SectionRequest.h"
#include "surfer/SectionRun.h"

namespace zarnik::batch {

namespace {

struct SectionCommandLine {
  std::string stationsFile;
  int code = -1;
  int addIndex = 0;
  std::optional<TVarMode> category;
  TInterType inter = itNone;
  double step = 0;
  int smooth = 0;
  std::vector<std::string> marks;
  std::string directory;
  std::string startDirectory;
  bool russian = false;
  bool startScripter = false;
  bool fromGiven = false;
  bool toGiven = false;
  TSectionRequest request;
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

std::optional<int> KindByName(const std::string& name) {
  static constexpr std::pair<const char*, int> kNames[] = {
      {"longitude", 0}, {"latitude", 1}, {"distance", 2}, {"marks", 3}, {"time", 4}, {"auto", -1}};
  for (const auto& [text, kind] : kNames)
    if (name == text) return kind;
  return std::nullopt;
}

std::string Parse(const std::vector<std::string>& args, SectionCommandLine& line) {
  TSectionRequest& request = line.request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    auto value = [&]() -> const std::string& { return args[++i]; };
    auto number = [&](double& target) -> bool {
      auto parsed = ParseDouble(value());
      if (!parsed) return false;
      target = *parsed;
      return true;
    };
    if (arg == "--ru") {
      line.russian = true;
    } else if (arg == "--isopycnal") {
      request.Isopycnal = true;
    } else if (arg == "--potential") {
      request.PotentialDensity = true;
    } else if (arg == "--no-numbers") {
      request.StationNumbers = false;
    } else if (arg == "--no-fill-edges") {
      request.FillEdges = false;
    } else if (arg == "--scripter") {
      line.startScripter = true;
    } else if (arg == "--code" && hasValue) {
      auto code = ParseInteger(value());
      if (!code || *code < 0 || *code > 50) return "bad variable code \"" + args[i] + "\"";
      line.code = static_cast<int>(*code);
    } else if (arg == "--add" && hasValue) {
      auto index = ParseInteger(value());
      if (!index || *index < 0 || *index > 1000) return "bad additional variable index \"" + args[i] + "\"";
      line.addIndex = static_cast<int>(*index);
    } else if (arg == "--category" && hasValue) {
      line.category = CategoryByName(value());
      if (!line.category) return "unknown category \"" + args[i] + "\"";
    } else if (arg == "--from" && hasValue) {
      if (!number(request.From)) return "bad layer top \"" + args[i] + "\"";
      line.fromGiven = true;
    } else if (arg == "--to" && hasValue) {
      if (!number(request.To)) return "bad layer bottom \"" + args[i] + "\"";
      line.toGiven = true;
    } else if (arg == "--kind" && hasValue) {
      auto kind = KindByName(value());
      if (!kind) return "bad section kind \"" + args[i] + "\" (longitude, latitude, distance, marks, time or auto)";
      request.SectionKind = *kind;
      request.AutoKind = *kind < 0;
    } else if (arg == "--zero" && hasValue) {
      if (!number(request.ZeroSurface)) return "bad reference level \"" + args[i] + "\"";
    } else if (arg == "--current" && hasValue) {
      const std::string& kind = value();
      if (kind == "normal") request.CurrentType = 0;
      else if (kind == "meridional") request.CurrentType = 1;
      else if (kind == "zonal") request.CurrentType = 2;
      else return "bad current component \"" + kind + "\" (normal, meridional or zonal)";
    } else if (arg == "--mark" && hasValue) {
      line.marks.push_back(value());
    } else if (arg == "--dir" && hasValue) {
      line.directory = value();
    } else if (arg == "--start-dir" && hasValue) {
      line.startDirectory = value();
    } else if (arg == "--inter" && hasValue) {
      const std::string& kind = value();
      if (kind == "none") line.inter = itNone;
      else if (kind == "rr") line.inter = itReinRoss;
      else if (kind == "spline") line.inter = itSpline;
      else return "bad interpolation \"" + kind + "\" (none, rr or spline)";
    } else if (arg == "--step" && hasValue) {
      auto step = ParseDouble(value());
      if (!step || !(*step >= 0) || *step > 1e6) return "bad interpolation step \"" + args[i] + "\"";
      line.step = *step;
    } else if (arg == "--smooth" && hasValue) {
      auto smooth = ParseInteger(value());
      if (!smooth || *smooth < 0 || *smooth > 100000) return "bad smoothing window \"" + args[i] + "\"";
      line.smooth = static_cast<int>(*smooth);
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown or incomplete option \"" + arg + "\"";
    } else if (line.stationsFile.empty()) {
      line.stationsFile = arg;
    } else {
      return "unexpected argument \"" + arg + "\"";
    }
  }
  if (line.stationsFile.empty()) return "no stations file given";
  if (line.code < 0) return "no variable code given (--code N)";
  if (!line.fromGiven || !line.toGiven) return "no layer given (--from A --to B)";
  if (line.request.SectionKind == 3 && line.marks.empty())
    return "a section in marking order needs the stations marked by name (--mark NAME ...)";
  return {};
}

void PrintMessages(const RecordingPort& port, std::FILE* err) {
  for (const auto& message : port.messages) std::fprintf(err, "zarnik5-batch: %s\n", message.text.c_str());
}

}  // namespace

int RunSectionCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  SectionCommandLine line;
  if (std::string error = Parse(args, line); !error.empty()) {
    std::fprintf(err, "zarnik5-batch section: %s\n", error.c_str());
    return 2;
  }
  TZarnikContext context;
  RecordingPort port;
  context.Port = &port;
  TProgramState& state = context.ProgramState;
  state.RussianUse = line.russian;
  std::error_code ignored;
  context.StartDir = line.startDirectory.empty() ? std::filesystem::current_path(ignored).string() : line.startDirectory;
  context.SurferState.DirName = line.directory.empty() ? JoinPath(context.StartDir, "Surfer") : line.directory;
  if (line.directory.empty()) std::filesystem::create_directories(context.SurferState.DirName, ignored);

  state.FDataSource = dsDirectory;
  ResetModelForDataSet(context, line.stationsFile, true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  if (line.category) ApplyCategory(context, *line.category);
  state.InterType = line.inter;
  state.InterStep = line.step;
  state.SmoothPoints = line.smooth;
  if (!LoadCastSet(context)) {
    PrintMessages(port, err);
    return 1;
  }

  // Marks: the named stations in the order given, or every station.
  auto& casts = context.CastSet.Casts;
  int marked = 0;
  for (const std::string& name : line.marks) {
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
      std::fprintf(err, "zarnik5-batch section: no station \"%s\" to mark in %s\n", name.c_str(), line.stationsFile.c_str());
      return 1;
    }
  }
  if (line.marks.empty()) {
    for (auto& cast : casts) cast.Marked = true;
    marked = static_cast<int>(casts.size());
  }
  context.CastSet.MarkedCount = marked;

  state.FVarCode = static_cast<std::uint8_t>(line.code);
  state.FAddVarIndex = line.addIndex;
  std::string message;
  if (!SectionVariableProvided(context, line.code, &message)) {
    std::fprintf(err, "zarnik5-batch: %s\n", message.c_str());
    return 1;
  }
  switch (ApplySectionRequest(context, line.request, message)) {
    case TSectionRequestResult::Refused:
      std::fprintf(err, "zarnik5-batch: %s\n", message.c_str());
      return 1;
    case TSectionRequestResult::Ignored:
      std::fprintf(err, "zarnik5-batch section: the layer's top and bottom are equal\n");
      return 2;
    case TSectionRequestResult::Accepted: break;
  }
  if (marked == 0) {
    std::fprintf(err, "zarnik5-batch: %s\n", context.Text("Нет отмеченных станций ", "No marked stations ").c_str());
    return 1;
  }

  TSectionRunOptions options;
  options.Cosine = CentralLatitudeCosine(context);
  options.StartScripter = line.startScripter;
  TSectionRun run(context, options);
  const TSectionRunResult result = run.BuildSection();
  PrintMessages(port, err);
  if (result != TSectionRunResult::ScriptWritten) return 1;
  std::fprintf(out, "%s\n", JoinPath(context.SurferState.DirName, "\\zarnik5.bas").c_str());
  return 0;
}

}  // namespace zarnik::batch
