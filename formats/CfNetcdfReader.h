#pragma once
// Profiles from netCDF files: the CF discrete-sampling-geometry layouts of featureType
// "profile" (a single profile, orthogonal and incomplete multidimensional arrays, contiguous
// and indexed ragged arrays, which covers the World Ocean Database's files) and Argo profile
// files, read through netCDF-C.
#include <string>

#include "model/ExchangeCast.h"

namespace zarnik {

// Reads every profile of the file. On failure `error` names the file and what is wrong with
// it (in Russian with `russian`) and the report holds no casts; profiles or levels left out of
// a readable file are listed in the report's Skipped texts.
TExchangeReadReport ReadCfNetcdfFile(const std::string& path, std::string& error, bool russian = false);

}  // namespace zarnik
