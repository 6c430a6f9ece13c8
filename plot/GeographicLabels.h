#pragma once
// Ticks and labels of longitude and latitude axes: whole degrees, or degrees and minutes when
// the span is small ("24°W", "36°30'N"), never a bare signed decimal.
#include <QString>
#include <vector>

namespace zarnik::plot {

enum class AxisLabelKind { Number, Longitude, Latitude };

// Tick values from `low` to `high` in degrees, at a step that is a whole number of degrees or
// of minutes (1', 2', 5', 10', 15', 20', 30', 1°, 2°, 5°, 10°, 15°, 20°, 30°, 45°, 90°).
// Below one minute per tick the step is decimal.
std::vector<double> GeographicTicks(double low, double high, int wanted = 6);

// Label of a tick at `value` degrees; `step` is the tick step, which decides whether minutes
// (or decimals) are shown. Longitudes are brought into -180..180 before naming the side.
// `positiveSide` and `negativeSide`, when given, name the sides instead of the letters
// (north or east, south or west) and follow the degrees after a space.
QString GeographicLabel(double value, AxisLabelKind kind, double step, const QString& positiveSide = {},
                        const QString& negativeSide = {});

}  // namespace zarnik::plot
