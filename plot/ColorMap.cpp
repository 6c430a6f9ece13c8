/*
 * Reads, holds and samples a colour spectrum. Read parses a file into nodes, SetNodes keeps them
 * sorted by position, and At interpolates linearly between the two nodes around a value. Rainbow
 * builds a fixed seven-node spectrum through the same SetNodes path.
 */
#include "ColorMap.h"

#include <algorithm>
#include <sstream>

#include "common/NumberFormat.h"
#include "common/TextFile.h"

namespace zarnik::plot {

namespace {

// Splits at spaces, tabs and commas, and runs of separators give no empty words, so "0, 255,0 0"
// gives four words.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == ',') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

ColorMap ColorMap::Rainbow() {
  ColorMap map;
  map.SetNodes({{0.0, QColor(90, 0, 160)},
                {0.15, QColor(0, 0, 255)},
                {0.35, QColor(0, 200, 255)},
                {0.5, QColor(0, 210, 0)},
                {0.65, QColor(255, 255, 0)},
                {0.85, QColor(255, 128, 0)},
                {1.0, QColor(220, 0, 0)}});
  return map;
}

void ColorMap::SetNodes(std::vector<Node> nodes) {
  // The sort is stable, so nodes at the same position keep their given order and form a sharp step
  // in At. The value exactly at that position takes the earlier node's colour, and anything above
  // it takes the later one's.
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const Node& a, const Node& b) { return a.position < b.position; });
  nodes_ = std::move(nodes);
}

bool ColorMap::Read(const std::string& path, ColorMap& map, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, &error)) return false;
  std::vector<Node> nodes;
  bool header = false;
  for (size_t index = 0; index < lines.size(); ++index) {
    std::vector<std::string> words = Words(lines[index]);
    if (words.empty()) continue;
    std::string where = path + ", line " + std::to_string(index + 1) + ": ";
    // The first non-blank line must be the header, matched without regard to case; any words after
    // "ColorMap" on it are not checked.
    if (!header) {
      std::string first = words[0];
      std::transform(first.begin(), first.end(), first.begin(), ::tolower);
      if (first != "colormap") {
        error = where + "\"ColorMap\" header expected";
        return false;
      }
      header = true;
      continue;
    }
    // Words after the fourth are ignored.
    if (words.size() < 4) {
      error = where + "position and three colour values expected";
      return false;
    }
    double values[4];
    for (int k = 0; k < 4; ++k) {
      auto value = ParseDouble(words[k]);
      // Colour values (k > 0) must lie in 0..255, and the cast below truncates fractions. The
      // position (k = 0) is checked separately below, in percent.
      if (!value || (k > 0 && (*value < 0 || *value > 255))) {
        error = where + "bad number \"" + words[k] + "\"";
        return false;
      }
      values[k] = *value;
    }
    if (values[0] < 0 || values[0] > 100) {
      error = where + "position outside 0..100";
      return false;
    }
    // Percent becomes a fraction, so position 35 is stored as 0.35.
    nodes.push_back({values[0] / 100.0, QColor(static_cast<int>(values[1]), static_cast<int>(values[2]),
                                               static_cast<int>(values[3]))});
  }
  // A file with a header and no node lines, or with only blank lines, ends here.
  if (nodes.empty()) {
    error = path + ": no colour nodes";
    return false;
  }
  map.SetNodes(std::move(nodes));
  return true;
}

QColor ColorMap::At(double t) const {
  if (nodes_.empty()) return Qt::gray;
  // NaN compares unequal to itself, so a NaN t is taken as 0, the low end.
  if (!(t == t)) t = 0;
  t = std::clamp(t, 0.0, 1.0);
  if (t <= nodes_.front().position) return nodes_.front().color;
  if (t >= nodes_.back().position) return nodes_.back().color;
  for (size_t k = 1; k < nodes_.size(); ++k) {
    const Node& a = nodes_[k - 1];
    const Node& b = nodes_[k];
    if (t <= b.position) {
      double span = b.position - a.position;
      // Coincident nodes have zero span and give the later node's colour.
      double u = span > 0 ? (t - a.position) / span : 1.0;
      // Channels are blended as RGB fractions. For example, t = 0.25 in the rainbow lies halfway
      // (u = 0.5) between (0,0,255) at 0.15 and (0,200,255) at 0.35, which gives (0,100,255).
      return QColor::fromRgbF(static_cast<float>(a.color.redF() + (b.color.redF() - a.color.redF()) * u),
                              static_cast<float>(a.color.greenF() + (b.color.greenF() - a.color.greenF()) * u),
                              static_cast<float>(a.color.blueF() + (b.color.blueF() - a.color.blueF()) * u));
    }
  }
  return nodes_.back().color;
}

}  // namespace zarnik::plot
