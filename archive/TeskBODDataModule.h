#pragma once
// The institute Paradox bank (and its time-series variant): its tables copied into SQLite
// under their full file names, and every bank query.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveQuery.h"
#include "archive/BankTables.h"
#include "archive/KelvoDataModule.h"

namespace zarnik {

class UserInterfacePort;

class TTeskBODDataModule {
 public:
  explicit TTeskBODDataModule(UserInterfacePort& port) : port_(port) {}

  // Reads the bank's five tables; a missing or unreadable file is shown by name and the
  // module stays closed.
  bool Open(const std::string& directory);
  bool IsOpen() const { return db_.IsOpen(); }
  const TBankOpenInfo& OpenInfo() const { return openInfo_; }
  sqlite3* Handle() const { return db_.Handle(); }
  void DataModuleDestroy();

  const std::string& WorkCastFile() const { return files_[0]; }
  const std::string& DataFile() const { return files_[1]; }
  const std::string& ParametersFile() const { return files_[2]; }
  const std::string& FlagsFile() const { return files_[3]; }
  const std::string& ParamNameFile() const { return files_[4]; }
  // The field names of the level table, in order (the parameter list starts at the fourth).
  const std::vector<std::string>& DataFields() const { return dataFields_; }

  TArchiveQuery DataQry;
  TArchiveQuery ParamsQry;
  TCruiseInfoRec CruiseInfo;

  bool QueryCruiseNames();
  bool QueryCruiseNamesReversed();
  bool QueryYears();
  bool QueryShips();
  bool QueryCruisesOfYear(const std::string& year);
  bool QueryCruisesOfShip(const std::string& ship);
  bool QueryCruisesByParams(const TSqlFragment& filter);
  bool QueryCruiseInfo(const std::string& ship, const std::string& cruise);
  bool QueryParamCounts(const std::string& ship, const std::string& cruise);
  bool QueryCastsOfCruise(const std::string& ship, const std::string& cruise);
  bool QueryCastsByArea(double latFrom, double latTo, double lonFrom, double lonTo, double yearFrom, double yearTo,
                        const std::string& months);
  bool QueryLevels(long long castID);
  bool QueryParam(long long castID, const std::string& parameter);
  bool QueryFlags(long long castID, const std::string& parameter);
  std::string ParamFullName(const std::string& code);

  long long CastIdField() const { return static_cast<long long>(DataQry.FieldNumber("CAST_N")); }
  double CastDate() const;
  double CastTime() const { return DataQry.FieldNumber("STATTIME"); }
  double CastLon() const { return DataQry.FieldNumber("STATLONG"); }
  double CastLat() const { return DataQry.FieldNumber("STATLAT"); }
  double CastDepthField() const { return DataQry.FieldNumber("STATDEPTH"); }
  std::string StationNameField() const { return DataQry.FieldText("NUM_STA"); }
  std::string CruiseKey() const { return DataQry.FieldText("SHIP") + "-" + DataQry.FieldText("CRUISE"); }
  std::string CruiseKeyReversed() const { return DataQry.FieldText("CRUISE") + "-" + DataQry.FieldText("SHIP"); }
  double DepthValue() const { return DataQry.FieldNumber("DEPTH"); }
  double TempValue() const { return DataQry.FieldNumber("Temperature"); }
  double PSalValue() const { return DataQry.FieldNumber("Salinity"); }
  double FieldValue(const std::string& name) const { return DataQry.FieldNumber(name); }

  // A parameter as it stands in a statement: one of the level table's fields, written as
  // it is when it is a plain name and as a quoted name otherwise; empty when it is not a
  // field of the bank.
  std::string ParameterIdentifier(const std::string& parameter) const;

 private:
  bool Run(TArchiveQuery& query, const TSqlFragment& statement);
  bool Refuse(TArchiveQuery& query);

  UserInterfacePort& port_;
  TArchiveDatabase db_;
  TBankOpenInfo openInfo_;
  std::array<std::string, 5> files_;
  std::vector<std::string> dataFields_;
  std::set<std::string> flagFields_;
};

// " or STATMONTH=m" for each ticked month; "STATMONTH<=12" for all twelve.
std::string TeskMonthsText(const std::array<bool, 12>& months);

}  // namespace zarnik
