#pragma once
// The start-up file "Zarnik.ini": the four lines of the system and a fifth with the user's
// choice of isopycnals in new T-S diagrams, read at start and written at every exit. A file
// of four lines (an older program's) reads as before, with isopycnals on.
#include <string>

namespace zarnik {

struct TStartupSettings {
  std::string SurferDir;          // line 1; empty means "use the default"
  std::string ArchiveFileName;    // line 2
  bool RussianUse = false;        // line 3: "1" is Russian, anything else English
  std::string AccessProgramPath;  // line 4
  bool TSIsopycnals = true;       // line 5: "0" is off, anything else (or no line) on
};

// Fills `settings` from the file; returns false and leaves it alone when the file is
// missing or unreadable. Missing trailing lines keep their defaults.
bool ReadStartupFile(const std::string& path, TStartupSettings& settings);
// Writes the five lines whole (lines 3 and 5 are "1" or "0").
bool WriteStartupFile(const std::string& path, const TStartupSettings& settings,
                      std::string* error = nullptr);

}  // namespace zarnik
