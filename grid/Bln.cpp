#include "grid/Bln.h"

#include <cmath>

#include "common/FieldSplitter.h"
#include "common/NumberFormat.h"
#include "common/TextFile.h"

namespace zarnik::grid {

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  int position = 1;
  bool end = false;
  for (;;) {
    std::string field = SplitField(line, position, end);
    if (end) break;
    fields.push_back(std::move(field));
  }
  return fields;
}

bool IsBlankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

bool ReadBln(const std::string& path, std::vector<BlnPolygon>& polygons, std::string* error) {
  polygons.clear();
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, error)) return false;
  auto fail = [&](size_t lineIndex, const std::string& what) {
    if (error) *error = path + ", line " + FormatInteger(static_cast<long long>(lineIndex + 1)) + ": " + what;
    polygons.clear();
    return false;
  };
  size_t n = 0;
  while (n < lines.size()) {
    if (IsBlankLine(lines[n])) {
      ++n;
      continue;
    }
    auto header = Fields(lines[n]);
    auto count = header.empty() ? std::nullopt : ParseInteger(header[0]);
    if (!count || *count < 1 || *count > 10000000) return fail(n, "bad block header \"" + lines[n] + "\"");
    BlnPolygon polygon;
    if (header.size() > 1 && !header[1].empty()) {
      auto flag = ParseDouble(header[1]);
      if (!flag) return fail(n, "bad blanking flag \"" + header[1] + "\"");
      polygon.flag = *flag != 0 ? 1 : 0;
    }
    for (size_t k = 2; k < header.size(); ++k) {
      if (k > 2) polygon.label += ',';
      polygon.label += header[k];
    }
    const size_t headerLine = n++;
    polygon.points.reserve(static_cast<size_t>(*count));
    while (static_cast<long long>(polygon.points.size()) < *count) {
      if (n >= lines.size()) return fail(headerLine, "block ends before its " + FormatInteger(*count) + " points");
      if (IsBlankLine(lines[n])) {
        ++n;
        continue;
      }
      auto fields = Fields(lines[n]);
      auto x = fields.size() > 0 ? ParseDouble(fields[0]) : std::nullopt;
      auto y = fields.size() > 1 ? ParseDouble(fields[1]) : std::nullopt;
      if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return fail(n, "bad point \"" + lines[n] + "\"");
      polygon.points.emplace_back(*x, *y);
      ++n;
    }
    polygons.push_back(std::move(polygon));
  }
  return true;
}

}  // namespace zarnik::grid
