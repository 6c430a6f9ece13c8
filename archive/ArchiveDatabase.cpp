#include "ArchiveDatabase.h"

#include <sqlite3.h>

#include "common/NumberFormat.h"
#include "model/DayCount.h"

namespace zarnik {

namespace {
// The calendar date of a function argument, or nothing for NULL and for texts that are
// neither numbers nor ISO dates.
std::optional<TCalendarDate> ArgumentDate(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return DecodeDate(sqlite3_value_double(value));
    case SQLITE_TEXT: {
      const std::string text(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             static_cast<size_t>(sqlite3_value_bytes(value)));
      if (auto number = ParseDouble(text)) return DecodeDate(*number);
      if (text.size() >= 7 && text[4] == '-') {
        auto year = ParseInteger(text.substr(0, 4));
        auto month = ParseInteger(text.substr(5, 2));
        if (year && month) return TCalendarDate{static_cast<int>(*year), static_cast<int>(*month), 1};
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

void YearFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (auto date = ArgumentDate(argv[0])) {
    sqlite3_result_int(context, date->Year);
  } else {
    sqlite3_result_null(context);
  }
}

void MonthFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (auto date = ArgumentDate(argv[0])) {
    sqlite3_result_int(context, date->Month);
  } else {
    sqlite3_result_null(context);
  }
}
}  // namespace

void RegisterDateFunctions(sqlite3* db) {
  // Pure functions of their argument, so a schema may use them too.
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  sqlite3_create_function_v2(db, "Year", 1, flags, nullptr, YearFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "Month", 1, flags, nullptr, MonthFunction, nullptr, nullptr, nullptr);
}

std::string QuoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

TArchiveDatabase& TArchiveDatabase::operator=(TArchiveDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = other.db_;
    other.db_ = nullptr;
    server_ = std::move(other.server_);
  }
  return *this;
}

bool TArchiveDatabase::Open(const std::string& path, bool writable, bool create, std::string* error) {
  Close();
  int flags = writable || create ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  // A database the program creates is its own file: a link in its place is not followed.
  if (create) flags |= SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  // The schema of a file from elsewhere may not call functions with effects (views,
  // generated columns, indexes).
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  if (!writable && !create) {
    // Files only read are files from elsewhere: no statement may damage them, and no text or
    // blob may grow beyond what an archive field can hold (a crafted default or generated
    // column could otherwise ask for a gigabyte per row).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, 64 << 20);
  }
  RegisterDateFunctions(db_);
  return true;
}

bool TArchiveDatabase::OpenServer(const std::string& address, const TServerOptions& options, std::string* error) {
  Close();
  auto server = std::make_unique<TServerConnection>();
  if (!server->Open(address, options, error)) return false;
  server_ = std::move(server);
  return true;
}

void TArchiveDatabase::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  server_.reset();
}

TSqlFragment TArchiveDatabase::CaseBlindLike(const std::string& pattern) const {
  // SQLite's LIKE already ignores ASCII case and knows no escape; the server's ILIKE under
  // the byte-order collation folds ASCII letters only, and its default escape is switched off.
  if (server_) return "COLLATE \"C\" ILIKE " + Bound(pattern) + " ESCAPE ''";
  return "like " + Bound(pattern);
}

bool TArchiveDatabase::Execute(const std::string& sql, std::string* error) {
  if (server_) return server_->Execute(sql, error);
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    if (error) *error = message ? message : "statement failed";
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool TArchiveDatabase::ExecuteBound(const TSqlFragment& statement, std::string* error) {
  TArchiveQuery query;
  return query.Open(*this, statement, error);
}

int TArchiveDatabase::Changes() const {
  if (server_) return server_->Changes();
  return db_ ? sqlite3_changes(db_) : 0;
}

bool TArchiveDatabase::HasTable(const std::string& name) {
  if (server_) {
    TArchiveQuery query;
    return query.Open(*this, TSqlFragment("select table_name from information_schema.tables where table_schema = "
                                          "current_schema() and lower(table_name) = lower(?)",
                                          {name})) &&
           query.RecordCount() > 0;
  }
  TArchiveQuery query;
  return query.Open(db_, TSqlFragment("select name from sqlite_master where type='table' and name=? collate nocase",
                                      {name})) &&
         query.RecordCount() > 0;
}

std::vector<std::string> TArchiveDatabase::TableColumns(const std::string& name) {
  std::vector<std::string> columns;
  TArchiveQuery query;
  const TSqlFragment statement =
      server_ ? TSqlFragment("select column_name from information_schema.columns where table_schema = "
                             "current_schema() and table_name = lower(?) order by ordinal_position",
                             {name})
              : TSqlFragment("select name from pragma_table_info(?)", {name});
  if (!query.Open(*this, statement)) return columns;
  for (query.First(); !query.Eof(); query.Next()) columns.push_back(query.FieldText(0));
  return columns;
}

std::vector<std::string> TArchiveDatabase::TableNames() {
  std::vector<std::string> names;
  TArchiveQuery query;
  const TSqlFragment statement =
      server_ ? TSqlFragment("select table_name from information_schema.tables where table_schema = current_schema() "
                             "and table_type = 'BASE TABLE' order by table_name")
              : TSqlFragment("select name from sqlite_master where type = 'table' order by name");
  if (!query.Open(*this, statement)) return names;
  for (query.First(); !query.Eof(); query.Next()) names.push_back(query.FieldText(0));
  return names;
}

}  // namespace zarnik
