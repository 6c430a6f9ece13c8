// Map list files of the station map.
#include <cstdint>

#include "FuzzFiles.h"
#include "common/UserInterfacePort.h"
#include "model/MapLists.h"
#include "model/ZarnikContext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  const std::string path = fuzz::WriteScratchFile("charts.geo", {reinterpret_cast<const char*>(data), size});
  LoadMapLists(context, path);
  return 0;
}
