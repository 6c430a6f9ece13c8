#pragma once
// Argo profile files (core "*_prof.nc" and single-cycle files): N_PROF profiles of N_LEVELS
// levels with PRES, TEMP, PSAL and their adjusted values and one-character QC flags.
#include <string>

#include "model/ExchangeCast.h"

namespace zarnik {

class TNetcdfFile;

bool IsArgoProfileFile(const TNetcdfFile& file);

// The WOCE flag for an Argo QC character; efNone for a blank.
int ArgoQcToWoce(char qc);

// Reads the profiles: adjusted values for every parameter of a profile that has them (or
// whose data mode is adjusted or delayed), the raw values otherwise. False with `error` when
// the file lacks what an Argo profile file must hold.
bool ReadArgoProfiles(const TNetcdfFile& file, const std::string& path, TExchangeReadReport& report, std::string& error,
                      bool russian);

}  // namespace zarnik
