/*
 * Swaps a finished file into place: the old target's journal, WAL and shared-memory files are
 * renamed to names built from `built`, then `built` is renamed onto `target` (over it, or with
 * RENAME_NOREPLACE only where nothing exists). The moved companions are deleted on success and
 * renamed back on failure.
 */
#include "archive/DatabaseReplacement.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace zarnik {

bool ReplaceDatabaseFile(const std::string& built, const std::string& target, bool replace, std::string& error) {
  // `built` is a fresh name of this run beside `target`, so names derived from it are free.
  std::vector<std::pair<std::string, std::string>> aside;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string companion = target + suffix, moved = built + suffix;
    if (std::rename(companion.c_str(), moved.c_str()) == 0) aside.emplace_back(companion, moved);
  }
  const int renamed = replace ? std::rename(built.c_str(), target.c_str())
                              : ::renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  // Read at once, because the renames and removals in the loop below may overwrite errno.
  const int reason = errno;
  for (const auto& [companion, moved] : aside) {
    if (renamed == 0) std::remove(moved.c_str());
    else std::rename(moved.c_str(), companion.c_str());
  }
  if (renamed != 0) error = std::strerror(reason);
  return renamed == 0;
}

}  // namespace zarnik
