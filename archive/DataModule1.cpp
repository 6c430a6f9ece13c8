/*
 * Reads a hydrographic archive through one connection, an Access file, SQLite or a server. Connect
 * opens it and wires up the user-interface waits and the password prompt, and DataModuleDestroy
 * drops the queries, the connection and the cached vocabulary. Every query method builds a
 * statement, binds its values with Bound and goes through Run. Run opens the result in DataQry
 * (parameter counts in ParamsQry) and reports any failure itself, so callers only see false and
 * read the rows from the query object. Cruise names are matched byte for byte. Parameter codes
 * become table and column names in the statement text, so they must first pass IsParameterCode.
 */
#include "DataModule1.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/UserInterfacePort.h"
#include "model/DayCount.h"

namespace zarnik {

namespace {
// The condition on a cruise name: exactly the name the archive stores. LIKE would also
// take names that differ in the letter case of ASCII letters ("A03", "a03"), and a column
// declared case-blind would do the same to "=" without the explicit collation.
TSqlFragment SameName(const std::string& name) { return "= " + Bound(name) + " COLLATE BINARY"; }

// Accepts only ASCII letters, digits and underscores, with no leading digit: "T_01" passes, while
// "1T", "T-1" and "" fail.
bool IsPlainName(const std::string& code) {
  if (code.empty()) return false;
  for (char c : code) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) return false;
  }
  return !(code[0] >= '0' && code[0] <= '9');
}

// Folds ASCII letters only; the cast to unsigned char keeps bytes above 127 valid input for
// std::tolower.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// 7 becomes "07"; a value with two or more digits is returned as it is.
std::string TwoDigits(int value) {
  std::string text = FormatInteger(value);
  return text.size() < 2 ? "0" + text : text;
}
}  // namespace

// The date is written as dd.mm.yyyy, and a time is appended only when it is not exactly midnight:
// the hour unpadded, minutes and seconds in two digits, so seven past nine reads " 9:07:00".
std::string ArchiveDateText(double dayCount) {
  const TCalendarDate date = DecodeDate(dayCount);
  std::string text = TwoDigits(date.Day) + "." + TwoDigits(date.Month) + "." + FormatInteger(date.Year);
  const TClockTime time = DecodeTime(dayCount);
  if (time.Hour || time.Minute || time.Second) {
    text += " " + FormatInteger(time.Hour) + ":" + TwoDigits(time.Minute) + ":" + TwoDigits(time.Second);
  }
  return text;
}

bool TDataModule1::Connect(const std::string& path, bool russian) {
  // Any open connection is closed first, so a failed Connect leaves the module with none.
  DataModuleDestroy();
  // An Access lock file left behind by a crashed session (archive.mdb -> archive.ldb).
  // Only that pair: the rule applied to other names would delete unrelated files.
  if (path.size() >= 4) {
    std::string extension = ExtensionOf(path);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".mdb") {
      std::string lock = path;
      // Replacing the third-to-last character turns ".mdb" into ".ldb"; a missing file or a failed
      // removal is ignored through the error code.
      lock[lock.size() - 3] = 'l';
      std::error_code ignored;
      std::filesystem::remove(lock, ignored);
    }
  }
  TArchiveOpenOptions options;
  options.Russian = russian;
  const std::string waitText = russian ? "Чтение файла MS Access " + FileNameOf(path) + "..."
                                       : "Reading the MS Access file " + FileNameOf(path) + "...";
  options.WaitForImport = [&](TBackgroundTask& import) { return port_.WaitForTask(import, waitText); };
  options.AskPassword = [this](const std::string& prompt) { return port_.AskPassword(prompt); };
  std::string why;
  if (!OpenArchiveFile(path, db_, &why, &openInfo_, options)) {
    // A cancelled open is reported only on the status line; any other failure gets an error box
    // with the reason.
    if (openInfo_.Cancelled) {
      port_.ShowStatus(russian ? "Архив не открыт: " + why : "The archive was not opened: " + why);
    } else {
      port_.ShowMessage("Can't connect to the database\n" + why, "Error", MessageKind::Error);
    }
    return false;
  }
  // The waiter is installed only after a successful open, and only for a server connection.
  if (TServerConnection* server = db_.Server()) {
    // A statement that takes a while shows a wait with Cancel; Cancel stops it on the server.
    const std::string text = russian ? "Запрос к серверу архива..." : "Querying the archive server...";
    server->SetWaiter([this, text](TBackgroundTask& statement) { return port_.WaitForTask(statement, text); });
  }
  return true;
}

// Also resets the vocabulary cache, so IsParameterCode reads the next archive's codes afresh.
void TDataModule1::DataModuleDestroy() {
  DataQry.Clear();
  ParamsQry.Clear();
  LevelWindow.Clear();
  db_.Close();
  openInfo_ = {};
  vocabularyRead_ = false;
  vocabulary_.clear();
}

// Every failure clears the query, so a caller that gets false finds it empty. On a server, a
// cancel or a lost connection shows its own reason, and every other failure gets the generic box
// through Refuse. repeated selects OpenRepeated, which the station-list queries use because their
// text stays the same.
bool TDataModule1::Run(TArchiveQuery& query, const TSqlFragment& statement, bool repeated) {
  std::string why;
  if (repeated ? query.OpenRepeated(db_, statement, &why) : query.Open(db_, statement, &why)) return true;
  if (const TServerConnection* server = db_.Server()) {
    if (server->Cancelled()) {
      // The user stopped it: nothing went wrong, so no error box.
      port_.ShowStatus(why);
      query.Clear();
      return false;
    }
    if (server->Lost()) {
      port_.ShowMessage(why, "Error", MessageKind::Error);
      query.Clear();
      return false;
    }
  }
  return Refuse(query);
}

// Also the answer to a code that IsParameterCode rejects, in which case the statement is never
// run.
bool TDataModule1::Refuse(TArchiveQuery& query) {
  port_.ShowMessage("Bad Query", "Error", MessageKind::Error);
  query.Clear();
  return false;
}

double TDataModule1::DateField(std::string_view name) const {
  const double value = DataQry.FieldNumber(name);
  // A date field holding the absence code reads as 0.
  return value == ArchiveAbsence ? 0 : value;
}

// Returns empty text when the query fails, returns no row, or has a null first field; only the
// first field of the first row is read.
std::string TDataModule1::FirstFieldText(const TSqlFragment& statement, bool asDate) {
  if (!Run(DataQry, statement)) return {};
  DataQry.First();
  if (DataQry.Eof() || DataQry.IsNull(0)) return {};
  if (asDate) return ArchiveDateText(DataQry.FieldNumber(0));
  return DataQry.FieldText(0);
}

bool TDataModule1::IsParameterCode(const std::string& code) {
  if (!IsPlainName(code)) return false;
  if (!vocabularyRead_) {
    // The flag is set before reading, so a failed vocabulary query is not retried until the next
    // connection. The known codes are those of Vocab_PLOVEN plus the PTS_Data column names, all
    // lower-cased.
    vocabularyRead_ = true;
    TArchiveQuery vocabulary;
    if (vocabulary.Open(db_, "Select CODE_PARAM from Vocab_PLOVEN")) {
      for (vocabulary.First(); !vocabulary.Eof(); vocabulary.Next()) vocabulary_.insert(Lower(vocabulary.FieldText(0)));
    }
    for (const std::string& column : db_.TableColumns("PTS_Data")) vocabulary_.insert(Lower(column));
  }
  // Names are matched as the engines match them, without regard to ASCII case (a server
  // reports its column names folded to lower case).
  return vocabulary_.count(Lower(code)) > 0;
}

bool TDataModule1::QueryCruiseNames() {
  return Run(DataQry, "Select Cruise_Name from Cruise_Titles order by Cruise_Name");
}

bool TDataModule1::QueryCruiseNamesByParams(const TSqlFragment& filter) {
  // The filter is appended after the joins, where Params_in_Cast is named Prm.
  return Run(DataQry,
             "Select Cruise_Name from Cast_Titles,Cruise_Titles,Params_in_Cast Prm where "
             "Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise  and Cast_Titles.ID_Cast=Prm.ID_Cast and " +
                 filter + " order by Cruise_Name");
}

bool TDataModule1::QueryCruiseNamesLike(const std::string& pattern) {
  // Unlike SameName, this match ignores case, through the connection's own LIKE form.
  return Run(DataQry, "Select Cruise_Name from Cruise_Titles where Cruise_Name " + db_.CaseBlindLike(pattern) +
                          " order by Cruise_Name");
}

bool TDataModule1::QueryShips() { return Run(DataQry, "Select distinct Ship_Name from Ships"); }

bool TDataModule1::QueryShipsByParams(const TSqlFragment& filter) {
  return Run(DataQry,
             "Select distinct Ship_Name from Ships,Cast_Titles,Cruise_Titles,Params_in_Cast Prm where "
             "Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise and Cruise_Titles.Ship_Code=Ships.Ship_Code and "
             "Cast_Titles.ID_Cast=Prm.ID_Cast and " +
                 filter);
}

bool TDataModule1::QueryRegions() { return Run(DataQry, "Select distinct Reg from Cruise_Titles"); }

bool TDataModule1::QueryParameters() {
  return Run(DataQry,
             "Select distinct ParamAbr,NAME,VOC.UNIT from Vocab_PLOVEN VOC,Params_in_Cast where "
             "ParamAbr=CODE_PARAM order by ParamAbr,NAME");
}

bool TDataModule1::QueryYears() { return Run(DataQry, "Select distinct Year(Start_Date) from Cruise_Titles"); }

bool TDataModule1::QueryYearsByParams(const TSqlFragment& filter) {
  return Run(DataQry,
             "Select distinct Year(Start_Date) from Cast_Titles,Cruise_Titles,Params_in_Cast Prm where "
             "Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise  and Cast_Titles.ID_Cast=Prm.ID_Cast and " +
                 filter);
}

bool TDataModule1::QueryCruisesOfYear(const std::string& year) {
  TSqlValue value = year;
  // A year that parses as an integer is bound as a number, so "1999" is compared with
  // Year(Start_Date) as 1999; anything else is bound as text.
  if (auto number = ParseInteger(year)) value = *number;
  return Run(DataQry, "Select distinct Cruise_Name from Cruise_Titles where Year(Start_Date)= " + Bound(value));
}

bool TDataModule1::QueryCruisesOfShip(const std::string& ship) {
  return Run(DataQry,
             "Select distinct Cruise_Name from Cruise_Titles, Ships where Cruise_Titles.Ship_Code=Ships.Ship_Code "
             "and Ships.Ship_Name = " +
                 Bound(ship) + " order by Cruise_Name");
}

std::string TDataModule1::CruiseStartDate(const std::string& name) {
  return FirstFieldText("Select Start_Date from Cruise_Titles where Cruise_Name " + SameName(name), true);
}

std::string TDataModule1::CruiseEndDate(const std::string& name) {
  return FirstFieldText("Select End_Date from Cruise_Titles where Cruise_Name " + SameName(name), true);
}

std::string TDataModule1::CruiseShip(const std::string& name) {
  return FirstFieldText(
      "Select Ship_Name from Ships, Cruise_Titles where Cruise_Titles.Ship_Code=Ships.Ship_Code and Cruise_Name " + SameName(name),
      false);
}

std::string TDataModule1::CruiseCastCount(const std::string& name) {
  // Counts by fetching the station IDs; a failed query gives "0".
  if (!Run(DataQry,
           "Select ID_Cast from Cast_Titles,Cruise_Titles where Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise and "
           "Cruise_Titles.Cruise_Name " + SameName(name))) {
    return "0";
  }
  return FormatInteger(DataQry.RecordCount());
}

bool TDataModule1::QueryCastsOfCruise(const std::string& name) {
  return Run(DataQry,
             "Select distinct Cruise_Titles.Cruise_Name,Cast_Titles.ID_Cast,Date_Cast,Time_Cast,Lat,Lon,Depth,"
             "StationName from Cast_Titles,Cruise_Titles where Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise and "
             "Cruise_Titles.Cruise_Name " + SameName(name));
}

bool TDataModule1::QueryCastsByRegion(const TSqlFragment& regions, double yearFrom, double yearTo,
                                      const TSqlFragment& months, const TSqlFragment& params) {
  // distinct drops the repeats made by the join with Params_in_Cast, which yields one row per
  // parameter of a station. Ordering by cruise name, then station, keeps each cruise's rows
  // together, so a loader that starts a data set on each new key sees every cruise once.
  return Run(DataQry,
             "Select distinct Cruise_Titles.Cruise_Name,Cast_Titles.ID_Cast,Date_Cast,Time_Cast,Lat,Lon,Depth,"
             "StationName from Cast_Titles,Cruise_Titles,Params_in_Cast Prm where "
             "Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise and Cast_Titles.ID_Cast=Prm.ID_Cast and " +
                 regions + " and " + "Year(Date_Cast) >= " + Bound(yearFrom) + " and " + "Year(Date_Cast) <= " +
                 Bound(yearTo) + " and " + months + " and " + params +
                 " order by Cruise_Titles.Cruise_Name,Cast_Titles.ID_Cast");
}

bool TDataModule1::QueryCastsByArea(double yearFrom, double yearTo, const TSqlFragment& months, double latFrom,
                                    double latTo, double lonFrom, double lonTo, const TSqlFragment& params) {
  // Same columns and order as QueryCastsByRegion; every latitude, longitude and year bound is
  // inclusive.
  return Run(DataQry,
             "Select distinct Cruise_Titles.Cruise_Name,Cast_Titles.ID_Cast,Date_Cast,Time_Cast,Lat,Lon,Depth,"
             "StationName from Cast_Titles,Cruise_Titles,Params_in_Cast Prm where "
             "Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise and Cast_Titles.ID_Cast=Prm.ID_Cast and Lat >= " +
                 Bound(latFrom) + " and " + "Lat <= " + Bound(latTo) + " and " + "Lon >= " + Bound(lonFrom) +
                 " and " + "Lon <= " + Bound(lonTo) + " and " + "Year(Date_Cast) >= " + Bound(yearFrom) + " and " +
                 "Year(Date_Cast) <= " + Bound(yearTo) + " and " + months + " and " + params +
                 " order by Cruise_Titles.Cruise_Name,Cast_Titles.ID_Cast");
}

bool TDataModule1::QueryParamCounts(const std::string& name) {
  // Uses ParamsQry, so the rows open in DataQry stay where they are while the counts are read;
  // gives one row per parameter code with its count for the named cruise.
  return Run(ParamsQry,
             "Select Prm.ParamAbr, COUNT(Prm.ParamAbr) from Cast_Titles,Cruise_Titles,\"Params_in_Cast\" Prm where "
             "Cruise_Titles.ID_Cruise=Cast_Titles.ID_Cruise and Cast_Titles.ID_Cast=Prm.ID_Cast and  "
             "Cruise_Titles.Cruise_Name " + SameName(name) + " GROUP BY Prm.ParamAbr ORDER BY Prm.ParamAbr");
}

bool TDataModule1::QueryTS(long long castID) {
  // Levels come ordered by pressure, so the level helpers, which keep only strictly increasing
  // depths, drop only true repeats.
  return Run(DataQry, "Select ID_Cast, Pres, Temp, PSal from PTS_Data where ID_Cast = " + Bound(castID) +
                          " order by Pres");
}

// IDs 12 and 15 give "= ANY" over {12,15} on a server and a json_each over [12,15] in SQLite, each
// bound as one value; an empty list matches no station.
TSqlFragment TDataModule1::CastsOfList(const std::vector<long long>& castIDs) const {
  // The stations go as one value, a list, so the statement's text is the same for every
  // window: the server keeps one prepared plan, an index scan per listed station in the
  // order of the stations. SQLite reads the list as a JSON array.
  std::string list;
  for (long long id : castIDs) list += (list.empty() ? "" : ",") + FormatInteger(id);
  if (db_.IsServer()) return "= ANY(" + Bound("{" + list + "}") + ")";
  return "in (select value from json_each(" + Bound("[" + list + "]") + "))";
}

bool TDataModule1::QueryTSOfCasts(const std::vector<long long>& castIDs) {
  // Ordered by station, then pressure, so each station's levels come as one block.
  return Run(DataQry,
             "Select ID_Cast, Pres, Temp, PSal from PTS_Data where ID_Cast " + CastsOfList(castIDs) +
                 " order by ID_Cast, Pres",
             true);
}

bool TDataModule1::QueryParamOfCasts(const std::vector<long long>& castIDs, const std::string& code) {
  // code names both the table and its value column, which is why it must pass IsParameterCode
  // before it enters the text.
  if (!IsParameterCode(code)) return Refuse(DataQry);
  return Run(DataQry,
             "Select ID_Cast, Pres, " + code + " from " + code + " where ID_Cast " + CastsOfList(castIDs) +
                 " order by ID_Cast, Pres",
             true);
}

bool TDataModule1::QueryParam(long long castID, const std::string& code) {
  if (!IsParameterCode(code)) return Refuse(DataQry);
  return Run(DataQry, "Select ID_Cast, Pres, " + code + " from " + code + " where ID_Cast = " + Bound(castID) +
                          " order by Pres");
}

bool TDataModule1::QueryTSFlags(long long castID, const std::string& code) {
  // The flag column is F followed by the code, in PTS_Data; only levels whose flag is not null are
  // returned.
  if (!IsParameterCode(code)) return Refuse(DataQry);
  return Run(DataQry, "Select ID_Cast, Pres," + code + ", F" + code + " from PTS_Data where ID_Cast =" +
                          Bound(castID) + " and F" + code + " is not null order by Pres");
}

bool TDataModule1::QueryParamFlags(long long castID, const std::string& code) {
  // As QueryTSFlags, but reading from the parameter's own table.
  if (!IsParameterCode(code)) return Refuse(DataQry);
  return Run(DataQry, "Select ID_Cast, Pres, " + code + ", F" + code + " from " + code + " where ID_Cast = " +
                          Bound(castID) + " and F" + code + " is not null order by Pres");
}

}  // namespace zarnik
