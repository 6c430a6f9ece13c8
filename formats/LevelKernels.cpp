/*
 * Each function here runs one rule over a whole array: an SSE2 body handles two, four or sixteen
 * elements per step, and a scalar loop picks up at the same index to finish the rest by the same
 * rule. Tests that answer yes or no collect a lane mask across the vector loop, reduce it once,
 * and let the tail refine that result. WidenCodes also has an AVX2 form, chosen by the width the
 * caller passes, which defaults to BestVectorWidth.
 */
#include "formats/LevelKernels.h"

#include "model/ExchangeCast.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zarnik {

TVectorWidth BestVectorWidth() {
#if defined(__x86_64__)
  // A function-local static, so the processor is queried once, on the first call, and every later
  // call returns the cached choice.
  static const TVectorWidth best = __builtin_cpu_supports("avx2") ? TVectorWidth::Avx2 : TVectorWidth::Sse2;
  return best;
#else
  return TVectorWidth::Sse2;
#endif
}

namespace {

// One code by the widening rule; inlined into each vector form's tail.
__attribute__((always_inline)) inline int WidenedCode(signed char byte, int fill, int missing, bool byteFill) {
  // The byte is sign-extended, so byte 0xFF with fill -1 gives `missing`, while byte 0x05 gives 5.
  const int code = byte;
  return byteFill && code == fill ? missing : code;
}

#if defined(__x86_64__)
// Eight codes at a time; the tail stays in 256-bit code, since legacy SSE right after it
// stalls the processor.
__attribute__((target("avx2"))) void WidenCodesAvx2(const signed char* bytes, size_t count, int* codes, int fill,
                                                    int missing, bool byteFill) {
  const __m256i vFill = _mm256_set1_epi32(fill), vMissing = _mm256_set1_epi32(missing);
  // All-ones or zero, ANDed into the compare mask, so that when the fill cannot be a byte no lane
  // is ever replaced.
  const __m256i useFill = byteFill ? _mm256_set1_epi32(-1) : _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    // Eight bytes are loaded as one 64-bit word and each is sign-extended to a 32-bit lane.
    const __m256i c = _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + i)));
    const __m256i filled = _mm256_and_si256(_mm256_cmpeq_epi32(c, vFill), useFill);
    // blendv chooses per byte, but each mask lane is all ones or all zeros, so whole ints are
    // taken from `missing` or kept.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(codes + i), _mm256_blendv_epi8(c, vMissing, filled));
  }
  for (; i < count; ++i) codes[i] = WidenedCode(bytes[i], fill, missing, byteFill);
}
#endif

}  // namespace

bool NoNaN(const double* values, size_t count) {
  size_t i = 0;
  bool nan = false;
#if defined(__SSE2__)
  __m128d unordered = _mm_setzero_pd();
  for (; i + 2 <= count; i += 2) {
    const __m128d v = _mm_loadu_pd(values + i);
    // An unordered compare of a value with itself is true only for NaN, and the OR keeps any hit
    // seen in earlier pairs.
    unordered = _mm_or_pd(unordered, _mm_cmpunord_pd(v, v));
  }
  nan = _mm_movemask_pd(unordered) != 0;
#endif
  for (; i < count; ++i) nan = nan || values[i] != values[i];
  return !nan;
}

bool RisesStrictly(const double* values, size_t count) {
  // k starts at 1 because each value is compared with the one before it, so counts of 0 or 1
  // return true.
  size_t k = 1;
  bool rises = true;
#if defined(__SSE2__)
  __m128d above = _mm_castsi128_pd(_mm_set1_epi32(-1));
  for (; k + 2 <= count; k += 2)
    above = _mm_and_pd(above, _mm_cmpgt_pd(_mm_loadu_pd(values + k), _mm_loadu_pd(values + k - 1)));
  // Both lanes must have held every comparison, giving mask bits 0b11; when the loop never ran,
  // the all-ones start leaves this true.
  rises = _mm_movemask_pd(above) == 3;
#endif
  for (; k < count; ++k) rises = rises && values[k] > values[k - 1];
  return rises;
}

bool CodesAllSame(const int* codes, size_t count) {
  // Also guards the read of codes[0] below.
  if (count == 0) return true;
  size_t i = 0;
  bool same = true;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi32(codes[0]);
  __m128i equal = _mm_set1_epi32(-1);
  for (; i + 4 <= count; i += 4)
    equal = _mm_and_si128(equal, _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + i)), first));
  // Sixteen mask bits, one per byte, so 0xFFFF means every lane matched in every step.
  same = _mm_movemask_epi8(equal) == 0xFFFF;
#endif
  for (; i < count; ++i) same = same && codes[i] == codes[0];
  return same;
}

void MarkFillCodes(int* codes, size_t count, int fill, int missing) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i vFill = _mm_set1_epi32(fill), vMissing = _mm_set1_epi32(missing);
  for (; i + 4 <= count; i += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + i));
    const __m128i filled = _mm_cmpeq_epi32(c, vFill);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + i),
                     _mm_or_si128(_mm_and_si128(filled, vMissing), _mm_andnot_si128(filled, c)));
  }
#endif
  for (; i < count; ++i)
    if (codes[i] == fill) codes[i] = missing;
}

void WidenCodes(const signed char* bytes, size_t count, int* codes, int fill, int missing, TVectorWidth width) {
  // Only a fill from -128 to 127 can equal a signed byte.
  const bool byteFill = fill >= -128 && fill <= 127;
#if defined(__x86_64__)
  if (width == TVectorWidth::Avx2) return WidenCodesAvx2(bytes, count, codes, fill, missing, byteFill);
#endif
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // A fill no byte can hold is compared with a value it cannot be, and the mask stays empty.
  const __m128i vFill = _mm_set1_epi8(static_cast<char>(byteFill ? fill : 0));
  const __m128i vMissing = _mm_set1_epi32(missing);
  const __m128i useFill = byteFill ? _mm_set1_epi32(-1) : zero;
  for (; i + 16 <= count; i += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    // 0xFF for each negative byte, so interleaving it beside the byte sign-extends to 16 bits; for
    // example, 0xFD becomes 0xFFFD, and the step at the next width gives 0xFFFFFFFD.
    const __m128i b8 = _mm_cmplt_epi8(b, zero);
    const __m128i f8 = _mm_cmpeq_epi8(b, vFill);
    const __m128i low = _mm_unpacklo_epi8(b, b8), high = _mm_unpackhi_epi8(b, b8);
    // The byte-wide fill mask is widened the same way, so each int lane's mask is all ones or all
    // zeros.
    const __m128i lowFill = _mm_unpacklo_epi8(f8, f8), highFill = _mm_unpackhi_epi8(f8, f8);
    const __m128i low16 = _mm_cmplt_epi16(low, zero), high16 = _mm_cmplt_epi16(high, zero);
    const __m128i widened[4] = {_mm_unpacklo_epi16(low, low16), _mm_unpackhi_epi16(low, low16),
                                _mm_unpacklo_epi16(high, high16), _mm_unpackhi_epi16(high, high16)};
    const __m128i filled[4] = {_mm_unpacklo_epi16(lowFill, lowFill), _mm_unpackhi_epi16(lowFill, lowFill),
                               _mm_unpacklo_epi16(highFill, highFill), _mm_unpackhi_epi16(highFill, highFill)};
    __m128i* out = reinterpret_cast<__m128i*>(codes + i);
    // The quarters hold ints i..i+3, i+4..i+7, i+8..i+11 and i+12..i+15, in memory order.
    for (int q = 0; q < 4; ++q) {
      const __m128i mask = _mm_and_si128(filled[q], useFill);
      _mm_storeu_si128(out + q, _mm_or_si128(_mm_and_si128(mask, vMissing), _mm_andnot_si128(mask, widened[q])));
    }
  }
#endif
  for (; i < count; ++i) codes[i] = WidenedCode(bytes[i], fill, missing, byteFill);
}

bool CopyWoceCodes(const int* codes, size_t count, const double* values, int* flags, int missing) {
  constexpr int kNotSampled = 9;
  size_t k = 0;
  bool foreign = false;
#if defined(__SSE2__)
  // Codes 1..9 are those whose code - 1 is not above 8 unsigned; SSE2 compares only signed, so
  // both sides are moved by the sign bit.
  const __m128i vMissing = _mm_set1_epi32(missing), one = _mm_set1_epi32(1), sign = _mm_set1_epi32(static_cast<int>(0x80000000u)),
                limit = _mm_set1_epi32(8 ^ static_cast<int>(0x80000000u)), notSampled = _mm_set1_epi32(kNotSampled);
  __m128i outside = _mm_setzero_si128();
  for (; k + 4 <= count; k += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + k));
    const __m128i absent = _mm_cmpeq_epi32(c, vMissing);
    // Computes (unsigned)(c - 1) > 8 with signed compares: code 0 gives 0xFFFFFFFF, which is above
    // 8, and code 10 gives 9, also above 8, while code 5 gives 4 and counts as inside.
    const __m128i above = _mm_cmpgt_epi32(_mm_xor_si128(_mm_sub_epi32(c, one), sign), limit);
    // Codes equal to `missing` are never counted as foreign.
    outside = _mm_or_si128(outside, _mm_andnot_si128(absent, above));
    const __m128d v0 = _mm_loadu_pd(values + k), v1 = _mm_loadu_pd(values + k + 2);
    // The two 64-bit NaN masks packed into four 32-bit lanes, one per level.
    const __m128i nan = _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(_mm_cmpunord_pd(v0, v0)),
                                                        _mm_castpd_ps(_mm_cmpunord_pd(v1, v1)), _MM_SHUFFLE(2, 0, 2, 0)));
    // The NaN lanes get 9 and the others 0; this is used only where the code is absent.
    const __m128i instead = _mm_and_si128(nan, notSampled);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(flags + k),
                     _mm_or_si128(_mm_and_si128(absent, instead), _mm_andnot_si128(absent, c)));
  }
  // Any set byte means that some vector-handled code fell outside 1..9; the tail adds its own
  // codes through IsWoceFlag.
  foreign = _mm_movemask_epi8(outside) != 0;
#endif
  for (; k < count; ++k) {
    const int code = codes[k];
    if (code == missing) {
      // A value differs from itself only when it is NaN.
      flags[k] = values[k] != values[k] ? kNotSampled : 0;
    } else {
      flags[k] = code;
      foreign = foreign || !IsWoceFlag(code);
    }
  }
  return foreign;
}

}  // namespace zarnik
