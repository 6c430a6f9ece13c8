#include "stationmap/CoordinateFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/NumberFormat.h"
#include "stationmap/SchemeView.h"

namespace zarnik {

namespace {
// More ticks than pixels can only come from nonsense limits; stop long before.
constexpr long long kMaxTicks = 20000;
constexpr double kEpsilon = 1e-9;

// A pan or zoom can carry the view across the date line; the labels name the meridian, so
// 190° is -170° and -200° is 160° (both ends of the line are 180°).
long long WrapLongitudeMinutes(long long minutes) {
  constexpr long long kFull = 360 * 60, kHalf = 180 * 60;
  long long wrapped = ((minutes + kHalf) % kFull + kFull) % kFull - kHalf;
  return wrapped == -kHalf ? kHalf : wrapped;
}

std::string DegreeLabel(long long degree) { return FormatInteger(degree) + "°"; }

std::string MinuteLabel(long long minutes) { return FormatInteger(std::llabs(minutes) % 60) + "'"; }

std::string CombinedLabel(long long minutes) {
  long long degrees = std::llabs(minutes) / 60;
  return std::string(minutes < 0 ? "-" : "") + FormatInteger(degrees) + "°" + MinuteLabel(minutes);
}

// Ticks between `low` and `high` (degrees, low < high); `toPixel` projects a degree value.
template <typename Project>
std::vector<TFrameTick> AxisTicks(double low, double high, int labelStep, int minuteStep, bool longitude,
                                  Project toPixel) {
  auto named = [longitude](long long minutes) { return longitude ? WrapLongitudeMinutes(minutes) : minutes; };
  std::vector<TFrameTick> ticks;
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return ticks;
  long long firstDegree = static_cast<long long>(std::ceil(low - kEpsilon));
  long long lastDegree = static_cast<long long>(std::floor(high + kEpsilon));
  bool anyDegree = firstDegree <= lastDegree;
  if (lastDegree - firstDegree < kMaxTicks) {
    for (long long d = firstDegree; d <= lastDegree; ++d) {
      TFrameTick tick;
      tick.Position = toPixel(static_cast<double>(d));
      tick.Degree = true;
      // The step counts from the meridian the label names, so that 180° keeps its label.
      const long long name = named(d * 60) / 60;
      if (name % labelStep == 0) tick.Label = DegreeLabel(name);
      ticks.push_back(tick);
    }
  }
  if (minuteStep > 0) {
    long long first = static_cast<long long>(std::ceil(low * 60 / minuteStep - kEpsilon));
    long long last = static_cast<long long>(std::floor(high * 60 / minuteStep + kEpsilon));
    bool combinedDone = anyDegree;
    for (long long k = first; k <= last && k - first < kMaxTicks; ++k) {
      long long minutes = k * minuteStep;
      if (minutes % 60 == 0) continue;
      TFrameTick tick;
      tick.Position = toPixel(minutes / 60.0);
      tick.Label = combinedDone ? MinuteLabel(named(minutes)) : CombinedLabel(named(minutes));
      combinedDone = true;
      ticks.push_back(tick);
    }
  }
  return ticks;
}
}  // namespace

int LonLabelStep(double spanMinutes) {
  if (spanMinutes <= 900) return 1;
  if (spanMinutes <= 1800) return 2;
  if (spanMinutes <= 3600) return 5;
  if (spanMinutes <= 7200) return 10;
  if (spanMinutes <= 14400) return 20;
  return 30;
}

int LatLabelStep(double spanMinutes) {
  if (spanMinutes <= 600) return 1;
  if (spanMinutes <= 1200) return 2;
  if (spanMinutes <= 2400) return 4;
  if (spanMinutes <= 5400) return 10;
  return 20;
}

int MinuteStep(double value, bool latitude) {
  if (value < 1.5) return 1;
  if (value < 2.4) return 2;
  if (value < 3.5) return 3;
  if (value < 7) return 5;
  if (value < 14) return 10;
  if (value < (latitude ? 22 : 25)) return 20;
  if (value <= 42) return 30;
  return 0;
}

TCoordinateFrame ComputeCoordinateFrame(const TSchemeView& view) {
  TCoordinateFrame frame;
  double left = view.XToLon(0), right = view.XToLon(view.Width);
  double top = view.YToLat(0), bottom = view.YToLat(view.Height);
  double sx = (right - left) * 60, sy = (top - bottom) * 60;
  frame.LonTicks = AxisTicks(left, right, LonLabelStep(sx), MinuteStep(sx / 10, false), true,
                             [&](double lon) { return view.LonToX(lon); });
  // Beyond a pole there are no latitudes to mark, whatever a pan or zoom shows there.
  frame.LatTicks = AxisTicks(std::max(bottom, -90.0), std::min(top, 90.0), LatLabelStep(sy), MinuteStep(sy / 5, true),
                             false, [&](double lat) { return view.LatToY(lat); });
  return frame;
}

}  // namespace zarnik
