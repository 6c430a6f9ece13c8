/*
 * Runs one SQL statement to completion and keeps its column names and every row as TSqlValue
 * variants. A position moves over those rows through First, Next and Eof, and the field readers
 * read from it. On a local SQLite handle the statement is prepared, bound, stepped under a
 * deadline installed as a progress handler, and copied row by row; it fails once the running field
 * count passes the limit. A server connection instead fills the same vectors through its Run.
 * Either way, a failure leaves no columns or rows and Active false, while a success puts the
 * position on the first row.
 */
#include "ArchiveQuery.h"

#include <sqlite3.h>

#include <chrono>

#include "archive/ArchiveDatabase.h"
#include "common/NumberFormat.h"

namespace zarnik {

namespace {
// Case folding covers ASCII letters only; any other byte must match exactly.
bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Returned by reference when the position is past the end or the index is out of range, so the
// readers never index outside rows_.
const TSqlValue kNull;

// Binds by the variant's alternative, and anything other than an integer, double or string binds
// NULL. SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
int BindValue(sqlite3_stmt* stmt, int index, const TSqlValue& value) {
  if (const auto* i = std::get_if<long long>(&value)) return sqlite3_bind_int64(stmt, index, *i);
  if (const auto* d = std::get_if<double>(&value)) return sqlite3_bind_double(stmt, index, *d);
  if (const auto* s = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  }
  return sqlite3_bind_null(stmt, index);
}
}  // namespace

// Every Open starts here, so a failed Open never shows the previous statement's rows.
void TArchiveQuery::Clear() {
  sql_.clear();
  active_ = false;
  columns_.clear();
  rows_.clear();
  position_ = 0;
}

namespace {
// Ends a statement that runs past its deadline: SQLite calls it every few thousand steps of
// its virtual machine, and a non-zero answer interrupts the statement.
int PastDeadline(void* deadline) {
  return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline) ? 1 : 0;
}

// Installs the deadline on the connection for the life of one statement.
class TStatementClock {
 public:
  // The handler is called every 10000 virtual-machine instructions. It gets the address of
  // deadline_, so this object must live as long as the statement runs.
  TStatementClock(sqlite3* db, int milliseconds)
      : db_(db), deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)) {
    sqlite3_progress_handler(db_, 10000, PastDeadline, &deadline_);
  }
  // Removing the handler keeps later statements on the connection from checking a deadline that no
  // longer exists.
  ~TStatementClock() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
  TStatementClock(const TStatementClock&) = delete;
  TStatementClock& operator=(const TStatementClock&) = delete;
  // After sqlite3_step returns SQLITE_INTERRUPT, this tells a deadline interrupt from one with
  // another cause.
  bool Expired() const { return std::chrono::steady_clock::now() > deadline_; }

 private:
  sqlite3* db_;
  std::chrono::steady_clock::time_point deadline_;
};
}  // namespace

bool TArchiveQuery::Open(sqlite3* db, const TSqlFragment& statement, std::string* error, const TQueryLimits& limits) {
  Clear();
  sql_ = statement.Text;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    columns_.clear();
    rows_.clear();
    return false;
  };
  if (!db) return fail("no connection");
  // Declared before the statement so the handler covers prepare and every step, and is removed
  // only after finalize on every return path.
  const TStatementClock clock(db, limits.Milliseconds);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  // Only the first statement is compiled, and `tail` points to the text after it.
  if (sqlite3_prepare_v2(db, statement.Text.c_str(), static_cast<int>(statement.Text.size()), &stmt, &tail) != SQLITE_OK) {
    return fail(sqlite3_errmsg(db));
  }
  if (!stmt) return fail("empty statement");
  // One statement only: anything after it would be a second statement.
  for (const char* p = tail; p && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
      sqlite3_finalize(stmt);
      return fail("more than one statement");
    }
  }
  // Every ? in the text needs exactly one value in Params: two placeholders with three values fail
  // here, before anything runs.
  if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(statement.Params.size())) {
    sqlite3_finalize(stmt);
    return fail("wrong number of statement values");
  }
  // SQLite numbers parameters from 1, hence i + 1.
  for (size_t i = 0; i < statement.Params.size(); ++i) BindValue(stmt, static_cast<int>(i) + 1, statement.Params[i]);

  const int columnCount = sqlite3_column_count(stmt);
  for (int c = 0; c < columnCount; ++c) {
    const char* name = sqlite3_column_name(stmt, c);
    columns_.emplace_back(name ? name : "");
  }
  int rc;
  long long fields = 0;
  // The count is checked before the row is stored. With 3 columns and Fields = 10, the fourth row
  // brings it to 12, and the whole result is dropped.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    fields += columnCount;
    if (fields > limits.Fields) {
      sqlite3_finalize(stmt);
      return fail("the result has more than " + FormatInteger(limits.Fields) + " fields");
    }
    std::vector<TSqlValue>& row = rows_.emplace_back(columnCount);
    for (int c = 0; c < columnCount; ++c) {
      // Text and blobs both become a std::string of sqlite3_column_bytes bytes, so embedded zero
      // bytes are kept; a NULL column falls to default and keeps its default value.
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          row[c] = static_cast<long long>(sqlite3_column_int64(stmt, c));
          break;
        case SQLITE_FLOAT:
          row[c] = sqlite3_column_double(stmt, c);
          break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row[c] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
          break;
        }
        default:
          break;
      }
    }
  }
  if (rc != SQLITE_DONE) {
    std::string why = sqlite3_errmsg(db);
    // SQLITE_INTERRUPT alone may have another cause, so the time-limit message replaces SQLite's
    // only when the deadline has also passed.
    if (rc == SQLITE_INTERRUPT && clock.Expired()) {
      why = "the statement did not come to an end within " + FormatGeneral(limits.Milliseconds / 1000.0) + " s";
    }
    sqlite3_finalize(stmt);
    return fail(why);
  }
  sqlite3_finalize(stmt);
  active_ = true;
  position_ = 0;
  return true;
}

bool TArchiveQuery::Open(TArchiveDatabase& db, const TSqlFragment& statement, std::string* error,
                         const TQueryLimits& limits) {
  return OpenOn(db, statement, error, limits, false);
}

bool TArchiveQuery::OpenRepeated(TArchiveDatabase& db, const TSqlFragment& statement, std::string* error,
                                 const TQueryLimits& limits) {
  return OpenOn(db, statement, error, limits, true);
}

bool TArchiveQuery::OpenOn(TArchiveDatabase& db, const TSqlFragment& statement, std::string* error,
                           const TQueryLimits& limits, bool repeated) {
  // A local database goes through the SQLite Open, where `repeated` has no effect; a server fills
  // columns_ and rows_ directly.
  if (!db.IsServer()) return Open(db.Handle(), statement, error, limits);
  Clear();
  sql_ = statement.Text;
  if (!db.Server()->Run(statement, columns_, rows_, limits.Milliseconds, limits.Fields, error, repeated)) {
    columns_.clear();
    rows_.clear();
    return false;
  }
  active_ = true;
  position_ = 0;
  return true;
}

std::string TArchiveQuery::FirstText() {
  First();
  // An empty result gives an empty string.
  return Eof() ? std::string() : FieldText(0);
}

std::string TArchiveQuery::NextText() {
  Next();
  return Eof() ? std::string() : FieldText(0);
}

int TArchiveQuery::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (SameNameNoCase(columns_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

const TSqlValue& TArchiveQuery::Field(int index) const {
  // Covers the -1 that FieldIndex gives for an unknown name, as well as a position at Eof.
  if (Eof() || index < 0 || index >= FieldCount()) return kNull;
  return rows_[position_][static_cast<size_t>(index)];
}

const TSqlValue& TArchiveQuery::Field(std::string_view name) const { return Field(FieldIndex(name)); }

bool TArchiveQuery::IsNull(int index) const { return std::holds_alternative<std::monostate>(Field(index)); }

std::string TArchiveQuery::FieldText(int index) const { return SqlValueText(Field(index)); }
std::string TArchiveQuery::FieldText(std::string_view name) const { return FieldText(FieldIndex(name)); }

double TArchiveQuery::FieldNumber(int index) const {
  const TSqlValue& value = Field(index);
  if (const auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* s = std::get_if<std::string>(&value)) {
    if (auto parsed = ParseDouble(*s)) return *parsed;
  }
  // Null, missing and out-of-range fields, and text that does not parse such as "n/a", all give
  // the same -88 absence value.
  return ArchiveAbsence;
}

// A name not among the columns gives index -1, and so the absence value.
double TArchiveQuery::FieldNumber(std::string_view name) const { return FieldNumber(FieldIndex(name)); }

}  // namespace zarnik
