#pragma once
// The result of one archive statement, fetched whole, with a cursor over its rows: what the
// data module's queries hold between the statement and the loaders that read it.
#include <string>
#include <string_view>
#include <vector>

#include "archive/SqlFragment.h"

struct sqlite3;

namespace zarnik {

class TArchiveDatabase;

// The fixed absence value the field readers return for a null numeric field.
inline constexpr double ArchiveAbsence = -88;

// How long one statement may run and how many fields its result may hold. A file made to
// harm (a table that is really an unbounded query) would otherwise keep a statement running,
// and filling memory, without end; real archives stay far below both.
struct TQueryLimits {
  int Milliseconds = 60000;
  long long Fields = 10000000;
};

class TArchiveQuery {
 public:
  // Runs the statement and fetches every row. On failure (also when it goes beyond
  // `limits`) the query is left closed and empty, and `error` says why.
  bool Open(sqlite3* db, const TSqlFragment& statement, std::string* error = nullptr,
            const TQueryLimits& limits = {});
  // The same on either engine of an archive connection.
  bool Open(TArchiveDatabase& db, const TSqlFragment& statement, std::string* error = nullptr,
            const TQueryLimits& limits = {});
  // The same for a statement run over and over with other values (one per window of
  // stations, say): a server keeps it prepared and sends its rows in binary form.
  bool OpenRepeated(TArchiveDatabase& db, const TSqlFragment& statement, std::string* error = nullptr,
                    const TQueryLimits& limits = {});
  // Forgets the statement and its rows.
  void Clear();

  const std::string& SQL() const { return sql_; }
  bool Active() const { return active_; }

  int RecordCount() const { return static_cast<int>(rows_.size()); }
  void First() { position_ = 0; }
  void Next() {
    if (position_ < rows_.size()) ++position_;
  }
  bool Eof() const { return position_ >= rows_.size(); }
  // Moves, then gives field 0 of the new row as text (empty past the end).
  std::string FirstText();
  std::string NextText();

  int FieldCount() const { return static_cast<int>(columns_.size()); }
  // Column index by name, without regard to ASCII case; -1 when there is none.
  int FieldIndex(std::string_view name) const;
  bool IsNull(int index) const;
  const TSqlValue& Field(int index) const;
  const TSqlValue& Field(std::string_view name) const;
  std::string FieldText(int index) const;
  std::string FieldText(std::string_view name) const;
  // Numeric value, ArchiveAbsence when the field is null, missing or not a number.
  double FieldNumber(int index) const;
  double FieldNumber(std::string_view name) const;

 private:
  bool OpenOn(TArchiveDatabase& db, const TSqlFragment& statement, std::string* error, const TQueryLimits& limits,
              bool repeated);

  std::string sql_;
  bool active_ = false;
  std::vector<std::string> columns_;
  std::vector<std::vector<TSqlValue>> rows_;
  size_t position_ = 0;
};

}  // namespace zarnik
