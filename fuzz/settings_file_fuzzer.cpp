// A settings file and its additional-columns companion; the input holds both, the companion
// after a line "--".
#include <cstdint>

#include "FuzzFiles.h"
#include "common/UserInterfacePort.h"
#include "model/Settings.h"
#include "model/ZarnikContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  fuzz::OptionBytes options(data, size);
  const auto [settings, companion] = options.SplitRest();
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  const std::string path = fuzz::WriteScratchFile("z.rce", settings);
  fuzz::WriteScratchFile("z_add.txt", companion);
  LoadSettings(context, path);
  return 0;
}
