#pragma once
// MS Access files (.mdb, .accdb) copied into SQLite with libmdb, so that the archive's
// statements run on them.
#include <string>

namespace zarnik {

struct TMdbImportStats {
  int Tables = 0;
  long long Rows = 0;
};

// How long and how much memory beyond what the program already uses the import may take;
// zero: a minute plus a second for every 4 MB of the file, and 2 GB plus eight times the
// file's size.
struct TMdbImportLimits {
  int Seconds = 0;
  long long ExtraMemory = 0;
};

// Copies every user table of the Access file into a new SQLite file at `sqlitePath`
// (written to a temporary file first and renamed into place, so a failed import leaves no
// half-written cache). Numbers keep their binary values, dates and times become day counts
// (days since 30 December 1899), empty fields become NULL. Columns named ID_Cast or
// ID_Cruise are indexed. The reading runs in a child process within `limits`, so a damaged
// file that libmdb cannot finish ends in an error instead of a hung program.
bool ImportMdbToSqlite(const std::string& mdbPath, const std::string& sqlitePath, std::string* error = nullptr,
                       TMdbImportStats* stats = nullptr, const TMdbImportLimits& limits = {});

// Whether the file starts like a Jet or ACE database.
bool LooksLikeAccessFile(const std::string& path);

}  // namespace zarnik
