/*
 * Turns a colour name from a level file or script into a QColor. The name is reduced to a
 * canonical key and matched against a fixed palette. Failing that, it is read as a "Black N%"
 * grey, and then, if the key starts with 'r', as "R.. G.. B.." channel text. Anything else gives
 * no colour.
 */
#include "ColorNames.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/NumberFormat.h"

namespace zarnik::plot {

namespace {

// Drops spaces, tabs, underscores and hyphens and lowers the case, so "Red Brown", "red_brown" and
// "REDBROWN" all become "redbrown".
std::string Canonical(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '_' || c == '-') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

struct Named {
  const char* name;
  int r, g, b;
};

// The palette names the level files use; the values are those of the usual drawing palettes.
constexpr Named kNamed[] = {
    {"black", 0, 0, 0},           {"white", 255, 255, 255},      {"red", 255, 0, 0},
    {"green", 0, 255, 0},         {"blue", 0, 0, 255},           {"yellow", 255, 255, 0},
    {"cyan", 0, 255, 255},        {"magenta", 255, 0, 255},      {"orange", 255, 128, 0},
    {"brown", 128, 64, 0},        {"redbrown", 153, 51, 0},      {"kentuckygreen", 0, 128, 64},
    {"darkgreen", 0, 100, 0},     {"darkblue", 0, 0, 128},       {"darkred", 128, 0, 0},
    {"purple", 128, 0, 128},      {"gray", 128, 128, 128},       {"grey", 128, 128, 128},
    {"lightgray", 211, 211, 211}, {"navy", 0, 0, 128},           {"olive", 128, 128, 0},
};

std::optional<int> Channel(std::string_view text) {
  auto value = ParseInteger(text);
  // A channel must parse as an integer in 0..255, so "256" or "1.5" rejects the whole colour.
  if (!value || *value < 0 || *value > 255) return std::nullopt;
  return static_cast<int>(*value);
}

// "R12 G200 B7" (an optional "A.." is accepted and ignored).
std::optional<QColor> RgbText(std::string_view text) {
  // -1 marks a channel not yet seen, and all three must be set at the end. A channel given twice
  // keeps its last value.
  int channels[3] = {-1, -1, -1};
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    // Each word is one letter of any case followed directly by its number; the word ends at the
    // next space.
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    auto value = Channel(text.substr(i + 1, end - i - 1));
    if (!value) return std::nullopt;
    if (letter == 'R') channels[0] = *value;
    else if (letter == 'G') channels[1] = *value;
    else if (letter == 'B') channels[2] = *value;
    else if (letter != 'A') return std::nullopt;
    i = end;
  }
  if (channels[0] < 0 || channels[1] < 0 || channels[2] < 0) return std::nullopt;
  return QColor(channels[0], channels[1], channels[2]);
}

}  // namespace

std::optional<QColor> NamedColor(std::string_view name) {
  std::string key = Canonical(name);
  if (key.empty()) return std::nullopt;
  for (const Named& named : kNamed) {
    if (key == named.name) return QColor(named.r, named.g, named.b);
  }
  // "Black 10%": black at that share, the rest white.
  if (key.rfind("black", 0) == 0 && key.back() == '%') {
    auto percent = ParseDouble(key.substr(5, key.size() - 6));
    if (percent && *percent >= 0 && *percent <= 100) {
      // For example, 10% gives lround(255 * 0.9) = lround(229.5) = 230, which is (230,230,230); 0%
      // gives white and 100% black.
      int level = static_cast<int>(std::lround(255 * (1 - *percent / 100)));
      return QColor(level, level, level);
    }
  }
  // The original name is passed, not the key, because RgbText needs the spaces between channels.
  // Palette names starting with 'r', such as "red", were already matched above.
  if (key[0] == 'r') return RgbText(name);
  return std::nullopt;
}

}  // namespace zarnik::plot
