#include "ArchiveFlagEdit.h"

#include <algorithm>

#include "common/NumberFormat.h"

namespace zarnik {

namespace {
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}
}  // namespace

bool EditArchiveFlags(TArchiveDatabase& db, long long castID, const std::string& code,
                      const std::vector<TFlagEdit>& edits, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // The code names a table and a column, so it must be one the archive itself has: a column
  // of the level table for temperature and salinity, otherwise a vocabulary code with a
  // table whose value and flag columns carry its name.
  const bool levelTable = Lower(code) == "temp" || Lower(code) == "psal";
  const std::string table = levelTable ? "PTS_Data" : code;
  const std::vector<std::string> columns = db.TableColumns(table);
  auto hasColumn = [&](const std::string& name) {
    return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return Lower(c) == Lower(name); });
  };
  if (!levelTable) {
    TArchiveQuery vocabulary;
    if (!vocabulary.Open(db, TSqlFragment("Select CODE_PARAM from Vocab_PLOVEN where CODE_PARAM = ?", {code})) ||
        vocabulary.RecordCount() == 0) {
      return fail("\"" + code + "\" is not a parameter of the archive");
    }
  }
  if (!hasColumn(code) || !hasColumn("F" + code) || !hasColumn("ID_Cast") || !hasColumn("Pres")) {
    return fail("\"" + code + "\" has no flag column in the archive");
  }
  std::string why;
  if (!db.Execute("BEGIN", &why)) return fail(why);
  for (const TFlagEdit& edit : edits) {
    const TSqlValue flag = edit.Flag == 0 ? TSqlValue{} : TSqlValue{static_cast<long long>(edit.Flag)};
    const TSqlFragment update("UPDATE " + table + " SET F" + code + " = ? WHERE ID_Cast = ? AND Pres = ?",
                              {flag, castID, edit.Pres});
    if (!db.ExecuteBound(update, &why) || db.Changes() == 0) {
      if (why.empty()) why = "station " + FormatInteger(castID) + " has no level at " + FormatGeneral(edit.Pres);
      std::string ignored;
      db.Execute("ROLLBACK", &ignored);
      return fail(why);
    }
  }
  if (!db.Execute("COMMIT", &why)) {
    std::string ignored;
    db.Execute("ROLLBACK", &ignored);
    return fail(why);
  }
  return true;
}

}  // namespace zarnik
