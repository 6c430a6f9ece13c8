#pragma once
// Opening a relational archive file: a SQLite file is used as it is, an MS Access file
// through its SQLite cache copy.
#include <string>

#include "archive/ArchiveDatabase.h"

namespace zarnik {

struct TArchiveOpenInfo {
  std::string CachePath;  // empty for a SQLite archive
  bool Imported = false;  // the cache was (re)built from the Access file by this opening
};

// Where the cache copy of an Access archive lives: next to it when its folder is writable,
// otherwise in the user's cache folder (XDG_CACHE_HOME or ~/.cache, "zarnik5").
std::string ArchiveCachePath(const std::string& archivePath);

// Opens the archive read-only. The cache is rebuilt when it is missing or older than the
// archive. Fails when the file is neither SQLite nor Access, cannot be read, or lacks the
// archive's tables; `info` tells what happened to the cache even then.
bool OpenArchiveFile(const std::string& path, TArchiveDatabase& db, std::string* error = nullptr,
                     TArchiveOpenInfo* info = nullptr);

}  // namespace zarnik
