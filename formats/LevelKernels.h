#pragma once
// The loops that pass over every level of every profile an import reads. On a file of many
// profiles they are most of the import's processor time, and the compiler leaves them scalar
// (mixed widths, selects), so they are written for the vector unit every x86-64 has.
#include <cstddef>

namespace zarnik {

// The vector units the loops with a 256-bit form are written for. The best the processor has
// is used unless a caller names one (the tests check each form against the plain rule).
enum class TVectorWidth { Sse2, Avx2 };
TVectorWidth BestVectorWidth();

// True when none of the values is NaN.
bool NoNaN(const double* values, size_t count);

// True when every value is greater than the one before it (so none after the first is NaN).
bool RisesStrictly(const double* values, size_t count);

// True when every code equals the first.
bool CodesAllSame(const int* codes, size_t count);

// Every code equal to `fill` becomes `missing`.
void MarkFillCodes(int* codes, size_t count, int fill, int missing);

// Bytes widened to ints with their sign, a byte equal to `fill` becoming `missing` (a fill
// outside the range of a byte matches none). `bytes` may lie in the last quarter of the memory
// of `codes`: every byte is read before the int written over it.
void WidenCodes(const signed char* bytes, size_t count, int* codes, int fill, int missing,
                TVectorWidth width = BestVectorWidth());

// WOCE flags beside their values: a code equal to `missing` becomes 9 (not sampled) where the
// value is NaN and 0 (no flag) where it is not; every other code is copied. True when a copied
// code lies outside 1..9.
bool CopyWoceCodes(const int* codes, size_t count, const double* values, int* flags, int missing);

}  // namespace zarnik
