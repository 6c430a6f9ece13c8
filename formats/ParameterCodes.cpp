#include "ParameterCodes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarnik {

namespace {

std::string Upper(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

const std::vector<std::pair<std::string_view, TParameterMapping>>& WhpTable() {
  static const std::vector<std::pair<std::string_view, TParameterMapping>> table = {
      {"CTDTMP", {"Temp", 1, "CTDTmp", {"ITS-90", "IPTS-68", "DEG C", "DEGC"}}},
      // Bottle salinity and oxygen are the measurements the CTD's sensors are calibrated to.
      {"SALNTY", {"PSal", 1, "BtlSal", {"PSS-78", "PSU"}}},
      {"CTDSAL", {"PSal", 2, "CTDSal", {"PSS-78", "PSU"}}},
      {"OXYGEN", {"Oxygen", 1, "BtlOxy", {"UMOL/KG", "ML/L"}}},
      {"CTDOXY", {"Oxygen", 2, "CTDOxy", {"UMOL/KG", "ML/L"}}},
      {"NITRAT", {"Nitrate", 1, "", {"UMOL/KG", "UMOL/L"}}},
      {"NITRIT", {"Nitrite", 1, "", {"UMOL/KG", "UMOL/L"}}},
      {"NO2+NO3", {"NO2_NO3", 1, "", {"UMOL/KG", "UMOL/L"}}},
      {"PHSPHT", {"Phosphate", 1, "", {"UMOL/KG", "UMOL/L"}}},
      {"SILCAT", {"Silicate", 1, "", {"UMOL/KG", "UMOL/L"}}},
      {"ALKALI", {"Alkalinity", 1, "", {"UMOL/KG"}}},
      {"TCARBN", {"DIC", 1, "", {"UMOL/KG"}}},
  };
  return table;
}

}  // namespace

const TParameterMapping* WhpParameterMapping(std::string_view name) {
  const std::string key = Upper(name);
  for (const auto& [whpName, mapping] : WhpTable()) {
    if (whpName == key) return &mapping;
  }
  return nullptr;
}

bool UnitAccepted(const TParameterMapping& mapping, std::string_view unit) {
  if (mapping.Units.empty()) return true;
  const std::string key = Upper(unit);
  return std::find(mapping.Units.begin(), mapping.Units.end(), key) != mapping.Units.end();
}

std::string PlainCode(std::string_view name) {
  std::string code;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      code += c;
    } else if (!code.empty() && code.back() != '_') {
      code += '_';
    }
  }
  while (!code.empty() && code.back() == '_') code.pop_back();
  if (code.empty()) return "P";
  if (code[0] >= '0' && code[0] <= '9') code.insert(0, "P");
  return code;
}

std::string UniqueCode(const std::string& code, const std::vector<std::string>& taken) {
  auto used = [&](const std::string& candidate) {
    return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) {
      return std::equal(t.begin(), t.end(), candidate.begin(), candidate.end(),
                        [](char a, char b) { return (a | 0x20) == (b | 0x20); });
    });
  };
  if (!used(code)) return code;
  for (int n = 2;; ++n) {
    const std::string candidate = code + "_" + std::to_string(n);
    if (!used(candidate)) return candidate;
  }
}

}  // namespace zarnik
