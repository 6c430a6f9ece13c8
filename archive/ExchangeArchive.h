#pragma once
// Exchange casts written as a relational archive (SQLite): cruises, casts, and level tables
// that keep every value with its quality flag, so the profile windows' flag marks show them.
#include <string>
#include <vector>

#include "model/ExchangeCast.h"

namespace zarnik {

struct TExchangeArchiveStats {
  int Cruises = 0;
  int Casts = 0;
  long long Levels = 0;  // level rows written over all level tables
  std::vector<std::string> Notes;
};

// Writes the archive file whole or not at all (a temporary beside it, renamed at the end).
// An existing file is replaced only when `replace` is set. Temperature and salinity go to
// the PTS table ("Temp", "PSal"), every other code to a table of its own; the depth of each
// level is what the archive's loaders read as the level's depth. False with `error` naming
// the file and the reason; the notes and messages are in Russian when `russian` is set.
bool WriteArchiveFromExchangeCasts(const std::string& outPath, const std::vector<TExchangeCast>& casts, bool replace,
                                   TExchangeArchiveStats& stats, std::string& error, bool russian = false);

// The archive as the store of an import (the archive sink every front end hands the import):
// WriteArchiveFromExchangeCasts, with what it wrote as the import's result.
bool WriteArchiveImport(const std::string& outPath, const std::vector<TExchangeCast>& casts, bool replace, bool russian,
                        TImportResult& result, std::string& error);

}  // namespace zarnik
