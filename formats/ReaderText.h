#pragma once
// The message texts of the format readers and writers (one Russian/English pair each), and
// the field trimming the text readers share.
#include <string>
#include <string_view>

namespace zarnik {

// A field without its surrounding blanks (and the carriage return of a CR LF line).
inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

inline std::string ReaderText(bool russian, const std::string& ru, const std::string& en) { return russian ? ru : en; }

// A count with its noun: "1 level", "3 levels".
inline std::string Counted(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The same in Russian, whose noun has three forms: "1 значение", "3 значения", "5 значений".
inline std::string CountedRu(long long n, const char* one, const char* few, const char* many) {
  const long long tens = n % 100, units = n % 10;
  const char* noun = tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
  return std::to_string(n) + " " + noun;
}

}  // namespace zarnik
