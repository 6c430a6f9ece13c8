#pragma once
// Reading the command lines of the computing commands: the argument walk, the value forms
// ("A:B", "A,B"), and the options that the profile, map and section commands share.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Enumerations.h"

namespace zarnik::batch {

std::vector<std::string> Split(const std::string& text, char separator);
// `count` finite numbers separated by colons.
std::optional<std::vector<double>> Numbers(const std::string& text, size_t count);
// The data category by its enumeration name ("vmHydro", ...).
std::optional<TVarMode> CategoryByName(const std::string& name);

// Walks the arguments one option at a time; an option takes its value with Value().
class TArgumentReader {
 public:
  explicit TArgumentReader(const std::vector<std::string>& args) : args_(args) {}
  // Moves to the next argument; false after the last one.
  bool Next() { return ++at_ < args_.size(); }
  const std::string& Argument() const { return args_[at_]; }
  bool HasValue() const { return at_ + 1 < args_.size(); }
  // Takes the argument after the option as its value; Argument() then names the value.
  const std::string& Value() { return args_[++at_]; }
  // Take the value as a finite number, or as an integer within [low, high].
  bool Number(double& target);
  bool Integer(int& target, long long low, long long high);

 private:
  const std::vector<std::string>& args_;
  size_t at_ = static_cast<size_t>(-1);
};

enum class TOptionRead {
  NotShared,  // not one of the shared options, or its value is missing: the command decides
  Taken,
  Bad,        // the value does not fit; the error says why
};

// The variable and the profile preparation: --code N, --add K, --category vmXxx,
// --inter none|rr|spline, --step M, --smooth K.
struct TVariableOptions {
  int code = -1;
  int addIndex = 0;
  std::optional<TVarMode> category;
  std::optional<TInterType> inter;
  double step = 0;
  int smooth = 0;
};
TOptionRead ReadVariableOption(TArgumentReader& reader, TVariableOptions& options, int highestCode,
                               std::string& error);

// What the map and section runs share besides the variable: the work directory, the gridding
// (--method, --search RX:RY, --smooth-passes K), --start-dir, --cosine, the executor run
// (--run FILE.png, --scripter PATH) and --ru.
struct TRunCommandOptions : TVariableOptions {
  std::string stationsFile;
  std::string workDir;
  std::optional<std::string> method;
  std::optional<std::pair<double, double>> search;
  std::optional<int> smoothPasses;
  std::string startDir;
  std::optional<double> cosine;
  std::string runPng;
  std::string scripter;
  bool russian = false;
};
TOptionRead ReadRunOption(TArgumentReader& reader, TRunCommandOptions& options, std::string& error);
// The checks after the walk that both runs make once they have their data sets; empty when
// the arguments are usable.
std::string CheckRunOptions(const TRunCommandOptions& options);

}  // namespace zarnik::batch
