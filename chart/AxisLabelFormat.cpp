#include "chart/AxisLabelFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zarnik {
namespace {

struct Picture {
  int integerDigits = 0;   // '0' placeholders before the point
  int requiredDecimals = 0;
  int optionalDecimals = 0;
  bool valid = false;
};

Picture ParsePicture(const QString& format) {
  Picture picture;
  bool afterPoint = false;
  for (QChar c : format) {
    if (c == u'.') {
      afterPoint = true;
    } else if (c == u'0') {
      picture.valid = true;
      if (!afterPoint) {
        ++picture.integerDigits;
      } else if (picture.optionalDecimals == 0) {
        ++picture.requiredDecimals;
      } else {
        // A '0' after a '#' still makes every decimal before it required.
        picture.requiredDecimals += picture.optionalDecimals + 1;
        picture.optionalDecimals = 0;
      }
    } else if (c == u'#') {
      picture.valid = true;
      if (afterPoint) ++picture.optionalDecimals;
    }
  }
  return picture;
}

}  // namespace

QString FormatAxisValue(double value, const QString& format) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  Picture picture = ParsePicture(format);
  if (!picture.valid) picture = ParsePicture(DefaultAxisFormat());
  const int decimals = std::min(picture.requiredDecimals + picture.optionalDecimals, 17);

  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::fixed, decimals);
  std::string digits(buffer, result.ptr);
  std::string integerPart = digits;
  std::string fraction;
  if (const auto point = digits.find('.'); point != std::string::npos) {
    integerPart = digits.substr(0, point);
    fraction = digits.substr(point + 1);
  }
  while (static_cast<int>(fraction.size()) > picture.requiredDecimals && !fraction.empty() &&
         fraction.back() == '0')
    fraction.pop_back();
  // "###0" keeps one integer digit; "#.##" writes ".5" as the picture asks.
  if (integerPart == "0" && picture.integerDigits == 0 && !fraction.empty()) integerPart.clear();
  if (const int missing = picture.integerDigits - static_cast<int>(integerPart.size()); missing > 0)
    integerPart = std::string(missing, '0') + integerPart;
  if (integerPart.empty() && fraction.empty()) integerPart.push_back('0');

  const bool allZero = integerPart.find_first_not_of('0') == std::string::npos &&
                       fraction.find_first_not_of('0') == std::string::npos;
  std::string text = (value < 0 && !allZero) ? "-" : "";
  text.append(integerPart);
  if (!fraction.empty()) text.append(".").append(fraction);
  return QString::fromLatin1(text.c_str());
}

QString AxisFormatForDecimals(int decimals) {
  if (decimals <= 0) return DefaultAxisFormat();
  return QStringLiteral("###0.") + QString(decimals, u'0');
}

}  // namespace zarnik
