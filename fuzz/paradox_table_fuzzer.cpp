// Paradox tables of the personal bank. pxlib reads the bytes; the program sizes the record
// buffer and turns every field into a value.
#include <cstdint>

#include "FuzzFiles.h"
#include "archive/ParadoxTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zarnik::fuzz::WriteScratchFile("Cast.db", {reinterpret_cast<const char*>(data), size});
  zarnik::TParadoxTable table;
  std::string error;
  zarnik::ReadParadoxTable(path, table, &error);
  return 0;
}
