#pragma once
// What the netCDF profile readers share: times and longitudes as the program keeps them.

namespace zarnik {

// The day count of a time value read with a time unit; 0 (no date) for NaN.
double DayCountOrNone(double value, double origin, double daysPerUnit);

// Longitude brought into -180..180.
double WrappedLongitude(double longitude);

}  // namespace zarnik
