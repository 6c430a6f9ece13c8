#pragma once
// The loaded stations written out for other tools: each station's levels loaded as the
// profile windows load them, put into the neutral exchange cast with the quality flags the
// data source keeps, and written as WHP-Exchange or CF-netCDF.
#include <functional>
#include <string>
#include <vector>

#include "model/Cast.h"
#include "model/ExchangeCast.h"

namespace zarnik {

struct TZarnikContext;

// A flagged level of one parameter of one station, as an archive answers for it.
struct TExportFlaggedLevel {
  double Depth = 0;
  int Flag = 0;
};
// The flags of a station's parameter by the name the archive knows it by ("Temperature",
// "Salinity", an additional parameter's code); empty for data sources without flags.
using TExportFlagLookup = std::function<std::vector<TExportFlaggedLevel>(const TCast&, const std::string&)>;

enum class TExportFormat { WhpBottle, WhpCtd, CfNetcdf };

struct TExportResult {
  int Casts = 0;
  long long Levels = 0;
  int Flags = 0;
  std::vector<std::string> Skipped;  // stations whose levels could not be loaded, with why
  std::vector<std::string> Files;    // what was written
};

// The exchange casts of the loaded stations (only the marked ones with `markedOnly`); the
// port shows the progress. The level arrays of the current station are loaded again at the
// end, so the windows go on showing what they showed.
std::vector<TExchangeCast> CollectExchangeCasts(TZarnikContext& context, bool markedOnly, const TExportFlagLookup& flags,
                                                TExportResult& result);

// Collects and writes, whole or not at all: one file for bottle style and netCDF, a folder of
// one "_ct1.csv" file per station for CTD style (the folder must not exist yet or be empty).
// False with `error` in the interface language.
bool ExportLoadedStations(TZarnikContext& context, TExportFormat format, const std::string& path, bool markedOnly,
                          const TExportFlagLookup& flags, TExportResult& result, std::string& error);

}  // namespace zarnik
