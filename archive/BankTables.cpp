/*
 * Keeps one SQLite copy of a bank's Paradox tables at a cache path derived from the first table
 * file, and rebuilds it when a source stamp differs or a table is missing. A rebuild is written
 * into a temporary file with the tables, their source stamps and `indexSql`, all in one
 * transaction, and then takes the cache's place. If the rebuild fails, the old cache file is left
 * as it was.
 */
#include "BankTables.h"

#include <unistd.h>

#include <filesystem>

#include "archive/ArchiveFile.h"
#include "archive/DatabaseReplacement.h"
#include "archive/KelvoDataModule.h"
#include "archive/SourceStamp.h"
#include "common/Paths.h"

namespace zarnik {

namespace fs = std::filesystem;

namespace {
// The cache is fresh only when its stored stamps match the files and it has a table for every
// file.
bool CacheIsFresh(const std::string& cache, const std::vector<std::string>& files) {
  if (!CacheMatchesSources(cache, files)) return false;
  TArchiveDatabase db;
  if (!db.Open(cache, false, false)) return false;
  // A bank that moved has its tables under other names.
  for (const std::string& file : files) {
    if (!db.HasTable(file)) return false;
  }
  return true;
}
}  // namespace

bool OpenBankTables(TArchiveDatabase& db, const std::vector<std::string>& files, const std::string& indexSql,
                    std::string* error, TBankOpenInfo* info) {
  TBankOpenInfo opened;
  opened.CachePath = ArchiveCachePath(files.front());
  std::string why;
  if (!CacheIsFresh(opened.CachePath, files)) {
    // The process id keeps two processes from building in the same temporary file, and a leftover
    // file from an earlier run is removed first.
    const std::string temporary = opened.CachePath + ".part" + std::to_string(::getpid());
    std::error_code ignored;
    fs::remove(temporary, ignored);
    bool ok;
    {
      TArchiveDatabase copy;
      // Journaling and syncing are off because a failed build throws the temporary file away; the
      // whole copy runs in one transaction.
      ok = copy.Open(temporary, true, true, &why) &&
           copy.Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", &why);
      std::vector<TSourceStamp> stamps;
      for (size_t i = 0; ok && i < files.size(); ++i) {
        // The stamp comes first, so a change made while the table is read shows next time.
        const auto stamp = ReadSourceStamp(files[i], true);
        ok = CopyParadoxTable(copy, files[i], &why);
        // A table that was copied but has no stamp fails the build, because without its stamp the
        // cache could never be judged fresh.
        if (ok && !stamp) {
          ok = false;
          why = files[i] + ": cannot be read";
        }
        if (ok) stamps.push_back(*stamp);
      }
      if (ok) ok = WriteSourceStamps(copy, stamps, &why);
      if (ok) ok = copy.Execute(indexSql, &why) && copy.Execute("COMMIT", &why);
    }
    // The inner scope has already closed `copy`, so the file is complete before it replaces the
    // cache.
    if (ok) {
      std::string reason;
      ok = ReplaceDatabaseFile(temporary, opened.CachePath, true, reason);
      if (!ok) why = opened.CachePath + ": " + reason;
    }
    if (!ok) {
      fs::remove(temporary, ignored);
      if (error) *error = why;
      return false;
    }
    opened.Imported = true;
  }
  // Opens the cache, whether it was fresh or has just been rebuilt; on failure, `info` is left
  // untouched.
  if (!db.Open(opened.CachePath, false, false, &why)) {
    if (error) *error = why;
    return false;
  }
  if (info) *info = opened;
  return true;
}

}  // namespace zarnik
