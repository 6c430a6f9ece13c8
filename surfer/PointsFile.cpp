#include "surfer/PointsFile.h"

#include "common/NumberFormat.h"
#include "common/TextFile.h"

namespace zarnik {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

bool IsBlankLine(const std::string& line) {
  for (char c : line) {
    if (!IsSpace(c)) return false;
  }
  return true;
}

std::vector<double> LeadingNumbers(std::string_view line, size_t count) {
  std::vector<double> numbers;
  size_t position = 0;
  while (numbers.size() < count) {
    while (position < line.size() && IsSpace(line[position])) ++position;
    if (position >= line.size()) break;
    size_t end = position;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    const auto number = ParseDouble(line.substr(position, end - position));
    if (!number) break;
    numbers.push_back(*number);
    position = end;
  }
  return numbers;
}

bool ReadPointsFile(const std::string& path, std::vector<TPickedPoint>& points, std::string* error) {
  points.clear();
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, error)) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsBlankLine(lines[i])) break;
    const auto numbers = LeadingNumbers(lines[i], 4);
    if (numbers.size() < 4) {
      if (error) *error = path + ": line " + std::to_string(i + 1) + " does not hold four numbers";
      return false;
    }
    points.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
  }
  return true;
}

std::string PointsFileLine(double longitude, double latitude, double vertical, double horizontal,
                           const std::string& stationName) {
  return FormatFixed(longitude, 10, 5) + FormatFixedColumn(latitude, 10, 5) + FormatFixedColumn(vertical, 20, 10) +
         FormatFixedColumn(horizontal, 20, 10) + PadLeft(stationName, 15);
}

}  // namespace zarnik
