#pragma once
// Distance measuring on the station map: the clicked points as polylines, their lengths and
// the measuring file "Measure.dat" that lists every point with the leg distances.
#include <string>
#include <vector>

namespace zarnik {

class TMeasureTrack {
 public:
  // Parallel arrays of polylines (decimal degrees); the last polyline is the one being drawn.
  std::vector<std::vector<double>> MeasureLats;
  std::vector<std::vector<double>> MeasureLons;
  // Length of the current polyline in the current unit; -1 while no polyline is drawn.
  double MeasureTotal = -1;

  // Measuring switched on: one empty polyline, no rubber-band line.
  void Start();
  // A double click ends the polyline; the next click starts a new one.
  void EndPolyline();
  void AddPoint(double lat, double lon);
  bool LastPolylineEmpty() const;
  double LastLat() const;
  double LastLon() const;

  // The lines of the measuring file; MeasureTotal becomes the length of the last polyline
  // in kilometres when `kilometres`, else in miles.
  std::vector<std::string> MeasureFileLines(bool kilometres);
  // Rewrites the file whole; false and `error` set when it cannot be written.
  bool WriteMeasureFile(const std::string& path, bool kilometres, std::string* error = nullptr);
};

// One point line of the measuring file: decimal degrees, then degrees and minutes.
std::string MeasurePointLine(double lat, double lon);
// Minutes and hundredths of a minute of the fraction of |value|: "30'.00".
std::string MinutesHundredthsText(double value);
// A distance as the status line and the distance panel show it: 2 decimals, at most 6
// significant digits.
std::string DistanceText(double distance);
// "     Total distance 60.00 M" (or the Russian form).
std::string TotalDistanceText(double total, bool kilometres, bool russian);
// " km" or " M".
std::string DistanceUnitText(bool kilometres);

}  // namespace zarnik
