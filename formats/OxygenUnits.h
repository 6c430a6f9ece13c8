#pragma once
// Dissolved oxygen brought to one unit before the casts of several files share a column:
// micromoles per kilogram, the unit of the WOCE/GO-SHIP bottle files and of Argo.
#include <string>
#include <vector>

#include "formats/CfUnits.h"
#include "model/ExchangeCast.h"

namespace zarnik {

// The micromoles per kilogram of `value` oxygen per litre in `unit` ("ml/l", "mg/l", "umol/l"
// in the spellings files use) for seawater of the potential density at surface pressure of a
// sample at practical salinity `S`, temperature `T` (deg C) and pressure `p` (dbar), the
// density the published conversions divide by. NaN for a unit that is not per volume.
double OxygenPerKilogram(double value, const std::string& unit, double S, double T, double p);

// Whether `unit` is one of the per-volume units OxygenPerKilogram converts.
bool IsOxygenPerVolumeUnit(const std::string& unit);

// Every oxygen parameter given per volume converted to micromoles per kilogram with the
// temperature and salinity of its own level; where a level lacks either, the density of
// standard seawater at 0 deg C (S = 35) is used. One line per converted file in `notes`.
void ConvertOxygenToPerKilogram(std::vector<TExchangeCast>& casts, std::vector<std::string>& notes, bool russian);

}  // namespace zarnik
