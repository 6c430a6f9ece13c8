#include "ArchiveWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "archive/DatabaseReplacement.h"
#include "common/NumberFormat.h"
#include "common/TemporaryFile.h"
#include "common/Paths.h"
#include "model/CastCoordinates.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/DataFileError.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// The stations keep single-precision coordinates; the archive stores what was written.
double RoundTo(double value, double scale) { return std::round(value * scale) / scale; }

bool IsPlainCode(const std::string& code) {
  if (code.empty() || (code[0] >= '0' && code[0] <= '9')) return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

class Transaction {
 public:
  explicit Transaction(TArchiveDatabase& db) : db_(db) {}
  bool Run(const TSqlFragment& statement) {
    if (!ok_) return false;
    ok_ = db_.ExecuteBound(statement, &error_);
    return ok_;
  }
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  TArchiveDatabase& db_;
  bool ok_ = true;
  std::string error_;
};
}  // namespace

std::string ServerArchiveIndexes(const std::vector<std::string>& parameterCodes) {
  // The columns the selection dialog's statements join and filter on.
  std::string sql =
      "CREATE INDEX ON Cruise_Titles (Cruise_Name);"
      "CREATE INDEX ON Cruise_Titles (Ship_Code);"
      "CREATE INDEX ON Cast_Titles (ID_Cruise);"
      "CREATE INDEX ON Cast_Titles (Lat, Lon);"
      "CREATE INDEX ON Params_in_Cast (ID_Cast, ParamAbr);"
      // The level columns ride along in the index, so a station's levels are read from the
      // index alone (an index-only scan) wherever the table's pages are all visible.
      "CREATE INDEX ON PTS_Data (ID_Cast, Pres) INCLUDE (Temp, PSal);";
  for (const std::string& code : parameterCodes) sql += "CREATE INDEX ON " + code + " (ID_Cast, Pres);";
  return sql;
}

const char* ServerArchiveFunctions() {
  // The archive's date functions on the server. Plain SQL expressions without STRICT, so the planner
  // inlines them into the statements. A day count's fraction counts forwards from its whole
  // day, rounded to the millisecond as the program decodes it; non-finite counts are day 0.
  return "CREATE OR REPLACE FUNCTION zarnik_day(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE "
         "PARALLEL SAFE RETURN CASE WHEN d = 'NaN'::float8 OR d = 'Infinity'::float8 OR d = '-Infinity'::float8 "
         "THEN 0 ELSE floor(d)::integer + CASE WHEN round((d - floor(d)) * 86400000) >= 86400000 THEN 1 ELSE 0 END END;"
         "CREATE OR REPLACE FUNCTION year(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE "
         "RETURN extract(year from date '1899-12-30' + zarnik_day(d))::integer;"
         "CREATE OR REPLACE FUNCTION month(d double precision) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE "
         "RETURN extract(month from date '1899-12-30' + zarnik_day(d))::integer;";
}

bool CreateArchiveSchema(TArchiveDatabase& db, const std::vector<std::string>& parameterCodes, std::string* error) {
  if (db.IsServer()) {
    // The same tables with the server's types: SQLite's REAL is a double, its TEXT compares
    // byte by byte.
    std::string sql = ServerArchiveFunctions();
    sql +=
        "CREATE TABLE Ships (Ship_Code bigint PRIMARY KEY, Ship_Name text COLLATE \"C\");"
        "CREATE TABLE Cruise_Titles (ID_Cruise bigint PRIMARY KEY, Cruise_Name text COLLATE \"C\", Ship_Code bigint,"
        " Start_Date double precision, End_Date double precision, Reg text COLLATE \"C\");"
        "CREATE TABLE Cast_Titles (ID_Cast bigint PRIMARY KEY, ID_Cruise bigint, Date_Cast double precision,"
        " Time_Cast double precision, Lat double precision, Lon double precision, Depth double precision,"
        " StationName text COLLATE \"C\");"
        "CREATE TABLE Params_in_Cast (ID_Cast bigint, ParamAbr text COLLATE \"C\");"
        "CREATE TABLE Vocab_PLOVEN (CODE_PARAM text COLLATE \"C\", NAME text COLLATE \"C\", UNIT text COLLATE \"C\");"
        "CREATE TABLE PTS_Data (ID_Cast bigint, Pres double precision, Temp double precision, PSal double precision,"
        " FTemp bigint, FPSal bigint);";
    for (const std::string& code : parameterCodes) {
      if (!IsPlainCode(code)) {
        if (error) *error = "parameter code \"" + code + "\" is not a plain name";
        return false;
      }
      sql += "CREATE TABLE " + code + " (ID_Cast bigint, Pres double precision, " + code + " double precision, F" +
             code + " bigint);";
    }
    sql += ServerArchiveIndexes(parameterCodes);
    return db.Execute(sql, error);
  }
  std::string sql =
      "CREATE TABLE Ships (Ship_Code INTEGER PRIMARY KEY, Ship_Name TEXT);"
      "CREATE TABLE Cruise_Titles (ID_Cruise INTEGER PRIMARY KEY, Cruise_Name TEXT, Ship_Code INTEGER,"
      " Start_Date REAL, End_Date REAL, Reg TEXT);"
      "CREATE TABLE Cast_Titles (ID_Cast INTEGER PRIMARY KEY, ID_Cruise INTEGER, Date_Cast REAL, Time_Cast REAL,"
      " Lat REAL, Lon REAL, Depth REAL, StationName TEXT);"
      "CREATE INDEX Cast_Titles_ID_Cruise ON Cast_Titles (ID_Cruise);"
      "CREATE TABLE Params_in_Cast (ID_Cast INTEGER, ParamAbr TEXT);"
      "CREATE TABLE Vocab_PLOVEN (CODE_PARAM TEXT, NAME TEXT, UNIT TEXT);"
      "CREATE TABLE PTS_Data (ID_Cast INTEGER, Pres REAL, Temp REAL, PSal REAL, FTemp INTEGER, FPSal INTEGER);"
      "CREATE INDEX PTS_Data_ID_Cast ON PTS_Data (ID_Cast, Pres);";
  for (const std::string& code : parameterCodes) {
    if (!IsPlainCode(code)) {
      if (error) *error = "parameter code \"" + code + "\" is not a plain name";
      return false;
    }
    sql += "CREATE TABLE " + code + " (ID_Cast INTEGER, Pres REAL, " + code + " REAL, F" + code + " INTEGER);";
    sql += "CREATE INDEX " + code + "_ID_Cast ON " + code + " (ID_Cast, Pres);";
  }
  return db.Execute(sql, error) && CreateArchiveQueryIndexes(db, error);
}

bool CreateArchiveQueryIndexes(TArchiveDatabase& db, std::string* error) {
  // Without them SQLite answers the space-time query by area by reading every row of
  // Params_in_Cast (several per station) and looking each station up; with them it reads the
  // area's range of latitudes, then each station's parameters from the index alone. The
  // parameter index also serves every lookup of a station's parameters. No index on the
  // regions: "Select distinct Reg" has no order, and SQLite would then list the regions in
  // the index's order instead of the table's.
  return db.Execute(
      "CREATE INDEX IF NOT EXISTS Params_in_Cast_ID_Cast_ParamAbr ON Params_in_Cast (ID_Cast, ParamAbr);"
      "CREATE INDEX IF NOT EXISTS Cast_Titles_Lat_Lon ON Cast_Titles (Lat, Lon);",
      error);
}

bool WriteArchiveFromDataSets(const std::string& outPath, const std::vector<TArchiveCruiseSource>& cruises,
                              const std::vector<TArchiveParameterSource>& parameters,
                              const std::vector<TArchiveFlagSource>& flags, std::string* error,
                              TArchiveWriteStats* stats) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::vector<std::string> codes;
  for (const auto& parameter : parameters) {
    if (parameter.Column < 4) return fail("column of " + parameter.Code + " must be 4 or more");
    codes.push_back(parameter.Code);
  }
  std::string temporary;
  std::string why;
  const int descriptor = CreateTemporaryBeside(outPath, temporary, &why);
  if (descriptor < 0) return fail(why);
  ::close(descriptor);  // an empty file is an empty database to SQLite
  std::error_code ignored;
  TArchiveWriteStats counted;
  {
    TArchiveDatabase db;
    if (!db.Open(temporary, true, true, &why)) {
      std::filesystem::remove(temporary, ignored);
      return fail(outPath + ": " + why);
    }
    if (!CreateArchiveSchema(db, codes, &why) || !db.Execute("BEGIN", &why)) {
      db.Close();
      std::filesystem::remove(temporary, ignored);
      return fail(why);
    }
    Transaction tx(db);
    tx.Run(TSqlFragment("INSERT INTO Vocab_PLOVEN VALUES ('PRES','Pressure','dbar'),('TEMP','Temperature','deg C'),"
                        "('PSAL','Salinity','PSU')"));
    for (const auto& parameter : parameters) {
      tx.Run("INSERT INTO Vocab_PLOVEN VALUES (" + Bound(parameter.Code) + "," + Bound(parameter.Name) + "," +
             Bound(parameter.Unit) + ")");
    }
    std::map<std::string, long long> shipCodes;
    // (cruise, station) -> cast id, for the flags.
    std::map<std::pair<std::string, std::string>, long long> castIds;
    long long nextCast = 1;
    for (size_t c = 0; c < cruises.size() && tx.Ok(); ++c) {
      const TArchiveCruiseSource& source = cruises[c];
      TZarnikContext context;
      context.ProgramState.FDataSource = dsDirectory;
      TCruiseItem item;
      item.DirName = DirectoryOf(source.StationsFile);
      if (item.DirName.empty()) item.DirName = ".";
      item.StationsName = source.StationsFile;
      item.StationsDepth = true;
      item.ZondDepth = true;
      for (const auto& parameter : parameters) item.FAddData.push_back({parameter.Code, parameter.Column});
      context.Cruises.push_back(item);
      RecordingPort port;
      context.Port = &port;
      if (!LoadCastSet(context)) {
        why = port.messages.empty() ? source.StationsFile + ": cannot be read" : port.messages.front().text;
        break;
      }
      auto [shipIt, newShip] = shipCodes.emplace(source.ShipName, static_cast<long long>(shipCodes.size()) + 1);
      if (newShip) tx.Run("INSERT INTO Ships VALUES (" + Bound(shipIt->second) + "," + Bound(source.ShipName) + ")");
      double start = 0, end = 0;
      for (const TCast& cast : context.CastSet.Casts) {
        const double day = IntPart(cast.DateTime);
        if (start == 0 || (day > 0 && day < start)) start = day;
        end = std::max(end, day);
      }
      const long long cruiseId = static_cast<long long>(c) + 1;
      tx.Run("INSERT INTO Cruise_Titles VALUES (" + Bound(cruiseId) + "," + Bound(source.CruiseName) + "," +
             Bound(shipIt->second) + "," + Bound(start) + "," + Bound(end) + "," + Bound(source.Region) + ")");
      ++counted.Cruises;
      for (TCast& cast : context.CastSet.Casts) {
        if (!tx.Ok()) break;
        try {
          ReadCastFile(context, cast);
        } catch (const TDataFileError& e) {
          why = e.what();
          break;
        }
        const long long id = nextCast++;
        castIds[{source.CruiseName, cast.Name.Str()}] = id;
        TSqlValue depth;
        if (cast.StationDepth > 0) depth = static_cast<double>(cast.StationDepth);
        tx.Run("INSERT INTO Cast_Titles VALUES (" + Bound(id) + "," + Bound(cruiseId) + "," +
               Bound(IntPart(cast.DateTime)) + "," + Bound(RoundTo(FracPart(cast.DateTime), 86400)) + "," +
               Bound(RoundTo(CastLatitude(context, cast), 1e6)) + "," +
               Bound(RoundTo(CastLongitude(context, cast), 1e6)) + "," + Bound(depth) +
               "," + Bound(cast.Name.Str()) + ")");
        ++counted.Casts;
        // Temperature and salinity rows: every depth that has either of them.
        const TCastSet& set = context.CastSet;
        std::map<double, std::pair<TSqlValue, TSqlValue>> levels;
        for (const auto& level : set.TProfile) levels[level.Depth].first = level.Value;
        for (const auto& level : set.SProfile) levels[level.Depth].second = level.Value;
        for (const auto& [pres, values] : levels) {
          tx.Run("INSERT INTO PTS_Data (ID_Cast, Pres, Temp, PSal) VALUES (" + Bound(id) + "," + Bound(pres) + "," +
                 Bound(values.first) + "," + Bound(values.second) + ")");
          ++counted.Levels;
        }
        tx.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(id) + ",'PRES')");
        if (!set.TProfile.empty()) tx.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(id) + ",'TEMP')");
        if (!set.SProfile.empty()) tx.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(id) + ",'PSAL')");
        for (size_t p = 0; p < parameters.size() && p < set.AddProfiles.size(); ++p) {
          if (set.AddProfiles[p].empty()) continue;
          tx.Run("INSERT INTO Params_in_Cast VALUES (" + Bound(id) + "," + Bound(parameters[p].Code) + ")");
          for (const auto& level : set.AddProfiles[p]) {
            tx.Run("INSERT INTO " + parameters[p].Code + " (ID_Cast, Pres, " + parameters[p].Code + ") VALUES (" +
                   Bound(id) + "," + Bound(level.Depth) + "," + Bound(level.Value) + ")");
            ++counted.Levels;
          }
        }
      }
      if (!why.empty()) break;
    }
    for (const TArchiveFlagSource& flag : flags) {
      if (!tx.Ok() || !why.empty()) break;
      const auto cast = castIds.find({flag.CruiseName, flag.StationName});
      const bool levelTable = flag.Code == "Temp" || flag.Code == "PSal";
      if (cast == castIds.end() ||
          (!levelTable && std::none_of(codes.begin(), codes.end(), [&](const std::string& c) { return c == flag.Code; }))) {
        why = "flag on " + flag.CruiseName + " " + flag.StationName + " " + flag.Code + ": no such station or parameter";
        break;
      }
      const std::string table = levelTable ? "PTS_Data" : flag.Code;
      tx.Run("UPDATE " + table + " SET F" + flag.Code + "=" + Bound(static_cast<long long>(flag.Flag)) +
             " WHERE ID_Cast=" + Bound(cast->second) + " AND Pres=" + Bound(flag.Depth));
      if (tx.Ok() && db.Changes() == 0) {
        why = "flag on " + flag.CruiseName + " " + flag.StationName + " " + flag.Code + ": no level at depth " +
              FormatGeneral(flag.Depth);
        break;
      }
      ++counted.Flags;
    }
    if (why.empty() && !tx.Ok()) why = tx.Error();
    if (why.empty()) db.Execute("COMMIT", &why);
  }
  if (!why.empty()) {
    std::filesystem::remove(temporary, ignored);
    return fail(outPath + ": " + why);  // a full disk says only "disk I/O error"
  }
  std::string renameError;
  if (!ReplaceDatabaseFile(temporary, outPath, true, renameError)) {
    std::filesystem::remove(temporary, ignored);
    return fail(outPath + ": " + renameError);
  }
  if (stats) *stats = counted;
  return true;
}

}  // namespace zarnik
