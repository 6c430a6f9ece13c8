/*
 * Loads a bank's four Paradox tables into an in-memory SQLite database, one table each, named by
 * its file's full path. Queries then run on DataQry. Open must succeed before any query, and it
 * first closes whatever was opened before. The readers turn the bank's stored integers into
 * values: depth in tenths, temperature and salinity in ten-thousandths, with QC codes able to hide
 * a value.
 */
#include "KelvoDataModule.h"

#include <algorithm>

#include "archive/DataModule1.h"
#include "archive/ParadoxTable.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/UserInterfacePort.h"

namespace zarnik {

namespace {
// Alpha fields become text, the integer and logical kinds become integers, and every other type is
// stored as a real.
const char* SqlType(TParadoxType type) {
  switch (type) {
    case TParadoxType::Alpha:
      return "TEXT";
    case TParadoxType::Short:
    case TParadoxType::Long:
    case TParadoxType::Logical:
    case TParadoxType::AutoInc:
      return "INTEGER";
    default:
      return "REAL";
  }
}

// The path in single quotes, quotes doubled, naming the table that CopyParadoxTable created for
// the same path.
TSqlFragment Table(const std::string& fullPath) { return TSqlFragment("'" + QuotedTableName(fullPath) + "'"); }
}  // namespace

// Doubles each single quote: a'b becomes a''b.
std::string QuotedTableName(const std::string& fullPath) {
  std::string out;
  for (char c : fullPath) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

// Builds one column per field and an INSERT with one placeholder per field (two fields give VALUES
// (?,?)), then binds and inserts each row. It stops at the first failing row.
bool CopyParadoxTable(TArchiveDatabase& db, const std::string& fullPath, std::string* error) {
  TParadoxTable table;
  if (!ReadParadoxTable(FindFileNoCase(fullPath), table, error)) return false;
  std::string create = "CREATE TABLE " + QuoteIdentifier(fullPath) + " (";
  std::string insert = "INSERT INTO " + QuoteIdentifier(fullPath) + " VALUES (";
  for (size_t f = 0; f < table.Fields.size(); ++f) {
    create += (f ? ", " : "") + QuoteIdentifier(table.Fields[f].Name) + " " + SqlType(table.Fields[f].Type);
    insert += f ? ",?" : "?";
  }
  create += ")";
  insert += ")";
  if (!db.Execute(create, error)) return false;
  for (const auto& row : table.Rows) {
    if (!db.ExecuteBound(TSqlFragment(insert, row), error)) return false;
  }
  return true;
}

std::string KelvoMonthsText(const std::array<bool, 12>& months) {
  // When all months are ticked the condition only needs to be true for every row.
  if (std::all_of(months.begin(), months.end(), [](bool ticked) { return ticked; })) return "Cst.\"Month\"<=12";
  std::string text;
  for (int m = 1; m <= 12; ++m) {
    if (months[static_cast<size_t>(m - 1)]) text += " or Cst.\"Month\"=" + FormatInteger(m);
  }
  // Each ticked month adds an " or" term, and the first three characters drop the leading " or".
  // January and March give ( Cst."Month"=1 or Cst."Month"=3). The text is spliced into
  // QueryCastsByArea as it stands.
  return "(" + (text.size() >= 3 ? text.substr(3) : std::string()) + ")";
}

bool TKelvoDataModule::Open(const std::string& directory) {
  DataModuleDestroy();
  files_ = {JoinPath(directory, "\\Cast.db"), JoinPath(directory, "\\TS.db"), JoinPath(directory, "\\ID_Ship.db"),
            JoinPath(directory, "\\Cruise.db")};
  std::string error;
  // All copies and the index share one transaction. On any failure the in-memory database is
  // dropped and the reason is shown.
  bool ok = db_.Open(":memory:", true, true, &error) && db_.Execute("BEGIN", &error);
  for (size_t i = 0; ok && i < files_.size(); ++i) ok = CopyParadoxTable(db_, files_[i], &error);
  if (ok) {
    // The index on (CastNo, Depth) serves both the filter and the ordering in QueryLevels.
    ok = db_.Execute("CREATE INDEX TS_CastNo ON " + QuoteIdentifier(TSFile()) + " (CastNo, Depth)", &error) &&
         db_.Execute("COMMIT", &error);
  }
  if (!ok) {
    db_.Close();
    port_.ShowMessage(error, "Error", MessageKind::Error);
  }
  return ok;
}

void TKelvoDataModule::DataModuleDestroy() {
  DataQry.Clear();
  db_.Close();
}

bool TKelvoDataModule::Run(const TSqlFragment& statement) {
  if (DataQry.Open(db_.Handle(), statement)) return true;
  port_.ShowMessage("Bad Query", "Error", MessageKind::Error);
  // A failed query leaves DataQry empty, so readers see no row.
  DataQry.Clear();
  return false;
}

// The bank's station and cruise tables share the names Cruise and Stage; SQLite refuses
// them unqualified where the bank's own SQL took the first table's, so the joined
// statements name them through the station table's alias.
bool TKelvoDataModule::QueryCruiseNames() { return Run("Select distinct Ship, Cruise, Stage from " + Table(CastFile())); }

bool TKelvoDataModule::QueryShips() { return Run("Select distinct Code, Ship from " + Table(IDShipFile())); }

bool TKelvoDataModule::QueryYears() { return Run("Select distinct Cst.\"Year\" from " + Table(CastFile()) + " Cst"); }

bool TKelvoDataModule::QueryCruisesOfShip(const std::string& code) {
  // Only cruises with a row in the cruise table appear, ordered by that table's first date. The
  // code is bound, not spliced.
  return Run("Select distinct Ship, Cst.Cruise, Cst.Stage, Cru.\"MIN OF Date\" from " + Table(CastFile()) + " Cst," +
             Table(CruiseFile()) +
             " Cru where Ship=Cru.CODE and Cst.Cruise=Cru.Cruise and Cst.Stage=Cru.Stage and Ship = " + Bound(code) +
             " order by Cru.\"MIN OF Date\"");
}

bool TKelvoDataModule::QueryCruisesOfYear(const std::string& year) {
  TSqlValue value = year;
  // A year that parses as an integer is bound as a number ("1985" gives 1985); anything else is
  // bound as the text given.
  if (auto number = ParseInteger(year)) value = *number;
  return Run("Select distinct Ship, Cst.Cruise, Cst.Stage, Cru.\"MIN OF Date\" from " + Table(CastFile()) + " Cst," +
             Table(CruiseFile()) + " Cru where Ship=Cru.CODE and Cst.Cruise=Cru.Cruise and Cst.Stage=Cru.Stage and Cst.\"Year\"=" +
             Bound(value) + " order by Cru.\"MIN OF Date\"");
}

bool TKelvoDataModule::QueryCruiseInfo(const std::string& ship, const std::string& cruise, const std::string& stage) {
  // Reset first, so a failing query leaves empty fields.
  CruiseInfo = {};
  if (!Run("Select Min(Cst.\"Date\"),Max(Cst.\"Date\") from " + Table(CastFile()) + " Cst where Ship = " + Bound(ship) +
           " and Cruise = " + Bound(cruise) + " and Stage = " + Bound(stage))) {
    return false;
  }
  DataQry.First();
  // With no matching cast the minimum is NULL, and the dates stay empty.
  if (!DataQry.Eof() && !DataQry.IsNull(0)) {
    CruiseInfo.FirstDate = ArchiveDateText(DataQry.FieldNumber(0));
    CruiseInfo.LastDate = ArchiveDateText(DataQry.FieldNumber(1));
  }
  if (!Run("Select CastNo from " + Table(CastFile()) + " where Ship = " + Bound(ship) + " and Cruise = " +
           Bound(cruise) + " and Stage = " + Bound(stage))) {
    return false;
  }
  // The cast count is the row count of the second query.
  CruiseInfo.Count = FormatInteger(DataQry.RecordCount());
  return true;
}

bool TKelvoDataModule::QueryCastsOfCruise(const std::string& ship, const std::string& cruise, const std::string& stage) {
  return Run("Select Ship,Cruise,Stage,CastNo,Cst.\"Date\",Cst.\"Time\",Lat,Cst.\"Long\",Depth,Station from " +
             Table(CastFile()) + " Cst where Ship = " + Bound(ship) + " and Cruise = " + Bound(cruise) +
             " and Stage = " + Bound(stage));
}

bool TKelvoDataModule::QueryCastsByArea(double latFrom, double latTo, double lonFrom, double lonTo, double yearFrom,
                                        double yearTo, const std::string& months) {
  // Latitude, longitude and year bounds are inclusive. Casts whose cruise has no row in the cruise
  // table are left out.
  return Run("Select Ship,Cst.Cruise,Cst.Stage,CastNo,Cst.\"Date\",Cst.\"Time\",Lat,Cst.\"Long\",Depth,Station,"
             "Cru.\"MIN OF Date\" from " +
             Table(CastFile()) + " Cst," + Table(CruiseFile()) +
             " Cru where Ship=Cru.CODE and Cst.Cruise=Cru.Cruise and Cst.Stage=Cru.Stage and " + "Lat >= " + Bound(latFrom) +
             " and " + "Lat <= " + Bound(latTo) + " and " + "Cst.\"Long\" >= " + Bound(lonFrom) + " and " +
             "Cst.\"Long\" <= " + Bound(lonTo) + " and " + "Cst.\"Year\" >= " + Bound(yearFrom) + " and " +
             "Cst.\"Year\" <= " + Bound(yearTo) + " and " + months + " order by Cru.\"MIN OF Date\"");
}

bool TKelvoDataModule::QueryLevels(long long castNo) {
  return Run("Select CastNo, Depth, T, S, QC from " + Table(TSFile()) + " where CastNo = " + Bound(castNo) +
             " order by Depth");
}

// A missing date reads as 0.
double TKelvoDataModule::CastDate() const {
  const double value = DataQry.FieldNumber("Date");
  return value == ArchiveAbsence ? 0 : value;
}

std::string TKelvoDataModule::CruiseKey() const {
  // Ship "12", cruise "5" and stage "1" give "12_5_1".
  return DataQry.FieldText("Ship") + "_" + DataQry.FieldText("Cruise") + "_" + DataQry.FieldText("Stage");
}

double TKelvoDataModule::DepthValue() const {
  const double tenths = DataQry.FieldNumber("Depth");
  // Stored in tenths: 1234 reads as 123.4. The absence marker passes through unscaled.
  return tenths == ArchiveAbsence ? ArchiveAbsence : tenths / 10;
}

double TKelvoDataModule::TempValue(bool qcOnly) const {
  const int column = DataQry.FieldIndex("T");
  if (DataQry.IsNull(column)) return ArchiveAbsence;
  if (qcOnly) {
    const std::string qc = DataQry.FieldText("QC");
    // With qcOnly, QC codes 1, 3, 4 and 5 hide the temperature. Otherwise 152345 reads as 15.2345.
    if (qc == "1" || qc == "3" || qc == "4" || qc == "5") return ArchiveAbsence;
  }
  return DataQry.FieldNumber(column) / 10000;
}

double TKelvoDataModule::PSalValue(bool qcOnly) const {
  const int column = DataQry.FieldIndex("S");
  if (DataQry.IsNull(column)) return ArchiveAbsence;
  if (qcOnly) {
    const std::string qc = DataQry.FieldText("QC");
    // With qcOnly, QC codes 2, 3, 4 and 6 hide the salinity, so codes 3 and 4 hide both values.
    if (qc == "2" || qc == "3" || qc == "4" || qc == "6") return ArchiveAbsence;
  }
  return DataQry.FieldNumber(column) / 10000;
}

}  // namespace zarnik
