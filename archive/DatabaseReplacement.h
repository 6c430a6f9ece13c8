#pragma once
// Puts a finished SQLite file in the place of another.
#include <string>

namespace zarnik {

// Renames `built` to `target` (with `replace` false, only when `target` does not exist). A
// rollback journal or write-ahead log that a crashed writer left beside the old `target`
// would be taken by SQLite for the new file's and played into it, so these go with the old
// file: they are moved aside first, put back when the rename fails, and removed after it.
// False with `error` (the system's reason) when `built` could not be put in place.
bool ReplaceDatabaseFile(const std::string& built, const std::string& target, bool replace, std::string& error);

}  // namespace zarnik
