#pragma once
// Reading a profile between its levels, resampling it onto a regular depth grid and smoothing
// it by a running mean. Depths are strictly increasing; the arrays are plain so that every
// level array of the cast set can be handed over as it is.
#include <array>
#include <span>
#include <vector>

namespace zarnik {

// ya + (yb - ya) / (zb - za) x (z - za); extrapolates outside [za, zb].
double LinearAt(double z, double za, double ya, double zb, double yb);

// Reiniger-Ross (1968) value at z from four consecutive levels, z between the second and third.
double ReinigerRossPoint(double z, const std::array<double, 4>& depths, const std::array<double, 4>& values);

// Where the Reiniger-Ross curve of an inner interval may go: the range of the interval's two
// measurements widened on each side by kReinigerRossTolerance times the largest change between
// consecutive values of the four levels. The widening keeps true extrema between two levels;
// levels almost on top of each other (bottles a metre apart with different readings) make
// parabolas that swing far beyond it.
inline constexpr double kReinigerRossTolerance = 0.25;
struct ReinigerRossBand {
  double Low = 0;
  double High = 0;
};
ReinigerRossBand ReinigerRossAllowance(const std::array<double, 4>& values);
// Whether the curve between the second and third level stays within that band.
bool ReinigerRossStaysInBand(const std::array<double, 4>& depths, const std::array<double, 4>& values);

// Value at z by the Reiniger-Ross rule: a level at exactly z gives its value, the first and
// last intervals (and targets beyond the ends) are linear, inner intervals use four levels,
// and an inner interval whose curve leaves its band is linear over its whole length (so the
// profile stays continuous). One level gives its value everywhere; no levels give
// kInvalidSeawaterValue.
double InterpolateAt(std::span<const double> depths, std::span<const double> values, double z);

// InterpolateAt for every target; `out` has the size of `targets`.
void InterpolateGrid(std::span<const double> depths, std::span<const double> values, std::span<const double> targets,
                     std::span<double> out);
std::vector<double> InterpolateGrid(std::span<const double> depths, std::span<const double> values,
                                    std::span<const double> targets);

// Rational spline under tension through all levels: tension 100 on the first and second
// intervals, 20 on the third, 0 (a cubic) below. Beyond the outermost levels it continues as
// the straight line of the end slope, because a tensioned piece has a pole outside its interval.
// An interval whose piece leaves the band of its measurements (as ReinigerRossAllowance, over
// the levels that exist around it) is its chord, as for the Reiniger-Ross rule.
void SplineGrid(std::span<const double> depths, std::span<const double> values, std::span<const double> targets,
                std::span<double> out);
std::vector<double> SplineGrid(std::span<const double> depths, std::span<const double> values,
                               std::span<const double> targets);

enum class GridMethod { ReinigerRoss, Spline };

// Depths step x Ceil(first / step) ... step x Floor(last / step) with the given step; empty
// when that grid has fewer than two depths or more than a million (the profile then stays as
// loaded) or step <= 0.
std::vector<double> RegularGridDepths(double firstDepth, double lastDepth, double step);
// Whether that grid is refused for having more than a million depths (a profile that then
// stays as loaded, which the caller reports).
bool RegularGridTooLarge(double firstDepth, double lastDepth, double step);
inline constexpr double kMostGridDepths = 1e6;

// Replaces depths and every column by the regular grid and the values interpolated there
// (each column over the original depths). Returns false and changes nothing when the grid is
// empty. Columns must have the size of `depths`.
bool ResampleLevels(GridMethod method, double step, std::vector<double>& depths,
                    std::span<std::vector<double>* const> columns);

// Running mean over `window` levels: a profile of L levels keeps max(0, L - b) levels, b the
// window rounded down to an even number; level j gets the depth of input level j + window / 2
// and the mean of input levels j .. j + window - 1. `carried` columns (sigma of the
// additional profiles) take the value of level j + window / 2 like the depth. A window of 1
// or less leaves everything unchanged.
int SmoothedLevelCount(int levels, int window);
void SmoothLevels(int window, std::vector<double>& depths, std::span<std::vector<double>* const> averaged,
                  std::span<std::vector<double>* const> carried = {});

}  // namespace zarnik
