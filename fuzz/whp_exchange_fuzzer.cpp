// WHP-Exchange bottle and CTD files, and every cast they give put on the stores' depth axis.
#include <cstdint>
#include <string_view>

#include "ExchangeReadChecks.h"
#include "formats/WhpExchangeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  TExchangeReadReport report;
  TFormatError error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool read = ReadWhpExchangeText(text, "fuzz_hy1.csv", report, error);
  fuzz::CheckExchangeRead(read, report, error);
  return 0;
}
