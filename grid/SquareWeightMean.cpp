#include "grid/SquareWeightMean.h"

#include "grid/Grid.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace zarnik::grid::detail {

namespace {

// Nodes estimated together: each point's coordinates are loaded once for the group.
constexpr int kGroup = 4;

// The weights and weighted values summed over all points, for one node.
struct Sums {
  double weights = 0, values = 0;
};

void PortableSums(const double* xs, const double* ys, const double* zs, size_t n, double x, double y, Sums& sums) {
  typedef double Lanes __attribute__((vector_size(16)));
  Lanes weights0 = {0, 0}, weights1 = {0, 0}, values0 = {0, 0}, values1 = {0, 0};
  const Lanes px = {x, x}, py = {y, y};
  size_t k = 0;
  // Two lanes and two accumulators per lane keep the divisions in flight.
  for (; k + 4 <= n; k += 4) {
    Lanes x0, x1, y0, y1, z0, z1;
    std::memcpy(&x0, &xs[k], sizeof x0);
    std::memcpy(&x1, &xs[k + 2], sizeof x1);
    std::memcpy(&y0, &ys[k], sizeof y0);
    std::memcpy(&y1, &ys[k + 2], sizeof y1);
    std::memcpy(&z0, &zs[k], sizeof z0);
    std::memcpy(&z1, &zs[k + 2], sizeof z1);
    const Lanes dx0 = x0 - px, dy0 = y0 - py, dx1 = x1 - px, dy1 = y1 - py;
    const Lanes w0 = 1 / (dx0 * dx0 + dy0 * dy0), w1 = 1 / (dx1 * dx1 + dy1 * dy1);
    weights0 += w0;
    weights1 += w1;
    values0 += w0 * z0;
    values1 += w1 * z1;
  }
  sums.weights = (weights0[0] + weights1[0]) + (weights0[1] + weights1[1]);
  sums.values = (values0[0] + values1[0]) + (values0[1] + values1[1]);
  for (; k < n; ++k) {
    const double dx = xs[k] - x, dy = ys[k] - y, w = 1 / (dx * dx + dy * dy);
    sums.weights += w;
    sums.values += w * zs[k];
  }
}

// One block of eight points for each node of the group. The accumulators are passed by
// reference into an always-inlined step so that they stay in registers: held in arrays
// indexed by the group, the compiler stored them to the stack on every block.
struct Avx512Lanes {
  __m512d weights, values;
};

template <bool Masked, bool Divide>
__attribute__((target("avx512f"), always_inline)) inline void Avx512Step(__m512d pointX, __m512d dy2, __m512d pointZ,
                                                                            __m512d px, __m512d one, __mmask8 mask,
                                                                            Avx512Lanes& lanes) {
  const __m512d dx = _mm512_sub_pd(pointX, px);
  const __m512d d2 = _mm512_fmadd_pd(dx, dx, dy2);
  __m512d r;
  if constexpr (Divide) {
    r = _mm512_div_pd(one, d2);
  } else {
    // 14 correct bits, then 28, then all 53.
    r = _mm512_maskz_rcp14_pd(0xff, d2);
    r = _mm512_fmadd_pd(r, _mm512_fnmadd_pd(d2, r, one), r);
    r = _mm512_fmadd_pd(r, _mm512_fnmadd_pd(d2, r, one), r);
  }
  if constexpr (Masked) {
    lanes.weights = _mm512_mask_add_pd(lanes.weights, mask, lanes.weights, r);
    lanes.values = _mm512_mask3_fmadd_pd(r, pointZ, lanes.values, mask);
  } else {
    lanes.weights = _mm512_add_pd(lanes.weights, r);
    lanes.values = _mm512_fmadd_pd(r, pointZ, lanes.values);
  }
}

// Two blocks of eight points for one node, with one reciprocal for both: for squared distances
// a and b, 1/a + 1/b = (a + b)/(ab) and z_a/a + z_b/b = (z_a b + z_b a)/(ab). The estimate and
// its Newton steps are the longest part of a step, and the 14-bit estimate alone takes three
// micro-operations on some processors, so sharing it saves about a fifth of the work.
__attribute__((target("avx512f"), always_inline)) inline void Avx512PairStep(__m512d xa, __m512d dya2, __m512d za,
                                                                                __m512d xb, __m512d dyb2, __m512d zb,
                                                                                __m512d px, __m512d one,
                                                                                Avx512Lanes& lanes) {
  const __m512d dxa = _mm512_sub_pd(xa, px), dxb = _mm512_sub_pd(xb, px);
  const __m512d a = _mm512_fmadd_pd(dxa, dxa, dya2), b = _mm512_fmadd_pd(dxb, dxb, dyb2);
  const __m512d product = _mm512_mul_pd(a, b);
  __m512d r = _mm512_maskz_rcp14_pd(0xff, product);
  r = _mm512_fmadd_pd(r, _mm512_fnmadd_pd(product, r, one), r);
  r = _mm512_fmadd_pd(r, _mm512_fnmadd_pd(product, r, one), r);
  lanes.weights = _mm512_fmadd_pd(_mm512_add_pd(a, b), r, lanes.weights);
  lanes.values = _mm512_fmadd_pd(_mm512_fmadd_pd(za, b, _mm512_mul_pd(zb, a)), r, lanes.values);
}

// Three blocks of eight points for one node, with one reciprocal for all three: for squared
// distances a, b and c, the weights sum to (c(a + b) + ab)/(abc) and the weighted values to
// (c(z_a b + z_b a) + z_c ab)/(abc). A third of a reciprocal per block instead of a half saves
// another tenth of the work; a fourth block would not: its registers no longer fit.
__attribute__((target("avx512f"), always_inline)) inline void Avx512TripleStep(
    __m512d xa, __m512d dya2, __m512d za, __m512d xb, __m512d dyb2, __m512d zb, __m512d xc, __m512d dyc2, __m512d zc,
    __m512d px, __m512d one, Avx512Lanes& lanes) {
  const __m512d dxa = _mm512_sub_pd(xa, px), dxb = _mm512_sub_pd(xb, px), dxc = _mm512_sub_pd(xc, px);
  const __m512d a = _mm512_fmadd_pd(dxa, dxa, dya2), b = _mm512_fmadd_pd(dxb, dxb, dyb2),
                c = _mm512_fmadd_pd(dxc, dxc, dyc2);
  const __m512d ab = _mm512_mul_pd(a, b), product = _mm512_mul_pd(ab, c);
  __m512d r = _mm512_maskz_rcp14_pd(0xff, product);
  r = _mm512_fmadd_pd(r, _mm512_fnmadd_pd(product, r, one), r);
  r = _mm512_fmadd_pd(r, _mm512_fnmadd_pd(product, r, one), r);
  const __m512d weights = _mm512_fmadd_pd(c, _mm512_add_pd(a, b), ab);
  const __m512d pair = _mm512_fmadd_pd(za, b, _mm512_mul_pd(zb, a));
  const __m512d values = _mm512_fmadd_pd(c, pair, _mm512_mul_pd(zc, ab));
  lanes.weights = _mm512_fmadd_pd(weights, r, lanes.weights);
  lanes.values = _mm512_fmadd_pd(values, r, lanes.values);
}

template <size_t... Node, typename... Lanes>
__attribute__((target("avx512f"), always_inline)) inline void Avx512TripleBlock(const double* xs, const double* dy2s,
                                                                                   const double* zs, size_t k,
                                                                                   __m512d one,
                                                                                   const __m512d* px,
                                                                                   std::index_sequence<Node...>,
                                                                                   Lanes&... lanes) {
  const __m512d xa = _mm512_loadu_pd(xs + k), xb = _mm512_loadu_pd(xs + k + 8), xc = _mm512_loadu_pd(xs + k + 16);
  const __m512d dya2 = _mm512_loadu_pd(dy2s + k), dyb2 = _mm512_loadu_pd(dy2s + k + 8),
                dyc2 = _mm512_loadu_pd(dy2s + k + 16);
  const __m512d za = _mm512_loadu_pd(zs + k), zb = _mm512_loadu_pd(zs + k + 8), zc = _mm512_loadu_pd(zs + k + 16);
  (Avx512TripleStep(xa, dya2, za, xb, dyb2, zb, xc, dyc2, zc, px[Node], one, lanes), ...);
}

template <size_t... Node, typename... Lanes>
__attribute__((target("avx512f"), always_inline)) inline void Avx512PairBlock(const double* xs, const double* dy2s,
                                                                                 const double* zs, size_t k,
                                                                                 __m512d one,
                                                                                 const __m512d* px,
                                                                                 std::index_sequence<Node...>,
                                                                                 Lanes&... lanes) {
  const __m512d xa = _mm512_loadu_pd(xs + k), xb = _mm512_loadu_pd(xs + k + 8);
  const __m512d dya2 = _mm512_loadu_pd(dy2s + k), dyb2 = _mm512_loadu_pd(dy2s + k + 8);
  const __m512d za = _mm512_loadu_pd(zs + k), zb = _mm512_loadu_pd(zs + k + 8);
  (Avx512PairStep(xa, dya2, za, xb, dyb2, zb, px[Node], one, lanes), ...);
}

// The first `Divided` nodes of the group take their reciprocals from the divider, the others
// from the estimate and Newton steps on the multiply-add units.
template <bool Masked, int Divided, size_t... Node, typename... Lanes>
__attribute__((target("avx512f"), always_inline)) inline void Avx512Block(const double* xs, const double* dy2s,
                                                                             const double* zs, size_t k, size_t n,
                                                                             __m512d one,
                                                                             const __m512d* px,
                                                                             std::index_sequence<Node...>,
                                                                             Lanes&... lanes) {
  const __mmask8 mask = Masked ? __mmask8((1u << (n - k)) - 1) : __mmask8(0xff);
  const __m512d pointX = Masked ? _mm512_maskz_loadu_pd(mask, xs + k) : _mm512_loadu_pd(xs + k);
  const __m512d dy2 = Masked ? _mm512_maskz_loadu_pd(mask, dy2s + k) : _mm512_loadu_pd(dy2s + k);
  const __m512d pointZ = Masked ? _mm512_maskz_loadu_pd(mask, zs + k) : _mm512_loadu_pd(zs + k);
  (Avx512Step<Masked, (static_cast<int>(Node) < Divided)>(pointX, dy2, pointZ, px[Node], one, mask, lanes), ...);
}

__attribute__((target("avx512f"))) inline double Avx512Total(__m512d v) {
  alignas(64) double w[8];
  _mm512_store_pd(w, v);
  return ((w[0] + w[1]) + (w[2] + w[3])) + ((w[4] + w[5]) + (w[6] + w[7]));
}

template <int Divided, typename... Lanes>
__attribute__((target("avx512f"), always_inline)) inline void Avx512Run(const double* xs, const double* dy2s,
                                                                           const double* zs, size_t n, const double* x,
                                                                           Sums* sums, Lanes&... lanes) {
  const __m512d one = _mm512_set1_pd(1);
  __m512d px[sizeof...(Lanes)];
  for (size_t g = 0; g < sizeof...(Lanes); ++g) px[g] = _mm512_set1_pd(x[g]);
  ((lanes.weights = lanes.values = _mm512_setzero_pd()), ...);
  const auto nodes = std::index_sequence_for<Lanes...>();
  size_t k = 0;
  if constexpr (Divided == 0) {
    for (; k + 24 <= n; k += 24) Avx512TripleBlock(xs, dy2s, zs, k, one, px, nodes, lanes...);
    for (; k + 16 <= n; k += 16) Avx512PairBlock(xs, dy2s, zs, k, one, px, nodes, lanes...);
  }
  for (; k + 8 <= n; k += 8) Avx512Block<false, Divided>(xs, dy2s, zs, k, n, one, px, nodes, lanes...);
  // The last block of points is loaded through a mask; its missing lanes add nothing.
  if (k < n) Avx512Block<true, Divided>(xs, dy2s, zs, k, n, one, px, nodes, lanes...);
  int g = 0;
  ((sums[g].weights = Avx512Total(lanes.weights), sums[g].values = Avx512Total(lanes.values), ++g), ...);
}

// `dy2s` holds the points' squared distances from the row: a row's nodes share them, so they
// are worked out once per row instead of once for every group of nodes.
template <int Group, int Divided>
__attribute__((target("avx512f"))) void Avx512Sums(const double* xs, const double* dy2s, const double* zs, size_t n,
                                                    const double* x, Sums* sums) {
  static_assert(Group == 1 || Group == 4);
  Avx512Lanes a, b, c, d;
  if constexpr (Group == 4) Avx512Run<Divided>(xs, dy2s, zs, n, x, sums, a, b, c, d);
  else Avx512Run<Divided>(xs, dy2s, zs, n, x, sums, a);
}

// As for Avx512 above; the last block's missing lanes are cleared from the reciprocals.
struct Avx2Lanes {
  __m256d weights, values;
};

__attribute__((target("avx2,fma"), always_inline)) inline void Avx2Step(__m256d pointX, __m256d dy2, __m256d pointZ,
                                                                          __m256d px, __m256d one, __m256d keep,
                                                                          Avx2Lanes& lanes) {
  const __m256d dx = _mm256_sub_pd(pointX, px);
  const __m256d d2 = _mm256_fmadd_pd(dx, dx, dy2);
  const __m256d r = _mm256_and_pd(_mm256_div_pd(one, d2), keep);
  lanes.weights = _mm256_add_pd(lanes.weights, r);
  lanes.values = _mm256_fmadd_pd(r, pointZ, lanes.values);
}

template <typename... Lanes>
__attribute__((target("avx2,fma"), always_inline)) inline void Avx2Block(const double* xs, const double* ys,
                                                                           const double* zs, size_t k, size_t n,
                                                                           __m256d py, __m256d one, const __m256d* px,
                                                                           Lanes&... lanes) {
  const size_t left = std::min<size_t>(n - k, 4);
  const __m256i mask = _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(left)), _mm256_set_epi64x(3, 2, 1, 0));
  const __m256d pointX = _mm256_maskload_pd(xs + k, mask), pointY = _mm256_maskload_pd(ys + k, mask),
                pointZ = _mm256_maskload_pd(zs + k, mask);
  const __m256d keep = _mm256_castsi256_pd(mask);
  const __m256d dy = _mm256_sub_pd(pointY, py), dy2 = _mm256_mul_pd(dy, dy);
  int g = 0;
  (Avx2Step(pointX, dy2, pointZ, px[g++], one, keep, lanes), ...);
}

__attribute__((target("avx2,fma"))) inline double Avx2Total(__m256d v) {
  alignas(32) double w[4];
  _mm256_store_pd(w, v);
  return (w[0] + w[1]) + (w[2] + w[3]);
}

template <typename... Lanes>
__attribute__((target("avx2,fma"), always_inline)) inline void Avx2Run(const double* xs, const double* ys,
                                                                         const double* zs, size_t n, const double* x,
                                                                         double y, Sums* sums, Lanes&... lanes) {
  const __m256d one = _mm256_set1_pd(1), py = _mm256_set1_pd(y);
  __m256d px[sizeof...(Lanes)];
  for (size_t g = 0; g < sizeof...(Lanes); ++g) px[g] = _mm256_set1_pd(x[g]);
  ((lanes.weights = lanes.values = _mm256_setzero_pd()), ...);
  for (size_t k = 0; k < n; k += 4) Avx2Block(xs, ys, zs, k, n, py, one, px, lanes...);
  int g = 0;
  ((sums[g].weights = Avx2Total(lanes.weights), sums[g].values = Avx2Total(lanes.values), ++g), ...);
}

template <int Group>
__attribute__((target("avx2,fma"))) void Avx2Sums(const double* xs, const double* ys, const double* zs, size_t n,
                                                  const double* x, double y, Sums* sums) {
  static_assert(Group == 1 || Group == 4);
  Avx2Lanes a, b, c, d;
  if constexpr (Group == 4) Avx2Run(xs, ys, zs, n, x, y, sums, a, b, c, d);
  else Avx2Run(xs, ys, zs, n, x, y, sums, a);
}

}  // namespace

std::vector<VectorUnit> UsableVectorUnits() {
  std::vector<VectorUnit> units{VectorUnit::Portable};
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) units.push_back(VectorUnit::Avx2);
  if (__builtin_cpu_supports("avx512f")) units.push_back(VectorUnit::Avx512);
  // Their dividers keep up with the multiply-add units (on others a division of eight
  // lanes takes as long as a group's whole block).
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_is("amd")) units.push_back(VectorUnit::Avx512Divider);
  return units;
}

SquareWeightMean::SquareWeightMean(const std::vector<DataPoint>& points)
    : SquareWeightMean(points, UsableVectorUnits().back()) {}

SquareWeightMean::SquareWeightMean(const std::vector<DataPoint>& points, VectorUnit unit) : unit_(unit) {
  for (const auto& p : points) {
    x_.push_back(p.x);
    y_.push_back(p.y);
    z_.push_back(p.z);
  }
  if (!points.empty()) {
    auto [xLow, xHigh] = std::minmax_element(x_.begin(), x_.end());
    auto [yLow, yHigh] = std::minmax_element(y_.begin(), y_.end());
    xLow_ = *xLow, xHigh_ = *xHigh, yLow_ = *yLow, yHigh_ = *yHigh;
  }
}

double SquareWeightMean::Nearest(double x, double y) const {
  size_t nearest = 0;
  double best = HUGE_VAL;
  for (size_t m = 0; m < x_.size(); ++m) {
    const double dx = x_[m] - x, dy = y_[m] - y, d2 = dx * dx + dy * dy;
    if (d2 < best) {
      best = d2;
      nearest = m;
    }
  }
  return z_[nearest];
}

void SquareWeightMean::Row(const double* x, int count, double y, double* out) const {
  if (x_.empty()) {
    std::fill(out, out + count, Grid::kBlank);
    return;
  }
  const size_t n = x_.size();
  // The reciprocal estimates need squared distances inside the range of their starting
  // precision (single precision for Avx2); coordinates that far apart take plain divisions.
  VectorUnit unit = unit_;
  if (unit != VectorUnit::Portable) {
    auto [nodeLow, nodeHigh] = std::minmax_element(x, x + count);
    const double spanX = std::max(xHigh_, *nodeHigh) - std::min(xLow_, *nodeLow);
    const double spanY = std::max(yHigh_, y) - std::min(yLow_, y);
    const double largest = spanX * spanX + spanY * spanY;
    // Avx512 multiplies three squared distances before its estimate.
    const double limit = unit == VectorUnit::Avx2 ? 1e36 : unit == VectorUnit::Avx512 ? 1e100 : 1e300;
    // And three small ones must not vanish below double's range: points all within 1e-30 of
    // each other take plain divisions too.
    const double least = unit == VectorUnit::Avx512 ? 1e-60 : 0;
    if (!(largest < limit) || largest < least) unit = VectorUnit::Portable;
  }
  std::vector<double> dy2;
  if (unit == VectorUnit::Avx512 || unit == VectorUnit::Avx512Divider) {
    dy2.resize(n);
    for (size_t m = 0; m < n; ++m) dy2[m] = (y_[m] - y) * (y_[m] - y);
  }
  Sums sums[kGroup];
  for (int start = 0; start < count;) {
    const int group = unit == VectorUnit::Portable ? 1 : std::min(kGroup, count - start);
    if (unit == VectorUnit::Portable) PortableSums(x_.data(), y_.data(), z_.data(), n, x[start], y, sums[0]);
    else if (unit == VectorUnit::Avx512Divider && group == kGroup) Avx512Sums<kGroup, kGroup / 2>(x_.data(), dy2.data(), z_.data(), n, x + start, sums);
    else if (unit == VectorUnit::Avx512 && group == kGroup) Avx512Sums<kGroup, 0>(x_.data(), dy2.data(), z_.data(), n, x + start, sums);
    else if (unit != VectorUnit::Avx2) Avx512Sums<1, 0>(x_.data(), dy2.data(), z_.data(), n, x + start, sums);
    else if (group == kGroup) Avx2Sums<kGroup>(x_.data(), y_.data(), z_.data(), n, x + start, y, sums);
    else Avx2Sums<1>(x_.data(), y_.data(), z_.data(), n, x + start, y, sums);
    const int done = unit == VectorUnit::Portable || group == kGroup ? group : 1;
    for (int g = 0; g < done; ++g) {
      const Sums& s = sums[g];
      // Infinite or undefined sums: the node lies on a data point or next to it.
      if (!std::isfinite(s.weights) || !std::isfinite(s.values)) out[start + g] = Nearest(x[start + g], y);
      else out[start + g] = s.weights > 0 ? s.values / s.weights : Grid::kBlank;
    }
    start += done;
  }
}

}  // namespace zarnik::grid::detail
