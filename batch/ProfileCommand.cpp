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
#include "CommandArguments.h"

namespace zarnik::batch {

namespace {

struct ProfileRequest : TVariableOptions {
  std::string stationsFile;
  std::string station;
  bool density = false;
};

// Returns an error text, empty when the arguments are usable.
std::string ParseRequest(const std::vector<std::string>& args, ProfileRequest& request) {
  TArgumentReader reader(args);
  while (reader.Next()) {
    const std::string arg = reader.Argument();
    std::string error;
    const TOptionRead shared = ReadVariableOption(reader, request, 255, error);
    if (shared == TOptionRead::Bad) return error;
    if (shared == TOptionRead::Taken) continue;
    if (arg == "--density") {
      request.density = true;
    } else if (arg == "--station" && reader.HasValue()) {
      request.station = reader.Value();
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
  state.InterType = request.inter.value_or(itNone);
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
  if (!PrepareProfiles(context, state.InterType, state.InterStep)) {
    std::fprintf(err, "zarnik5-batch profile: %s\n", TooManyDepthsText(context, state.InterStep).c_str());
  }

  TDerivedQuantities engine(context);
  for (const TProfilePoint& point : engine.ProfileChartPoints(request.code, request.addIndex, request.density)) {
    const std::string line = FormatFixed(point.Vertical, 20, 10) + FormatFixedColumn(point.Value, 20, 10);
    std::fprintf(out, "%s\n", line.c_str());
  }
  return 0;
}

}  // namespace zarnik::batch
