#pragma once
// Exchange casts written as the program's own directory data sets: a folder per cruise with
// its stations file and cast data files, and one settings file naming them all, which
// File > "Open data set" loads.
#include <string>
#include <vector>

#include "formats/FormatError.h"
#include "model/ExchangeCast.h"

namespace zarnik {

// The settings file's name inside the folder.
inline constexpr const char* kImportSettingsName = "import.rce";

// Writes the casts into the folder `directory`, which must not exist or be empty; the folder
// is built beside it and put in its place in one step, so it is written whole or not at all.
// Cast data files hold depth, temperature and salinity, then the chemical variables the
// program knows (O2, pH, Alk, PO4, Total_P, SiO3, Si, NO2, NO3, NO2_NO3, Total_N, NH4, H2S),
// then every other parameter, under a header line naming the columns. A directory data set
// keeps no quality flags, so values flagged other than good are written as missing (the
// archive keeps them with their flags). The notes in `result` are in Russian with `russian`.
bool WriteExchangeDataSets(const std::string& directory, const std::vector<TExchangeCast>& casts,
                           TImportResult& result, TFormatError& error, bool russian = false);

}  // namespace zarnik
