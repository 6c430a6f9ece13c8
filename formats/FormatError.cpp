#include "FormatError.h"

namespace zarnik {

std::string TFormatError::Message(bool russian) const {
  const std::string& reason = russian ? Russian : English;
  // Readers whose messages already name the file (those of netCDF-C files) are not prefixed twice.
  if (Line == 0 && !File.empty() && reason.find(File) != std::string::npos) return reason;
  std::string text = File;
  if (Line > 0) text += russian ? ", строка " + std::to_string(Line) : ", line " + std::to_string(Line);
  text += ": ";
  text += reason;
  return text;
}

bool Fail(TFormatError& error, const std::string& file, int line, std::string english, std::string russian) {
  error.File = file;
  error.Line = line;
  error.English = std::move(english);
  error.Russian = std::move(russian);
  return false;
}

}  // namespace zarnik
