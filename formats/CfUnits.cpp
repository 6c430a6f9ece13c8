#include "formats/CfUnits.h"

#include <cstdio>
#include <string_view>

#include "model/DayCount.h"

namespace zarnik {

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string NormalizedUnit(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && IsBlank(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string unit;
  unit.reserve(end - start);
  for (size_t i = start; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0xC2 && i + 1 < end && static_cast<unsigned char>(text[i + 1]) == 0xB5) {  // the micro sign
      unit += 'u';
      ++i;
      continue;
    }
    unit += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  for (const std::string_view word : {"micromoles", "micromole", "micromol"})
    if (unit.starts_with(word)) unit.replace(0, word.size(), "umol");
  for (const std::string_view word : {"millilitres", "milliliters", "millilitre", "milliliter"})
    if (unit.starts_with(word)) unit.replace(0, word.size(), "ml");
  return unit;
}

std::string CompactUnit(const std::string& text) {
  // The blanks go first so that a spelled-out prefix broken by one is still recognised.
  std::string joined;
  joined.reserve(text.size());
  for (const char c : text)
    if (c != ' ' && c != '\t') joined += c;
  return NormalizedUnit(joined);
}

std::optional<double> OxygenPerVolumeUnit(const std::string& text) {
  const std::string unit = CompactUnit(text);
  for (const char* name : {"ml/l", "mll-1", "ml/litre", "ml/liter"})
    if (unit == name) return kMicromolesPerMillilitreOxygen;
  for (const char* name : {"mg/l", "mgl-1"})
    if (unit == name) return kMicromolesPerMilligramOxygen;
  for (const char* name : {"umol/l", "umoll-1", "mmol/m3", "mmolm-3", "mmol/m^3"})
    if (unit == name) return 1.0;
  return std::nullopt;
}

std::optional<TVerticalUnit> VerticalUnit(const std::string& text) {
  const std::string unit = NormalizedUnit(text);
  for (const char* name : {"m", "meter", "meters", "metre", "metres"})
    if (unit == name) return TVerticalUnit{false, 1};
  if (unit == "km") return TVerticalUnit{false, 1000};
  if (unit == "cm") return TVerticalUnit{false, 0.01};
  for (const char* name : {"dbar", "decibar", "decibars", "db", "dbars"})
    if (unit == name) return TVerticalUnit{true, 1};
  if (unit == "bar" || unit == "bars") return TVerticalUnit{true, 10};
  if (unit == "hpa" || unit == "mbar" || unit == "millibar") return TVerticalUnit{true, 0.01};
  if (unit == "kpa") return TVerticalUnit{true, 0.1};
  if (unit == "pa") return TVerticalUnit{true, 1e-4};
  return std::nullopt;
}

std::optional<TLinearUnit> TemperatureUnit(const std::string& text) {
  const std::string unit = NormalizedUnit(text);
  for (const char* name : {"degree_celsius", "degrees_celsius", "degree_c", "degrees_c", "degc", "deg_c", "celsius",
                           "deg c", "degree celsius", "degrees celsius", "\xC2\xB0" "c", "its-90", "its-90, deg c",
                           "ipts-68", "c"})
    if (unit == name) return TLinearUnit{1, 0};
  for (const char* name : {"k", "kelvin", "degree_kelvin", "degrees_kelvin", "degk", "deg_k"})
    if (unit == name) return TLinearUnit{1, -273.15};
  return std::nullopt;
}

bool IsSalinityUnit(const std::string& text) {
  const std::string unit = NormalizedUnit(text);
  for (const char* name : {"1", "1e-3", "0.001", "10-3", "psu", "pss-78", "pss78", "pss", "ppt", "unitless", "dimensionless",
                           "g/kg", "g kg-1", "g kg^-1", "\xE2\x80\xB0"})
    if (unit == name) return true;
  return false;
}

std::optional<TTimeUnit> ParseTimeUnit(const std::string& text) {
  const std::string unit = NormalizedUnit(text);
  const size_t since = unit.find(" since ");
  if (since == std::string::npos) return std::nullopt;
  const std::string step = unit.substr(0, since);
  double days = 0;
  if (step == "days" || step == "day" || step == "d") days = 1;
  else if (step == "hours" || step == "hour" || step == "hr" || step == "h") days = 1.0 / 24;
  else if (step == "minutes" || step == "minute" || step == "min") days = 1.0 / 1440;
  else if (step == "seconds" || step == "second" || step == "sec" || step == "s") days = 1.0 / 86400;
  else return std::nullopt;
  // The reference time: date, then an optional clock time after a blank or a "T".
  std::string origin = unit.substr(since + 7);
  for (char& c : origin)
    if (c == 't' || c == 'z') c = ' ';
  // Whole numbers only: a "%lf" would follow the process locale's decimal separator.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const int fields = std::sscanf(origin.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
  if (fields < 3) return std::nullopt;
  const auto date = EncodeDate(year, month, day);
  if (!date) return std::nullopt;
  if (fields < 4) hour = 0;
  if (fields < 5) minute = 0;
  if (fields < 6) second = 0;
  return TTimeUnit{*date + (hour * 3600 + minute * 60 + second) / 86400.0, days};
}

}  // namespace zarnik
