#include "formats/CfUnits.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "model/DayCount.h"

namespace zarnik {

std::string NormalizedUnit(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  std::string unit = text.substr(start, end - start);
  std::transform(unit.begin(), unit.end(), unit.begin(), [](unsigned char c) { return std::tolower(c); });
  return unit;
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
