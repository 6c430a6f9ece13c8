#include "grid/Grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "common/NumberFormat.h"
#include "common/TextFile.h"

namespace zarnik::grid {

void Grid::Resize(int columns, int rows, double value) {
  nx = std::max(columns, 0);
  ny = std::max(rows, 0);
  z.assign(static_cast<size_t>(nx) * ny, value);
}

double Grid::ZMin() const {
  double best = kBlank;
  for (double v : z)
    if (!IsBlank(v) && v < best) best = v;
  return best;
}

double Grid::ZMax() const {
  bool any = false;
  double best = 0;
  for (double v : z) {
    if (IsBlank(v)) continue;
    if (!any || v > best) best = v;
    any = true;
  }
  return any ? best : kBlank;
}

bool Grid::SameGeometry(const Grid& other) const {
  if (nx != other.nx || ny != other.ny) return false;
  // Limits that went through a file's 15 significant digits differ in the last digits only;
  // a millionth of a node spacing tells those apart from a different layout.
  const double xTolerance = 1e-6 * std::max(XStep(), 1e-300), yTolerance = 1e-6 * std::max(YStep(), 1e-300);
  return std::fabs(xMin - other.xMin) <= xTolerance && std::fabs(xMax - other.xMax) <= xTolerance &&
         std::fabs(yMin - other.yMin) <= yTolerance && std::fabs(yMax - other.yMax) <= yTolerance;
}

namespace {

// Larger grids than any map or section needs would only exhaust memory.
constexpr long long kMaxNodes = 25000000;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Splits a line into blank- or tab-separated words.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Values stored as blanks by other programs come back slightly off (a float store of
// 1.70141e38); every value at or above the threshold is the blank.
double NormalizeBlank(double v) { return Grid::IsBlank(v) ? Grid::kBlank : v; }

bool CheckHeader(const std::string& path, int nx, int ny, double xMin, double xMax, double yMin, double yMax,
                 std::string* error) {
  if (nx < 2 || ny < 2 || nx > 100000 || ny > 100000 || static_cast<long long>(nx) * ny > kMaxNodes) {
    SetError(error, path + ": bad grid size " + FormatInteger(nx) + " x " + FormatInteger(ny));
    return false;
  }
  if (!std::isfinite(xMin) || !std::isfinite(xMax) || !std::isfinite(yMin) || !std::isfinite(yMax) ||
      !(xMax > xMin) || !(yMax > yMin)) {
    SetError(error, path + ": bad grid limits");
    return false;
  }
  return true;
}

bool ReadAscii(const std::string& path, Grid& grid, std::string* error) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, error)) return false;
  // All header and data numbers form one stream of words; the line of each word is kept
  // for the message.
  std::vector<std::pair<std::string, size_t>> words;
  for (size_t n = 0; n < lines.size(); ++n)
    for (auto& w : Words(lines[n])) words.emplace_back(std::move(w), n + 1);
  if (words.empty() || words[0].first != "DSAA") {
    SetError(error, path + ": not a Surfer ASCII grid (no DSAA on line 1)");
    return false;
  }
  size_t at = 1;
  auto number = [&](double& out) {
    if (at >= words.size()) {
      SetError(error, path + ": unexpected end of file");
      return false;
    }
    auto v = ParseDouble(words[at].first);
    if (!v) {
      SetError(error, path + ", line " + FormatInteger(static_cast<long long>(words[at].second)) + ": bad number \"" +
                          words[at].first + "\"");
      return false;
    }
    out = *v;
    ++at;
    return true;
  };
  double h[8];
  for (double& v : h)
    if (!number(v)) return false;
  if (h[0] != std::floor(h[0]) || h[1] != std::floor(h[1])) {
    SetError(error, path + ", line 2: grid size must be whole numbers");
    return false;
  }
  int nx = static_cast<int>(std::clamp(h[0], -1.0, 1e9)), ny = static_cast<int>(std::clamp(h[1], -1.0, 1e9));
  if (!CheckHeader(path, nx, ny, h[2], h[3], h[4], h[5], error)) return false;
  if (words.size() - at < static_cast<size_t>(nx) * ny) {
    SetError(error, path + ": the file ends before its " + FormatInteger(static_cast<long long>(nx) * ny) +
                        " grid values");
    return false;
  }
  Grid g;
  g.xMin = h[2];
  g.xMax = h[3];
  g.yMin = h[4];
  g.yMax = h[5];
  g.Resize(nx, ny);
  for (double& v : g.z) {
    if (!number(v)) return false;
    v = NormalizeBlank(v);
  }
  grid = std::move(g);
  return true;
}

template <typename T>
T Little(const std::string& bytes, size_t at) {
  T v;
  std::memcpy(&v, bytes.data() + at, sizeof(T));
  return v;
}

bool ReadBinary6(const std::string& path, const std::string& bytes, Grid& grid, std::string* error) {
  const size_t header = 4 + 2 + 2 + 6 * 8;
  if (bytes.size() < header) {
    SetError(error, path + ": truncated Surfer binary grid");
    return false;
  }
  int nx = Little<int16_t>(bytes, 4), ny = Little<int16_t>(bytes, 6);
  double xMin = Little<double>(bytes, 8), xMax = Little<double>(bytes, 16);
  double yMin = Little<double>(bytes, 24), yMax = Little<double>(bytes, 32);
  if (!CheckHeader(path, nx, ny, xMin, xMax, yMin, yMax, error)) return false;
  if (bytes.size() < header + static_cast<size_t>(nx) * ny * 4) {
    SetError(error, path + ": truncated Surfer binary grid");
    return false;
  }
  Grid g;
  g.xMin = xMin;
  g.xMax = xMax;
  g.yMin = yMin;
  g.yMax = yMax;
  g.Resize(nx, ny);
  for (size_t k = 0; k < g.z.size(); ++k) g.z[k] = NormalizeBlank(Little<float>(bytes, header + 4 * k));
  grid = std::move(g);
  return true;
}

}  // namespace

bool ReadGrid(const std::string& path, Grid& grid, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  if (bytes.compare(0, 4, "DSBB") == 0) return ReadBinary6(path, bytes, grid, error);
  return ReadAscii(path, grid, error);
}

bool WriteGridAscii(const std::string& path, const Grid& grid, std::string* error) {
  if (grid.Empty() || grid.z.size() != static_cast<size_t>(grid.nx) * grid.ny) {
    SetError(error, path + ": no grid to write");
    return false;
  }
  // The text is plain ASCII, so it goes to the file as it is built: a 500 x 500 grid is
  // several megabytes, and copies and conversions of it cost more than the gridding.
  std::string text;
  text.reserve(64 + grid.z.size() * 20);
  auto line = [&](const std::string& content) {
    text += content;
    text += "\r\n";
  };
  line("DSAA");
  line(FormatInteger(grid.nx) + " " + FormatInteger(grid.ny));
  line(FormatGeneral(grid.xMin) + " " + FormatGeneral(grid.xMax));
  line(FormatGeneral(grid.yMin) + " " + FormatGeneral(grid.yMax));
  // An all-blank grid has no range; 0 0 keeps the line readable as two numbers.
  double zMin = grid.ZMin(), zMax = grid.ZMax();
  if (Grid::IsBlank(zMin)) zMin = zMax = 0;
  line(FormatGeneral(zMin) + " " + FormatGeneral(zMax));
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      if (i) text += ' ';
      double v = grid.At(i, j);
      if (Grid::IsBlank(v)) text += "1.70141e+38";
      else AppendGeneral(text, v);
    }
    text += "\r\n";
  }
  return WriteBytesAtomic(path, text, error);
}

}  // namespace zarnik::grid
