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

}  // namespace zarnik
