#include "ArchiveServerCopy.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "archive/ArchiveWriter.h"
#include "common/NumberFormat.h"

namespace zarnik {

namespace {
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The server's type for a column declared with `declared` in SQLite, by SQLite's own rules
// of affinity; texts compare byte by byte as they do in the file.
std::string ServerType(const std::string& declared) {
  std::string upper = declared;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (Contains(upper, "INT")) return "bigint";
  if (Contains(upper, "CHAR") || Contains(upper, "CLOB") || Contains(upper, "TEXT") || Contains(upper, "BLOB") ||
      upper.empty()) {
    return "text COLLATE \"C\"";
  }
  return "double precision";
}

// One field in COPY's text form.
void AppendCopyField(std::string& out, sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
      out += "\\N";
      return;
    case SQLITE_INTEGER:
      out += FormatInteger(sqlite3_column_int64(stmt, column));
      return;
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(stmt, column);
      if (value != value) {
        out += "NaN";
      } else if (value > 1.7976931348623157e308 || value < -1.7976931348623157e308) {
        out += value > 0 ? "Infinity" : "-Infinity";
      } else {
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out.append(buffer.data(), result.ptr);
      }
      return;
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      const int length = sqlite3_column_bytes(stmt, column);
      for (int i = 0; i < length; ++i) {
        const char c = text[i];
        switch (c) {
          case '\\':
            out += "\\\\";
            break;
          case '\t':
            out += "\\t";
            break;
          case '\n':
            out += "\\n";
            break;
          case '\r':
            out += "\\r";
            break;
          case '\0':
            break;  // the server's texts cannot hold it
          default:
            out += c;
        }
      }
    }
  }
}

const std::set<std::string> kArchiveTables = {"cruise_titles", "cast_titles", "params_in_cast",
                                              "ships",         "vocab_ploven", "pts_data"};
}  // namespace

bool CopyArchiveToServer(TArchiveDatabase& source, const std::string& address, const TServerOptions& options,
                         std::string* error, TServerCopyStats* stats, const std::function<void(const std::string&)>& progress) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!source.Handle()) return fail("the source archive is not open");
  TArchiveDatabase target;
  std::string why;
  if (!target.OpenServer(address, options, &why)) return fail(why);
  if (target.HasTable("Cruise_Titles")) {
    return fail(options.Russian ? "в базе на сервере уже есть архив (таблица Cruise_Titles)"
                                : "the server database already holds an archive (table Cruise_Titles)");
  }
  PGconn* conn = target.Server()->Handle();
  // Nothing is visible to others before COMMIT, and a failure anywhere rolls all of it back:
  // the server keeps its tables' definitions in the same transaction as their rows.
  if (!target.Execute("BEGIN", &why)) return fail(why);
  auto rollback = [&](const std::string& reason) {
    std::string ignored;
    target.Execute("ROLLBACK", &ignored);
    return fail(reason);
  };
  if (!target.Execute(ServerArchiveFunctions(), &why)) return rollback(why);

  TServerCopyStats counted;
  std::vector<std::string> parameterTables;
  for (const std::string& table : source.TableNames()) {
    if (Lower(table).rfind("sqlite_", 0) == 0) continue;
    if (progress) progress(table);
    // Column names and declared types.
    std::vector<std::pair<std::string, std::string>> columns;
    {
      sqlite3_stmt* info = nullptr;
      if (sqlite3_prepare_v2(source.Handle(), "select name, type from pragma_table_info(?)", -1, &info, nullptr) !=
          SQLITE_OK) {
        return rollback(sqlite3_errmsg(source.Handle()));
      }
      sqlite3_bind_text(info, 1, table.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(info) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        columns.emplace_back(name ? name : "", type ? type : "");
      }
      sqlite3_finalize(info);
    }
    if (columns.empty()) continue;
    const std::string name = QuoteIdentifier(Lower(table));
    std::string create = "CREATE TABLE " + name + " (";
    std::string columnList;
    bool hasCast = false, hasPres = false;
    for (size_t c = 0; c < columns.size(); ++c) {
      const std::string column = Lower(columns[c].first);
      hasCast |= column == "id_cast";
      hasPres |= column == "pres";
      create += (c ? ", " : "") + QuoteIdentifier(column) + " " + ServerType(columns[c].second);
      columnList += (c ? ", " : "") + QuoteIdentifier(column);
    }
    create += ")";
    if (!target.Execute(create, &why)) return rollback(table + ": " + why);
    if (!kArchiveTables.count(Lower(table)) && hasCast && hasPres) parameterTables.push_back(QuoteIdentifier(Lower(table)));

    sqlite3_stmt* rows = nullptr;
    const std::string select = "select " + columnList + " from " + QuoteIdentifier(table);
    if (sqlite3_prepare_v2(source.Handle(), select.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
      return rollback(table + ": " + sqlite3_errmsg(source.Handle()));
    }
    // The table was made in this transaction, so its rows may go in frozen and marked visible
    // to all: no later pass rewrites the pages to set hint bits, and index-only scans need no
    // visit to the table from the start.
    PGresult* started = PQexec(conn, ("COPY " + name + " (" + columnList + ") FROM STDIN WITH (FREEZE)").c_str());
    const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
    if (!copying) why = PQresultErrorMessage(started);
    PQclear(started);
    if (!copying) {
      sqlite3_finalize(rows);
      return rollback(table + ": " + why);
    }
    std::string buffer;
    bool sent = true;
    int rc;
    const int columnCount = static_cast<int>(columns.size());
    while (sent && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
      for (int c = 0; c < columnCount; ++c) {
        if (c) buffer += '\t';
        AppendCopyField(buffer, rows, c);
      }
      buffer += '\n';
      ++counted.Rows;
      if (buffer.size() > (1 << 20)) {
        sent = PQputCopyData(conn, buffer.data(), static_cast<int>(buffer.size())) == 1;
        buffer.clear();
      }
    }
    const bool readAll = sent && rc == SQLITE_DONE;
    if (!readAll && sent) why = table + ": " + sqlite3_errmsg(source.Handle());
    sqlite3_finalize(rows);
    if (sent && !buffer.empty()) sent = PQputCopyData(conn, buffer.data(), static_cast<int>(buffer.size())) == 1;
    // An unread source ends the copy with an error, so the server throws the rows away.
    PQputCopyEnd(conn, readAll ? nullptr : "the source could not be read");
    PGresult* result;
    while ((result = PQgetResult(conn)) != nullptr) {
      if (PQresultStatus(result) != PGRES_COMMAND_OK && why.empty()) why = table + ": " + PQresultErrorMessage(result);
      PQclear(result);
    }
    if (!sent && why.empty()) why = table + ": " + PQerrorMessage(conn);
    if (!why.empty()) {
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      return rollback(why);
    }
    ++counted.Tables;
  }
  if (progress) progress("indexes");
  // Indexes after the rows: built once from sorted data instead of row by row.
  if (!target.Execute(ServerArchiveIndexes(parameterTables), &why)) return rollback(why);
  if (!target.Execute("ANALYZE", &why)) return rollback(why);
  if (!target.Execute("COMMIT", &why)) return rollback(why);
  if (stats) *stats = counted;
  return true;
}

}  // namespace zarnik
