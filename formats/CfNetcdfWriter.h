#pragma once
// Casts written as a CF-1.8 netCDF file of featureType "profile" in a contiguous ragged array:
// one row of levels per profile, CF standard names and units, quality flags as "*_flag"
// variables with flag_values and flag_meanings (WOCE).
#include <string>
#include <vector>

#include "model/ExchangeCast.h"

namespace zarnik {

// Writes the file whole or not at all (built in memory, then put in place through a temporary
// beside it). False with `error` naming the file.
bool WriteCfNetcdfFile(const std::string& path, const std::vector<TExchangeCast>& casts, std::string& error,
                       bool russian = false);

// The netCDF variable name of a parameter code ("Temp" is "temperature", "PSal" "salinity").
std::string CfVariableName(const std::string& code);

}  // namespace zarnik
