/*
 * Writes directory data sets into Paradox banks in two layouts, the personal (Kelvo) one and the
 * institute (Tesk) one. Each writer first checks the ship and cruise names of every data set. It
 * then reads each set through the directory loader into TExportStation records and collects all
 * rows in memory tables. Quality marks are matched to levels by station name, exact depth and
 * parameter, and any mark that matches no level fails the write. Only then does WriteBankFolder
 * replace the bank folder whole, so a failure at any step leaves the old bank untouched.
 */
#include "BankWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>

#include "archive/ParadoxTable.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TemporaryFile.h"
#include "common/TextCodec.h"
#include "model/CastCoordinates.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/DataFileError.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
using T = TParadoxType;

// One station of a data set with its levels, as the writers need it.
struct TExportStation {
  std::string Name;
  double Lat = 0;  // decimal degrees
  double Lon = 0;
  double DateTime = 0;
  double Depth = 0;  // 0 when unknown
  // Maps each depth to its temperature and salinity values; either may be empty when only the
  // other profile has that depth.
  std::map<double, std::pair<TSqlValue, TSqlValue>> TS;
  // Holds one map from depth to value per requested parameter, in the order of `parameters`.
  std::vector<std::map<double, double>> Additional;
};

bool ReadDataSet(const TArchiveCruiseSource& source, const std::vector<TArchiveParameterSource>& parameters,
                 std::vector<TExportStation>& stations, std::string& error) {
  // Uses a throwaway context with a recording port, so the loader's messages are collected instead
  // of being shown, and the first one becomes the error.
  TZarnikContext context;
  RecordingPort port;
  context.Port = &port;
  context.ProgramState.FDataSource = dsDirectory;
  TCruiseItem item;
  item.DirName = DirectoryOf(source.StationsFile);
  // A stations file given without a directory part is read from the current directory.
  if (item.DirName.empty()) item.DirName = ".";
  item.StationsName = source.StationsFile;
  item.StationsDepth = true;
  item.ZondDepth = true;
  // Each parameter is loaded as additional data from its 1-based column.
  for (const auto& parameter : parameters) item.FAddData.push_back({parameter.Code, parameter.Column});
  context.Cruises.push_back(item);
  if (!LoadCastSet(context)) {
    error = port.messages.empty() ? source.StationsFile + ": cannot be read" : port.messages.front().text;
    return false;
  }
  for (TCast& cast : context.CastSet.Casts) {
    try {
      // A cast file that cannot be read stops the whole data set with the loader's message.
      ReadCastFile(context, cast);
    } catch (const TDataFileError& e) {
      error = e.what();
      return false;
    }
    TExportStation station;
    station.Name = cast.Name.Str();
    // Coordinates are rounded to six decimals, so 44.12345678 becomes 44.123457.
    station.Lat = std::round(CastLatitude(context, cast) * 1e6) / 1e6;
    station.Lon = std::round(CastLongitude(context, cast) * 1e6) / 1e6;
    station.DateTime = cast.DateTime;
    station.Depth = cast.StationDepth;
    for (const auto& level : context.CastSet.TProfile) station.TS[level.Depth].first = level.Value;
    for (const auto& level : context.CastSet.SProfile) station.TS[level.Depth].second = level.Value;
    for (const auto& levels : context.CastSet.AddProfiles) {
      auto& values = station.Additional.emplace_back();
      for (const auto& level : levels) values[level.Depth] = level.Value;
    }
    // Ensures exactly one map per parameter, even if the loader returned a different number of
    // profiles.
    station.Additional.resize(parameters.size());
    stations.push_back(std::move(station));
  }
  return true;
}

// Degrees and decimal minutes written as DD.MMmm.
double DegMinDec(double degrees) {
  // For example, 44.5 gives 44 plus 30 minutes, which is 44.30, and -27.25 gives -(27 + 0.15),
  // which is -27.15. The sign is taken off first so that floor acts on the absolute value.
  const double sign = degrees < 0 ? -1 : 1;
  const double absolute = std::fabs(degrees);
  const double whole = std::floor(absolute);
  return sign * (whole + std::round((absolute - whole) * 60 * 100) / 10000);
}

// The time of day as hh.mm.
double HoursMinutes(double dayCount) {
  // The time is rounded to the minute first, so 14:07:40 becomes 14:08 and then 14.08.
  const TClockTime time = DecodeTime(RoundToMinute(dayCount));
  return time.Hour + time.Minute / 100.0;
}

// A bank lists its cruises as ship, cruise (and stage) joined by the separator and splits the
// list item at that separator to load it: a name holding the separator could be listed but
// never loaded. Names wider than their field would be cut without a word.
bool CheckCruiseNames(const TArchiveCruiseSource& source, char separator, size_t shipWidth, size_t cruiseWidth,
                      std::string& error) {
  struct TName {
    const char* what;
    const std::string& text;
    size_t width;
  };
  // Checks the ship first and then the cruise, with the separator test before the width test.
  // Width is counted in CP1251 bytes, so a Cyrillic letter counts as one character, not as its two
  // UTF-8 bytes.
  for (const TName& name : {TName{"ship", source.ShipName, shipWidth}, TName{"cruise", source.CruiseName, cruiseWidth}}) {
    if (name.text.find(separator) != std::string::npos) {
      error = std::string(name.what) + " name \"" + name.text + "\" contains \"" + separator +
              "\", which separates ship and cruise in the bank's cruise list";
      return false;
    }
    if (Utf8ToCp1251(name.text).size() > name.width) {
      error = std::string(name.what) + " name \"" + name.text + "\" is longer than " +
              FormatInteger(static_cast<long long>(name.width)) + " characters, the width of its field";
      return false;
    }
  }
  return true;
}

// Compares ASCII letters without case, so an old "CAST.DB" is treated as the table "Cast.db" and
// is not carried into the new folder.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A bank is replaced whole or not at all: its tables are written into a new folder beside
// it, the files of the old folder that are not tables of the bank (notes, other tables) are
// linked or copied in, and only then does the new folder take the old one's place. A build
// cut short (a full disk) leaves the old bank as it was and no folder of its own behind.
bool WriteBankFolder(const std::string& directory,
                     const std::vector<std::pair<const char*, const TParadoxTable*>>& tables, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  fs::path target = fs::absolute(directory, code).lexically_normal();
  // Without this step, a path with a trailing slash would give an empty folder name and a wrong
  // parent.
  if (!target.has_filename()) target = target.parent_path();  // "bank/" names the folder "bank"
  // The parent must exist, because the staging folder is created beside the target.
  fs::create_directories(target.parent_path(), code);
  if (code) {
    error = directory + ": " + code.message();
    return false;
  }
  const std::string targetName = target.string();
  std::string staging;
  if (!CreateDirectoryBeside(targetName, staging, &error)) return false;
  std::error_code ignored;
  // Every failure after the staging folder exists goes through here, so no half-built folder is
  // left behind.
  auto abandon = [&]() {
    fs::remove_all(staging, ignored);
    return false;
  };
  for (const auto& [name, table] : tables) {
    if (!WriteParadoxTable(JoinPath(staging, name), *table, &error)) return abandon();
  }
  if (fs::is_directory(targetName, code)) {
    // The new folder takes the old folder's permissions, so the bank keeps them after the swap.
    fs::permissions(staging, fs::status(targetName, ignored).permissions(), ignored);
    for (const auto& entry : fs::directory_iterator(targetName, code)) {
      const std::string name = entry.path().filename().string();
      bool table = false;
      for (const auto& written : tables) table = table || SameNameNoCase(name, written.first);
      if (table) continue;
      std::error_code copyError;
      // Hard links carry the old files across without copying their data.
      fs::copy(entry.path(), fs::path(staging) / name,
               fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::create_hard_links,
               copyError);
      if (copyError) {
        // Another file system below the folder, or no right to link: a copy does as well.
        fs::copy(entry.path(), fs::path(staging) / name,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::overwrite_existing,
                 copyError);
      }
      if (copyError) {
        error = entry.path().string() + ": " + copyError.message();
        return abandon();
      }
    }
    // Here `code` holds an error from iterating the old folder, which would otherwise leave files
    // out without a word.
    if (code) {
      error = directory + ": " + code.message();
      return abandon();
    }
  }
  if (!SwapDirectoryInto(staging, targetName, &error)) return abandon();
  fs::remove_all(staging, ignored);  // the old bank, after the exchange
  return true;
}

// Depth is compared exactly, so a mark must give the level's depth as read. Only the first
// matching mark is set as used, so a duplicate mark stays unused and fails AllMarksUsed.
const TBankLevelMark* FindMark(const std::vector<TBankLevelMark>& marks, const std::string& station, double depth,
                               const std::string& parameter, std::vector<bool>& used) {
  for (size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].StationName == station && marks[i].Depth == depth && marks[i].Parameter == parameter) {
      used[i] = true;
      return &marks[i];
    }
  }
  return nullptr;
}

// Reports the first mark that matched no level, by station and depth.
bool AllMarksUsed(const std::vector<TBankLevelMark>& marks, const std::vector<bool>& used, std::string& error) {
  for (size_t i = 0; i < marks.size(); ++i) {
    if (!used[i]) {
      error = "mark on station " + marks[i].StationName + " at " + FormatGeneral(marks[i].Depth) +
              " m: no such level";
      return false;
    }
  }
  return true;
}
}  // namespace

// Builds the four personal-bank tables: casts, levels, ships and cruises.
bool WriteKelvoBank(const std::string& directory, const std::vector<TArchiveCruiseSource>& cruises,
                    const std::vector<TBankLevelMark>& marks, std::string* error, TBankWriteStats* stats) {
  std::string why;
  auto fail = [&]() {
    if (error) *error = why;
    return false;
  };
  TParadoxTable cast, ts, ships, cruiseTable;
  cast.Fields = {{"Ship", T::Alpha, 10}, {"Cruise", T::Alpha, 20}, {"Stage", T::Alpha, 5}, {"CastNo", T::Long},
                 {"Date", T::Date},     {"Time", T::Number},     {"Lat", T::Number},    {"Long", T::Number},
                 {"Depth", T::Number},  {"Station", T::Alpha, 12}, {"Year", T::Short},  {"Month", T::Short}};
  // The bank's table window shows twenty columns.
  for (int extra = 13; extra <= 20; ++extra) cast.Fields.push_back({"Note" + FormatInteger(extra), T::Alpha, 10});
  // Depth, T and S are stored as integers: depth in tenths of a metre and T and S in
  // ten-thousandths.
  ts.Fields = {{"CastNo", T::Long}, {"Depth", T::Long}, {"T", T::Long}, {"S", T::Long}, {"QC", T::Alpha, 1}};
  ships.Fields = {{"Code", T::Alpha, 10}, {"Ship", T::Alpha, 30}};
  cruiseTable.Fields = {{"CODE", T::Alpha, 10}, {"Cruise", T::Alpha, 20}, {"Stage", T::Alpha, 5}, {"MIN OF Date", T::Date}};
  TBankWriteStats counted;
  std::vector<bool> used(marks.size());
  std::map<std::string, bool> shipsSeen;
  long long castNo = 0;
  for (const auto& source : cruises) {
    // All names are checked before any data set is read, so a bad name fails at once.
    if (!CheckCruiseNames(source, '_', 10, 20, why)) return fail();
  }
  for (const auto& source : cruises) {
    std::vector<TExportStation> stations;
    // The personal bank has no additional parameters, only T and S.
    if (!ReadDataSet(source, {}, stations, why)) return fail();
    // Each ship is listed once, with its name used as both code and name.
    if (!shipsSeen[source.ShipName]) {
      shipsSeen[source.ShipName] = true;
      ships.Rows.push_back({source.ShipName, source.ShipName});
    }
    double first = 0;
    for (const auto& station : stations) {
      const double day = std::floor(station.DateTime);
      // Tracks the earliest nonzero day. For days 0, 45000, 44990 in that order, `first` goes 0,
      // 45000, 44990, and it stays 0 only if every day is 0.
      if (first == 0 || (day > 0 && day < first)) first = day;
      const TCalendarDate date = DecodeDate(station.DateTime);
      // The stage is always "1". `castNo` counts from 1 across all cruises, coordinates are in
      // DD.MM form, and an unknown depth is left empty.
      std::vector<TSqlValue> row = {source.ShipName, source.CruiseName, std::string("1"), ++castNo, day,
                                    HoursMinutes(station.DateTime), DegMinDec(station.Lat), DegMinDec(station.Lon),
                                    station.Depth > 0 ? TSqlValue(station.Depth) : TSqlValue{}, station.Name,
                                    static_cast<long long>(date.Year), static_cast<long long>(date.Month)};
      // Pads Note13 to Note20 with empty values.
      row.resize(cast.Fields.size());
      cast.Rows.push_back(row);
      ++counted.Casts;
      for (const auto& [depth, values] : station.TS) {
        auto scaled = [](const TSqlValue& value) -> TSqlValue {
          // For example, 8.1234 gives 81234, and a missing value stays empty.
          if (const auto* d = std::get_if<double>(&value)) return std::llround(*d * 10000);
          return {};
        };
        TSqlValue qc;
        // Personal-bank marks use an empty parameter, and the mark's code goes into the QC column.
        if (const TBankLevelMark* mark = FindMark(marks, station.Name, depth, "", used)) {
          qc = mark->Code;
          ++counted.Marks;
        }
        ts.Rows.push_back({castNo, std::llround(depth * 10), scaled(values.first), scaled(values.second), qc});
        ++counted.Levels;
      }
    }
    cruiseTable.Rows.push_back({source.ShipName, source.CruiseName, std::string("1"), first});
    ++counted.Cruises;
  }
  // Runs after every data set is read and before any file is written.
  if (!AllMarksUsed(marks, used, why)) return fail();
  if (!WriteBankFolder(directory, {{"Cast.db", &cast}, {"TS.db", &ts}, {"ID_Ship.db", &ships}, {"Cruise.db", &cruiseTable}},
                why)) {
    return fail();
  }
  if (stats) *stats = counted;
  return true;
}

// Builds the five institute-bank tables: casts, observations, parameters per cast, flags and
// parameter names.
bool WriteTeskBank(const std::string& directory, const std::vector<TArchiveCruiseSource>& cruises,
                   const std::vector<TArchiveParameterSource>& parameters, const std::vector<TBankLevelMark>& marks,
                   std::string* error, TBankWriteStats* stats) {
  std::string why;
  auto fail = [&]() {
    if (error) *error = why;
    return false;
  };
  TParadoxTable cast, data, parameterTable, flags, names;
  cast.Fields = {{"SHIP", T::Alpha, 20},   {"CRUISE", T::Alpha, 20}, {"CAST_N", T::Long},     {"STATDATE", T::Date},
                 {"STATTIME", T::Number},  {"STATLAT", T::Number},   {"STATLONG", T::Number}, {"STATDEPTH", T::Number},
                 {"NUM_STA", T::Alpha, 12}, {"STATYEAR", T::Short},  {"STATMONTH", T::Short}};
  // Each parameter adds a value column here and a "FLAG" column in the flags table, in the same
  // order.
  data.Fields = {{"CAST_N", T::Long}, {"DEPTH", T::Number}, {"obsnum", T::Long}, {"Temperature", T::Number},
                 {"Salinity", T::Number}};
  flags.Fields = {{"obsnum", T::Long}, {"FLAGTemperature", T::Short}, {"FLAGSalinity", T::Short}};
  for (const auto& parameter : parameters) {
    data.Fields.push_back({parameter.Code, T::Number});
    flags.Fields.push_back({"FLAG" + parameter.Code, T::Short});
  }
  parameterTable.Fields = {{"CAST_N", T::Long}, {"ParamAbr", T::Alpha, 30}};
  names.Fields = {{"ParamAbbr", T::Alpha, 30}, {"ParamName", T::Alpha, 60}};
  for (const auto& parameter : parameters) names.Rows.push_back({parameter.Code, parameter.Name});
  TBankWriteStats counted;
  std::vector<bool> used(marks.size());
  long long castNo = 0;
  long long obsnum = 0;
  for (const auto& source : cruises) {
    // The Tesk layout joins names with "-", and both name fields are 20 wide.
    if (!CheckCruiseNames(source, '-', 20, 20, why)) return fail();
  }
  for (const auto& source : cruises) {
    std::vector<TExportStation> stations;
    if (!ReadDataSet(source, parameters, stations, why)) return fail();
    for (const auto& station : stations) {
      const TCalendarDate date = DecodeDate(station.DateTime);
      ++castNo;
      // Unlike the Kelvo layout, coordinates stay in decimal degrees, and depths and values are
      // stored as numbers without scaling.
      cast.Rows.push_back({source.ShipName, source.CruiseName, castNo, std::floor(station.DateTime),
                           HoursMinutes(station.DateTime), station.Lat, station.Lon,
                           station.Depth > 0 ? TSqlValue(station.Depth) : TSqlValue{}, station.Name,
                           static_cast<long long>(date.Year), static_cast<long long>(date.Month)});
      ++counted.Casts;
      // Every depth that has any value is one observation row.
      std::map<double, bool> depths;
      // Takes the union of the depths of T, S and every parameter, in ascending order.
      for (const auto& level : station.TS) depths[level.first] = true;
      for (const auto& values : station.Additional)
        for (const auto& level : values) depths[level.first] = true;
      // Index 0 is T, 1 is S and 2 + p is parameter p; each entry says whether any level of this
      // station has that value.
      std::vector<bool> present(2 + parameters.size());
      for (const auto& [depth, unused] : depths) {
        // `obsnum` counts across all stations and links each observation row to its flag row.
        ++obsnum;
        const auto ts = station.TS.find(depth);
        TSqlValue t = ts != station.TS.end() ? ts->second.first : TSqlValue{};
        TSqlValue s = ts != station.TS.end() ? ts->second.second : TSqlValue{};
        std::vector<TSqlValue> row = {castNo, depth, obsnum, t, s};
        std::vector<TSqlValue> flagRow = {obsnum, TSqlValue{}, TSqlValue{}};
        present[0] = present[0] || !std::holds_alternative<std::monostate>(t);
        present[1] = present[1] || !std::holds_alternative<std::monostate>(s);
        for (size_t p = 0; p < parameters.size(); ++p) {
          const auto value = station.Additional[p].find(depth);
          row.push_back(value != station.Additional[p].end() ? TSqlValue(value->second) : TSqlValue{});
          present[2 + p] = present[2 + p] || value != station.Additional[p].end();
          flagRow.emplace_back();
        }
        bool flagged = false;
        for (size_t f = 1; f < flags.Fields.size(); ++f) {
          // Strips "FLAG", which leaves "Temperature", "Salinity" or a parameter code as the name
          // a mark must carry.
          const std::string parameter = flags.Fields[f].Name.substr(4);
          if (const TBankLevelMark* mark = FindMark(marks, station.Name, depth, parameter, used)) {
            // A mark code that does not parse as an integer is written as 0.
            flagRow[f] = ParseInteger(mark->Code).value_or(0);
            flagged = true;
            ++counted.Marks;
          }
        }
        data.Rows.push_back(row);
        // A flag row is written only for levels that at least one mark hit.
        if (flagged) flags.Rows.push_back(flagRow);
        ++counted.Levels;
      }
      // Lists for the cast each parameter that has a value at some level.
      for (size_t p = 0; p < present.size(); ++p) {
        if (!present[p]) continue;
        const std::string name = p == 0 ? "Temperature" : p == 1 ? "Salinity" : parameters[p - 2].Code;
        parameterTable.Rows.push_back({castNo, name});
      }
    }
    ++counted.Cruises;
  }
  if (!AllMarksUsed(marks, used, why)) return fail();
  if (!WriteBankFolder(directory,
                {{"WorkCast.db", &cast}, {"WorkChemTSData.db", &data}, {"Parameters.db", &parameterTable},
                 {"WorkFlags.db", &flags}, {"ParamName.db", &names}},
                why)) {
    return fail();
  }
  if (stats) *stats = counted;
  return true;
}

}  // namespace zarnik
