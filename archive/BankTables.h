#pragma once
// A bank's Paradox tables as one SQLite copy, kept as a cache file and read again only when
// a table changed.
#include <string>
#include <vector>

#include "archive/ArchiveDatabase.h"

namespace zarnik {

struct TBankOpenInfo {
  std::string CachePath;
  bool Imported = false;  // the .db files were read by this opening
};

// Opens the copy of the tables `files` (full paths; each becomes a table of that name).
// `indexSql` runs once after a fresh copy. Fails naming the file that cannot be read.
bool OpenBankTables(TArchiveDatabase& db, const std::vector<std::string>& files, const std::string& indexSql,
                    std::string* error = nullptr, TBankOpenInfo* info = nullptr);

}  // namespace zarnik
