#include "ProfileCommand.h"

#include <optional>

#include "common/NumberFormat.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/ProfilePreparation.h"
#include "model/DerivedQuantities.h"
#include "model/VarCatalog.h"
#include "model/VarCategory.h"
#include "model/ZarnikContext.h"

namespace zarnik::batch {

namespace {

struct ProfileRequest {
  std::string stationsFile;
  std::string station;
  int code = -1;
  int addIndex = 0;
  std::optional<TVarMode> category;
  TInterType inter = itNone;
  double step = 0;
  int smooth = 0;
  bool density = false;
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

// Returns an error text, empty when the arguments are usable.
std::string ParseRequest(const std::vector<std::string>& args, ProfileRequest& request) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    auto value = [&]() -> const std::string& { return args[++i]; };
    if (arg == "--density") {
      request.density = true;
    } else if (arg == "--station" && hasValue) {
      request.station = value();
    } else if (arg == "--code" && hasValue) {
      auto code = ParseInteger(value());
      if (!code || *code < 0 || *code > 255) return "bad variable code \"" + args[i] + "\"";
      request.code = static_cast<int>(*code);
    } else if (arg == "--add" && hasValue) {
      auto index = ParseInteger(value());
      if (!index || *index < 0 || *index > 1000) return "bad additional variable index \"" + args[i] + "\"";
      request.addIndex = static_cast<int>(*index);
    } else if (arg == "--category" && hasValue) {
      request.category = CategoryByName(value());
      if (!request.category) return "unknown category \"" + args[i] + "\"";
    } else if (arg == "--inter" && hasValue) {
      const std::string& kind = value();
      if (kind == "none") request.inter = itNone;
      else if (kind == "rr") request.inter = itReinRoss;
      else if (kind == "spline") request.inter = itSpline;
      else return "bad interpolation \"" + kind + "\" (none, rr or spline)";
    } else if (arg == "--step" && hasValue) {
      auto step = ParseDouble(value());
      if (!step || !(*step >= 0) || *step > 1e6) return "bad interpolation step \"" + args[i] + "\"";
      request.step = *step;
    } else if (arg == "--smooth" && hasValue) {
      auto smooth = ParseInteger(value());
      if (!smooth || *smooth < 0 || *smooth > 100000) return "bad smoothing window \"" + args[i] + "\"";
      request.smooth = static_cast<int>(*smooth);
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown or incomplete option \"" + arg + "\"";
    } else if (request.stationsFile.empty()) {
      request.stationsFile = arg;
    } else {
      return "unexpected argument \"" + arg + "\"";
    }
  }
  if (request.stationsFile.empty()) return "no stations file given";
  if (request.station.empty()) return "no station given (--station NAME)";
  if (request.code < 0) return "no variable code given (--code N)";
  if (!IsProfileChartCode(request.code))
    return "variable code " + std::to_string(request.code) + " is not drawn as a profile";
  return {};
}

void PrintMessages(const RecordingPort& port, std::FILE* err) {
  for (const auto& message : port.messages) std::fprintf(err, "zarnik5-batch: %s\n", message.text.c_str());
}

}  // namespace

int RunProfileCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  ProfileRequest request;
  if (std::string error = ParseRequest(args, request); !error.empty()) {
    std::fprintf(err, "zarnik5-batch profile: %s\n", error.c_str());
    return 2;
  }

  TZarnikContext context;
  RecordingPort port;
  context.Port = &port;
  TProgramState& state = context.ProgramState;
  state.FDataSource = dsDirectory;
  ResetModelForDataSet(context, request.stationsFile, true);
  context.Cruises.assign(1, TCruiseItem{});
  DefaultCruiseOptions(context);
  if (request.category) ApplyCategory(context, *request.category);
  state.InterType = request.inter;
  state.InterStep = request.step;
  state.SmoothPoints = request.smooth;

  if (!LoadCastSet(context)) {
    PrintMessages(port, err);
    return 1;
  }
  const TCasts& casts = context.CastSet.Casts;
  int index = -1;
  for (size_t i = 0; i < casts.size() && index < 0; ++i)
    if (casts[i].Name == request.station) index = static_cast<int>(i);
  if (index < 0) {
    std::fprintf(err, "zarnik5-batch profile: no station \"%s\" in %s\n", request.station.c_str(),
                 request.stationsFile.c_str());
    return 1;
  }
  context.CurrentCastIndex = index;
  context.CurrentCast = casts[index];
  state.FAddVarIndex = request.addIndex;

  if (!LoadCast(context, context.CurrentCast)) {
    PrintMessages(port, err);
    return 1;
  }
  PrepareProfiles(context, state.InterType, state.InterStep);

  TDerivedQuantities engine(context);
  for (const TProfilePoint& point : engine.ProfileChartPoints(request.code, request.addIndex, request.density)) {
    const std::string line = FormatFixed(point.Vertical, 20, 10) + FormatFixed(point.Value, 20, 10);
    std::fprintf(out, "%s\n", line.c_str());
  }
  return 0;
}

}  // namespace zarnik::batch
