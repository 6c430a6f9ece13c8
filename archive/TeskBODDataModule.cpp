/*
 * Loads the bank's five tables into one SQLite database and runs every bank query on it. Open
 * builds the paths, loads them through OpenBankTables with an index on the level table, and keeps
 * the column names of the level and flag tables. ParameterIdentifier and QueryFlags check names
 * against those columns before a name enters statement text. Each query goes through Run, which
 * leaves its result in DataQry or ParamsQry for the field readers, or shows an error and clears
 * the query. Values from callers are bound, while table names go in through Table.
 */
#include "TeskBODDataModule.h"

#include <algorithm>

#include "archive/BankTables.h"
#include "archive/DataModule1.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/UserInterfacePort.h"

namespace zarnik {

namespace {
// Table names are paths written as a quoted literal of the quoted name, since a table name cannot
// be a bound value.
TSqlFragment Table(const std::string& fullPath) { return TSqlFragment("'" + QuotedTableName(fullPath) + "'"); }

// A plain name starts with an ASCII letter or underscore and holds only ASCII letters, digits and
// underscores; e.g. PO4 is plain, 2X and NO3-N are not.
bool IsPlainName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}
}  // namespace

std::string TeskMonthsText(const std::array<bool, 12>& months) {
  // With all twelve ticked, one condition covers every valid month.
  if (std::all_of(months.begin(), months.end(), [](bool ticked) { return ticked; })) return "STATMONTH<=12";
  std::string text;
  for (int m = 1; m <= 12; ++m) {
    if (months[static_cast<size_t>(m - 1)]) text += " or STATMONTH=" + FormatInteger(m);
  }
  // Drops the " or" (3 characters) in front of the first term; e.g. March and May give
  // "(STATMONTH=3 or STATMONTH=5)". With none ticked the result is just "()".
  return "(" + (text.size() >= 3 ? text.substr(3) : std::string()) + ")";
}

bool TTeskBODDataModule::Open(const std::string& directory) {
  // Closes any earlier bank first, so a failed open leaves no old tables or field lists behind.
  DataModuleDestroy();
  // The paths kept in files_ are also the table names every query uses.
  files_ = {JoinPath(directory, "\\WorkCast.db"), JoinPath(directory, "\\WorkChemTSData.db"),
            JoinPath(directory, "\\Parameters.db"), JoinPath(directory, "\\WorkFlags.db"),
            JoinPath(directory, "\\ParamName.db")};
  std::string error;
  std::vector<std::string> files(files_.begin(), files_.end());
  // The index on CAST_N and DEPTH serves the per-cast level queries, which filter by CAST_N and
  // order by depth.
  const bool ok = OpenBankTables(db_, files, "CREATE INDEX Data_CAST_N ON " + QuoteIdentifier(DataFile()) + " (CAST_N, DEPTH)", &error, &openInfo_);
  if (!ok) {
    db_.Close();
    port_.ShowMessage(error, "Error", MessageKind::Error);
    return false;
  }
  // The field names are kept only after a successful open; they are the list ParameterIdentifier
  // accepts.
  dataFields_ = db_.TableColumns(DataFile());
  for (const std::string& field : db_.TableColumns(FlagsFile())) flagFields_.insert(field);
  return true;
}

void TTeskBODDataModule::DataModuleDestroy() {
  DataQry.Clear();
  ParamsQry.Clear();
  db_.Close();
  dataFields_.clear();
  flagFields_.clear();
}

// Every failure shows the same message, and the query is cleared so no earlier result stays
// readable.
bool TTeskBODDataModule::Refuse(TArchiveQuery& query) {
  port_.ShowMessage("Bad Query", "Error", MessageKind::Error);
  query.Clear();
  return false;
}

bool TTeskBODDataModule::Run(TArchiveQuery& query, const TSqlFragment& statement) {
  // Refuse runs only when Open fails, and it returns false.
  return query.Open(db_.Handle(), statement) || Refuse(query);
}

std::string TTeskBODDataModule::ParameterIdentifier(const std::string& parameter) const {
  // Only an exact, case-sensitive match with a level-table column passes; any other text gives
  // empty.
  if (std::find(dataFields_.begin(), dataFields_.end(), parameter) == dataFields_.end()) return {};
  return IsPlainName(parameter) ? parameter : QuoteIdentifier(parameter);
}

bool TTeskBODDataModule::QueryCruiseNames() {
  return Run(DataQry, "Select distinct SHIP, CRUISE from " + Table(WorkCastFile()));
}

bool TTeskBODDataModule::QueryCruiseNamesReversed() {
  return Run(DataQry, "Select distinct  CRUISE,SHIP from " + Table(WorkCastFile()));
}

bool TTeskBODDataModule::QueryYears() { return Run(DataQry, "Select distinct STATYEAR from " + Table(WorkCastFile())); }

bool TTeskBODDataModule::QueryShips() { return Run(DataQry, "Select distinct SHIP from " + Table(WorkCastFile())); }

bool TTeskBODDataModule::QueryCruisesOfYear(const std::string& year) {
  // A year that parses as an integer is bound as a number; otherwise its text is bound as it is.
  TSqlValue value = year;
  if (auto number = ParseInteger(year)) value = *number;
  return Run(DataQry, "Select distinct SHIP, CRUISE from " + Table(WorkCastFile()) + " where STATYEAR = " + Bound(value));
}

bool TTeskBODDataModule::QueryCruisesOfShip(const std::string& ship) {
  return Run(DataQry, "Select distinct SHIP, CRUISE from " + Table(WorkCastFile()) + " where SHIP = " + Bound(ship));
}

bool TTeskBODDataModule::QueryCruisesByParams(const TSqlFragment& filter) {
  // The caller's filter, with its placeholders and values, is appended after the join condition.
  return Run(DataQry, "Select distinct SHIP, CRUISE from " + Table(ParametersFile()) + " Prm, " +
                          Table(WorkCastFile()) + " Cst where Prm.CAST_N = Cst.CAST_N and " + filter);
}

bool TTeskBODDataModule::QueryCruiseInfo(const std::string& ship, const std::string& cruise) {
  // Cleared first, so a failure leaves empty fields rather than those of the previous cruise.
  CruiseInfo = {};
  if (!Run(DataQry, "Select Min(STATDATE),Max(STATDATE) from " + Table(WorkCastFile()) + " where SHIP = " +
                        Bound(ship) + " and CRUISE = " + Bound(cruise))) {
    return false;
  }
  DataQry.First();
  // Min over no rows still gives one row holding NULL, so a cruise without stations keeps empty
  // dates.
  if (!DataQry.Eof() && !DataQry.IsNull(0)) {
    CruiseInfo.FirstDate = ArchiveDateText(DataQry.FieldNumber(0));
    CruiseInfo.LastDate = ArchiveDateText(DataQry.FieldNumber(1));
  }
  if (!Run(DataQry, "Select CAST_N from " + Table(WorkCastFile()) + " where SHIP = " + Bound(ship) +
                        " and CRUISE = " + Bound(cruise))) {
    return false;
  }
  // The count is the number of rows of this second query, one per cast.
  CruiseInfo.Count = FormatInteger(DataQry.RecordCount());
  return true;
}

bool TTeskBODDataModule::QueryParamCounts(const std::string& ship, const std::string& cruise) {
  // One row per parameter abbreviation, with the count of the cruise's casts that hold it.
  return Run(ParamsQry, "Select Pr.ParamAbr, Count(Cst.CAST_N) from " + Table(ParametersFile()) + " Pr, " +
                            Table(WorkCastFile()) + " Cst where Cst.SHIP = " + Bound(ship) + " and Cst.CRUISE = " +
                            Bound(cruise) + " and Pr.CAST_N = Cst.CAST_N GROUP BY Pr.ParamAbr");
}

bool TTeskBODDataModule::QueryCastsOfCruise(const std::string& ship, const std::string& cruise) {
  return Run(DataQry, "Select SHIP,CRUISE,CAST_N,STATDATE,STATTIME,STATLAT,STATLONG,STATDEPTH,NUM_STA from " +
                          Table(WorkCastFile()) + " where SHIP = " + Bound(ship) + " and CRUISE = " + Bound(cruise));
}

bool TTeskBODDataModule::QueryCastsByArea(double latFrom, double latTo, double lonFrom, double lonTo, double yearFrom,
                                          double yearTo, const std::string& months) {
  // The month condition is joined as text from TeskMonthsText; every other bound is a bound value.
  return Run(DataQry, "Select SHIP,CRUISE,CAST_N,STATDATE,STATTIME,STATLAT,STATLONG,STATDEPTH,NUM_STA,STATMONTH from  " +
                          Table(WorkCastFile()) + "  where " + "STATLAT >= " + Bound(latFrom) + " and " +
                          "STATLAT <= " + Bound(latTo) + " and " + "STATLONG >= " + Bound(lonFrom) + " and " +
                          "STATLONG <= " + Bound(lonTo) + " and " + "STATYEAR >= " + Bound(yearFrom) + " and " +
                          "STATYEAR <= " + Bound(yearTo) + " and " + months + " order by SHIP,CRUISE");
}

bool TTeskBODDataModule::QueryLevels(long long castID) {
  return Run(DataQry, "Select CAST_N, DEPTH, Temperature, Salinity from " + Table(DataFile()) +
                          " where CAST_N = " + Bound(castID) + " order by Depth");
}

bool TTeskBODDataModule::QueryParam(long long castID, const std::string& parameter) {
  const std::string column = ParameterIdentifier(parameter);
  // An unknown parameter is refused before any statement is built.
  if (column.empty()) return Refuse(DataQry);
  return Run(DataQry, "Select CAST_N, DEPTH, " + column + " from " + Table(DataFile()) + " where CAST_N = " +
                          Bound(castID) + " order by DEPTH");
}

bool TTeskBODDataModule::QueryFlags(long long castID, const std::string& parameter) {
  const std::string column = ParameterIdentifier(parameter);
  // Both the parameter and its FLAG-prefixed column must exist in their tables.
  if (column.empty() || !flagFields_.count("FLAG" + parameter)) return Refuse(DataQry);
  const std::string flag = IsPlainName(parameter) ? "FLAG" + parameter : QuoteIdentifier("FLAG" + parameter);
  // Flag rows join level rows by obsnum, and levels whose flag is NULL are left out.
  return Run(DataQry, "Select Dt.DEPTH, Dt." + column + ", Fg." + flag + " from " + Table(FlagsFile()) + " Fg," +
                          Table(DataFile()) + " Dt where Dt.CAST_N = " + Bound(castID) +
                          " and Dt.obsnum = Fg.obsnum and " + flag + " is not null");
}

std::string TTeskBODDataModule::ParamFullName(const std::string& code) {
  if (!Run(DataQry, "Select ParamName from " + Table(ParamNameFile()) + " where ParamAbbr = " + Bound(code))) return {};
  DataQry.First();
  // No match gives an empty name, and so does a failed query after its message.
  return DataQry.Eof() ? std::string() : DataQry.FieldText(0);
}

double TTeskBODDataModule::CastDate() const {
  const double value = DataQry.FieldNumber("STATDATE");
  // The archive's absence value becomes 0.
  return value == ArchiveAbsence ? 0 : value;
}

}  // namespace zarnik
