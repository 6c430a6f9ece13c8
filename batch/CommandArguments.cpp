#include "CommandArguments.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "model/OptionsLogic.h"

namespace zarnik::batch {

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

std::optional<TVarMode> CategoryByName(const std::string& name) {
  static constexpr std::pair<const char*, TVarMode> kNames[] = {
      {"vmHydro", vmHydro}, {"vmHydroChem", vmHydroChem}, {"vmChem", vmChem},
      {"vmEco", vmEco},     {"vmBio", vmBio},             {"vmHydroOther", vmHydroOther},
      {"vmHydroStream", vmHydroStream}, {"vmStream", vmStream}, {"vmOther", vmOther}};
  for (const auto& [text, mode] : kNames)
    if (name == text) return mode;
  return std::nullopt;
}

bool TArgumentReader::Number(double& target) {
  const auto parsed = ParseDouble(Value());
  if (!parsed || !std::isfinite(*parsed)) return false;
  target = *parsed;
  return true;
}

bool TArgumentReader::Integer(int& target, long long low, long long high) {
  const auto parsed = ParseInteger(Value());
  if (!parsed || *parsed < low || *parsed > high) return false;
  target = static_cast<int>(*parsed);
  return true;
}

namespace {

TOptionRead Fail(std::string& error, std::string text) {
  error = std::move(text);
  return TOptionRead::Bad;
}

}  // namespace

TOptionRead ReadVariableOption(TArgumentReader& reader, TVariableOptions& options, int highestCode,
                               std::string& error) {
  const std::string option = reader.Argument();
  if (!reader.HasValue()) return TOptionRead::NotShared;
  const auto quoted = [&reader] { return "\"" + reader.Argument() + "\""; };
  if (option == "--code") {
    if (!reader.Integer(options.code, 0, highestCode)) return Fail(error, "bad variable code " + quoted());
  } else if (option == "--add") {
    if (!reader.Integer(options.addIndex, 0, 1000)) return Fail(error, "bad additional variable index " + quoted());
  } else if (option == "--category") {
    options.category = CategoryByName(reader.Value());
    if (!options.category) return Fail(error, "unknown category " + quoted());
  } else if (option == "--inter") {
    const std::string& kind = reader.Value();
    if (kind == "none") options.inter = itNone;
    else if (kind == "rr") options.inter = itReinRoss;
    else if (kind == "spline") options.inter = itSpline;
    else return Fail(error, "bad interpolation " + quoted() + " (none, rr or spline)");
  } else if (option == "--step") {
    if (!reader.Number(options.step) || options.step < 0 || options.step > 1e6)
      return Fail(error, "bad interpolation step " + quoted());
  } else if (option == "--smooth") {
    if (!reader.Integer(options.smooth, 0, 100000)) return Fail(error, "bad smoothing window " + quoted());
  } else {
    return TOptionRead::NotShared;
  }
  return TOptionRead::Taken;
}

TOptionRead ReadRunOption(TArgumentReader& reader, TRunCommandOptions& options, std::string& error) {
  const std::string option = reader.Argument();
  if (option.empty() || option[0] != '-') {
    if (!options.stationsFile.empty()) return Fail(error, "unexpected argument \"" + option + "\"");
    options.stationsFile = option;
    return TOptionRead::Taken;
  }
  if (option == "--ru") {
    options.russian = true;
    return TOptionRead::Taken;
  }
  if (const TOptionRead read = ReadVariableOption(reader, options, 50, error); read != TOptionRead::NotShared)
    return read;
  if (!reader.HasValue()) return TOptionRead::NotShared;
  const auto quoted = [&reader] { return "\"" + reader.Argument() + "\""; };
  if (option == "--dir") {
    options.workDir = reader.Value();
  } else if (option == "--method") {
    // The name goes into the script after "srf"; only the dialog's gridding methods are taken.
    const auto method = KnownInterMethod(reader.Value());
    if (!method) return Fail(error, "unknown gridding method " + quoted());
    options.method = *method;
  } else if (option == "--search") {
    const auto radii = Numbers(reader.Value(), 2);
    if (!radii || (*radii)[0] < 0 || (*radii)[1] < 0) return Fail(error, "bad search radii " + quoted() + " (RX:RY)");
    options.search = std::pair<double, double>((*radii)[0], (*radii)[1]);
  } else if (option == "--smooth-passes") {
    int passes = 0;
    if (!reader.Integer(passes, 0, 1000)) return Fail(error, "bad number of smoothing passes " + quoted());
    options.smoothPasses = passes;
  } else if (option == "--start-dir") {
    options.startDir = reader.Value();
  } else if (option == "--cosine") {
    double cosine = 0;
    if (!reader.Number(cosine) || cosine <= 0 || cosine > 1) return Fail(error, "bad cosine " + quoted());
    options.cosine = cosine;
  } else if (option == "--run") {
    options.runPng = reader.Value();
  } else if (option == "--scripter") {
    options.scripter = reader.Value();
  } else {
    return TOptionRead::NotShared;
  }
  return TOptionRead::Taken;
}

std::string CheckRunOptions(const TRunCommandOptions& options) {
  if (options.workDir.empty()) return "no work directory given (--dir DIR)";
  if (options.code < 0) return "no variable code given (--code N)";
  return {};
}

}  // namespace zarnik::batch
