#pragma once
// The units texts of profile files as CF (UDUNITS spellings) and the archives that use it
// write them: the vertical axis, temperature, salinity and time.
#include <optional>
#include <string>

namespace zarnik {

// Lower case with the blanks at either end cut.
std::string NormalizedUnit(const std::string& text);

// A vertical coordinate's unit: metres of depth or decibars of pressure after multiplying by
// Factor (a "bar" is ten decibars, a "km" a thousand metres).
struct TVerticalUnit {
  bool Pressure = false;
  double Factor = 1;
};
std::optional<TVerticalUnit> VerticalUnit(const std::string& text);

// Degrees Celsius = value * Scale + Offset (Kelvin included).
struct TLinearUnit {
  double Scale = 1;
  double Offset = 0;
};
std::optional<TLinearUnit> TemperatureUnit(const std::string& text);

// Practical salinity is dimensionless; CF writes it "1" or "1e-3", older files "psu".
bool IsSalinityUnit(const std::string& text);

// "<unit> since <date>[ <time>][ <zone>]": day count (days since 30 December 1899) =
// Origin + value * DaysPerUnit.
struct TTimeUnit {
  double Origin = 0;
  double DaysPerUnit = 1;
};
std::optional<TTimeUnit> ParseTimeUnit(const std::string& text);

}  // namespace zarnik
