// Surfer grids (ASCII and binary) and the column data files the executor grids from.
#include <cstdint>

#include "FuzzFiles.h"
#include "grid/DataFile.h"
#include "grid/Grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  fuzz::OptionBytes options(data, size);
  const std::uint8_t columns = options.Next();
  const std::string path = fuzz::WriteScratchFile("in.grd", options.Rest());
  grid::Grid grid;
  std::string error;
  grid::ReadGrid(path, grid, &error);
  std::vector<grid::DataPoint> points;
  grid::ReadDataColumns(path, columns % 5, (columns >> 2) % 5 + 1, (columns >> 5) + 1, points, &error);
  return 0;
}
