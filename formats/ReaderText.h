#pragma once
// The message texts of the format readers and writers: one Russian/English pair each.
#include <string>

namespace zarnik {

inline std::string ReaderText(bool russian, const std::string& ru, const std::string& en) { return russian ? ru : en; }

}  // namespace zarnik
