#pragma once
// One connection to an archive: a SQLite file (or the cache copy of an Access file) with the
// date functions the archive's statements call, or an archive on a PostgreSQL server, where
// the archive's schema holds those functions.
#include <memory>
#include <string>

#include "archive/ArchiveQuery.h"
#include "archive/ArchiveServer.h"

struct sqlite3;

namespace zarnik {

class TArchiveDatabase {
 public:
  TArchiveDatabase() = default;
  ~TArchiveDatabase() { Close(); }
  TArchiveDatabase(const TArchiveDatabase&) = delete;
  TArchiveDatabase& operator=(const TArchiveDatabase&) = delete;
  TArchiveDatabase(TArchiveDatabase&& other) noexcept : db_(other.db_), server_(std::move(other.server_)) {
    other.db_ = nullptr;
  }
  TArchiveDatabase& operator=(TArchiveDatabase&& other) noexcept;

  // Opens an existing file (read-only unless `writable`) or, with `create`, a new one, and
  // registers Year() and Month().
  bool Open(const std::string& path, bool writable, bool create, std::string* error = nullptr);
  // Connects to an archive on a server (postgresql://host[:port]/database).
  bool OpenServer(const std::string& address, const TServerOptions& options, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return db_ != nullptr || (server_ && server_->IsOpen()); }
  bool IsServer() const { return server_ != nullptr; }
  // The SQLite connection; null for a server archive.
  sqlite3* Handle() const { return db_; }
  TServerConnection* Server() const { return server_.get(); }

  // Runs statements that return no rows (schema, transactions).
  bool Execute(const std::string& sql, std::string* error = nullptr);
  // Runs one statement with bound values and no result rows.
  bool ExecuteBound(const TSqlFragment& statement, std::string* error = nullptr);
  // Rows changed by the last statement.
  int Changes() const;
  bool HasTable(const std::string& name);
  // Names of the columns of a table; empty when it does not exist.
  std::vector<std::string> TableColumns(const std::string& name);
  // Names of the tables, as stored.
  std::vector<std::string> TableNames();
  // The operator of a pattern match that ignores the case of ASCII letters only and treats
  // no character as an escape, with the pattern's placeholder.
  TSqlFragment CaseBlindLike(const std::string& pattern) const;

 private:
  sqlite3* db_ = nullptr;
  std::unique_ptr<TServerConnection> server_;
};

// Year() and Month() of a day count (days since 30 December 1899); they also accept ISO
// date texts ("1993-09-23 ...") and give NULL for NULL.
void RegisterDateFunctions(sqlite3* db);

// A name written as an SQL identifier: in double quotes, inner double quotes doubled.
std::string QuoteIdentifier(const std::string& name);

}  // namespace zarnik
