#include "stationmap/CursorPosition.h"

#include <cmath>

#include "common/NumberFormat.h"

namespace zarnik {

std::string DegreesMinutesText(double value, double pixelsPerMinute) {
  int decimals = pixelsPerMinute <= 2 ? 2 : (pixelsPerMinute < 20 ? 3 : 4);
  int minuteDecimals = decimals - 2;
  // Work in minutes rounded to the decimals shown, so that 44°59.996' becomes 45°00'
  // instead of the impossible 44°60'.
  double scale = std::pow(10.0, minuteDecimals);
  double totalMinutes = RoundHalfEvenToInt(std::fabs(value) * 60 * scale) / scale;
  long long degrees = static_cast<long long>(std::floor(totalMinutes / 60 + 1e-12));
  double minutes = totalMinutes - degrees * 60.0;
  if (minutes < 0) minutes = 0;
  bool negative = value < 0 && totalMinutes > 0;

  std::string minuteText = FormatFixed(minutes, 0, minuteDecimals);
  std::string whole = minuteText.substr(0, minuteText.find('.'));
  if (whole.size() < 2) whole.insert(0, 2 - whole.size(), '0');
  std::string fraction = minuteDecimals > 0 ? minuteText.substr(minuteText.find('.') + 1) : "";

  std::string degreeText = (negative ? "-" : "") + FormatInteger(degrees);
  std::string text = PadLeft(degreeText, 3) + "°" + whole + "'";
  if (pixelsPerMinute > 2) text += "." + fraction;
  return text;
}

std::string CursorPositionText(double lat, double lon, double pixelsPerMinute) {
  // The hemisphere letter carries the sign; "-130°30' W" would read as east.
  std::string line = DegreesMinutesText(std::fabs(lat), pixelsPerMinute);
  line += lat >= 0 ? " N, " : " S, ";
  line += DegreesMinutesText(std::fabs(lon), pixelsPerMinute);
  line += lon >= 0 ? " E" : " W";
  line += " (" + FormatFixed(lat, 0, 4) + ", " + FormatFixed(lon, 0, 4) + ")";
  return line;
}

}  // namespace zarnik
