#include "CastLevels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/DayCount.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

template <typename T>
void Reorder(std::vector<T>& values, const std::vector<size_t>& keep) {
  if (values.empty()) return;
  std::vector<T> out;
  out.reserve(keep.size());
  for (size_t index : keep) out.push_back(values[index]);
  values.swap(out);
}

std::string CastLabel(const TExchangeCast& cast) {
  return "station " + cast.Station + " cast " + std::to_string(cast.CastNumber);
}

}  // namespace

std::string PressureToDepthNote() {
  return "Depth computed from pressure at each station's latitude with the UNESCO 1983 formula "
         "(Saunders and Fofonoff; 10000 dbar at 30 degrees = 9712.653 m)";
}

void NotePressureToDepth(TExchangeReadReport& report) {
  const std::string note = PressureToDepthNote();
  if (std::find(report.Notes.begin(), report.Notes.end(), note) == report.Notes.end()) report.Notes.push_back(note);
}

bool ExchangeDateTime(long long yyyymmdd, long long hhmm, double& dayCount) {
  const int year = static_cast<int>(yyyymmdd / 10000);
  const int month = static_cast<int>(yyyymmdd / 100 % 100);
  const int day = static_cast<int>(yyyymmdd % 100);
  if (yyyymmdd < 0 || year < 1 || year > 9999) return false;
  const auto date = EncodeDate(year, month, day);
  if (!date) return false;
  double fraction = 0;
  if (hhmm >= 0) {
    const long long hours = hhmm / 100;
    const long long minutes = hhmm % 100;
    if (hhmm > 2400 || minutes > 59) return false;
    fraction = (static_cast<double>(hours) * 60 + static_cast<double>(minutes)) / 1440.0;
  }
  dayCount = *date + fraction;
  return true;
}

bool FinishCastLevels(TExchangeCast& cast, const std::vector<int>& lines, bool fromPressure,
                      TExchangeReadReport& report) {
  std::vector<double>& axis = fromPressure ? cast.Pressure : cast.Depth;
  const size_t count = axis.size();
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Levels without an axis value go to the end, where they are dropped.
    if (std::isnan(axis[a]) || std::isnan(axis[b])) return !std::isnan(axis[a]) && std::isnan(axis[b]);
    return axis[a] < axis[b];
  });
  std::vector<size_t> keep;
  keep.reserve(count);
  int noAxis = 0, aboveSurface = 0, repeated = 0;
  int firstNoAxis = 0, firstAbove = 0, firstRepeated = 0;
  auto lineOf = [&](size_t index) { return index < lines.size() ? lines[index] : 0; };
  for (size_t index : order) {
    const double value = axis[index];
    if (std::isnan(value)) {
      if (noAxis++ == 0) firstNoAxis = lineOf(index);
    } else if (value < 0) {
      if (aboveSurface++ == 0) firstAbove = lineOf(index);
    } else if (!keep.empty() && axis[keep.back()] == value) {
      if (repeated++ == 0) firstRepeated = lineOf(index);
    } else {
      keep.push_back(index);
    }
  }
  const std::string where = cast.SourceFile + ": " + CastLabel(cast) + ": ";
  const std::string axisName = fromPressure ? "pressure" : "depth";
  auto skipped = [&](int n, int line, const std::string& why) {
    if (n == 0) return;
    report.Skipped.push_back(where + std::to_string(n) + (n == 1 ? " level " : " levels ") + why + " (first at line " +
                             std::to_string(line) + ")");
  };
  skipped(noAxis, firstNoAxis, "without " + axisName);
  skipped(aboveSurface, firstAbove, "with negative " + axisName);
  skipped(repeated, firstRepeated, "at a " + axisName + " already read");

  Reorder(axis, keep);
  for (TExchangeParameter& parameter : cast.Parameters) {
    Reorder(parameter.Values, keep);
    Reorder(parameter.Flags, keep);
  }
  std::erase_if(cast.Parameters, [](const TExchangeParameter& parameter) {
    return std::none_of(parameter.Values.begin(), parameter.Values.end(), [](double v) { return !std::isnan(v); });
  });
  if (fromPressure) {
    cast.Depth.resize(cast.Pressure.size());
    for (size_t i = 0; i < cast.Pressure.size(); ++i) cast.Depth[i] = DepthFromPressure(cast.Pressure[i], cast.Lat);
    NotePressureToDepth(report);
  } else {
    cast.Pressure.clear();
  }
  if (cast.Depth.empty()) {
    report.Skipped.push_back(where + "no level with a " + axisName + "; cast left out");
    return false;
  }
  if (cast.Parameters.empty()) {
    report.Skipped.push_back(where + "no measured value; cast left out");
    return false;
  }
  return true;
}

}  // namespace zarnik
