#include "CastLevels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "formats/LevelKernels.h"
#include "formats/ReaderText.h"
#include "model/DayCount.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

template <typename T>
void Reorder(std::vector<T>& values, const std::vector<size_t>& keep) {
  if (values.empty()) return;
  std::vector<T> out;
  out.reserve(keep.size());
  for (size_t index : keep) out.push_back(index < values.size() ? values[index] : T{});
  values.swap(out);
}

// One kind of left-out level: how many, and the file line of the first.
struct TLeftOut {
  size_t Count = 0;
  int FirstLine = 0;
};

bool Measured(const TExchangeCast& cast, size_t k) {
  for (const TExchangeParameter& parameter : cast.Parameters)
    if (k < parameter.Values.size() && !std::isnan(parameter.Values[k])) return true;
  return false;
}

}  // namespace

std::string PressureToDepthNote(bool russian) {
  return ReaderText(russian,
                    "Глубина рассчитана по давлению на широте каждой станции формулой ЮНЕСКО 1983 (Сондерс и Фофонов; "
                    "10000 дбар на 30 градусах = 9712.653 м)",
                    "Depth computed from pressure at each station's latitude with the UNESCO 1983 formula "
                    "(Saunders and Fofonoff; 10000 dbar at 30 degrees = 9712.653 m)");
}

void NotePressureToDepth(TExchangeReadReport& report, bool russian) {
  const std::string note = PressureToDepthNote(russian);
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

bool FinishCastLevels(TExchangeCast& cast, std::vector<double> axis, const TCastLevelOptions& options,
                      TExchangeReadReport& report) {
  const size_t count = axis.size();
  const bool sorted = options.Order == TLevelOrder::Sort;
  auto lineOf = [&](size_t index) {
    return options.Lines && index < options.Lines->size() ? (*options.Lines)[index] : 0;
  };
  TLeftOut noAxis, aboveSurface, notDeeper;
  auto count_ = [&](TLeftOut& kind, size_t index) {
    if (kind.Count++ == 0) kind.FirstLine = lineOf(index);
  };

  std::vector<size_t> keep;
  bool identity = false;
  if (sorted) {
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      // Levels without an axis value go to the end, where they are dropped.
      if (std::isnan(axis[a]) || std::isnan(axis[b])) return !std::isnan(axis[a]) && std::isnan(axis[b]);
      return axis[a] < axis[b];
    });
    keep.reserve(count);
    for (size_t index : order) {
      const double value = axis[index];
      if (std::isnan(value)) count_(noAxis, index);
      else if (value < 0) count_(aboveSurface, index);
      else if (!keep.empty() && axis[keep.back()] == value) count_(notDeeper, index);
      else keep.push_back(index);
    }
  } else {
    // The first and the last level with a vertical coordinate tell the direction.
    size_t front = 0, back = count;
    while (front < count && std::isnan(axis[front])) ++front;
    while (back > front && std::isnan(axis[back - 1])) --back;
    const bool upward = back > front && axis[front] > axis[back - 1];
    // Most profiles are stored whole and in order: their levels are taken as they are. The
    // comparisons are false at a NaN, so a strictly increasing axis has none.
    identity = !upward && count > 0 && !std::isnan(axis[0]) && RisesStrictly(axis.data(), count);
    // A parameter with a value at every level makes every level a measured one.
    const bool allMeasured = identity && std::any_of(cast.Parameters.begin(), cast.Parameters.end(), [&](const TExchangeParameter& parameter) {
      return parameter.Values.size() >= count && NoNaN(parameter.Values.data(), count);
    });
    for (size_t k = 0; k < count && identity && !allMeasured; ++k) identity = Measured(cast, k);
    if (!identity) {
      keep.reserve(count);
      double previous = -INFINITY;
      for (size_t step = 0; step < count; ++step) {
        const size_t k = upward ? count - 1 - step : step;
        const double z = axis[k];
        if (!Measured(cast, k)) continue;
        if (std::isnan(z)) {
          count_(noAxis, k);
        } else if (z <= previous) {
          count_(notDeeper, k);
        } else {
          keep.push_back(k);
          previous = z;
        }
      }
    }
  }

  // The texts are made only for a cast that has something to report: most have nothing, and
  // an import of many casts would otherwise spend its time building strings it throws away.
  const bool ru = options.Russian;
  std::string where;
  auto whereText = [&]() -> const std::string& {
    if (where.empty())
      where = options.Where ? options.Where()
                            : cast.SourceFile + ": " +
                                  ReaderText(ru, "станция " + cast.Station + " серия " + std::to_string(cast.CastNumber),
                                             "station " + cast.Station + " cast " + std::to_string(cast.CastNumber));
    return where;
  };
  auto axisName = [&] {
    return options.FromPressure ? ReaderText(ru, "давления", "pressure") : ReaderText(ru, "глубины", "depth");
  };
  auto skipped = [&](const TLeftOut& kind, auto whyRu, auto whyEn) {
    if (kind.Count == 0) return;
    const std::string n = std::to_string(kind.Count);
    std::string line = whereText() + ": " + ReaderText(ru, n + " уровн. " + whyRu() + " пропущено",
                                                       Counted(static_cast<long long>(kind.Count), "level", "levels") + " " + whyEn() + " left out");
    if (kind.FirstLine > 0)
      line += ReaderText(ru, " (первый в строке ", " (first at line ") + std::to_string(kind.FirstLine) + ")";
    report.Skipped.push_back(line);
  };
  skipped(noAxis, [&] { return "без " + axisName(); }, [&] { return "without " + axisName(); });
  skipped(aboveSurface, [&] { return "с отрицательным значением " + axisName(); }, [&] { return "with negative " + axisName(); });
  if (sorted)
    skipped(notDeeper, [&] { return "на уже прочитанном значении " + axisName(); }, [&] { return "at a " + axisName() + " already read"; });
  else
    skipped(notDeeper, [] { return std::string("не глубже предыдущего"); }, [] { return std::string("not below the level before"); });

  if (!identity) {
    Reorder(axis, keep);
    for (TExchangeParameter& parameter : cast.Parameters) {
      Reorder(parameter.Values, keep);
      Reorder(parameter.Flags, keep);
    }
  }
  std::erase_if(cast.Parameters, [](const TExchangeParameter& parameter) {
    return std::none_of(parameter.Values.begin(), parameter.Values.end(), [](double v) { return !std::isnan(v); });
  });
  if (options.FromPressure) {
    cast.Pressure = axis;
    cast.Depth = std::move(axis);
    for (double& z : cast.Depth) z = DepthFromPressure(z, cast.Lat);
    if (!cast.Depth.empty()) NotePressureToDepth(report, ru);
  } else {
    cast.Depth = std::move(axis);
    cast.Pressure.clear();
    if (options.LevelPressure) {
      std::vector<double> pressure(*options.LevelPressure);
      if (!identity) Reorder(pressure, keep);
      const bool known = !pressure.empty() &&
                         std::none_of(pressure.begin(), pressure.end(), [](double p) { return std::isnan(p); });
      if (known) cast.Pressure = std::move(pressure);
    }
  }
  if (cast.Depth.empty()) {
    report.Skipped.push_back(whereText() + ": " + ReaderText(ru, "нет ни одного уровня со значением " + axisName() + ", станция пропущена",
                                                             "no level with a " + axisName() + "; cast left out"));
    return false;
  }
  if (cast.Parameters.empty()) {
    report.Skipped.push_back(whereText() + ": " + ReaderText(ru, "нет ни одного значения, станция пропущена",
                                                             "no measured value; cast left out"));
    return false;
  }
  return true;
}

}  // namespace zarnik
