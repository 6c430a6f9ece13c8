// WHP-Exchange bottle and CTD files, and every cast they give put on the stores' depth axis.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "formats/WhpExchangeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  TExchangeReadReport report;
  TFormatError error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ReadWhpExchangeText(text, "fuzz_hy1.csv", report, error)) {
    for (const TExchangeCast& cast : report.Casts) {
      // What the stores rely on: a strictly increasing depth axis and one value per level.
      for (size_t i = 1; i < cast.Depth.size(); ++i) {
        if (!(cast.Depth[i] > cast.Depth[i - 1])) __builtin_trap();
      }
      for (const TExchangeParameter& parameter : cast.Parameters) {
        if (parameter.Values.size() != cast.Depth.size()) __builtin_trap();
        if (!parameter.Flags.empty() && parameter.Flags.size() != cast.Depth.size()) __builtin_trap();
      }
    }
  } else if (error.English.empty() || error.Russian.empty()) {
    __builtin_trap();  // every refusal says why
  }
  return 0;
}
