#pragma once
// Loading a relational archive into a PostgreSQL server database: every table of an archive
// file (SQLite, or the SQLite copy of an Access file) goes over by bulk COPY, followed by the
// date functions and the indexes of the archive's statements, all in one transaction.
#include <functional>
#include <string>

#include "archive/ArchiveDatabase.h"

namespace zarnik {

struct TServerCopyStats {
  int Tables = 0;
  long long Rows = 0;
};

// Copies the open archive `source` into the database at `address`. The target must not yet
// hold an archive (no Cruise_Titles table). Either everything is there at the end or, on any
// failure, nothing: `error` then says why. `progress` hears of each table as it starts.
bool CopyArchiveToServer(TArchiveDatabase& source, const std::string& address, const TServerOptions& options,
                         std::string* error = nullptr, TServerCopyStats* stats = nullptr,
                         const std::function<void(const std::string& table)>& progress = {});

}  // namespace zarnik
