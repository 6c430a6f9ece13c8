#include "MdbImport.h"

#include <glib.h>
// libmdb's header is C and needs glib first.
extern "C" {
#include <mdbtools.h>
}
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveWriter.h"
#include "archive/DatabaseReplacement.h"
#include "archive/SourceStamp.h"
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

bool CopyTable(MdbHandle* mdb, MdbCatalogEntry* entry, sqlite3* db, long long& rows, std::string& error,
               const std::function<void(long long)>& rowsCopied) {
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
    rowsCopied(++rows);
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

bool IsUserTable(MdbCatalogEntry* entry) { return entry->object_type == MDB_TABLE && mdb_is_user_table(entry); }

// The rows all user tables declare, for the share of the work done; at least 1.
long long DeclaredRows(MdbHandle* mdb) {
  long long total = 0;
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (!IsUserTable(entry)) continue;
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
    if (table) total += table->num_rows;
  }
  return std::max(total, 1LL);
}

// The import itself, in whichever process calls it; the caller has checked the file's kind.
// `progress` receives the share done in thousandths as it grows.
bool ImportInThisProcess(const std::string& mdbPath, const std::string& sqlitePath, std::string* error,
                         TMdbImportStats* stats, const std::function<void(int)>& progress) {
  std::string why;
  auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  // Taken before the file is read, so a change made while it is read shows next time.
  std::error_code ignoredError;
  const auto stamp = ReadSourceStamp(std::filesystem::absolute(mdbPath, ignoredError).string(), true);
  if (!stamp) return fail("cannot read the file");
  std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(mdbPath.c_str(), MDB_NOFLAGS));
  if (!mdb) return fail("libmdb cannot open the file");
  if (!mdb_read_catalog(mdb.get(), MDB_TABLE)) return fail("cannot read the table catalogue");
  const long long declaredRows = DeclaredRows(mdb.get());
  int shown = -1;
  auto rowsCopied = [&](long long rows) {
    // Tables may hold more rows than they declare; the end is told only when it is reached.
    const int share = static_cast<int>(std::min(999LL, rows * 1000 / declaredRows));
    if (share != shown) progress(shown = share);
  };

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
      if (!IsUserTable(entry)) continue;
      ok = CopyTable(mdb.get(), entry, db.Handle(), counted.Rows, why, rowsCopied);
      if (ok) ++counted.Tables;
    }
    // The copy is this program's own file, so it gets the indexes of the space-time query.
    // A file whose tables are not an archive's cannot have them; opening it says why.
    if (ok) CreateArchiveQueryIndexes(db);
    if (ok) ok = WriteSourceStamps(db, {*stamp}, &why);
    if (ok) ok = db.Execute("COMMIT", &why);
  }
  if (!ok) {
    std::filesystem::remove(temporary, ignored);
    return fail(why);
  }
  std::string renameError;
  if (!ReplaceDatabaseFile(temporary, sqlitePath, true, renameError)) {
    std::filesystem::remove(temporary, ignored);
    return fail(renameError);
  }
  if (stats) *stats = counted;
  progress(1000);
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

TMdbImport::~TMdbImport() { Cancel(); }

bool TMdbImport::Start(const std::string& mdbPath, const std::string& sqlitePath, const TMdbImportLimits& limits) {
  Cancel();
  outcome_ = TOutcome::Running;
  error_.clear();
  stats_ = {};
  buffer_.clear();
  progress_ = -1;  // until the child has read the catalogue and tells the first share
  sqlitePath_ = sqlitePath;
  auto fail = [&](const std::string& text) {
    outcome_ = TOutcome::Failed;
    error_ = text;
    return false;
  };
  if (!LooksLikeAccessFile(mdbPath)) return fail("not an MS Access file");
  std::error_code sizeError;
  const auto fileSize = std::filesystem::file_size(mdbPath, sizeError);
  const long long fileBytes = sizeError ? 0 : static_cast<long long>(fileSize);
  seconds_ = limits.Seconds > 0 ? limits.Seconds : 60 + static_cast<int>(fileBytes / (4 << 20));
  const long long extraMemory = limits.ExtraMemory > 0 ? limits.ExtraMemory : (2LL << 30) + 8 * fileBytes;

  // libmdb reads some damaged files without end (its catalogue walk can allocate until the
  // memory is gone), so it works in a child process of its own with a time and a memory
  // limit: the worst a damaged file can do is end that child. The child tells its progress
  // and its result through a pipe that nothing else inherits.
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return fail(std::string("cannot start the import: ") + std::strerror(errno));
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
    ::alarm(static_cast<unsigned>(seconds_));
    rlimit memory{};
    ::getrlimit(RLIMIT_AS, &memory);
    const rlim_t wanted = static_cast<rlim_t>(MappedBytes() + extraMemory);
    if (memory.rlim_max == RLIM_INFINITY || wanted < memory.rlim_max) memory.rlim_cur = wanted;
    ::setrlimit(RLIMIT_AS, &memory);
    std::string why;
    TMdbImportStats counted;
    const bool ok = ImportInThisProcess(mdbPath, sqlitePath, &why, &counted, [&](int share) {
      WriteAll(pipeEnds[1], "P " + std::to_string(share) + "\n");
    });
    const std::string report = std::string("R ") + (ok ? "1 " : "0 ") + std::to_string(counted.Tables) + " " +
                               std::to_string(counted.Rows) + " " + why;
    WriteAll(pipeEnds[1], report);
    ::_exit(ok ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  child_ = child;
  fd_ = pipeEnds[0];
  return true;
}

void TMdbImport::TakeProgressLines() {
  // Progress lines come whole or are left for the next read; the result runs to the end.
  size_t start = 0;
  while (buffer_.compare(start, 2, "P ") == 0) {
    const size_t end = buffer_.find('\n', start);
    if (end == std::string::npos) break;
    if (auto share = ParseInteger(buffer_.substr(start + 2, end - start - 2))) progress_ = *share / 1000.0;
    start = end + 1;
  }
  buffer_.erase(0, start);
}

bool TMdbImport::Poll(int milliseconds) {
  if (outcome_ != TOutcome::Running) return true;
  pollfd watched{fd_, POLLIN, 0};
  const int ready = ::poll(&watched, 1, std::max(0, milliseconds));
  if (ready <= 0) return false;
  for (;;) {
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      TakeProgressLines();
      // More may be waiting; the next poll takes it without waiting.
      if (::poll(&watched, 1, 0) > 0) continue;
      return false;
    }
    break;  // the child closed its end: it has ended
  }
  ::close(fd_);
  fd_ = -1;
  int status = 0;
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  const pid_t child = child_;
  child_ = -1;
  if (!WIFEXITED(status) || buffer_.compare(0, 2, "R ") != 0) {
    std::error_code ignored;
    std::filesystem::remove(sqlitePath_ + ".part" + std::to_string(child), ignored);
    outcome_ = TOutcome::LimitReached;
    error_ = "the file is damaged: reading it did not come to an end within the time and memory allowed";
    return true;
  }
  std::istringstream in(buffer_.substr(2));
  int ok = 0;
  in >> ok >> stats_.Tables >> stats_.Rows;
  in.get();
  std::getline(in, error_, '\0');
  outcome_ = ok ? TOutcome::Done : TOutcome::Failed;
  return true;
}

void TMdbImport::Cancel() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    std::error_code ignored;
    std::filesystem::remove(sqlitePath_ + ".part" + std::to_string(child_), ignored);
    child_ = -1;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (outcome_ == TOutcome::Running) {
    outcome_ = TOutcome::Cancelled;
    error_ = "cancelled";
  }
}

bool ImportMdbToSqlite(const std::string& mdbPath, const std::string& sqlitePath, std::string* error,
                       TMdbImportStats* stats, const TMdbImportLimits& limits) {
  TMdbImport import;
  if (import.Start(mdbPath, sqlitePath, limits)) {
    while (!import.Poll(1000)) {
    }
  }
  if (import.Outcome() != TMdbImport::TOutcome::Done) {
    if (error) *error = import.Error();
    return false;
  }
  if (stats) *stats = import.Stats();
  return true;
}

}  // namespace zarnik
