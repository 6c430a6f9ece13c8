#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zarnik {
namespace {

struct GeneralCase {
  double value;
  const char* text;
};

TEST(FormatGeneral, WritesShortestTextWithFifteenDigits) {
  const GeneralCase cases[] = {
      {0, "0"},
      {1, "1"},
      {-2, "-2"},
      {0.5, "0.5"},
      {100, "100"},
      {1.5, "1.5"},
      {0.6172345718515359, "0.617234571851536"},
      {1e-6, "1E-6"},
      {0.00001, "0.00001"},
      {0.0000099, "9.9E-6"},
      {1e15, "1E15"},
      {999999999999999, "999999999999999"},
      {123456.75, "123456.75"},
      {-0.125, "-0.125"},
      {0.1 + 0.2, "0.3"},
      {2.5e-10, "2.5E-10"},
      {1.5e20, "1.5E20"},
      // Rounding to 15 digits carries into the next power of ten.
      {9.9999999999999995, "10"},
      {999999999999999.9, "1E15"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
  // Doubles and extended values take different conversion paths to the same text.
  for (const auto& c : cases) EXPECT_EQ(FormatGeneral(static_cast<long double>(c.value)), c.text) << c.value;
  std::string appended = "z ";
  AppendGeneral(appended, -1.5e-7);
  EXPECT_EQ(appended, "z -1.5E-7");
  // Script constants computed in extended precision.
  EXPECT_EQ(FormatGeneral(10.0L / (60.0L * 1.852L)), "0.0899928005759539");
  EXPECT_EQ(FormatGeneral(10.0L / 1.852L), "5.39956803455724");
}

TEST(FormatFixed, PadsToWidthAndWidensWhenNeeded) {
  EXPECT_EQ(FormatFixed(3.14159, 10, 5), "   3.14159");
  EXPECT_EQ(FormatFixed(-44.5, 10, 5), " -44.50000");
  EXPECT_EQ(FormatFixed(12345.678, 4, 1), "12345.7");
  EXPECT_EQ(FormatFixed(2.5, 3, 0), "  2");  // half to even, as the run-time library
  EXPECT_EQ(FormatFixed(-0.0001, 6, 2), "  0.00");
  EXPECT_EQ(FormatFixed(1.0, 20, 10), "        1.0000000000");
}

TEST(PadLeft, CountsCharactersNotBytes) {
  struct Case {
    const char* text;
    int width;
    const char* padded;
  };
  const Case cases[] = {
      {"St 12", 8, "   St 12"},
      {"Ст12", 8, "    Ст12"},          // four characters in eight bytes of UTF-8
      {"Станция_123", 6, "Станция_123"},  // never cut
      {"\xD1\xF2", 4, "  \xD1\xF2"},    // cp1251 bytes, not UTF-8: a character each
  };
  for (const Case& c : cases) EXPECT_EQ(PadLeft(c.text, c.width), c.padded) << c.text;
}

TEST(FormatScientific, WritesTwentyThreeCharacters) {
  EXPECT_EQ(FormatScientific(1.5), " 1.50000000000000E+0000");
  EXPECT_EQ(FormatScientific(-1.5), "-1.50000000000000E+0000");
  EXPECT_EQ(FormatScientific(0.00123), " 1.23000000000000E-0003");
  EXPECT_EQ(FormatScientific(0), " 0.00000000000000E+0000");
  EXPECT_EQ(FormatScientific(4350.5).size(), 23u);
}

TEST(FormatInteger, HasNoPadding) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(-42), "-42");
}

TEST(Rounding, HalfGoesToEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEvenToInt(2.6), 3);
  EXPECT_EQ(RoundHalfEvenToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Rounding, IntAndFracKeepTheSign) {
  EXPECT_EQ(IntPart(-45.3), -45);
  EXPECT_NEAR(FracPart(-45.3), -0.3, 1e-12);
  EXPECT_NEAR(FracPart(45.3), 0.3, 1e-12);
}

TEST(ParseDouble, AcceptsNumbersOnly) {
  EXPECT_EQ(ParseDouble("12.5"), 12.5);
  EXPECT_EQ(ParseDouble(" -0.25 "), -0.25);
  EXPECT_EQ(ParseDouble("+3"), 3);
  EXPECT_EQ(ParseDouble("1E-6"), 1e-6);
  EXPECT_EQ(ParseDouble(".5"), 0.5);
  EXPECT_EQ(ParseDouble("5."), 5);
  for (const char* bad : {"", " ", "12,5", "abc", "1.2.3", "--1", "+-1", "1e999", "nan", "inf", "12x"})
    EXPECT_FALSE(ParseDouble(bad).has_value()) << bad;
  EXPECT_EQ(ParseInteger("-17"), -17);
  EXPECT_FALSE(ParseInteger("1.0").has_value());
}

// Plain decimals take a short way; every one must give the very double the C library reads.
TEST(ParseDouble, PlainDecimalsReadAsTheLibraryReadsThem) {
  for (const char* text : {"0", "-0", "0.1", "0.3", "-2.675", "34.9750", "1013.25", "4.94e-3", "123456789012345",
                           "1234567890.12345", "0.000000000000001", "9999999999999.99", "-999", "-999.0", "36.52",
                           "0.1000000000000000", "12345678901234567", "-0.00001", "250.1", "5.", ".5", "-.5"}) {
    const std::optional<double> parsed = ParseDouble(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    const double expected = std::strtod(text, nullptr);
    EXPECT_EQ(std::memcmp(&*parsed, &expected, sizeof expected), 0) << text << ": " << *parsed << " vs " << expected;
  }
}

}  // namespace
}  // namespace zarnik
