#include "MdbImport.h"

#include <glib.h>
// libmdb's header is C and needs glib first.
extern "C" {
#include <mdbtools.h>
}
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "archive/ArchiveDatabase.h"
#include "common/NumberFormat.h"

namespace zarnik {

namespace {

enum class TargetType { Integer, Real, RawDouble, RawSingle, Text, Numberish, Unsupported };

TargetType TargetOf(int mdbType) {
  switch (mdbType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
      return TargetType::Integer;
    case MDB_FLOAT:
      return TargetType::RawSingle;
    case MDB_DOUBLE:
    case MDB_DATETIME:
      return TargetType::RawDouble;
    case MDB_MONEY:
    case MDB_NUMERIC:
      return TargetType::Numberish;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
    case MDB_BINARY:
    case MDB_OLE:
    case MDB_COMPLEX:
      return TargetType::Text;
    default:
      // Types libmdb cannot decode (the extended date/time of newer files) stay empty.
      return TargetType::Unsupported;
  }
}

const char* SqlTypeOf(TargetType type) {
  switch (type) {
    case TargetType::Integer:
      return "INTEGER";
    case TargetType::Real:
    case TargetType::RawDouble:
    case TargetType::RawSingle:
    case TargetType::Numberish:
      return "REAL";
    default:
      return "TEXT";
  }
}

bool SameNoCase(const char* a, const char* b) { return g_ascii_strcasecmp(a, b) == 0; }

struct MdbCloser {
  void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableCloser {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// libmdb writes money and exact numerics as text; under a locale with a decimal comma the
// text may carry a comma.
std::optional<double> ParseNumberText(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return ParseDouble(text);
}

bool CopyTable(MdbHandle* mdb, MdbCatalogEntry* entry, sqlite3* db, long long& rows, std::string& error) {
  std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
  if (!table) {
    error = std::string("cannot read table ") + entry->object_name;
    return false;
  }
  mdb_read_columns(table.get());
  mdb_rewind_table(table.get());
  const unsigned columnCount = table->num_cols;
  std::vector<MdbColumn*> columns(columnCount);
  std::vector<TargetType> targets(columnCount);
  std::vector<std::vector<char>> buffers(columnCount);
  std::vector<int> lengths(columnCount, 0);
  const std::string tableName = entry->object_name;

  std::string create = "CREATE TABLE " + QuoteIdentifier(tableName) + " (";
  std::string insert = "INSERT INTO " + QuoteIdentifier(tableName) + " VALUES (";
  std::vector<std::string> indexed;
  for (unsigned i = 0; i < columnCount; ++i) {
    columns[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    targets[i] = TargetOf(columns[i]->col_type);
    if (i) {
      create += ", ";
      insert += ",";
    }
    create += QuoteIdentifier(columns[i]->name) + " " + SqlTypeOf(targets[i]);
    insert += "?";
    // Binary values are read straight from the row; only texts need libmdb's conversion.
    if (targets[i] == TargetType::Text || targets[i] == TargetType::Numberish || columns[i]->col_type == MDB_BOOL) {
      buffers[i].assign(MDB_BIND_SIZE, 0);
      mdb_bind_column(table.get(), static_cast<int>(i) + 1, buffers[i].data(), &lengths[i]);
    }
    if (SameNoCase(columns[i]->name, "ID_Cast") || SameNoCase(columns[i]->name, "ID_Cruise")) {
      indexed.emplace_back(columns[i]->name);
    }
  }
  create += ")";
  insert += ")";
  char* message = nullptr;
  if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : "cannot create table";
    sqlite3_free(message);
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  while (mdb_fetch_row(table.get())) {
    for (unsigned i = 0; i < columnCount; ++i) {
      const MdbColumn* col = columns[i];
      const int index = static_cast<int>(i) + 1;
      if (col->col_type == MDB_BOOL) {
        sqlite3_bind_int(stmt, index, buffers[i][0] == '1' ? 1 : 0);
        continue;
      }
      if (col->cur_value_len <= 0 || targets[i] == TargetType::Unsupported) {
        sqlite3_bind_null(stmt, index);
        continue;
      }
      void* page = mdb->pg_buf;
      const int start = col->cur_value_start;
      switch (targets[i]) {
        case TargetType::Integer:
          if (col->col_type == MDB_BYTE) {
            sqlite3_bind_int(stmt, index, mdb_get_byte(page, start));
          } else if (col->col_type == MDB_INT) {
            sqlite3_bind_int(stmt, index, static_cast<std::int16_t>(mdb_get_int16(page, start)));
          } else {
            sqlite3_bind_int64(stmt, index, static_cast<std::int32_t>(mdb_get_int32(page, start)));
          }
          break;
        case TargetType::RawDouble:
          sqlite3_bind_double(stmt, index, mdb_get_double(page, start));
          break;
        case TargetType::RawSingle:
          sqlite3_bind_double(stmt, index, mdb_get_single(page, start));
          break;
        case TargetType::Numberish: {
          const std::string text(buffers[i].data(), strnlen(buffers[i].data(), buffers[i].size()));
          if (auto value = ParseNumberText(text)) {
            sqlite3_bind_double(stmt, index, *value);
          } else if (text.empty()) {
            sqlite3_bind_null(stmt, index);
          } else {
            sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          }
          break;
        }
        default: {
          const size_t size = strnlen(buffers[i].data(), buffers[i].size());
          if (size == 0) {
            sqlite3_bind_null(stmt, index);
          } else {
            sqlite3_bind_text(stmt, index, buffers[i].data(), static_cast<int>(size), SQLITE_TRANSIENT);
          }
          break;
        }
      }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      error = sqlite3_errmsg(db);
      sqlite3_finalize(stmt);
      return false;
    }
    sqlite3_reset(stmt);
    ++rows;
  }
  sqlite3_finalize(stmt);
  for (const std::string& column : indexed) {
    const std::string sql = "CREATE INDEX " + QuoteIdentifier(tableName + "_" + column) + " ON " +
                            QuoteIdentifier(tableName) + " (" + QuoteIdentifier(column) + ")";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      error = message ? message : "cannot create index";
      sqlite3_free(message);
      return false;
    }
  }
  return true;
}

}  // namespace

bool LooksLikeAccessFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return false;
  const std::string_view tag(header + 4, 15);
  return tag == "Standard Jet DB" || tag == "Standard ACE DB";
}

namespace {

// The import itself, in whichever process calls it; the caller has checked the file's kind.
bool ImportInThisProcess(const std::string& mdbPath, const std::string& sqlitePath, std::string* error,
                         TMdbImportStats* stats) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(mdbPath.c_str(), MDB_NOFLAGS));
  if (!mdb) return fail("libmdb cannot open the file");
  if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) return fail("cannot read the table catalogue");

  const std::string temporary = sqlitePath + ".part" + std::to_string(::getpid());
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  bool ok = false;
  TMdbImportStats counted;
  {
    TArchiveDatabase db;
    if (!db.Open(temporary, true, true, &why)) return fail(why);
    // The cache is rebuilt from the Access file whenever it is lost, so it needs no journal.
    db.Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    ok = true;
    for (unsigned i = 0; ok && i < mdb->num_catalog; ++i) {
      auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
      if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
      ok = CopyTable(mdb.get(), entry, db.Handle(), counted.Rows, why);
      if (ok) ++counted.Tables;
    }
    if (ok) ok = db.Execute("COMMIT", &why);
  }
  if (!ok) {
    std::filesystem::remove(temporary, ignored);
    return fail(why);
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, sqlitePath, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, ignored);
    return fail(renameError.message());
  }
  if (stats) *stats = counted;
  return true;
}


// The address space the process has mapped now, in bytes.
long long MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  statm >> pages;
  return pages * ::sysconf(_SC_PAGESIZE);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ImportMdbToSqlite(const std::string& mdbPath, const std::string& sqlitePath, std::string* error,
                       TMdbImportStats* stats, const TMdbImportLimits& limits) {
  auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  if (!LooksLikeAccessFile(mdbPath)) return fail("not an MS Access file");
  std::error_code sizeError;
  const auto fileSize = std::filesystem::file_size(mdbPath, sizeError);
  const long long fileBytes = sizeError ? 0 : static_cast<long long>(fileSize);
  const int seconds = limits.Seconds > 0 ? limits.Seconds : 60 + static_cast<int>(fileBytes / (4 << 20));
  const long long extraMemory = limits.ExtraMemory > 0 ? limits.ExtraMemory : (2LL << 30) + 8 * fileBytes;

  // libmdb reads some damaged files without end (its catalogue walk can allocate until the
  // memory is gone), so it works in a child process of its own with a time and a memory
  // limit: the worst a damaged file can do is end that child.
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return fail(std::string("cannot start the import: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return fail(std::string("cannot start the import: ") + std::strerror(errno));
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    // Whatever the program set up for the alarm, here it ends the child.
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(static_cast<unsigned>(seconds));
    rlimit memory{};
    ::getrlimit(RLIMIT_AS, &memory);
    const rlim_t wanted = static_cast<rlim_t>(MappedBytes() + extraMemory);
    if (memory.rlim_max == RLIM_INFINITY || wanted < memory.rlim_max) memory.rlim_cur = wanted;
    ::setrlimit(RLIMIT_AS, &memory);
    std::string why;
    TMdbImportStats counted;
    const bool ok = ImportInThisProcess(mdbPath, sqlitePath, &why, &counted);
    const std::string report = std::string(ok ? "1 " : "0 ") + std::to_string(counted.Tables) + " " +
                               std::to_string(counted.Rows) + " " + why;
    WriteAll(pipeEnds[1], report);
    ::_exit(ok ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    report.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || report.empty()) {
    std::error_code ignored;
    std::filesystem::remove(sqlitePath + ".part" + std::to_string(child), ignored);
    return fail("the file is damaged: reading it did not come to an end within the time and memory allowed");
  }
  std::istringstream in(report);
  int ok = 0;
  TMdbImportStats counted;
  in >> ok >> counted.Tables >> counted.Rows;
  in.get();
  std::string why;
  std::getline(in, why, '\0');
  if (!ok) return fail(why);
  if (stats) *stats = counted;
  return true;
}

}  // namespace zarnik
