#pragma once
// "\Points.dat": points picked on profiles, one per line (longitude, latitude, vertical-axis
// value, horizontal-axis value, station name, in fixed-width fields).
#include <string>
#include <string_view>
#include <vector>

namespace zarnik {

struct TPickedPoint {
  double Longitude = 0;
  double Latitude = 0;
  double Vertical = 0;    // depth, or density/temperature when the profile showed those
  double Horizontal = 0;  // the variable's value
};

// Reads the first four numbers of every line, up to the first line holding only blanks.
// False with `error` naming the file when it cannot be read or a line lacks its numbers.
bool ReadPointsFile(const std::string& path, std::vector<TPickedPoint>& points, std::string* error = nullptr);

// One line as the profile window appends it.
std::string PointsFileLine(double longitude, double latitude, double vertical, double horizontal,
                           const std::string& stationName);

// Leading numbers of a work-file line separated by blanks; stops at the first field that is
// not a number or after `count` numbers.
std::vector<double> LeadingNumbers(std::string_view line, size_t count);
// Whether the line holds nothing but blanks (the readers stop there).
bool IsBlankLine(const std::string& line);

}  // namespace zarnik
