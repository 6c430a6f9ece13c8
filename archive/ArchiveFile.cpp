#include "ArchiveFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "archive/MdbImport.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"

namespace zarnik {

namespace fs = std::filesystem;

namespace {
bool LooksLikeSqliteFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  if (!in.read(header, sizeof header)) return false;
  return std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
}

bool CacheIsFresh(const std::string& archive, const std::string& cache) {
  std::error_code e1, e2;
  const auto archiveTime = fs::last_write_time(archive, e1);
  const auto cacheTime = fs::last_write_time(cache, e2);
  return !e1 && !e2 && cacheTime >= archiveTime && LooksLikeSqliteFile(cache);
}
}  // namespace

std::string ArchiveCachePath(const std::string& archivePath) {
  std::error_code ignored;
  const fs::path absolute = fs::absolute(archivePath, ignored);
  const std::string directory = absolute.parent_path().string();
  const std::string name = absolute.filename().string() + ".zarnik-cache.sqlite";
  if (::access(directory.empty() ? "." : directory.c_str(), W_OK) == 0) return JoinPath(directory, name);
  std::string base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = JoinPath(home, ".cache");
  } else {
    base = fs::temp_directory_path(ignored).string();
  }
  const std::string folder = JoinPath(base, "zarnik5");
  fs::create_directories(folder, ignored);
  // Archives of the same name in different folders get different caches.
  const size_t hash = std::hash<std::string>{}(absolute.string());
  return JoinPath(folder, FormatInteger(static_cast<long long>(hash % 1000000007ULL)) + "-" + name);
}

bool OpenArchiveFile(const std::string& path, TArchiveDatabase& db, std::string* error, TArchiveOpenInfo* info) {
  auto fail = [&](const std::string& why) {
    db.Close();
    if (error) *error = why;
    return false;
  };
  TArchiveOpenInfo opened;
  std::string source = path;
  if (!FileExists(path)) return fail("file not found");
  if (!LooksLikeSqliteFile(path)) {
    if (!LooksLikeAccessFile(path)) return fail("not an archive file");
    opened.CachePath = ArchiveCachePath(path);
    if (!CacheIsFresh(path, opened.CachePath)) {
      std::string why;
      if (!ImportMdbToSqlite(path, opened.CachePath, &why)) return fail(why);
      opened.Imported = true;
    }
    source = opened.CachePath;
  }
  if (info) *info = opened;
  std::string why;
  if (!db.Open(source, false, false, &why)) return fail(why);
  // Reading the schema touches the file's pages, so a damaged file fails here, not later.
  for (const char* table : {"Cruise_Titles", "Cast_Titles"}) {
    TArchiveQuery probe;
    if (!probe.Open(db.Handle(), TSqlFragment(std::string("select count(*) from ") + QuoteIdentifier(table)), &why)) {
      return fail(why);
    }
  }
  return true;
}

}  // namespace zarnik
