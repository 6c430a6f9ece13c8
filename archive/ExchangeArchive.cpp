/*
 * Writes exchange casts into a new SQLite archive. Each parameter code other than Temp and PSal
 * first gets a table name from TableCode. The data goes into a temporary file, inside one
 * transaction, in this order: vocabulary, ships, cruises, casts, their parameter lists, the PTS
 * levels, then the levels of the other tables. Writer makes the first failure sticky, so later
 * prepares and steps do nothing and that first error is reported. Only after COMMIT does
 * ReplaceDatabaseFile put the file at the output path, and `stats` is updated only then.
 */
#include "ExchangeArchive.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveWriter.h"
#include "archive/DatabaseReplacement.h"
#include "common/NumberFormat.h"
#include "common/TemporaryFile.h"

namespace zarnik {

namespace {

// Lowercases ASCII letters only, which is enough for the clash tests below, where SQLite's table
// names match regardless of ASCII case.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A code the archive can use as a table name: not one of its own tables, not an SQL word.
std::string TableCode(const std::string& code, const std::vector<std::string>& taken) {
  // Kept in lower case because candidates are compared after Lower.
  static const char* const kOwnTables[] = {"ships", "cruise_titles", "cast_titles", "params_in_cast",
                                           "vocab_ploven", "pts_data", "temp", "psal"};
  std::string out = code;
  // True when the candidate is a table of the archive, an SQL keyword, or a code already given
  // out, ignoring case. Each clash adds an underscore: "TEMP" becomes "TEMP_", and if that is
  // taken too, "TEMP__".
  auto clashes = [&](const std::string& candidate) {
    const std::string lower = Lower(candidate);
    return std::find(std::begin(kOwnTables), std::end(kOwnTables), lower) != std::end(kOwnTables) ||
           sqlite3_keyword_check(candidate.c_str(), static_cast<int>(candidate.size())) != 0 ||
           std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return Lower(t) == lower; });
  };
  while (clashes(out)) out += "_";
  return out;
}

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Wraps prepare, bind and step so that a whole batch of inserts can run without checks in between.
// After the first failure Prepare no longer prepares anything, Step returns early, and Error keeps
// that first failure's message.
class Writer {
 public:
  explicit Writer(sqlite3* db) : db_(db) {}
  Statement Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (ok_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) Failed();
    return Statement(statement, &sqlite3_finalize);
  }
  void BindNumber(sqlite3_stmt* s, int index, double value) {
    // A missing value (NaN) is stored as SQL NULL, not as a number.
    if (std::isnan(value)) {
      sqlite3_bind_null(s, index);
    } else {
      sqlite3_bind_double(s, index, value);
    }
  }
  void BindFlag(sqlite3_stmt* s, int index, int flag) {
    // The no-flag value efNone is stored as NULL; every other flag is stored as its integer.
    if (flag != efNone) {
      sqlite3_bind_int(s, index, flag);
    } else {
      sqlite3_bind_null(s, index);
    }
  }
  void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so temporaries such as the cruise name below
    // may be destroyed before the step.
    sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Step(sqlite3_stmt* s) {
    if (!ok_ || !s) return;
    // An INSERT that does not end in SQLITE_DONE marks the writer failed. Reset and clear_bindings
    // let the statement be reused for the next row, with no value left over from this one.
    if (sqlite3_step(s) != SQLITE_DONE) Failed();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  void Failed() {
    ok_ = false;
    // The message is read at once, before a later call can replace it.
    error_ = sqlite3_errmsg(db_);
  }
  sqlite3* db_;
  bool ok_ = true;
  std::string error_;
};

// Returns the first parameter with exactly this code, or null when the cast has none.
const TExchangeParameter* FindCode(const TExchangeCast& cast, const std::string& code) {
  for (const auto& parameter : cast.Parameters) {
    if (parameter.Code == code) return &parameter;
  }
  return nullptr;
}

double At(const TExchangeParameter* parameter, size_t level) {
  // Gives NaN for an absent parameter or for a level past its values, so callers treat both cases
  // as no value.
  return parameter && level < parameter->Values.size() ? parameter->Values[level] : NAN;
}

}  // namespace

bool WriteArchiveFromExchangeCasts(const std::string& outPath, const std::vector<TExchangeCast>& casts, bool replace,
                                   TExchangeArchiveStats& stats, std::string& error, bool russian) {
  namespace fs = std::filesystem;
  std::error_code code;
  if (casts.empty()) {
    error = outPath + (russian ? ": нет станций для записи" : ": no cast to write");
    return false;
  }
  // An early check with a readable message. ReplaceDatabaseFile checks again when it renames.
  if (!replace && fs::exists(outPath, code)) {
    error = outPath + (russian ? ": файл уже есть; выберите для архива другое имя" : ": the file exists; choose a new name for the archive");
    return false;
  }
  // Table codes of the parameters other than temperature and salinity, with their first name
  // and unit for the vocabulary.
  std::vector<std::string> codes;
  std::map<std::string, std::string> tableOf;
  std::vector<std::pair<std::string, const TExchangeParameter*>> vocabulary;
  for (const TExchangeCast& cast : casts) {
    for (const TExchangeParameter& parameter : cast.Parameters) {
      // The first cast that carries a code sets its table, its vocabulary name and its unit; later
      // casts only reuse the table.
      if (parameter.Code == "Temp" || parameter.Code == "PSal" || tableOf.count(parameter.Code)) continue;
      // Codes given out so far are passed in, so codes that differ only in case get separate
      // tables: "O2" then "o2" gives "o2_".
      const std::string table = TableCode(parameter.Code, codes);
      if (table != parameter.Code) {
        stats.Notes.push_back(russian ? "параметр " + parameter.Code + " записан как " + table
                                      : "parameter " + parameter.Code + " stored as " + table);
      }
      tableOf[parameter.Code] = table;
      codes.push_back(table);
      vocabulary.emplace_back(table, &parameter);
    }
  }
  std::string temporary, why;
  const int descriptor = CreateTemporaryBeside(outPath, temporary, &why);
  if (descriptor < 0) {
    error = why;
    return false;
  }
  ::close(descriptor);
  // Counts go into a copy, so `stats` takes new totals only once the file is in place. The
  // renaming notes were already pushed into `stats` above, and are copied here so the final
  // assignment keeps them.
  TExchangeArchiveStats counted;
  counted.Notes = stats.Notes;
  {
    TArchiveDatabase db;
    // Any failure while opening, building the schema or starting the transaction deletes the
    // temporary file.
    if (!db.Open(temporary, true, true, &why) || !CreateArchiveSchema(db, codes, &why) || !db.Execute("BEGIN", &why)) {
      db.Close();
      fs::remove(temporary, code);
      error = outPath + ": " + why;
      return false;
    }
    Writer w(db.Handle());
    {
      auto vocab = w.Prepare("INSERT INTO Vocab_PLOVEN VALUES (?,?,?)");
      auto addVocabulary = [&](const std::string& c, const std::string& name, const std::string& unit) {
        w.BindText(vocab.get(), 1, c);
        w.BindText(vocab.get(), 2, name);
        w.BindText(vocab.get(), 3, unit);
        w.Step(vocab.get());
      };
      // The three fixed codes come first, then each extra table with the name and unit of its
      // first occurrence.
      addVocabulary("PRES", "Pressure", "dbar");
      addVocabulary("TEMP", "Temperature", "deg C");
      addVocabulary("PSAL", "Salinity", "PSU");
      for (const auto& [table, parameter] : vocabulary) addVocabulary(table, parameter->Name, parameter->Unit);

      auto ship = w.Prepare("INSERT INTO Ships VALUES (?,?)");
      auto cruise = w.Prepare("INSERT INTO Cruise_Titles VALUES (?,?,?,?,?,?)");
      auto castRow = w.Prepare("INSERT INTO Cast_Titles VALUES (?,?,?,?,?,?,?,?)");
      auto params = w.Prepare("INSERT INTO Params_in_Cast VALUES (?,?)");
      auto pts = w.Prepare("INSERT INTO PTS_Data VALUES (?,?,?,?,?,?)");
      std::map<std::string, Statement> levelRows;
      // One prepared insert per extra table, reused for every level row of that table.
      for (const std::string& table : codes) {
        levelRows.emplace(table, w.Prepare("INSERT INTO " + table + " VALUES (?,?,?,?)"));
      }

      std::map<std::string, long long> ships, cruises;
      std::map<std::string, std::pair<double, double>> cruiseDates;
      std::map<std::string, std::vector<const TExchangeCast*>> castsOfCruise;
      std::vector<std::string> cruiseOrder;
      // Casts are grouped by cruise name, and cruises are taken in order of first appearance. For
      // input cruises A, B, A, cruise A gets id 1 and both of its casts, and B gets id 2.
      for (const TExchangeCast& cast : casts) {
        if (!castsOfCruise.count(cast.Cruise)) cruiseOrder.push_back(cast.Cruise);
        castsOfCruise[cast.Cruise].push_back(&cast);
      }
      // Cast ids run from 1 in the order written, grouped by cruise, which can differ from the
      // input order.
      long long nextCast = 1;
      for (const std::string& name : cruiseOrder) {
        const auto& members = castsOfCruise[name];
        const std::string shipName = members.front()->Ship;
        // Ship ids run from 1 in order of first appearance; size() is read before the insert. A
        // cruise takes the ship of its first cast.
        auto [shipIt, newShip] = ships.emplace(shipName, static_cast<long long>(ships.size()) + 1);
        if (newShip) {
          sqlite3_bind_int64(ship.get(), 1, shipIt->second);
          w.BindText(ship.get(), 2, shipName);
          w.Step(ship.get());
        }
        double start = 0, end = 0;
        // Start and end are the earliest and latest whole day among the casts with a positive day,
        // or 0 when there is none. For days 45000.75 and 45002.1 they are 45000 and 45002. A start
        // of 0 means none has been seen yet.
        for (const TExchangeCast* cast : members) {
          const double day = std::floor(cast->DateTime);
          if (day <= 0) continue;
          if (start == 0 || day < start) start = day;
          end = std::max(end, day);
        }
        const long long cruiseId = static_cast<long long>(cruises.size()) + 1;
        cruises[name] = cruiseId;
        sqlite3_bind_int64(cruise.get(), 1, cruiseId);
        // An empty cruise name is stored as "import"; the map key stays empty.
        w.BindText(cruise.get(), 2, name.empty() ? "import" : name);
        sqlite3_bind_int64(cruise.get(), 3, shipIt->second);
        sqlite3_bind_double(cruise.get(), 4, start);
        sqlite3_bind_double(cruise.get(), 5, end);
        w.BindText(cruise.get(), 6, "");
        w.Step(cruise.get());
        ++counted.Cruises;

        for (const TExchangeCast* cast : members) {
          const long long id = nextCast++;
          sqlite3_bind_int64(castRow.get(), 1, id);
          sqlite3_bind_int64(castRow.get(), 2, cruiseId);
          const double day = cast->DateTime > 0 ? std::floor(cast->DateTime) : 0;
          sqlite3_bind_double(castRow.get(), 3, day);
          // The time is the fraction of the day, rounded to the second: 45000.5000049 gives
          // round(43200.42)/86400 = 0.5.
          sqlite3_bind_double(castRow.get(), 4, std::round((cast->DateTime - day) * 86400) / 86400);
          sqlite3_bind_double(castRow.get(), 5, cast->Lat);
          sqlite3_bind_double(castRow.get(), 6, cast->Lon);
          // A sea depth that is not positive is stored as NULL.
          w.BindNumber(castRow.get(), 7, cast->SeaDepth > 0 ? cast->SeaDepth : NAN);
          w.BindText(castRow.get(), 8,
                     cast->CastNumber == 1 ? cast->Station : cast->Station + "-" + std::to_string(cast->CastNumber));
          w.Step(castRow.get());
          ++counted.Casts;
          auto listParameter = [&](const std::string& c) {
            sqlite3_bind_int64(params.get(), 1, id);
            w.BindText(params.get(), 2, c);
            w.Step(params.get());
          };
          listParameter("PRES");
          const TExchangeParameter* temperature = FindCode(*cast, "Temp");
          const TExchangeParameter* salinity = FindCode(*cast, "PSal");
          if (temperature) listParameter("TEMP");
          if (salinity) listParameter("PSAL");
          // One PTS row per depth where temperature or salinity has a value. A side that is
          // missing gets NULL for both its value and its flag.
          for (size_t level = 0; level < cast->Depth.size() && (temperature || salinity); ++level) {
            const double t = At(temperature, level), s = At(salinity, level);
            if (std::isnan(t) && std::isnan(s)) continue;
            sqlite3_bind_int64(pts.get(), 1, id);
            sqlite3_bind_double(pts.get(), 2, cast->Depth[level]);
            w.BindNumber(pts.get(), 3, t);
            w.BindNumber(pts.get(), 4, s);
            w.BindFlag(pts.get(), 5, temperature ? temperature->FlagAt(level) : efNone);
            w.BindFlag(pts.get(), 6, salinity ? salinity->FlagAt(level) : efNone);
            w.Step(pts.get());
            ++counted.Levels;
          }
          // Each other parameter is listed for the cast even if none of its levels has a value.
          // Its rows skip the levels with no value.
          for (const TExchangeParameter& parameter : cast->Parameters) {
            if (parameter.Code == "Temp" || parameter.Code == "PSal") continue;
            const std::string& table = tableOf[parameter.Code];
            listParameter(table);
            sqlite3_stmt* row = levelRows.at(table).get();
            for (size_t level = 0; level < cast->Depth.size(); ++level) {
              const double value = At(&parameter, level);
              if (std::isnan(value)) continue;
              sqlite3_bind_int64(row, 1, id);
              sqlite3_bind_double(row, 2, cast->Depth[level]);
              sqlite3_bind_double(row, 3, value);
              w.BindFlag(row, 4, parameter.FlagAt(level));
              w.Step(row);
              ++counted.Levels;
            }
          }
          // Stops both loops at the first failure; the error is picked up below.
          if (!w.Ok()) break;
        }
        if (!w.Ok()) break;
      }
    }
    why = w.Ok() ? std::string() : w.Error();
    // COMMIT runs only when nothing failed, and its own failure reason lands in `why`.
    if (why.empty()) db.Execute("COMMIT", &why);
    db.Close();
  }
  if (!why.empty()) {
    fs::remove(temporary, code);
    error = outPath + ": " + why;  // a full disk says only "disk I/O error"
    return false;
  }
  // Without `replace` a file that appeared meanwhile is not overwritten either.
  std::string reason;
  // On failure the old file's companions are already back in place; only the temporary needs
  // deleting.
  if (!ReplaceDatabaseFile(temporary, outPath, replace, reason)) {
    fs::remove(temporary, code);
    error = outPath + ": " + reason;
    return false;
  }
  stats = counted;
  return true;
}

// Adapts the archive writer to an import's result; the cruise count is not carried over.
bool WriteArchiveImport(const std::string& outPath, const std::vector<TExchangeCast>& casts, bool replace, bool russian,
                        TImportResult& result, std::string& error) {
  TExchangeArchiveStats stats;
  if (!WriteArchiveFromExchangeCasts(outPath, casts, replace, stats, error, russian)) return false;
  result.Casts = stats.Casts;
  result.Levels = stats.Levels;
  result.Notes = std::move(stats.Notes);
  return true;
}

}  // namespace zarnik
