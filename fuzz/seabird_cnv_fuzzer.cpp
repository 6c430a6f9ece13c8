// Sea-Bird .cnv files, and the cast they give put on the stores' depth axis.
#include <cstdint>
#include <string_view>

#include "ExchangeReadChecks.h"
#include "formats/SeabirdCnvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  TExchangeReadReport report;
  TFormatError error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool read = ReadSeabirdCnvText(text, "fuzz.cnv", report, error);
  fuzz::CheckExchangeRead(read, report, error);
  return 0;
}
