// The vector loops over a profile's levels against the plain element-by-element rule, for
// every length up to past two vector widths (so every tail length is met) and with the
// special value at every position.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "formats/LevelKernels.h"
#include "formats/NetcdfFile.h"

namespace zarnik {
namespace {

constexpr int kMissing = INT_MIN;
constexpr size_t kLongest = 37;

// Every form this processor can run.
std::vector<TVectorWidth> Widths() {
  std::vector<TVectorWidth> widths = {TVectorWidth::Sse2};
  if (BestVectorWidth() == TVectorWidth::Avx2) widths.push_back(TVectorWidth::Avx2);
  return widths;
}

std::vector<double> Ramp(size_t n) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = 1.5 + static_cast<double>(i);
  return v;
}

TEST(LevelKernels, NaNAndRiseAreFoundAtEveryPosition) {
  for (size_t n = 0; n <= kLongest; ++n) {
    const std::vector<double> ramp = Ramp(n);
    EXPECT_TRUE(NoNaN(ramp.data(), n)) << n;
    EXPECT_TRUE(RisesStrictly(ramp.data(), n)) << n;
    for (size_t at = 0; at < n; ++at) {
      std::vector<double> v = ramp;
      v[at] = NAN;
      EXPECT_FALSE(NoNaN(v.data(), n)) << n << " " << at;
      // A NaN breaks the rise wherever it stands beside another level; a lone level is the
      // caller's to test.
      EXPECT_EQ(RisesStrictly(v.data(), n), n == 1) << n << " " << at;
      v = ramp;
      if (at > 0) {
        v[at] = v[at - 1];  // level not below the one before
        EXPECT_FALSE(RisesStrictly(v.data(), n)) << n << " " << at;
      }
    }
  }
}

TEST(LevelKernels, CodesAllTheSameOrNot) {
  for (size_t n = 0; n <= kLongest; ++n) {
    std::vector<int> codes(n, 2);
    EXPECT_TRUE(CodesAllSame(codes.data(), n)) << n;
    for (size_t at = 0; at < n; ++at) {
      codes.assign(n, 2);
      codes[at] = 3;
      EXPECT_EQ(CodesAllSame(codes.data(), n), n == 1) << n << " " << at;
    }
  }
}

TEST(LevelKernels, CodesWidenAndFillsAreMarked) {
  for (TVectorWidth width : Widths()) {
    SCOPED_TRACE(width == TVectorWidth::Avx2 ? "AVX2" : "SSE2");
    for (size_t n = 0; n <= kLongest; ++n) {
      std::vector<signed char> bytes(n);
      for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<signed char>(static_cast<int>(i * 37 % 256) - 128);
      // A fill no byte can hold marks nothing.
      std::vector<int> codes(n, 12345);
      WidenCodes(bytes.data(), n, codes.data(), 1000, kMissing, width);
      for (size_t i = 0; i < n; ++i) ASSERT_EQ(codes[i], static_cast<int>(bytes[i])) << n << " " << i;
      for (size_t at = 0; at < n; ++at) {
        // The fill met at each position, while widening (bytes) and after it (ints).
        std::vector<signed char> filledBytes = bytes;
        filledBytes[at] = -127;
        std::vector<int> widened(n), marked = codes;
        WidenCodes(filledBytes.data(), n, widened.data(), -127, kMissing, width);
        marked[at] = -127;
        MarkFillCodes(marked.data(), n, -127, kMissing);
        for (size_t i = 0; i < n; ++i) {
          const int expected = i == at || codes[i] == -127 ? kMissing : codes[i];
          ASSERT_EQ(widened[i], expected) << n << " " << at << " " << i;
          ASSERT_EQ(marked[i], expected) << n << " " << at << " " << i;
        }
        // In place, from the last quarter of the ints' own memory.
        std::vector<int> inPlace(n);
        signed char* tail = reinterpret_cast<signed char*>(inPlace.data()) + 3 * n;
        std::copy(filledBytes.begin(), filledBytes.end(), tail);
        WidenCodes(tail, n, inPlace.data(), -127, kMissing, width);
        EXPECT_EQ(inPlace, widened) << n << " " << at;
      }
    }
  }
}

TEST(LevelKernels, WoceCodesCopiedBesideTheirValues) {
  struct Case {
    int code;
    bool valueMissing;
    int flag;
    bool foreign;
  };
  const Case cases[] = {
      {2, false, 2, false},        {9, true, 9, false},
      {1, false, 1, false},        {kMissing, true, 9, false},  // no flag and no value: not sampled
      {kMissing, false, 0, false},                              // no flag beside a value: none
      {0, false, 0, true},         {10, false, 10, true},
      {-1, false, -1, true},       {INT_MAX, false, INT_MAX, true},
  };
  for (const Case& c : cases)
    for (size_t n = 1; n <= kLongest; ++n)
      for (size_t at = 0; at < n; ++at) {
        std::vector<int> codes(n, 2), flags(n, -5);
        std::vector<double> values = Ramp(n);
        codes[at] = c.code;
        if (c.valueMissing) values[at] = NAN;
        EXPECT_EQ(CopyWoceCodes(codes.data(), n, values.data(), flags.data(), kMissing), c.foreign)
            << c.code << " " << n << " " << at;
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(flags[i], i == at ? c.flag : 2) << c.code << " " << n << " " << i;
      }
}

TEST(LevelKernels, ValueFilterCopyMatchesItsRule) {
  // Fill, missing value, a valid range and packing, in every combination the copy has a loop for.
  const std::vector<TValueFilter> filters = {
      TValueFilter({}, -INFINITY, INFINITY, 1, 0),
      TValueFilter({-999}, -INFINITY, INFINITY, 1, 0),
      TValueFilter({-999, 1e20}, -INFINITY, INFINITY, 0.01, 10),
      TValueFilter({-999, 1e20}, -5, 40, 0.01, 10),
      TValueFilter({-999, -99, 1e20}, -5, 40, 1, 0),
  };
  const double specials[] = {NAN, -999, 1e20, -99, -5, 40, -5.000001, 40.5, INFINITY, -INFINITY, 0};
  for (TVectorWidth width : Widths()) {
    SCOPED_TRACE(width == TVectorWidth::Avx2 ? "AVX2" : "SSE2");
    for (size_t f = 0; f < filters.size(); ++f)
      for (double special : specials)
        for (size_t n = 0; n <= kLongest; ++n)
          for (size_t at = 0; at < std::max<size_t>(n, 1); ++at) {
            std::vector<double> in = Ramp(n);
            if (at < n) in[at] = special;
            std::vector<double> out(n, 777);
            filters[f].Copy(in.data(), n, out.data(), 2, -1, width);
            for (size_t i = 0; i < n; ++i) {
              const double expected = filters[f](in[i]) * 2 - 1;
              if (std::isnan(expected)) {
                ASSERT_TRUE(std::isnan(out[i])) << f << " " << special << " " << n << " " << i;
              } else {
                ASSERT_DOUBLE_EQ(out[i], expected) << f << " " << special << " " << n << " " << i;
              }
            }
          }
  }
}

}  // namespace
}  // namespace zarnik
