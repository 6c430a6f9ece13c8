/*
 * Records what a cache remembers of its source files and checks that record against the files
 * later. ReadSourceStamp takes size, modification and status-change times, inode and device from
 * stat, and can add ContentFingerprint's hash of the bytes. WriteSourceStamps stores one row per
 * source, keyed by its position, while the cache is built. CacheMatchesSources reads those rows
 * back in position order and compares each with the file as it is now. It hashes a file only when
 * the size matches but another stat field differs, then writes the new stat fields back for files
 * whose contents still matched.
 */
#include "SourceStamp.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

#include "archive/ArchiveQuery.h"
#include "common/Paths.h"

namespace zarnik {

namespace {
const char* const kStampTable = "zarnik_cache_source";

// Writes the value as exactly 16 lowercase hex digits, filling from the right one nibble at a
// time; e.g. 255 gives "00000000000000ff".
std::string Hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 15];
  return text;
}

// Folds a timespec into one count of nanoseconds so stamps compare as single integers; e.g. 2 s
// and 5 ns give 2000000005.
long long Nanoseconds(const timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1000000000LL + static_cast<long long>(time.tv_nsec);
}

// The fingerprint is left out because CacheMatchesSources reads the current stamp without one.
bool SameExceptFingerprint(const TSourceStamp& a, const TSourceStamp& b) {
  return a.Size == b.Size && a.ModifiedNs == b.ModifiedNs && a.ChangedNs == b.ChangedNs && a.Inode == b.Inode &&
         a.Device == b.Device;
}
}  // namespace

std::optional<std::string> ContentFingerprint(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // FNV-1a over 8-byte words: each step is a bijection of the running value, so a change
  // confined to one word always changes the result; the size covers the zero padding of
  // the last word.
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t hash = 14695981039346656037ULL;
  std::uint64_t size = 0;
  // The 1 MiB block is a multiple of 8, so each full block splits into whole words and only the
  // final short read can end in a partial word.
  std::vector<char> block(1 << 20);
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const size_t count = static_cast<size_t>(in.gcount());
    if (count == 0) break;
    size += count;
    for (size_t offset = 0; offset < count; offset += 8) {
      std::uint64_t word = 0;
      // A partial last word is copied into a zeroed word, so the bytes it lacks stay zero.
      std::memcpy(&word, block.data() + offset, std::min<size_t>(8, count - offset));
      hash = (hash ^ word) * kPrime;
    }
    // A short read ends the loop. A file whose size is an exact multiple of the block ends instead
    // with a read of zero bytes.
    if (count < block.size()) break;
  }
  // Only a hard read error fails here; the end-of-file state after the last read is expected.
  if (in.bad()) return std::nullopt;
  hash = (hash ^ size) * kPrime;
  // E.g. a 10-byte file gives sixteen hex digits, a dash and "10".
  return Hex(hash) + "-" + std::to_string(size);
}

std::optional<TSourceStamp> ReadSourceStamp(const std::string& path, bool withFingerprint) {
  // stat is given the name as found on disk, but the stamp keeps the path as the caller gave it.
  const std::string found = FindFileNoCase(path);
  struct stat status {};
  if (::stat(found.c_str(), &status) != 0) return std::nullopt;
  TSourceStamp stamp;
  stamp.Path = path;
  stamp.Size = static_cast<long long>(status.st_size);
  stamp.ModifiedNs = Nanoseconds(status.st_mtim);
  stamp.ChangedNs = Nanoseconds(status.st_ctim);
  stamp.Inode = static_cast<long long>(status.st_ino);
  stamp.Device = static_cast<long long>(status.st_dev);
  if (withFingerprint) {
    auto fingerprint = ContentFingerprint(found);
    // A stamp asked for with a fingerprint is never returned without one.
    if (!fingerprint) return std::nullopt;
    stamp.Fingerprint = *fingerprint;
  }
  return stamp;
}

bool WriteSourceStamps(TArchiveDatabase& cache, const std::vector<TSourceStamp>& stamps, std::string* error) {
  // CREATE TABLE fails when the table already exists, so this expects a cache still being built;
  // the error is passed back.
  if (!cache.Execute(std::string("CREATE TABLE ") + kStampTable +
                         " (Position INTEGER, Path TEXT, Size INTEGER, ModifiedNs INTEGER, ChangedNs INTEGER,"
                         " Inode INTEGER, Device INTEGER, Fingerprint TEXT)",
                     error)) {
    return false;
  }
  for (size_t i = 0; i < stamps.size(); ++i) {
    const TSourceStamp& s = stamps[i];
    // Position is the index in `stamps`, the order CacheMatchesSources reads the rows back and
    // pairs them with its file list.
    const TSqlFragment insert(std::string("INSERT INTO ") + kStampTable + " VALUES (?,?,?,?,?,?,?,?)",
                              {static_cast<long long>(i), s.Path, s.Size, s.ModifiedNs, s.ChangedNs, s.Inode,
                               s.Device, s.Fingerprint});
    // Stops at the first failed insert; rows inserted before it remain.
    if (!cache.ExecuteBound(insert, error)) return false;
  }
  return true;
}

bool CacheMatchesSources(const std::string& cachePath, const std::vector<std::string>& files) {
  std::vector<TSourceStamp> recorded;
  {
    // The block scope closes this database before the update below opens the file again.
    TArchiveDatabase db;
    if (!db.Open(cachePath, false, false)) return false;
    TArchiveQuery query;
    // A cache made before the stamps were kept has no such table and is made again.
    if (!query.Open(db.Handle(), std::string("select Path, Size, ModifiedNs, ChangedNs, Inode, Device, Fingerprint"
                                             " from ") + kStampTable + " order by Position")) {
      return false;
    }
    for (query.First(); !query.Eof(); query.Next()) {
      TSourceStamp stamp;
      stamp.Path = query.FieldText(0);
      // Any non-integer value, NULL included, reads as -1, which no real file size equals.
      auto integer = [&](int column) {
        const TSqlValue& value = query.Field(column);
        return std::holds_alternative<long long>(value) ? std::get<long long>(value) : -1LL;
      };
      stamp.Size = integer(1);
      stamp.ModifiedNs = integer(2);
      stamp.ChangedNs = integer(3);
      stamp.Inode = integer(4);
      stamp.Device = integer(5);
      stamp.Fingerprint = query.FieldText(6);
      recorded.push_back(std::move(stamp));
    }
  }
  // A different count of sources rejects the cache before any file is read.
  if (recorded.size() != files.size()) return false;
  std::vector<std::pair<long long, TSourceStamp>> refreshed;  // position, stamp as it is now
  for (size_t i = 0; i < files.size(); ++i) {
    auto now = ReadSourceStamp(files[i], false);
    // A missing file or a changed size rejects the cache without hashing.
    if (!now || now->Size != recorded[i].Size) return false;
    // All stat fields agree, so the file counts as unchanged without being read.
    if (SameExceptFingerprint(*now, recorded[i])) continue;
    // Here only the bytes decide; e.g. a file copied to a new inode with the same contents still
    // matches and is queued for refresh.
    const auto fingerprint = ContentFingerprint(FindFileNoCase(files[i]));
    if (!fingerprint || *fingerprint != recorded[i].Fingerprint) return false;
    // The fresh stamp has no fingerprint; only its stat fields are written back, and the stored
    // fingerprint stays in place.
    refreshed.emplace_back(static_cast<long long>(i), *now);
  }
  if (!refreshed.empty()) {
    // Best effort: a cache that cannot be written (another program reading it, a read-only
    // folder) stays right; it only costs reading the file again next time.
    TArchiveDatabase db;
    if (db.Open(cachePath, true, false)) {
      for (const auto& [position, s] : refreshed) {
        // Results are not checked; the function returns true whether or not these updates are
        // stored.
        db.ExecuteBound(TSqlFragment(std::string("UPDATE ") + kStampTable +
                                         " SET ModifiedNs=?, ChangedNs=?, Inode=?, Device=? WHERE Position=?",
                                     {s.ModifiedNs, s.ChangedNs, s.Inode, s.Device, position}));
      }
    }
  }
  return true;
}

}  // namespace zarnik
