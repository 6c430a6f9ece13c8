#include "plot/GeographicLabels.h"

#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"
#include "plot/NiceNumbers.h"

namespace zarnik::plot {

namespace {

constexpr double kMinute = 1.0 / 60;
const double kSteps[] = {kMinute,      2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 20 * kMinute,
                         30 * kMinute, 1,           2,           5,            10,           15,
                         20,           30,          45,          90};

}  // namespace

std::vector<double> GeographicTicks(double low, double high, int wanted) {
  std::vector<double> ticks;
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high)) return ticks;
  const double rough = (high - low) / std::max(wanted, 1);
  double step = 0;
  for (double candidate : kSteps) {
    if (candidate >= rough * (1 - 1e-9)) {
      step = candidate;
      break;
    }
  }
  if (step == 0) step = 90;
  if (rough < kMinute) step = NiceStep(rough);
  const double first = std::ceil(low / step - 1e-9);
  for (double n = first; n * step <= high + step * 1e-9 && ticks.size() < 200; n += 1) {
    const double value = n * step;
    // Minutes are whole: 36°30' is 36.5 exactly, not the sum of thirty steps of 1/60.
    ticks.push_back(std::fabs(value) < step * 1e-9 ? 0 : value);
  }
  return ticks;
}

QString GeographicLabel(double value, AxisLabelKind kind, double step, const QString& positiveSide,
                        const QString& negativeSide) {
  if (kind == AxisLabelKind::Number) return QString::fromStdString(FormatGeneral(value));
  if (kind == AxisLabelKind::Longitude) {
    value = std::fmod(value, 360.0);
    if (value > 180) value -= 360;
    if (value < -180) value += 360;
  }
  const double magnitude = std::fabs(value);
  QString side;
  const bool onLine = magnitude < 1e-9 || (kind == AxisLabelKind::Longitude && std::fabs(magnitude - 180) < 1e-9);
  if (!onLine) {
    if (kind == AxisLabelKind::Longitude) side = value < 0 ? "W" : "E";
    else side = value < 0 ? "S" : "N";
    const QString& named = value < 0 ? negativeSide : positiveSide;
    if (!named.isEmpty()) side = " " + named;
  }
  const QString degree = QString::fromUtf8("\u00B0");
  QString text;
  if (step < kMinute * (1 - 1e-9)) {
    // Finer than a minute: decimal degrees with as many decimals as the step needs.
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 1, 6);
    text = QString::number(magnitude, 'f', decimals) + degree;
  } else {
    long long minutes = std::llround(magnitude * 60);
    const long long degrees = minutes / 60;
    minutes %= 60;
    text = QString::number(degrees) + degree;
    if (minutes != 0) text += QString("%1'").arg(minutes, 2, 10, QChar('0'));
  }
  return text + side;
}

}  // namespace zarnik::plot
