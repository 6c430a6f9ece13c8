#pragma once
// Writing a relational archive in SQLite from directory data sets: the demonstration
// archive and the fixtures are made this way.
#include <string>
#include <vector>

#include "archive/ArchiveDatabase.h"

namespace zarnik {

// Creates the archive's tables and indexes in an empty database (a file or a server
// database; on a server also the date functions); `parameterCodes` get a level table each
// (ID_Cast, Pres, the value and its flag column).
bool CreateArchiveSchema(TArchiveDatabase& db, const std::vector<std::string>& parameterCodes,
                         std::string* error = nullptr);

// The indexes a SQLite archive's space-time query by area needs (a station's parameters, the
// area's latitudes), each made unless an index of its name is there. Archives written
// here get them with their schema; an archive file made elsewhere gets them when it is opened
// for writing (OpenArchiveForWriting), never when it is only read.
bool CreateArchiveQueryIndexes(TArchiveDatabase& db, std::string* error = nullptr);

// The server's Year() and Month(), as statements.
const char* ServerArchiveFunctions();
// The indexes of a server archive on the columns its statements join and filter on.
std::string ServerArchiveIndexes(const std::vector<std::string>& parameterCodes);

struct TArchiveCruiseSource {
  std::string StationsFile;  // a directory data set's stations file
  std::string CruiseName;
  std::string ShipName;
  std::string Region;
};

struct TArchiveParameterSource {
  std::string Code;  // table and column name in the archive; letters, digits and "_"
  std::string Name;
  std::string Unit;
  int Column = 0;    // 1-based column of the cast data files
};

// A quality flag put on one level of one station.
struct TArchiveFlagSource {
  std::string CruiseName;
  std::string StationName;
  double Depth = 0;
  std::string Code;  // "Temp", "PSal" or a parameter code
  int Flag = 0;
};

struct TArchiveWriteStats {
  int Cruises = 0;
  int Casts = 0;
  long long Levels = 0;
  int Flags = 0;
};

// Reads every data set (stations file and cast data files, with the depth, temperature and
// salinity in columns 1, 2, 3) and writes the archive file whole or not at all. Returns
// false with `error` naming the file or the flag that failed.
bool WriteArchiveFromDataSets(const std::string& outPath, const std::vector<TArchiveCruiseSource>& cruises,
                              const std::vector<TArchiveParameterSource>& parameters,
                              const std::vector<TArchiveFlagSource>& flags, std::string* error = nullptr,
                              TArchiveWriteStats* stats = nullptr);

}  // namespace zarnik
