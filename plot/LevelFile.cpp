#include "LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/NumberFormat.h"
#include "common/TextFile.h"
#include "plot/ColorMap.h"
#include "plot/ColorNames.h"
#include "plot/NiceNumbers.h"

namespace zarnik::plot {

namespace {

// Splits at blanks; a double-quoted text is one field without its quotes.
bool Fields(const std::string& line, std::vector<std::string>& fields) {
  fields.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return false;
      fields.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      fields.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool ReadLevelFile(const std::string& path, std::vector<ContourLevel>& levels, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, &error)) return false;
  std::vector<ContourLevel> read;
  bool header = false;
  std::vector<std::string> fields;
  for (size_t index = 0; index < lines.size(); ++index) {
    std::string where = path + ", line " + std::to_string(index + 1) + ": ";
    if (!Fields(lines[index], fields)) {
      error = where + "unclosed quote";
      return false;
    }
    if (fields.empty()) continue;
    if (!header) {
      if (Lower(fields[0]) != "lvl2") {
        error = where + "\"LVL2\" header expected";
        return false;
      }
      header = true;
      continue;
    }
    ContourLevel level;
    auto value = ParseDouble(fields[0]);
    if (!value) {
      error = where + "bad level \"" + fields[0] + "\"";
      return false;
    }
    level.value = *value;
    if (fields.size() > 1) {
      auto flags = ParseInteger(fields[1]);
      if (!flags) {
        error = where + "bad flags \"" + fields[1] + "\"";
        return false;
      }
      level.label = (*flags & 1) != 0;
    }
    if (fields.size() > 2) {
      auto color = NamedColor(fields[2]);
      if (!color) {
        error = where + "unknown colour \"" + fields[2] + "\"";
        return false;
      }
      level.lineColor = *color;
    }
    if (fields.size() > 3) level.lineVisible = Lower(fields[3]) != "invisible";
    if (fields.size() > 4) {
      auto width = ParseDouble(fields[4]);
      if (!width || *width < 0) {
        error = where + "bad line width \"" + fields[4] + "\"";
        return false;
      }
      // Widths are in thousandths of an inch.
      level.lineWidthCm = *width * 0.00254;
    }
    if (fields.size() > 5) {
      auto color = NamedColor(fields[5]);
      if (!color) {
        error = where + "unknown colour \"" + fields[5] + "\"";
        return false;
      }
      level.fillColor = *color;
    }
    if (fields.size() > 7) level.filled = Lower(fields[7]) != "none";
    if (!read.empty() && level.value < read.back().value) {
      error = where + "levels must ascend";
      return false;
    }
    read.push_back(level);
  }
  if (!header) {
    error = path + ": \"LVL2\" header expected";
    return false;
  }
  levels = std::move(read);
  return true;
}

std::vector<ContourLevel> AutomaticLevels(double low, double high) {
  std::vector<ContourLevel> levels;
  if (!(high > low)) {
    ContourLevel only;
    only.value = low;
    only.label = true;
    levels.push_back(only);
    return levels;
  }
  double step = NiceStep((high - low) / 10);
  double first = std::floor(low / step) * step;
  ColorMap colors = ColorMap::Rainbow();
  int count = static_cast<int>(std::ceil((high - first) / step - 1e-9)) + 1;
  for (int k = 0; k < count && k < 1000; ++k) {
    ContourLevel level;
    level.value = first + k * step;
    if (std::fabs(level.value) < step * 1e-9) level.value = 0;
    level.label = true;
    level.fillColor = colors.At(count > 1 ? static_cast<double>(k) / (count - 1) : 0);
    levels.push_back(level);
  }
  return levels;
}

}  // namespace zarnik::plot
