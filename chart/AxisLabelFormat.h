#pragma once

#include <QString>

namespace zarnik {

// Axis labels use picture formats of the kind "###0.######" (up to six decimals, trailing
// zeros dropped) and "###0.000" (exactly three decimals): '0' is a digit that is always
// written, '#' one that is written only when it is significant. The text never depends on
// the process locale: the decimal separator is always the point.
QString FormatAxisValue(double value, const QString& format);

// The format an axis gets for a fixed number of decimals; zero or fewer decimals give the
// default "###0.######".
QString AxisFormatForDecimals(int decimals);

inline const QString& DefaultAxisFormat() {
  static const QString format = QStringLiteral("###0.######");
  return format;
}

}  // namespace zarnik
