#include "StartupFile.h"

#include <vector>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"

namespace zarnik {

bool ReadStartupFile(const std::string& path, TStartupSettings& settings) {
  if (!FileExists(path)) return false;
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return false;
  const bool fifthLine = lines.size() >= 5;
  lines.resize(5);
  settings.SurferDir = lines[0];
  settings.ArchiveFileName = lines[1];
  const auto language = ParseInteger(lines[2]);
  settings.RussianUse = language && *language == 1;
  settings.AccessProgramPath = lines[3];
  settings.TSIsopycnals = !fifthLine || lines[4] != "0";
  return true;
}

bool WriteStartupFile(const std::string& path, const TStartupSettings& settings, std::string* error) {
  return WriteTextFileAtomic(path,
                             {settings.SurferDir, settings.ArchiveFileName,
                              settings.RussianUse ? "1" : "0", settings.AccessProgramPath,
                              settings.TSIsopycnals ? "1" : "0"},
                             error);
}

}  // namespace zarnik
