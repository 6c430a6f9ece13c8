#pragma once
// Casts written as WHP-Exchange files: one bottle-style file with a row per level of every
// cast, or a CTD-style file per cast with its header lines; parameter and unit lines, a
// "_FLAG_W" column after every parameter that has quality flags, -999 for missing values and
// END_DATA.
#include <string>
#include <vector>

#include "model/ExchangeCast.h"

namespace zarnik {

// The exchange file's mnemonic and default unit of a parameter ("Temp" is CTDTMP, ITS-90).
struct TWhpColumnName {
  std::string Name;
  std::string Unit;
};
TWhpColumnName WhpColumnName(const TExchangeParameter& parameter);

// The text of a bottle-style file; `stamp` is the first line's date and signature
// ("20261213ZARNIK").
std::string WhpBottleText(const std::vector<TExchangeCast>& casts, const std::string& stamp);
// The text of a CTD-style file of one cast.
std::string WhpCtdText(const TExchangeCast& cast, const std::string& stamp);

// Today's stamp (UTC date followed by the program's signature).
std::string WhpStamp();

// Each file is written whole or not at all. False with `error` naming the file.
bool WriteWhpBottleFile(const std::string& path, const std::vector<TExchangeCast>& casts, std::string& error,
                        bool russian = false);
bool WriteWhpCtdFile(const std::string& path, const TExchangeCast& cast, std::string& error, bool russian = false);

}  // namespace zarnik
