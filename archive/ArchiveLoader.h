#pragma once
// The relational archive's loaders: stations of a query result into the cast set, one
// station's levels into the level arrays, and the cast-set driver's branch for the archive.
#include <string>
#include <vector>

namespace zarnik {

struct TZarnikContext;
struct TCast;
struct TSelectionState;
class TDataModule1;

// The most stations one selection may load.
inline constexpr int ArchiveCastLimit = 50000;

// What carries over between the queries of one load run.
struct TArchiveLoadRun {
  std::string PreviousName = "-88";
  int Loaded = 0;
  bool Stopped = false;  // the running count passed the limit; no further query
};

// A new data set for an archive cruise. `archiveName` is the name as the archive stores it,
// used to count the cruise's parameters and listed among the selected cruises; `name` the
// data set's name.
void AddArchiveCruise(TZarnikContext& context, TDataModule1& module, TSelectionState& selection,
                      const std::string& name, const std::string& archiveName);

// Appends the stations of the cast query that just ran on DataQry.
void LoadArchiveCasts(TZarnikContext& context, TDataModule1& module, TSelectionState& selection,
                      TArchiveLoadRun& run);

// Refills the level arrays of the cast set for one archive station.
void LoadArchiveLevels(TZarnikContext& context, TDataModule1& module, const TCast& cast);

// The driver's branch for the archive: the stations of the selection made in the dialog.
void LoadArchiveCastSet(TZarnikContext& context, TDataModule1& module, TSelectionState& selection);

struct TArchiveFlag {
  double Pres = 0;
  double Value = 0;
  double Flag = 0;
};

// The quality flags of a displayed variable, by its catalogue name ("Temperature" and
// "Salinity" read the level table's flags, other names are parameter codes).
std::vector<TArchiveFlag> QueryArchiveFlags(TDataModule1& module, long long castID, const std::string& varName);

}  // namespace zarnik
