#pragma once
// The start-up file "Zarnik.ini": four lines read at start and written at every exit.
#include <string>

namespace zarnik {

struct TStartupSettings {
  std::string SurferDir;          // line 1; empty means "use the default"
  std::string ArchiveFileName;    // line 2
  bool RussianUse = false;        // line 3: "1" is Russian, anything else English
  std::string AccessProgramPath;  // line 4
};

// Fills `settings` from the file; returns false and leaves it alone when the file is
// missing or unreadable. Missing trailing lines keep their defaults.
bool ReadStartupFile(const std::string& path, TStartupSettings& settings);
// Writes the four lines whole (line 3 is "1" or "0").
bool WriteStartupFile(const std::string& path, const TStartupSettings& settings,
                      std::string* error = nullptr);

}  // namespace zarnik
