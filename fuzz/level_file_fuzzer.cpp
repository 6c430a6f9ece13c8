// Level files of contour maps and colour files of image maps and colour scales.
#include <cstdint>

#include "FuzzFiles.h"
#include "plot/ColorMap.h"
#include "plot/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::string levelPath = fuzz::WriteScratchFile("in.lvl", bytes);
  std::vector<plot::ContourLevel> levels;
  plot::ReadLevelFile(levelPath, levels, error);
  const std::string colorPath = fuzz::WriteScratchFile("in.clr", bytes);
  plot::ColorMap map;
  if (plot::ColorMap::Read(colorPath, map, error)) {
    for (double t : {-1.0, 0.0, 0.37, 1.0, 2.0}) map.At(t);
  }
  return 0;
}
