#pragma once
// Writing Paradox banks from directory data sets with pxlib: the demonstration banks and
// fixtures are made this way.
#include <string>
#include <vector>

#include "archive/ArchiveWriter.h"

namespace zarnik {

struct TBankLevelMark {
  std::string StationName;
  double Depth = 0;
  std::string Parameter;  // the flagged parameter (institute bank); empty for a QC code
  std::string Code;       // QC code (personal bank) or flag number (institute bank)
};

struct TBankWriteStats {
  int Cruises = 0;
  int Casts = 0;
  long long Levels = 0;
  int Marks = 0;
};

// The personal bank: Cast.db, TS.db, ID_Ship.db and Cruise.db in `directory` (created when
// missing). Cruise names become the cruise and the stage "1"; ship names are also the ship
// codes. Marks set the QC code of a level.
bool WriteKelvoBank(const std::string& directory, const std::vector<TArchiveCruiseSource>& cruises,
                    const std::vector<TBankLevelMark>& marks, std::string* error = nullptr,
                    TBankWriteStats* stats = nullptr);

// The institute bank: WorkCast.db, WorkChemTSData.db, Parameters.db, WorkFlags.db and
// ParamName.db. Marks set the flag of a parameter at a level.
bool WriteTeskBank(const std::string& directory, const std::vector<TArchiveCruiseSource>& cruises,
                   const std::vector<TArchiveParameterSource>& parameters, const std::vector<TBankLevelMark>& marks,
                   std::string* error = nullptr, TBankWriteStats* stats = nullptr);

}  // namespace zarnik
