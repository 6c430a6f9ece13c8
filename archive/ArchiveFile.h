#pragma once
// Opening a relational archive file: a SQLite file is used as it is, an MS Access file
// through its SQLite cache copy.
#include <functional>
#include <optional>
#include <string>

#include "archive/ArchiveDatabase.h"
#include "archive/MdbImport.h"
#include "common/BackgroundTask.h"

namespace zarnik {

struct TArchiveOpenInfo {
  std::string CachePath;  // empty for a SQLite archive
  bool Imported = false;  // the cache was (re)built from the Access file by this opening
  bool Cancelled = false;  // the user stopped the import of the Access file
};

struct TArchiveOpenOptions {
  // The language of the reason given when the opening fails.
  bool Russian = false;
  // Watches the import of an Access file while it runs (progress, Cancel); returns false
  // when the user cancelled it. Without it the opening waits for the import.
  std::function<bool(TBackgroundTask& import)> WaitForImport;
  TMdbImportLimits ImportLimits;
  // Asks for the password of a server archive when ~/.pgpass and PGPASSWORD give none.
  std::function<std::optional<std::string>(const std::string& prompt)> AskPassword;
};

// Where the cache copy of an Access archive lives: next to it when its folder is writable,
// otherwise in the user's cache folder (XDG_CACHE_HOME or ~/.cache, "zarnik5").
std::string ArchiveCachePath(const std::string& archivePath);

// Opens the archive read-only; a server address (postgresql://host[:port]/database)
// connects to the archive on that server instead. The cache is rebuilt unless it was made from the Access file
// as it is now (SourceStamp.h). Fails when the file is neither SQLite nor Access, cannot be
// read, or has not the archive's schema (CheckArchiveSchema); `error` then gives the reason
// in the language of `options`, and `info` tells what happened to the cache even then.
bool OpenArchiveFile(const std::string& path, TArchiveDatabase& db, std::string* error = nullptr,
                     TArchiveOpenInfo* info = nullptr, const TArchiveOpenOptions& options = {});

// Opens an archive to change it: a SQLite archive file in place (not an Access file, whose
// cache copy is only read), or an archive on a server. A file without the indexes its
// space-time query needs gets them now. Fails, with `error` in the language asked for, when
// the file cannot be opened for writing, has not the archive's schema, or the indexes cannot
// be written.
bool OpenArchiveForWriting(const std::string& path, TArchiveDatabase& db, std::string* error = nullptr,
                           const TArchiveOpenOptions& options = {});

// Whether an open database has the archive's schema: the archive's tables as real tables with
// the columns its statements name, and no view or virtual table at all (either can make a
// statement that looks at a table run without end). `error` names what is wrong.
bool CheckArchiveSchema(TArchiveDatabase& db, bool russian, std::string* error = nullptr);

}  // namespace zarnik
