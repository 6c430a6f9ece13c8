#include "FormatError.h"

namespace zarnik {

std::string TFormatError::Message(bool russian) const {
  std::string text = File;
  if (Line > 0) text += russian ? ", строка " + std::to_string(Line) : ", line " + std::to_string(Line);
  text += ": ";
  text += russian ? Russian : English;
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
