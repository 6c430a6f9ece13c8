#pragma once
// What a cache copy remembers of the files it was made from, so that it is used only while
// they are still the same files: a time stamp alone is not enough, since restoring an older
// backup with its time stamps (cp -p) leaves the newer copy looking fresh.
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchiveDatabase.h"

namespace zarnik {

struct TSourceStamp {
  std::string Path;
  long long Size = 0;
  long long ModifiedNs = 0;
  // The status change time: every write and every change of the other time stamps moves it
  // to the present, and no program can set it back.
  long long ChangedNs = 0;
  long long Inode = 0;
  long long Device = 0;
  std::string Fingerprint;
};

// The file's size and a 64-bit hash of its bytes; nothing when it cannot be read whole.
std::optional<std::string> ContentFingerprint(const std::string& path);

// The stamp of a file as it is now (a name that differs only in case is found as well), with
// its fingerprint when `withFingerprint`; nothing when the file cannot be read.
std::optional<TSourceStamp> ReadSourceStamp(const std::string& path, bool withFingerprint);

// Stores the stamps, in the order of the sources, in the cache being built.
bool WriteSourceStamps(TArchiveDatabase& cache, const std::vector<TSourceStamp>& stamps, std::string* error = nullptr);

// Whether the cache was made from these files (same order) as they are now. A file of
// another size has changed; one whose size, time stamps and identity all match has not;
// for any other the contents decide, and a stamp that matched by contents is brought up to
// date in the cache so the file is not read again next time.
bool CacheMatchesSources(const std::string& cachePath, const std::vector<std::string>& files);

}  // namespace zarnik
