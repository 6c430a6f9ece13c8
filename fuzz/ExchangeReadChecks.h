#pragma once
// What the stores rely on from every exchange reader, checked on each fuzz input: a strictly
// increasing depth axis, one value (and one flag, when flags are given) per level, and a
// reason in both languages for every refusal.
#include <cstddef>

#include "formats/FormatError.h"
#include "model/ExchangeCast.h"

namespace zarnik::fuzz {

inline void CheckExchangeRead(bool read, const TExchangeReadReport& report, const TFormatError& error) {
  if (!read) {
    if (error.English.empty() || error.Russian.empty()) __builtin_trap();
    return;
  }
  for (const TExchangeCast& cast : report.Casts) {
    for (std::size_t i = 1; i < cast.Depth.size(); ++i) {
      if (!(cast.Depth[i] > cast.Depth[i - 1])) __builtin_trap();
    }
    for (const TExchangeParameter& parameter : cast.Parameters) {
      if (parameter.Values.size() != cast.Depth.size()) __builtin_trap();
      if (!parameter.Flags.empty() && parameter.Flags.size() != cast.Depth.size()) __builtin_trap();
    }
  }
}

}  // namespace zarnik::fuzz
