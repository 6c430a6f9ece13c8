// Blanking files, read by the station map (background maps with depth labels) and by the
// executor (base maps and blanking polygons).
#include <cstdint>

#include "FuzzFiles.h"
#include "grid/Bln.h"
#include "stationmap/BlnFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  const std::string path = fuzz::WriteScratchFile("map.bln", {reinterpret_cast<const char*>(data), size});
  std::vector<TBlnBlock> blocks;
  TBlnReadError error;
  if (ReadBlnFile(path, blocks, error)) {
    std::vector<TIsobathLabel> labels;
    for (const auto& block : blocks) CollectIsobathLabels(block, labels);
  } else {
    MapFileErrorMessage(path, error, true);
  }
  std::vector<grid::BlnPolygon> polygons;
  std::string message;
  grid::ReadBln(path, polygons, &message);
  return 0;
}
