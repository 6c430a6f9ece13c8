#pragma once
// Number texts written to files and scripts. They never depend on the process locale:
// a Russian locale must not turn "0.5" into "0,5" inside a work file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnik {

// Shortest text with at most 15 significant digits, no trailing zeros, no point for whole
// numbers, fixed notation for 1e-5 <= |x| < 1e15, otherwise mantissa and exponent ("1E-6").
std::string FormatGeneral(double value);
// FormatGeneral appended to `out`, without temporary strings (large grid files).
void AppendGeneral(std::string& out, double value);
// The same for values computed in extended precision (constants the scripts carry were
// computed that way, e.g. 10 / 1.852 is written 5.39956803455724).
std::string FormatGeneral(long double value);

// Right-aligned in `width` characters with exactly `decimals` decimals (wider when needed).
std::string FormatFixed(double value, int width, int decimals);

// A column of a file of fixed-width columns: FormatFixed, with a blank in front when the
// number fills or overflows its width, so that neighbouring columns never run together.
std::string FormatFixedColumn(double value, int width, int decimals);

// Decimal digits with a leading minus when negative, no padding.
std::string FormatInteger(long long value);

// 23 characters: sign or blank, one digit, point, 14 digits, "E", exponent sign, 4 digits.
std::string FormatScientific(double value);

// Text right-aligned in `width` characters (never cut).
std::string PadLeft(std::string_view text, int width);

// Round to the nearest integer, ties to the even neighbour.
double RoundHalfEven(double value);
long long RoundHalfEvenToInt(double value);

// Integer and fractional part; both keep the sign of the value.
double IntPart(double value);
double FracPart(double value);

// Parses the whole text (surrounding blanks allowed) as a number with a point as decimal
// separator; accepts a leading '+', exponents and, like the Windows run-time, a trailing
// point ("5."). Returns nothing for anything else.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);

}  // namespace zarnik
