#pragma once
// The units texts of profile files as CF (UDUNITS spellings), the archives that use it and the
// hydrographic exchange files write them: the vertical axis, temperature, salinity, time and
// dissolved oxygen per volume.
#include <optional>
#include <string>

namespace zarnik {

// Lower case (ASCII letters only, whatever the process locale) with the blanks at either end
// cut; the micro sign and a spelled-out "micromol(e)(s)" or "millilitre(s)" at the start are
// written "u", "umol" and "ml", as most files spell them.
std::string NormalizedUnit(const std::string& text);

// NormalizedUnit without any blank or tab inside either: "ml l-1" and "ml/l" differ only in the
// separator, and parameter codes are compared the same way.
std::string CompactUnit(const std::string& text);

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

// Micromoles of oxygen in one millilitre of the gas at standard temperature and pressure
// (Garcia and Gordon 1992, as the WOCE and Argo conversions use).
inline constexpr double kMicromolesPerMillilitreOxygen = 44.6596;
// Micromoles of oxygen in one milligram (molar mass 31.9988 g/mol).
inline constexpr double kMicromolesPerMilligramOxygen = 1000.0 / 31.9988;

// Micromoles per litre in one unit of oxygen given per volume ("ml/l", "mg/l", "umol/l",
// "mmol m-3" in the spellings files use); nullopt for any other unit, per mass included.
std::optional<double> OxygenPerVolumeUnit(const std::string& text);

}  // namespace zarnik
