#pragma once
// The last step of every profile reader: the levels put onto the program's depth axis.
#include <functional>
#include <string>
#include <vector>

#include "model/ExchangeCast.h"

namespace zarnik {

// `vertical` holds the file's vertical coordinate for every level of `cast.Parameters`
// (decibars when `pressure`, metres of depth otherwise; NaN where missing). Fills Depth (and
// Pressure), turns a profile stored bottom-up around, and leaves out the levels without a
// vertical coordinate or not below the level kept before them, with a line in `report`
// naming the profile (`where` gives its name, made only when needed). A depth axis may come with the pressure of its levels (`levelPressure`),
// kept where it is known throughout. False when no level is left.
bool FinishCastLevels(TExchangeCast& cast, const std::vector<double>& vertical, bool pressure,
                      TExchangeReadReport& report, const std::function<std::string()>& where, bool russian,
                      const std::vector<double>* levelPressure = nullptr);

// The day count of a time value read with a time unit; 0 (no date) for NaN.
double DayCountOrNone(double value, double origin, double daysPerUnit);

// Longitude brought into -180..180.
double WrappedLongitude(double longitude);

}  // namespace zarnik
