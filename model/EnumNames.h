#pragma once
// The identifiers of the enumerations and colours, as settings files write them.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/Color.h"

namespace zarnik {

std::span<const std::string_view> InterTypeNames();
std::span<const std::string_view> MapGeoFileNames();
std::span<const std::string_view> StationsViewNames();
std::span<const std::string_view> NumberShowTypeNames();
std::span<const std::string_view> CoordViewNames();
std::span<const std::string_view> DateViewNames();
std::span<const std::string_view> VarModeNames();
std::span<const std::string_view> StreamDataTypeNames();
std::span<const std::string_view> DistTypeNames();
std::span<const std::string_view> BooleanNames();

// The ordinal of an identifier, compared without regard to ASCII case.
std::optional<int> OrdinalOf(std::span<const std::string_view> names, std::string_view identifier);

// A standard colour name ("clTeal") or "$" and eight hexadecimal digits.
std::string ColorToString(TColor color);
// A colour name, "$" hexadecimal or a decimal number; nothing for anything else.
std::optional<TColor> StringToColor(std::string_view text);

}  // namespace zarnik
