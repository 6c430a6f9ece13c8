#include "NumberFormat.h"

#include "common/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace zarnik {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// Digits and decimal exponent of |value| rounded to `digits` significant digits.
struct Decimal {
  std::string digits;  // without leading zeros, trailing zeros removed; "0" for zero
  int exponent = 0;    // value = 0.d1d2d3... * 10^exponent
};

// Taken in the value's own type: the double conversion is many times faster than the long
// double one, and both round the exact binary value, so the digits are the same.
template <typename Real>
Decimal ToDecimal(Real value, int significant) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                              significant - 1);
  std::string_view text(buffer, result.ptr - buffer);
  // text is d.dddde±xx
  Decimal decimal;
  auto e = text.find('e');
  std::string mantissa(text.substr(0, e));
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  for (char c : mantissa)
    if (c != '.') decimal.digits.push_back(c);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  decimal.exponent = exponent + 1;
  if (decimal.digits == "0") decimal.exponent = 0;
  return decimal;
}

}  // namespace

namespace {

template <typename Real>
std::string General(Real value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  Decimal d = ToDecimal(value, 15);
  if (d.digits == "0") return "0";
  std::string out = value < 0 ? "-" : "";
  Real magnitude = std::fabs(value);
  // The range test is on the rounded value: 999999999999999.9 rounds to 1E15.
  int n = static_cast<int>(d.digits.size());
  bool fixed = d.exponent <= 15 && magnitude >= 0.00001;
  if (d.exponent > 15) fixed = false;
  if (fixed) {
    if (d.exponent <= 0) {
      out += "0.";
      out.append(static_cast<size_t>(-d.exponent), '0');
      out += d.digits;
    } else if (d.exponent >= n) {
      out += d.digits;
      out.append(static_cast<size_t>(d.exponent - n), '0');
    } else {
      out += d.digits.substr(0, d.exponent);
      out += '.';
      out += d.digits.substr(d.exponent);
    }
    return out;
  }
  out += d.digits[0];
  if (n > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  int exponent = d.exponent - 1;
  out += 'E';
  if (exponent < 0) out += '-';
  out += std::to_string(std::abs(exponent));
  return out;
}

}  // namespace

void AppendGeneral(std::string& out, double value) {
  if (std::isnan(value) || std::isinf(value) || value == 0) {
    out += General(value);
    return;
  }
  // d.dddddddddddddde+xx: the 15 significant digits and the exponent.
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
  const char* mark = std::find(text, written.ptr, 'e');
  char digits[16];
  int count = 0;
  for (const char* c = text; c < mark; ++c)
    if (*c != '.') digits[count++] = *c;
  while (count > 1 && digits[count - 1] == '0') --count;
  int exponent = 0;
  const char* start = mark + 1;
  if (*start == '+') ++start;
  std::from_chars(start, written.ptr, exponent);
  exponent += 1;  // value = 0.d1d2d3... * 10^exponent
  if (value < 0) out += '-';
  const std::string_view kept(digits, static_cast<size_t>(count));
  if (exponent <= 15 && std::fabs(value) >= 0.00001) {
    if (exponent <= 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exponent), '0');
      out += kept;
    } else if (exponent >= count) {
      out += kept;
      out.append(static_cast<size_t>(exponent - count), '0');
    } else {
      out += kept.substr(0, static_cast<size_t>(exponent));
      out += '.';
      out += kept.substr(static_cast<size_t>(exponent));
    }
    return;
  }
  out += kept[0];
  if (count > 1) {
    out += '.';
    out += kept.substr(1);
  }
  out += 'E';
  if (exponent - 1 < 0) out += '-';
  char power[8];
  out.append(power, std::to_chars(power, power + sizeof power, std::abs(exponent - 1)).ptr);
}

std::string FormatGeneral(double value) {
  std::string out;
  AppendGeneral(out, value);
  return out;
}

std::string FormatGeneral(long double value) { return General(value); }

// Characters, not bytes: a UTF-8 name such as "Ст.5" takes four places, as it does once the
// file is written in cp1251.
std::string PadLeft(std::string_view text, int width) {
  // Text that is not UTF-8 (bytes of a single-byte code page) has one character per byte.
  const size_t characters = IsValidUtf8(text) ? Utf8Length(text) : text.size();
  std::string out;
  if (static_cast<int>(characters) < width) out.append(static_cast<size_t>(width) - characters, ' ');
  out.append(text);
  return out;
}

std::string FormatFixed(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  char buffer[400];
  std::string text;
  if (std::isfinite(value)) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) text.assign(buffer, result.ptr);
    // "-0.00" reads as zero to everybody; write it unsigned.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  } else {
    text = std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
  }
  return PadLeft(text, width);
}

std::string FormatFixedColumn(double value, int width, int decimals) {
  std::string text = FormatFixed(value, width, decimals);
  if (text.empty() || text.front() != ' ') text.insert(text.begin(), ' ');
  return text;
}

std::string FormatInteger(long long value) { return std::to_string(value); }

std::string FormatScientific(double value) {
  std::string out;
  if (!std::isfinite(value)) return PadLeft(std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"), 23);
  out += (value < 0 ? '-' : ' ');
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  std::string_view text(buffer, result.ptr - buffer);
  auto e = text.find('e');
  out.append(text.substr(0, e));
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", std::abs(exponent));
  out += digits;
  return out;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

long long RoundHalfEvenToInt(double value) {
  double r = std::nearbyint(value);
  if (!(r > -9.2e18 && r < 9.2e18)) return 0;
  return static_cast<long long>(r);
}

double IntPart(double value) { return std::trunc(value); }
double FracPart(double value) { return value - std::trunc(value); }

namespace {

// The plain decimals data files are made of ("-12.345", "5.", ".5"), at most 15 digits and no
// exponent: the digits as an integer and the power of ten are both exact doubles, so the one
// division rounds exactly as from_chars does (Clinger's fast path), at a fraction of its cost.
// False for anything else, which from_chars then reads.
bool PlainDecimal(std::string_view text, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  unsigned long long digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  const double magnitude = static_cast<double>(digits) / kPowers[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  }
  if (double value = 0; PlainDecimal(text, value)) return value;
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) return std::nullopt;
  if (result.ec != std::errc()) {
    // ".5" and "-.5" are numbers to every reader of these files.
    std::string fixed(text);
    size_t sign = (fixed[0] == '-') ? 1 : 0;
    if (fixed.size() > sign && fixed[sign] == '.') {
      fixed.insert(sign, "0");
      return ParseDouble(fixed);
    }
    return std::nullopt;
  }
  if (!std::isfinite(value)) return std::nullopt;
  if (result.ptr == text.data() + text.size()) return value;
  std::string_view rest(result.ptr, text.data() + text.size() - result.ptr);
  if (rest == ".") return value;
  return std::nullopt;
}

std::optional<long long> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace zarnik
