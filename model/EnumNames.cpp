#include "EnumNames.h"

#include <array>
#include <charconv>

#include "common/NumberFormat.h"

namespace zarnik {

namespace {

constexpr std::array<std::string_view, 3> kInterType = {"itNone", "itReinRoss", "itSpline"};
constexpr std::array<std::string_view, 4> kMapGeoFile = {"gfBLN", "gfBMP", "gfJPG", "gfWMF"};
constexpr std::array<std::string_view, 4> kStationsView = {"svCircle", "svTriangle", "svSquare", "svDiamond"};
constexpr std::array<std::string_view, 5> kNumberShowType = {"nsUp", "nsLeft", "nsRight", "nsDown", "nsNone"};
constexpr std::array<std::string_view, 3> kCoordView = {"cvDegMinDec", "cvDegMinSec", "cvDegDec"};
constexpr std::array<std::string_view, 3> kDateView = {"dvMMDDYYYY", "dvDDMMYYYY", "dvNone"};
constexpr std::array<std::string_view, 9> kVarMode = {"vmHydro",      "vmHydroChem",   "vmChem",
                                                      "vmEco",        "vmBio",         "vmHydroOther",
                                                      "vmHydroStream", "vmStream",      "vmOther"};
constexpr std::array<std::string_view, 2> kStreamDataType = {"sdtUV", "sdtDDff"};
constexpr std::array<std::string_view, 2> kDistType = {"dtMile", "dtKm"};
constexpr std::array<std::string_view, 2> kBoolean = {"False", "True"};

struct TNamedColor {
  TColor Color;
  std::string_view Name;
};
constexpr TNamedColor kColors[] = {
    {clBlack, "clBlack"},     {clMaroon, "clMaroon"},   {clGreen, "clGreen"},
    {clOlive, "clOlive"},     {clNavy, "clNavy"},       {clPurple, "clPurple"},
    {clTeal, "clTeal"},       {clGray, "clGray"},       {clSilver, "clSilver"},
    {clRed, "clRed"},         {clLime, "clLime"},       {clYellow, "clYellow"},
    {clBlue, "clBlue"},       {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
    {clWhite, "clWhite"},     {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},     {clMedGray, "clMedGray"}, {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const std::string_view> InterTypeNames() { return kInterType; }
std::span<const std::string_view> MapGeoFileNames() { return kMapGeoFile; }
std::span<const std::string_view> StationsViewNames() { return kStationsView; }
std::span<const std::string_view> NumberShowTypeNames() { return kNumberShowType; }
std::span<const std::string_view> CoordViewNames() { return kCoordView; }
std::span<const std::string_view> DateViewNames() { return kDateView; }
std::span<const std::string_view> VarModeNames() { return kVarMode; }
std::span<const std::string_view> StreamDataTypeNames() { return kStreamDataType; }
std::span<const std::string_view> DistTypeNames() { return kDistType; }
std::span<const std::string_view> BooleanNames() { return kBoolean; }

std::optional<int> OrdinalOf(std::span<const std::string_view> names, std::string_view identifier) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (SameText(names[i], identifier)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string ColorToString(TColor color) {
  for (const auto& named : kColors) {
    if (named.Color == color) return std::string(named.Name);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "$";
  for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(color >> shift) & 0xF];
  return text;
}

std::optional<TColor> StringToColor(std::string_view text) {
  for (const auto& named : kColors) {
    if (SameText(named.Name, text)) return named.Color;
  }
  if (!text.empty() && text.front() == '$') {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data() + 1, end, value, 16);
    if (error == std::errc() && ptr == end && text.size() > 1) return value;
    return std::nullopt;
  }
  const auto value = ParseInteger(text);
  if (!value || *value < INT32_MIN || *value > UINT32_MAX) return std::nullopt;
  return static_cast<TColor>(*value);
}

}  // namespace zarnik
