#pragma once
// One SQLite connection to an archive or to the cache copy of one, with the date functions
// the archive's statements call.
#include <string>

#include "archive/ArchiveQuery.h"

struct sqlite3;

namespace zarnik {

class TArchiveDatabase {
 public:
  TArchiveDatabase() = default;
  ~TArchiveDatabase() { Close(); }
  TArchiveDatabase(const TArchiveDatabase&) = delete;
  TArchiveDatabase& operator=(const TArchiveDatabase&) = delete;
  TArchiveDatabase(TArchiveDatabase&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  TArchiveDatabase& operator=(TArchiveDatabase&& other) noexcept;

  // Opens an existing file (read-only unless `writable`) or, with `create`, a new one, and
  // registers Year() and Month().
  bool Open(const std::string& path, bool writable, bool create, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }

  // Runs statements that return no rows (schema, transactions).
  bool Execute(const std::string& sql, std::string* error = nullptr);
  // Runs one statement with bound values and no result rows.
  bool ExecuteBound(const TSqlFragment& statement, std::string* error = nullptr);
  // Rows changed by the last statement.
  int Changes() const;
  bool HasTable(const std::string& name);
  // Names of the columns of a table; empty when it does not exist.
  std::vector<std::string> TableColumns(const std::string& name);

 private:
  sqlite3* db_ = nullptr;
};

// Year() and Month() of a day count (days since 30 December 1899); they also accept ISO
// date texts ("1993-09-23 ...") and give NULL for NULL.
void RegisterDateFunctions(sqlite3* db);

// A name written as an SQL identifier: in double quotes, inner double quotes doubled.
std::string QuoteIdentifier(const std::string& name);

}  // namespace zarnik
