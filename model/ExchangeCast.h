#pragma once
// A cast as the public exchange formats carry it (bottle and CTD files, profile files,
// instrument files): the neutral form between their readers and writers and the program's
// own stores (directory data sets, the relational archive). Values are kept as the file gave
// them, with their quality flags, so nothing is decided about them before the user sees them.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace zarnik {

// WOCE quality flags, the convention the stores keep; other conventions (Argo, WOD) are
// mapped onto it by their readers.
enum TExchangeFlag : int {
  efNone = 0,           // no flag given
  efNotCalibrated = 1,
  efGood = 2,
  efQuestionable = 3,
  efBad = 4,
  efNotReported = 5,
  efMeanOfReplicates = 6,
  efNotSampled = 9,
};

// A code of the WOCE scale (1..9); 0 and negative codes belong to other conventions.
inline constexpr bool IsWoceFlag(long long code) { return code >= 1 && code <= 9; }

inline constexpr double kExchangeMissing = NAN;

// One measured quantity of a cast, one entry per level of the cast.
struct TExchangeParameter {
  std::string Code;  // archive parameter code: "Temp", "PSal", "Oxygen", "Nitrate", ...
  std::string Name;  // the file's own name of the column or variable, e.g. "CTDTMP"
  std::string Unit;  // the file's unit text, e.g. "ITS-90", "PSS-78", "UMOL/KG"
  std::vector<double> Values;  // NaN where missing or filled
  // The TExchangeFlag of each level. Empty when the file gives none, or when every level has
  // the same flag, which is then SameFlag: most profiles of a large file are flagged alike,
  // and a vector of equal flags per parameter and cast was a large part of an import's time.
  std::vector<int> Flags;
  int SameFlag = efNone;  // the flag of every level while Flags is empty

  // The flag of a level whichever way it is kept; efNone past the end of Flags.
  int FlagAt(size_t level) const {
    if (Flags.empty()) return SameFlag;
    return level < Flags.size() ? Flags[level] : static_cast<int>(efNone);
  }
  bool HasFlags() const { return !Flags.empty() || SameFlag != efNone; }
  // One flag per level of Values, spelled out.
  std::vector<int> LevelFlags() const {
    std::vector<int> flags(Values.size());
    for (size_t level = 0; level < flags.size(); ++level) flags[level] = FlagAt(level);
    return flags;
  }
};

struct TExchangeCast {
  std::string Cruise;   // expocode or cruise name
  std::string Ship;
  std::string Station;  // station name as the file gives it
  int CastNumber = 1;
  double Lat = NAN;     // degrees, north positive
  double Lon = NAN;     // degrees, east positive, -180..180
  double DateTime = 0;  // days since 30 December 1899 with fraction (UTC); 0 = no date
  double SeaDepth = 0;  // metres; 0 = unknown
  // The depth axis in metres, positive down, strictly increasing after reading. When the file
  // gave pressure, Pressure holds it (dbar) and Depth the depth computed from it at Lat.
  std::vector<double> Depth;
  std::vector<double> Pressure;  // empty when the file gave depth
  std::vector<TExchangeParameter> Parameters;
  std::string SourceFile;  // where the cast came from, for reports
};

// What a reader made of one file: the casts, and every cast or level it left out with why.
struct TExchangeReadReport {
  std::vector<TExchangeCast> Casts;
  std::vector<std::string> Skipped;  // "file: line 12: ..." texts
  std::vector<std::string> Notes;    // e.g. how pressure was turned into depth
};

// What a store (directory data sets or an archive file) received from an import.
struct TImportResult {
  int Casts = 0;
  long long Levels = 0;
  std::string SettingsFile;        // the settings file to open (data sets) or the archive file
  std::vector<std::string> Notes;  // what the store did to the values, for the report
};

}  // namespace zarnik
