/*
 * Converts between calendar dates and day counts whose whole part counts days from 30 December
 * 1899 and whose fraction is the time of day. Each decoding function first splits the count into
 * whole day and milliseconds with SplitDayCount. Days are then mapped through a calendar that
 * starts each year on 1 March, so the leap day falls at the end of a year. EncodeDate checks the
 * date before converting and offsets by kEpochShift, so the epoch day encodes to 0.
 */
#include "DayCount.h"

#include <cmath>
#include <cstdint>

namespace zarnik {

namespace {

// Day number of 30 December 1899 counted from 1 March of year 0 of the proleptic calendar.
constexpr std::int64_t kEpochShift = 693899;  // DaysFromCivil(1899, 12, 30)

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the year before, so each 400-year era of
  // 146097 days is counted with the leap day last.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe);
}

TCalendarDate CivilFromDays(std::int64_t z) {
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Whole day and milliseconds into the day; the fraction of a day count counts forwards.
void SplitDayCount(double dayCount, std::int64_t& day, std::int64_t& milliseconds) {
  // NaN and infinities decode as day 0, which is 30 December 1899.
  if (!std::isfinite(dayCount)) dayCount = 0;
  const double whole = std::floor(dayCount);
  day = static_cast<std::int64_t>(whole);
  // The fraction is taken after flooring, so -0.25 gives day -1 and 64800000 ms, which is 18:00 of
  // 29 December. Rounding up to a whole day carries into the next day.
  milliseconds = std::llround((dayCount - whole) * 86400000.0);
  if (milliseconds >= 86400000) {
    ++day;
    milliseconds -= 86400000;
  }
}

}  // namespace

std::optional<double> EncodeDate(int year, int month, int day) {
  // EncodeDate(1899, 12, 30) is 0 and EncodeDate(1900, 1, 1) is 2.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return std::nullopt;
  }
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                             kEpochShift);
}

TCalendarDate DecodeDate(double dayCount) {
  std::int64_t day = 0;
  std::int64_t milliseconds = 0;
  SplitDayCount(dayCount, day, milliseconds);
  return CivilFromDays(day + kEpochShift);
}

TClockTime DecodeTime(double dayCount) {
  std::int64_t day = 0;
  std::int64_t milliseconds = 0;
  SplitDayCount(dayCount, day, milliseconds);
  const std::int64_t seconds = milliseconds / 1000;
  return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

double RoundToMinute(double dayCount) {
  std::int64_t day = 0;
  std::int64_t milliseconds = 0;
  SplitDayCount(dayCount, day, milliseconds);
  std::int64_t minutes = milliseconds / 60000;
  const std::int64_t rest = milliseconds % 60000;
  // 90 s (rest 30000, minute 1 odd) rounds to minute 2, while 150 s (minute 2 even) stays at 2.
  if (rest > 30000 || (rest == 30000 && minutes % 2 == 1)) ++minutes;
  return static_cast<double>(day) + static_cast<double>(minutes) / 1440.0;
}

}  // namespace zarnik
