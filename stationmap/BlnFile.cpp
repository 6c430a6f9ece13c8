#include "stationmap/BlnFile.h"

#include <cmath>

#include "common/FieldSplitter.h"
#include "common/NumberFormat.h"
#include "common/TextFile.h"

namespace zarnik {

namespace {
bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t\r\n") == std::string::npos; }

std::vector<std::string> Fields(const std::string& line, int most) {
  std::vector<std::string> fields;
  int position = 1;
  bool end = false;
  while (static_cast<int>(fields.size()) < most) {
    std::string field = SplitField(line, position, end);
    if (end) break;
    fields.push_back(field);
  }
  return fields;
}

// The flag and value fields may be written as "1" or "1.0"; counts must be whole.
std::optional<long long> WholeNumber(const std::string& text) {
  auto value = ParseDouble(text);
  if (!value || !std::isfinite(*value) || *value != std::floor(*value) || std::fabs(*value) > 1e9) return std::nullopt;
  return static_cast<long long>(*value);
}
}  // namespace

bool ParseBlnLines(const std::vector<std::string>& lines, std::vector<TBlnBlock>& blocks, TBlnReadError& error) {
  blocks.clear();
  size_t i = 0;
  while (i < lines.size()) {
    if (IsBlank(lines[i])) {
      ++i;
      continue;
    }
    int headerLine = static_cast<int>(i) + 1;
    auto header = Fields(lines[i], 3);
    auto count = header.empty() ? std::nullopt : WholeNumber(header[0]);
    if (!count) {
      error = {headerLine, lines[i]};
      blocks.clear();
      return false;
    }
    TBlnBlock block;
    if (header.size() >= 3) {
      auto value = WholeNumber(header[2]);
      if (!value) {
        error = {headerLine, lines[i]};
        blocks.clear();
        return false;
      }
      block.Value = static_cast<int>(*value);
    }
    ++i;
    // A negative count marks a blanking polygon that keeps the outside; the points are the same.
    long long n = std::llabs(*count);
    block.Lons.reserve(n);
    block.Lats.reserve(n);
    for (long long k = 0; k < n; ++k, ++i) {
      if (i >= lines.size()) {
        error = {static_cast<int>(i) + 1, "(end of file)"};
        blocks.clear();
        return false;
      }
      auto point = Fields(lines[i], 2);
      auto x = point.size() == 2 ? ParseDouble(point[0]) : std::nullopt;
      auto y = point.size() == 2 ? ParseDouble(point[1]) : std::nullopt;
      if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) {
        error = {static_cast<int>(i) + 1, lines[i]};
        blocks.clear();
        return false;
      }
      block.Lons.push_back(*x);
      block.Lats.push_back(*y);
    }
    blocks.push_back(std::move(block));
  }
  return true;
}

bool ReadBlnFile(const std::string& path, std::vector<TBlnBlock>& blocks, TBlnReadError& error) {
  std::vector<std::string> lines;
  std::string reason;
  blocks.clear();
  if (!ReadTextLines(path, lines, &reason)) {
    error = {0, reason};
    return false;
  }
  return ParseBlnLines(lines, blocks, error);
}

std::string MapFileErrorMessage(const std::string& path, const TBlnReadError& error, bool russian) {
  if (error.Line == 0) {
    return russian ? "Не найден файл " + path : "File " + path + " not found";
  }
  std::string line = FormatInteger(error.Line);
  std::string text = error.Text.size() > 80 ? error.Text.substr(0, 80) + "..." : error.Text;
  return russian ? "Ошибка в файле карты " + path + ", строка " + line + ": \"" + text + "\""
                 : "Error in map file " + path + ", line " + line + ": \"" + text + "\"";
}

void CollectIsobathLabels(const TBlnBlock& block, std::vector<TIsobathLabel>& labels) {
  size_t n = block.Lons.size();
  if (n == 0) return;
  double firstLon = block.Lons[0], firstLat = block.Lats[0];
  double lastLon = firstLon, lastLat = firstLat;
  labels.push_back({static_cast<float>(firstLon), static_cast<float>(firstLat), block.Value, n < 500});
  for (size_t i = 1; i < n; ++i) {
    double lon = block.Lons[i], lat = block.Lats[i];
    bool farInLon = std::fabs(lon - firstLon) > 2 && std::fabs(lon - lastLon) > 2;
    bool farInLat = std::fabs(lat - firstLat) > 2 && std::fabs(lat - lastLat) > 2;
    if (farInLon || farInLat) {
      labels.push_back({static_cast<float>(lon), static_cast<float>(lat), block.Value, false});
      lastLon = lon;
      lastLat = lat;
    }
  }
}

}  // namespace zarnik
