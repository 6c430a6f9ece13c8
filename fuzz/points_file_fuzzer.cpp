// The points file that the profile windows append to and the map runs read.
#include <cstdint>

#include "FuzzFiles.h"
#include "surfer/PointsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zarnik::fuzz::WriteScratchFile("Points.dat", {reinterpret_cast<const char*>(data), size});
  std::vector<zarnik::TPickedPoint> points;
  std::string error;
  zarnik::ReadPointsFile(path, points, &error);
  return 0;
}
