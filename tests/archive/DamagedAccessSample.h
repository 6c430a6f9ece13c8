#pragma once
// An Access file that libmdb never finishes reading: seventeen bytes of the Jet 3 sample
// changed (found by damaging it at random) make its catalogue walk go on without end,
// allocating as it goes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TempDirectory.h"
#include "common/TextFile.h"

namespace zarnik::test {

// Writes "damaged.mdb" into `dir` and gives its path.
inline std::string WriteDamagedAccessSample(const TempDirectory& dir) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(std::string(ZARNIK_TEST_DATA) + "/archive/testV1997.mdb", bytes));
  if (bytes.size() < 100000) return {};
  const std::pair<size_t, unsigned char> damage[] = {
      {14823, 193}, {16239, 226}, {36388, 101}, {42426, 0},   {44481, 252}, {45903, 156},
      {47110, 1},   {50120, 104}, {58902, 101}, {60500, 209}, {70686, 204}, {72992, 1},
      {75936, 218}, {88938, 199}, {92129, 87},  {94105, 230}, {97600, 156},
  };
  for (const auto& [offset, value] : damage) bytes[offset] = static_cast<char>(value);
  return dir.WriteBytes("damaged.mdb", bytes);
}

}  // namespace zarnik::test
