#pragma once
// Why a file of an exchange format could not be read: the file, the line (0 when the fault is
// not on one line) and the reason in both interface languages.
#include <string>

namespace zarnik {

struct TFormatError {
  std::string File;
  int Line = 0;
  std::string English;
  std::string Russian;

  // "file, line 12: reason" in the interface language.
  std::string Message(bool russian) const;
};

// Fills `error` and returns false, so a reader can end with `return Fail(...)`.
bool Fail(TFormatError& error, const std::string& file, int line, std::string english, std::string russian);

}  // namespace zarnik
