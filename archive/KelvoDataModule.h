#pragma once
// The personal Paradox bank: its tables copied into SQLite under their full file names, so
// the bank's statements run as written, and every bank query.
#include <array>
#include <string>

#include "archive/ArchiveDatabase.h"
#include "archive/ArchiveQuery.h"

namespace zarnik {

class UserInterfacePort;

struct TCruiseInfoRec {
  std::string FirstDate;
  std::string LastDate;
  std::string Count;
};

class TKelvoDataModule {
 public:
  explicit TKelvoDataModule(UserInterfacePort& port) : port_(port) {}

  // Reads the bank's four tables; a missing or unreadable file is shown by name and the
  // module stays closed.
  bool Open(const std::string& directory);
  bool IsOpen() const { return db_.IsOpen(); }
  void DataModuleDestroy();

  // The full file names the statements name ("<dir>/Cast.db", ...).
  const std::string& CastFile() const { return files_[0]; }
  const std::string& TSFile() const { return files_[1]; }
  const std::string& IDShipFile() const { return files_[2]; }
  const std::string& CruiseFile() const { return files_[3]; }

  TArchiveQuery DataQry;
  TCruiseInfoRec CruiseInfo;

  bool QueryCruiseNames();
  bool QueryShips();
  bool QueryYears();
  bool QueryCruisesOfShip(const std::string& code);
  bool QueryCruisesOfYear(const std::string& year);
  bool QueryCruiseInfo(const std::string& ship, const std::string& cruise, const std::string& stage);
  bool QueryCastsOfCruise(const std::string& ship, const std::string& cruise, const std::string& stage);
  bool QueryCastsByArea(double latFrom, double latTo, double lonFrom, double lonTo, double yearFrom, double yearTo,
                        const std::string& months);
  bool QueryLevels(long long castNo);

  long long CastIdField() const { return static_cast<long long>(DataQry.FieldNumber("CastNo")); }
  double CastDate() const;
  double CastTime() const { return DataQry.FieldNumber("Time"); }
  double CastLon() const { return DataQry.FieldNumber("Long"); }
  double CastLat() const { return DataQry.FieldNumber("Lat"); }
  double CastDepthField() const { return DataQry.FieldNumber("Depth"); }
  std::string StationNameField() const { return DataQry.FieldText("Station"); }
  std::string CruiseKey() const;
  // Levels: depth in metres from tenths; temperature and salinity from ten-thousandths,
  // blanked by their quality codes when `qcOnly`.
  double DepthValue() const;
  double TempValue(bool qcOnly) const;
  double PSalValue(bool qcOnly) const;

 private:
  bool Run(const TSqlFragment& statement);

  UserInterfacePort& port_;
  TArchiveDatabase db_;
  std::array<std::string, 4> files_;
};

// A table name as it stands inside single quotes in a statement.
std::string QuotedTableName(const std::string& fullPath);

// Copies a Paradox table into the database as a table named by its full path.
bool CopyParadoxTable(TArchiveDatabase& db, const std::string& fullPath, std::string* error = nullptr);

// " or Cst."Month"=m" for each ticked month, as the months text of the personal bank's
// space-time query; "Cst."Month"<=12" for all twelve.
std::string KelvoMonthsText(const std::array<bool, 12>& months);

}  // namespace zarnik
