#include "stationmap/MeasureTrack.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "common/TextFile.h"
#include "science/OceanTbl.h"

namespace zarnik {

namespace {
constexpr double kKilometresPerMile = 1.852;
}

void TMeasureTrack::Start() {
  MeasureTotal = -1;
  MeasureLats.assign(1, {});
  MeasureLons.assign(1, {});
}

void TMeasureTrack::EndPolyline() {
  MeasureTotal = -1;
  MeasureLats.emplace_back();
  MeasureLons.emplace_back();
}

void TMeasureTrack::AddPoint(double lat, double lon) {
  if (MeasureLats.empty()) Start();
  MeasureLats.back().push_back(lat);
  MeasureLons.back().push_back(lon);
}

bool TMeasureTrack::LastPolylineEmpty() const { return MeasureLats.empty() || MeasureLats.back().empty(); }
double TMeasureTrack::LastLat() const { return LastPolylineEmpty() ? 0 : MeasureLats.back().back(); }
double TMeasureTrack::LastLon() const { return LastPolylineEmpty() ? 0 : MeasureLons.back().back(); }

std::vector<std::string> TMeasureTrack::MeasureFileLines(bool kilometres) {
  std::vector<std::string> lines;
  lines.push_back("     LatDec    LongDec    LatGeo     LongGeo      DistKm    DistM");
  lines.push_back("");
  for (size_t p = 0; p < MeasureLats.size(); ++p) {
    const auto& lats = MeasureLats[p];
    const auto& lons = MeasureLons[p];
    MeasureTotal = 0;
    for (size_t i = 0; i < lats.size(); ++i) {
      std::string line = MeasurePointLine(lats[i], lons[i]);
      if (i > 0) {
        double miles = DistMiles(lats[i - 1], lons[i - 1], lats[i], lons[i]);
        double km = miles * kKilometresPerMile;
        MeasureTotal += kilometres ? km : miles;
        line += " " + FormatFixed(km, 10, 3) + FormatFixed(miles, 10, 3);
      }
      lines.push_back(line);
    }
  }
  return lines;
}

bool TMeasureTrack::WriteMeasureFile(const std::string& path, bool kilometres, std::string* error) {
  return WriteTextFileAtomic(path, MeasureFileLines(kilometres), error);
}

std::string MinutesHundredthsText(double value) {
  double minutesFraction = FracPart(std::fabs(value)) * 0.6;
  // Written as a decimal fraction and cut after four digits; the extra digits keep
  // 0.3 from reading as 0.29999.
  std::string text = FormatFixed(minutesFraction, 0, 10);
  std::string digits = text.substr(text.find('.') + 1, 4);
  return digits.substr(0, 2) + "'." + digits.substr(2, 2);
}

std::string MeasurePointLine(double lat, double lon) {
  return FormatFixed(lat, 11, 5) + FormatFixed(lon, 11, 5) +
         PadLeft(FormatInteger(static_cast<long long>(IntPart(lat))), 4) + "°" + MinutesHundredthsText(lat) +
         " " + PadLeft(FormatInteger(static_cast<long long>(IntPart(lon))), 4) + "°" +
         MinutesHundredthsText(lon);
}

std::string DistanceText(double distance) {
  // Six significant digits, then two decimals.
  if (std::fabs(distance) >= 1e4 && std::isfinite(distance)) {
    int digits = static_cast<int>(std::floor(std::log10(std::fabs(distance)))) + 1;
    double scale = std::pow(10.0, digits - 6);
    distance = RoundHalfEven(distance / scale) * scale;
  }
  return FormatFixed(distance, 0, 2);
}

std::string DistanceUnitText(bool kilometres) { return kilometres ? " km" : " M"; }

std::string TotalDistanceText(double total, bool kilometres, bool russian) {
  return std::string(russian ? "     Суммарное расстояние " : "     Total distance ") + DistanceText(total) +
         DistanceUnitText(kilometres);
}

}  // namespace zarnik
