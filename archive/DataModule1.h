#pragma once
// The relational archive's data module: the connection and every archive query.
#include <set>
#include <string>

#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveFile.h"
#include "archive/ArchiveLevelWindow.h"
#include "archive/ArchiveQuery.h"
#include "archive/SqlFragment.h"

namespace zarnik {

class UserInterfacePort;

class TDataModule1 {
 public:
  explicit TDataModule1(UserInterfacePort& port) : port_(port) {}

  // Opens the archive file (or connects to a server archive, asking the port for a password
  // when the server wants one that ~/.pgpass and PGPASSWORD do not give); an Access file's import is watched through the port's
  // WaitForTask, so the windows keep answering and the user may cancel it. On failure shows
  // "Can't connect to the database" with the reason (in Russian with `russian`; a cancelled
  // import only says so on the status line) and stays unconnected, so later queries fail
  // with "Bad Query".
  bool Connect(const std::string& path, bool russian = false);
  bool Connected() const { return db_.IsOpen(); }
  const TArchiveOpenInfo& OpenInfo() const { return openInfo_; }
  TArchiveDatabase& Database() { return db_; }
  // Closes the queries and the connection.
  void DataModuleDestroy();

  TArchiveQuery DataQry;
  TArchiveQuery ParamsQry;
  // The levels of the stations a walk over the selection visits next.
  TArchiveLevelWindow LevelWindow;

  // The archive's queries, each run on DataQry (QueryParamCounts on ParamsQry). A failing
  // query shows "Bad Query", leaves its query empty and returns false.
  bool QueryCruiseNames();
  bool QueryCruiseNamesByParams(const TSqlFragment& filter);
  bool QueryCruiseNamesLike(const std::string& pattern);
  bool QueryShips();
  bool QueryShipsByParams(const TSqlFragment& filter);
  bool QueryRegions();
  bool QueryParameters();
  bool QueryYears();
  bool QueryYearsByParams(const TSqlFragment& filter);
  bool QueryCruisesOfYear(const std::string& year);
  bool QueryCruisesOfShip(const std::string& ship);
  std::string CruiseStartDate(const std::string& name);
  std::string CruiseEndDate(const std::string& name);
  std::string CruiseShip(const std::string& name);
  std::string CruiseCastCount(const std::string& name);
  bool QueryCastsOfCruise(const std::string& name);
  bool QueryCastsByRegion(const TSqlFragment& regions, double yearFrom, double yearTo, const TSqlFragment& months,
                          const TSqlFragment& params);
  bool QueryCastsByArea(double yearFrom, double yearTo, const TSqlFragment& months, double latFrom, double latTo,
                        double lonFrom, double lonTo, const TSqlFragment& params);
  bool QueryParamCounts(const std::string& name);
  bool QueryTS(long long castID);
  // The rows of QueryTS for several stations in one statement, by station, then pressure.
  bool QueryTSOfCasts(const std::vector<long long>& castIDs);
  bool QueryParam(long long castID, const std::string& code);
  // The rows of QueryParam for several stations in one statement, by station, then pressure.
  bool QueryParamOfCasts(const std::vector<long long>& castIDs, const std::string& code);
  bool QueryTSFlags(long long castID, const std::string& code);
  bool QueryParamFlags(long long castID, const std::string& code);

  // Whether a parameter code may stand as a table or column name: it is one of the codes of
  // the archive's vocabulary (or a column of the level table for the two level columns)
  // and is a plain name.
  bool IsParameterCode(const std::string& code);

  // Field readers on the current row of DataQry.
  std::string CruiseName() const { return DataQry.FieldText("Cruise_Name"); }
  long long CastIdField() const { return static_cast<long long>(DataQry.FieldNumber("ID_Cast")); }
  double CastDate() const { return DateField("Date_Cast"); }
  double CastTime() const { return DateField("Time_Cast"); }
  double CastLon() const { return DataQry.FieldNumber("Lon"); }
  double CastLat() const { return DataQry.FieldNumber("Lat"); }
  double CastDepthField() const { return DataQry.FieldNumber("Depth"); }
  std::string StationNameField() const { return DataQry.FieldText("StationName"); }
  double PresValue() const { return DataQry.FieldNumber("Pres"); }
  double TempValue() const { return DataQry.FieldNumber("Temp"); }
  double PSalValue() const { return DataQry.FieldNumber("PSal"); }
  double FieldValue(const std::string& name) const { return DataQry.FieldNumber(name); }

 private:
  bool Run(TArchiveQuery& query, const TSqlFragment& statement, bool repeated = false);
  // A statement that is not run (a parameter code outside the vocabulary) fails like one
  // the engine refused.
  bool Refuse(TArchiveQuery& query);
  // The condition on ID_Cast that picks the listed stations, the list bound as one value.
  TSqlFragment CastsOfList(const std::vector<long long>& castIDs) const;
  std::string FirstFieldText(const TSqlFragment& statement, bool asDate);
  double DateField(std::string_view name) const;

  UserInterfacePort& port_;
  TArchiveDatabase db_;
  TArchiveOpenInfo openInfo_;
  bool vocabularyRead_ = false;
  std::set<std::string> vocabulary_;
};

// A day count written as the archive shows dates (dd.mm.yyyy, with hh:mm:ss when there is a
// time of day).
std::string ArchiveDateText(double dayCount);

}  // namespace zarnik
