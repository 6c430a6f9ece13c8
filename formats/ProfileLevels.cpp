#include "formats/ProfileLevels.h"

#include <algorithm>
#include <cmath>

#include "formats/ReaderText.h"
#include "science/Marine.h"

namespace zarnik {

bool FinishCastLevels(TExchangeCast& cast, const std::vector<double>& vertical, bool pressure,
                      TExchangeReadReport& report, const std::function<std::string()>& where, bool russian,
                      const std::vector<double>* levelPressure) {
  const size_t n = vertical.size();
  // A profile stored from the bottom up reads the other way round.
  double first = NAN, last = NAN;
  for (size_t k = 0; k < n; ++k)
    if (!std::isnan(vertical[k])) {
      if (std::isnan(first)) first = vertical[k];
      last = vertical[k];
    }
  const bool upward = first > last;

  // Most profiles are stored whole and in order: their levels are taken as they are.
  bool inOrder = !upward;
  for (size_t k = 0; k < n && inOrder; ++k) {
    bool any = false;
    for (const TExchangeParameter& parameter : cast.Parameters) any = any || !std::isnan(parameter.Values[k]);
    inOrder = any && !std::isnan(vertical[k]) && (k == 0 || vertical[k] > vertical[k - 1]);
  }
  if (inOrder && n > 0) {
    cast.Depth.assign(vertical.begin(), vertical.end());
    if (pressure) {
      cast.Pressure = cast.Depth;
      for (double& depth : cast.Depth) depth = DepthFromPressure(depth, cast.Lat);
    } else if (levelPressure) {
      bool known = true;
      for (double value : *levelPressure) known = known && !std::isnan(value);
      if (known) cast.Pressure.assign(levelPressure->begin(), levelPressure->end());
    }
    return true;
  }

  std::vector<size_t> kept;
  kept.reserve(n);
  size_t withoutAxis = 0, notDeeper = 0;
  double previous = -INFINITY;
  // A level where no parameter has a value is padding of the file's layout, not a measurement.
  auto measured = [&cast](size_t k) {
    for (const TExchangeParameter& parameter : cast.Parameters)
      if (k < parameter.Values.size() && !std::isnan(parameter.Values[k])) return true;
    return false;
  };
  for (size_t step = 0; step < n; ++step) {
    const size_t k = upward ? n - 1 - step : step;
    const double z = vertical[k];
    if (!measured(k)) continue;
    if (std::isnan(z)) {
      ++withoutAxis;
    } else if (z <= previous) {
      ++notDeeper;
    } else {
      kept.push_back(k);
      previous = z;
    }
  }
  if (withoutAxis)
    report.Skipped.push_back(where() + ": " + ReaderText(russian, std::to_string(withoutAxis) + " уровн. без глубины или давления пропущено",
                                                       std::to_string(withoutAxis) + " levels without depth or pressure left out"));
  if (notDeeper)
    report.Skipped.push_back(where() + ": " + ReaderText(russian, std::to_string(notDeeper) + " уровн. не глубже предыдущего пропущено",
                                                       std::to_string(notDeeper) + " levels not below the level before left out"));

  const bool identity = kept.size() == n && (n == 0 || kept.front() == 0);
  cast.Depth.resize(kept.size());
  if (pressure) cast.Pressure.resize(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    const double z = vertical[kept[i]];
    if (pressure) {
      cast.Pressure[i] = z;
      cast.Depth[i] = DepthFromPressure(z, cast.Lat);
    } else {
      cast.Depth[i] = z;
    }
  }
  if (!pressure && levelPressure) {
    bool known = !kept.empty();
    for (size_t k : kept) known = known && !std::isnan((*levelPressure)[k]);
    if (known) {
      cast.Pressure.resize(kept.size());
      for (size_t i = 0; i < kept.size(); ++i) cast.Pressure[i] = (*levelPressure)[kept[i]];
    }
  }
  if (!identity) {
    for (TExchangeParameter& parameter : cast.Parameters) {
      std::vector<double> values(kept.size());
      for (size_t i = 0; i < kept.size(); ++i) values[i] = parameter.Values[kept[i]];
      parameter.Values = std::move(values);
      if (!parameter.Flags.empty()) {
        std::vector<int> flags(kept.size());
        for (size_t i = 0; i < kept.size(); ++i) flags[i] = parameter.Flags[kept[i]];
        parameter.Flags = std::move(flags);
      }
    }
  }
  if (kept.empty()) {
    report.Skipped.push_back(where() + ": " + ReaderText(russian, "нет ни одного уровня, профиль пропущен", "no levels, profile left out"));
    return false;
  }
  return true;
}

double DayCountOrNone(double value, double origin, double daysPerUnit) {
  if (std::isnan(value)) return 0;
  return origin + value * daysPerUnit;
}

double WrappedLongitude(double longitude) {
  if (std::isnan(longitude)) return longitude;
  double lon = std::fmod(longitude, 360.0);
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  return lon;
}

}  // namespace zarnik
