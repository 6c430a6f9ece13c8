#include "science/ProfileInterpolation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/NumberFormat.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

// Index of the first level not shallower than z (size when none is that deep).
std::size_t FirstLevelNotAbove(std::span<const double> depths, double z) {
  return static_cast<std::size_t>(std::lower_bound(depths.begin(), depths.end(), z) - depths.begin());
}

// Upper level of the interval that holds z, clamped to the first and last interval.
std::size_t IntervalOf(std::span<const double> depths, std::size_t firstNotAbove) {
  const std::size_t last = depths.size() - 1;
  if (firstNotAbove == 0) return 0;
  return std::min(firstNotAbove - 1, last - 1);
}

double TensionOfInterval(std::size_t i) {
  switch (i) {
    case 0:
    case 1:
      return 100.0;
    case 2:
      return 20.0;
    default:
      return 0.0;
  }
}

double Parabola(double z, double x1, double y1, double x2, double y2, double x3, double y3) {
  return y1 * (z - x2) * (z - x3) / ((x1 - x2) * (x1 - x3)) + y2 * (z - x1) * (z - x3) / ((x2 - x1) * (x2 - x3)) +
         y3 * (z - x1) * (z - x2) / ((x3 - x1) * (x3 - x2));
}

}  // namespace

double LinearAt(double z, double za, double ya, double zb, double yb) { return ya + (yb - ya) / (zb - za) * (z - za); }

double ReinigerRossPoint(double z, const std::array<double, 4>& x, const std::array<double, 4>& y) {
  const double v12 = LinearAt(z, x[0], y[0], x[1], y[1]);
  const double v23 = LinearAt(z, x[1], y[1], x[2], y[2]);
  const double v34 = LinearAt(z, x[2], y[2], x[3], y[3]);
  const double p123 = Parabola(z, x[0], y[0], x[1], y[1], x[2], y[2]);
  const double p234 = Parabola(z, x[1], y[1], x[2], y[2], x[3], y[3]);
  const double upperBend = (v23 - v12) * (v23 - v12);
  const double lowerBend = (v34 - v23) * (v34 - v23);
  const double w = upperBend + lowerBend;
  if (w == 0.0) return v23;
  const double reference = 0.5 * (v23 + (upperBend * v34 + lowerBend * v12) / w);
  const double from234 = std::fabs(reference - p234);
  const double from123 = std::fabs(reference - p123);
  const double d = from234 + from123;
  if (d == 0.0) return v23;
  return (from234 * p123 + from123 * p234) / d;
}

ReinigerRossBand ReinigerRossAllowance(const std::array<double, 4>& y) {
  const double largestStep = std::max({std::fabs(y[1] - y[0]), std::fabs(y[2] - y[1]), std::fabs(y[3] - y[2])});
  const double tolerance = kReinigerRossTolerance * largestStep;
  return {std::min(y[1], y[2]) - tolerance, std::max(y[1], y[2]) + tolerance};
}

bool ReinigerRossStaysInBand(const std::array<double, 4>& x, const std::array<double, 4>& y) {
  const ReinigerRossBand band = ReinigerRossAllowance(y);
  // The curve is smooth inside its interval; this many samples catch any excursion that
  // matters on the scale of the tolerance.
  constexpr int kSamples = 16;
  for (int i = 1; i < kSamples; ++i) {
    const double value = ReinigerRossPoint(x[1] + (x[2] - x[1]) * i / kSamples, x, y);
    if (!(value >= band.Low && value <= band.High)) return false;
  }
  return true;
}

namespace {

// The value at z inside the inner interval k, or linear when the interval's curve leaves the
// band its measurements allow. `curved` caches the interval's verdict: -1 unknown, 0, 1.
double InnerIntervalValue(std::span<const double> x, std::span<const double> y, std::size_t k, double z,
                          signed char* curved) {
  const std::array<double, 4> depths = {x[k - 1], x[k], x[k + 1], x[k + 2]};
  const std::array<double, 4> values = {y[k - 1], y[k], y[k + 1], y[k + 2]};
  signed char verdict = curved ? *curved : -1;
  if (verdict < 0) {
    verdict = ReinigerRossStaysInBand(depths, values) ? 1 : 0;
    if (curved) *curved = verdict;
  }
  if (verdict == 1) {
    const double value = ReinigerRossPoint(z, depths, values);
    const ReinigerRossBand band = ReinigerRossAllowance(values);
    if (value >= band.Low && value <= band.High) return value;
  }
  return LinearAt(z, x[k], y[k], x[k + 1], y[k + 1]);
}

double InterpolateWithCache(std::span<const double> x, std::span<const double> y, double z,
                            std::vector<signed char>* curved) {
  const std::size_t count = std::min(x.size(), y.size());
  if (count == 0) return kInvalidSeawaterValue;
  x = x.first(count);
  const std::size_t found = FirstLevelNotAbove(x, z);
  if (found < count && x[found] == z) return y[found];
  if (count == 1) return y[0];
  const std::size_t k = IntervalOf(x, found);
  if (k < 1 || k + 2 > count - 1) return LinearAt(z, x[k], y[k], x[k + 1], y[k + 1]);
  return InnerIntervalValue(x, y, k, z, curved ? &(*curved)[k] : nullptr);
}

}  // namespace

double InterpolateAt(std::span<const double> x, std::span<const double> y, double z) {
  return InterpolateWithCache(x, y, z, nullptr);
}

void InterpolateGrid(std::span<const double> depths, std::span<const double> values, std::span<const double> targets,
                     std::span<double> out) {
  const std::size_t count = std::min(targets.size(), out.size());
  std::vector<signed char> curved(std::min(depths.size(), values.size()), -1);
  for (std::size_t i = 0; i < count; ++i) out[i] = InterpolateWithCache(depths, values, targets[i], &curved);
}

std::vector<double> InterpolateGrid(std::span<const double> depths, std::span<const double> values,
                                    std::span<const double> targets) {
  std::vector<double> out(targets.size());
  InterpolateGrid(depths, values, targets, out);
  return out;
}

namespace {

// The band of interval i (between levels i and i + 1) for any number of levels: as for the
// Reiniger-Ross curve, the range of its two measurements widened by the tolerance times the
// largest change between consecutive values from the level above it to the level below it,
// where those exist. For an inner interval it is ReinigerRossAllowance of its four levels.
ReinigerRossBand IntervalAllowance(std::span<const double> y, std::size_t i) {
  const std::size_t from = i > 0 ? i - 1 : 0;
  const std::size_t to = std::min(i + 2, y.size() - 1);
  double largestStep = 0;
  for (std::size_t j = from; j < to; ++j) largestStep = std::max(largestStep, std::fabs(y[j + 1] - y[j]));
  const double tolerance = kReinigerRossTolerance * largestStep;
  return {std::min(y[i], y[i + 1]) - tolerance, std::max(y[i], y[i + 1]) + tolerance};
}

}  // namespace

void SplineGrid(std::span<const double> x, std::span<const double> y, std::span<const double> targets,
                std::span<double> out) {
  const std::size_t count = std::min(x.size(), y.size());
  const std::size_t targetCount = std::min(targets.size(), out.size());
  if (count < 2) {
    for (std::size_t i = 0; i < targetCount; ++i) out[i] = count == 0 ? kInvalidSeawaterValue : y[0];
    return;
  }
  x = x.first(count);
  const std::size_t n = count - 1;  // intervals
  // Slopes at the levels: end slopes are the end chords, inner ones make the second
  // derivative continuous (tridiagonal system, Thomas algorithm).
  std::vector<double> slope(count);
  std::vector<double> upper(count);  // eliminated super-diagonal
  auto h = [&](std::size_t i) { return x[i + 1] - x[i]; };
  auto delta = [&](std::size_t i) { return y[i + 1] - y[i]; };
  auto e = [&](std::size_t i) {
    const double p = TensionOfInterval(i);
    return (p + 2) * (p + 2) - 1;
  };
  auto q = [&](std::size_t i) {
    const double p = TensionOfInterval(i);
    return (p * p + 3 * p + 3) / e(i);
  };
  slope[0] = delta(0) / h(0);
  upper[0] = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const double lambda = h(i) / (h(i - 1) + h(i));
    const double mu = 1 - lambda;
    const double pPrev = TensionOfInterval(i - 1);
    const double pNext = TensionOfInterval(i);
    const double sub = lambda * q(i - 1);
    const double super = mu * q(i);
    const double diag = sub * (pPrev + 2) + super * (pNext + 2);
    const double rhs = sub * (pPrev + 3) * delta(i - 1) / h(i - 1) + super * (pNext + 3) * delta(i) / h(i);
    const double pivot = diag - sub * upper[i - 1];
    upper[i] = super / pivot;
    slope[i] = (rhs - sub * slope[i - 1]) / pivot;
  }
  slope[n] = delta(n - 1) / h(n - 1);
  for (std::size_t i = n; i-- > 1;) slope[i] -= upper[i] * slope[i + 1];

  const auto piece = [&](std::size_t i, double z) {
    const double p = TensionOfInterval(i);
    const double hi = h(i);
    const double c = ((p + 3) * delta(i) - (p + 2) * hi * slope[i] - hi * slope[i + 1]) / e(i);
    const double d = ((p + 2) * hi * slope[i + 1] + hi * slope[i] - (p + 3) * delta(i)) / e(i);
    const double t = (z - x[i]) / hi;
    const double u = 1 - t;
    return y[i + 1] * t + y[i] * u + c * (u * u * u / (p * t + 1) - u) + d * (t * t * t / (p * u + 1) - t);
  };
  // The slopes make the second derivative continuous over the whole profile, so two bottles
  // almost on top of each other with different readings swing the curve far beyond its
  // measurements, on their own interval and on intervals far from them. An interval whose
  // piece leaves the band its measurements allow is drawn as its chord (the same rule as for
  // the Reiniger-Ross curve); every other interval keeps its piece unchanged. Each interval's
  // verdict is taken once: -1 unknown, 0 chord, 1 piece.
  std::vector<signed char> curved(n, -1);
  const auto value = [&](std::size_t i, double z) {
    const ReinigerRossBand band = IntervalAllowance(y.first(count), i);
    if (curved[i] < 0) {
      constexpr int kSamples = 16;
      curved[i] = 1;
      for (int k = 1; k < kSamples && curved[i] == 1; ++k) {
        const double sample = piece(i, x[i] + h(i) * k / kSamples);
        if (!(sample >= band.Low && sample <= band.High)) curved[i] = 0;
      }
    }
    if (curved[i] == 1) {
      const double v = piece(i, z);
      if (v >= band.Low && v <= band.High) return v;
    }
    return LinearAt(z, x[i], y[i], x[i + 1], y[i + 1]);
  };

  for (std::size_t j = 0; j < targetCount; ++j) {
    const double z = targets[j];
    if (z < x[0]) {
      out[j] = y[0] + slope[0] * (z - x[0]);
      continue;
    }
    if (z > x[n]) {
      out[j] = y[n] + slope[n] * (z - x[n]);
      continue;
    }
    out[j] = value(IntervalOf(x, FirstLevelNotAbove(x, z)), z);
  }
}

std::vector<double> SplineGrid(std::span<const double> depths, std::span<const double> values,
                               std::span<const double> targets) {
  std::vector<double> out(targets.size());
  SplineGrid(depths, values, targets, out);
  return out;
}

bool RegularGridTooLarge(double firstDepth, double lastDepth, double step) {
  if (!(step > 0.0) || !std::isfinite(firstDepth) || !std::isfinite(lastDepth)) return false;
  const double start = step * std::ceil(firstDepth / step);
  const double end = step * std::floor(lastDepth / step);
  return end > start && !((end - start) / step < kMostGridDepths);
}

std::vector<double> RegularGridDepths(double firstDepth, double lastDepth, double step) {
  if (!(step > 0.0) || !std::isfinite(firstDepth) || !std::isfinite(lastDepth)) return {};
  const double start = step * std::ceil(firstDepth / step);
  const double end = step * std::floor(lastDepth / step);
  if (!(end > start)) return {};
  // A depth far off in a damaged file (or a tiny step) would ask for billions of levels; no
  // real profile comes near this many, so such a profile stays as loaded.
  if (RegularGridTooLarge(firstDepth, lastDepth, step)) return {};
  const long long count = RoundHalfEvenToInt((end - start) / step) + 1;
  std::vector<double> grid(static_cast<std::size_t>(count));
  for (long long i = 0; i < count; ++i) grid[static_cast<std::size_t>(i)] = start + static_cast<double>(i) * step;
  return grid;
}

bool ResampleLevels(GridMethod method, double step, std::vector<double>& depths,
                    std::span<std::vector<double>* const> columns) {
  if (depths.empty()) return false;
  std::vector<double> grid = RegularGridDepths(depths.front(), depths.back(), step);
  if (grid.empty()) return false;
  for (std::vector<double>* column : columns) {
    std::vector<double> resampled(grid.size());
    if (method == GridMethod::Spline)
      SplineGrid(depths, *column, grid, resampled);
    else
      InterpolateGrid(depths, *column, grid, resampled);
    *column = std::move(resampled);
  }
  depths = std::move(grid);
  return true;
}

int SmoothedLevelCount(int levels, int window) {
  if (window <= 1) return levels;
  return std::max(0, levels - window / 2 * 2);
}

void SmoothLevels(int window, std::vector<double>& depths, std::span<std::vector<double>* const> averaged,
                  std::span<std::vector<double>* const> carried) {
  if (window <= 1) return;
  const int levels = static_cast<int>(depths.size());
  const int kept = SmoothedLevelCount(levels, window);
  const int centre = window / 2;
  for (std::vector<double>* column : averaged) {
    std::vector<double>& values = *column;
    for (int j = 0; j < kept; ++j) {
      double sum = 0;
      for (int i = j; i < j + window; ++i) sum += values[static_cast<std::size_t>(i)];
      values[static_cast<std::size_t>(j)] = sum / window;
    }
    values.resize(static_cast<std::size_t>(kept));
  }
  for (std::vector<double>* column : carried) {
    for (int j = 0; j < kept; ++j) (*column)[static_cast<std::size_t>(j)] = (*column)[static_cast<std::size_t>(j + centre)];
    column->resize(static_cast<std::size_t>(kept));
  }
  for (int j = 0; j < kept; ++j) depths[static_cast<std::size_t>(j)] = depths[static_cast<std::size_t>(j + centre)];
  depths.resize(static_cast<std::size_t>(kept));
}

}  // namespace zarnik
