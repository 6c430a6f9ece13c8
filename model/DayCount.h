#pragma once
// Dates as day counts with fraction: whole days since 30 December 1899, the convention every
// data set and archive of the program uses.
#include <optional>

namespace zarnik {

struct TCalendarDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};

struct TClockTime {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// Nothing for a date that does not exist (month 13, 30 February, year 0).
std::optional<double> EncodeDate(int year, int month, int day);
TCalendarDate DecodeDate(double dayCount);
// The time of day to the second, truncated.
TClockTime DecodeTime(double dayCount);

// The day count rounded to the nearest whole minute; an exact half minute goes to the even
// minute.
double RoundToMinute(double dayCount);

}  // namespace zarnik
