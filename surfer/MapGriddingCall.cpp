#include "surfer/MapGriddingCall.h"

#include <cmath>
#include <map>
#include <vector>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"

namespace zarnik {

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<TMapGriddingCall> ReadMapGriddingCall(const std::string& workDir, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<TMapGriddingCall> {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::string scriptPath = JoinPath(workDir, "zarnik5.bas");
  std::vector<std::string> lines;
  if (!ReadTextLines(scriptPath, lines)) return fail(scriptPath + ": cannot be read");
  std::map<std::string, std::string> strings;  // variable = "text"
  std::string call;
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    const size_t open = line.find("GridData(");
    if (open != std::string::npos && call.empty()) {
      const size_t close = line.rfind(')');
      if (close == std::string::npos || close < open) return fail(scriptPath + ": the GridData line is not closed");
      call = line.substr(open + 9, close - open - 9);
      continue;
    }
    const size_t equals = line.find('=');
    if (equals != std::string::npos && line.size() > equals + 2 && Trim(line.substr(equals + 1)).front() == '"') {
      const std::string value = Trim(line.substr(equals + 1));
      if (value.size() >= 2 && value.back() == '"') strings[Lower(Trim(line.substr(0, equals)))] = value.substr(1, value.size() - 2);
    }
  }
  if (call.empty()) return fail(scriptPath + ": the script grids nothing");
  std::map<std::string, std::string> arguments;
  size_t start = 0;
  while (start <= call.size()) {
    size_t comma = call.find(',', start);
    if (comma == std::string::npos) comma = call.size();
    const std::string item = call.substr(start, comma - start);
    const size_t assign = item.find(":=");
    if (assign != std::string::npos) arguments[Lower(Trim(item.substr(0, assign)))] = Trim(item.substr(assign + 2));
    start = comma + 1;
  }
  TMapGriddingCall result;
  std::string data = arguments["datafile"];
  if (data.size() >= 2 && data.front() == '"') data = data.substr(1, data.size() - 2);
  else if (strings.count(Lower(data))) data = strings[Lower(data)];
  else return fail(scriptPath + ": the data file of GridData is not named");
  // The generators join the work directory with a backslash; the file lies in that directory.
  const size_t slash = data.find_last_of("\\/");
  result.dataFile = JoinPath(workDir, slash == std::string::npos ? data : data.substr(slash + 1));
  result.algorithm = arguments.count("algorithm") ? arguments["algorithm"] : "srfKriging";
  auto number = [&](const char* name, double fallback, double& target) {
    auto it = arguments.find(name);
    if (it == arguments.end()) {
      target = fallback;
      return true;
    }
    const auto value = ParseDouble(it->second);
    if (!value || !std::isfinite(*value)) return false;
    target = *value;
    return true;
  };
  double z = 3, enable = 0, cols = 0, rows = 0;
  if (!number("zcol", 3, z) || !number("searchenable", 0, enable) || !number("searchrad1", 0, result.searchRadius1) ||
      !number("searchrad2", result.searchRadius1, result.searchRadius2) || !number("xmin", 0, result.xMin) ||
      !number("xmax", 0, result.xMax) || !number("ymin", 0, result.yMin) || !number("ymax", 0, result.yMax) ||
      !number("numcols", 0, cols) || !number("numrows", 0, rows) || z < 1 || z > 1000 || cols < 0 || rows < 0 ||
      cols > 20000 || rows > 20000)
    return fail(scriptPath + ": the GridData line has a value that is not a usable number");
  result.zColumn = static_cast<int>(z);
  result.searchEnable = enable != 0;
  result.numCols = static_cast<int>(cols);
  result.numRows = static_cast<int>(rows);
  return result;
}

}  // namespace zarnik
