// Scripts run by the executor. The work directory holds a small data file, a blanking file and
// a colour file, so that statements naming them get past the file checks.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "FuzzFiles.h"
#include "common/TextFile.h"
#include "scripter/ScriptRun.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(*argc, *argv);
  zarnik::fuzz::WriteScratchFile("working.dat", "0 0 1\r\n1 0 2\r\n0 1 3\r\n1 1 4\r\n0.5 0.5 2.5\r\n");
  zarnik::fuzz::WriteScratchFile("coast.bln", "4,1\r\n0,0\r\n1,0\r\n1,1\r\n0,0\r\n");
  zarnik::fuzz::WriteScratchFile("Rainbow.clr", "ColorMap 1 1\r\n0 0 0 255\r\n100 255 0 0\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Scripts name the files they write in string literals; separators inside them become '_'
  // so that every file stays inside the scratch directory.
  std::string text(reinterpret_cast<const char*>(data), size);
  bool inString = false;
  for (char& c : text) {
    if (c == '"') inString = !inString;
    if (c == '\n' || c == '\r') inString = false;
    if (inString && (c == '/' || c == '\\')) c = '_';
  }
  const auto lines = zarnik::SplitLines(text);
  zarnik::scripter::RunScriptLines(lines, zarnik::fuzz::ScratchDirectory());
  return 0;
}
