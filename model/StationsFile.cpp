#include "StationsFile.h"

#include <algorithm>
#include <unordered_map>

#include "common/FieldSplitter.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextCodec.h"
#include "common/TextFile.h"
#include "model/DataFileError.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"

#include <filesystem>

namespace zarnik {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One digit group of a coordinate, date or time field. The first group also takes signs.
std::string TakeGroup(std::string_view field, size_t& position, bool withSigns) {
  auto wanted = [withSigns](char c) { return IsDigit(c) || (withSigns && (c == '+' || c == '-')); };
  while (position < field.size() && !wanted(field[position])) ++position;
  const size_t start = position;
  while (position < field.size() && wanted(field[position])) ++position;
  std::string group(field.substr(start, position - start));
  return group.empty() ? "0" : group;
}

struct TThreeGroups {
  std::string First, Second, Third;
};

TThreeGroups TakeThreeGroups(std::string_view field) {
  size_t position = 0;
  TThreeGroups groups;
  groups.First = TakeGroup(field, position, true);
  groups.Second = TakeGroup(field, position, false);
  groups.Third = TakeGroup(field, position, false);
  return groups;
}

std::optional<int> GroupNumber(const std::string& group) {
  // Long digit runs would overflow an int; they are no valid date or time anyway.
  if (group.size() > 9) return std::nullopt;
  const auto value = ParseInteger(group);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// Whether a cast data file exists, by its exact name or, for data sets written on another
// system, without regard to case. The directory is listed once, on the first miss.
class TDataFileFinder {
 public:
  bool Exists(const std::string& directory, const std::string& name) {
    if (FileExists(JoinPath(directory, name))) return true;
    if (!listed_) List(directory);
    return names_.count(Utf8ToLower(name)) > 0;
  }

 private:
  void List(const std::string& directory) {
    listed_ = true;
    std::error_code code;
    const std::string native = directory.empty() ? std::string(".") : NativeSeparators(directory);
    for (std::filesystem::directory_iterator it(native, code), end; !code && it != end; it.increment(code)) {
      names_.emplace(Utf8ToLower(it->path().filename().string()), true);
    }
  }

  bool listed_ = false;
  std::unordered_map<std::string, bool> names_;
};

bool IsBlank(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; });
}

// The fields after the name and cast number. A field missing at the end of the line ends it.
template <typename NextField, typename Number, typename MakeError>
void ReadStationFields(TCruiseItem& cruise, TCast& cast, NextField next, const bool& endOfLine, Number number,
                       MakeError notANumber) {
  std::string field = next();
  const auto latitude = ParseCoordinate(field, cruise.CoordView);
  if (!latitude) throw notANumber(field);
  cast.Lat = *latitude;
  field = next();
  const auto longitude = ParseCoordinate(field, cruise.CoordView);
  if (!longitude) throw notANumber(field);
  cast.Lon = *longitude;

  if (cruise.DateView != dvNone) {
    field = next();
    if (endOfLine) {
      cruise.DateView = dvNone;
      return;
    }
    const auto date = ParseDate(field, cruise.DateView);
    if (!date) cruise.DateView = dvNone;  // the station keeps a zero date
    field = next();
    if (endOfLine) return;
    if (date) {
      const auto time = ParseTime(field);
      if (!time) throw notANumber(field);
      cast.DateTime = *date + *time / 24;
    }
  }
  if (cruise.StationsDepth) {
    field = next();
    if (endOfLine) return;
    if (!field.empty()) cast.StationDepth = static_cast<float>(number(field));
  }
  if (cruise.ZondDepth) {
    field = next();
    if (endOfLine) return;
    if (!field.empty()) cast.CastDepth = static_cast<float>(number(field));
  }
}

}  // namespace

std::optional<float> ParseCoordinate(std::string_view field, TCoordView& view) {
  TThreeGroups groups = TakeThreeGroups(field);
  bool negative = false;
  if (groups.First.front() == '-') {
    negative = true;
    groups.First.erase(0, 1);
    if (groups.First.empty()) groups.First = "0";
  }
  if (const auto minutes = ParseDouble(groups.Second); minutes && *minutes > 60) view = cvDegDec;
  const auto value = ParseDouble(groups.First + "." + groups.Second + groups.Third);
  if (!value) return std::nullopt;
  const float stored = static_cast<float>(*value);
  return negative ? -stored : stored;
}

std::optional<double> ParseDate(std::string_view field, TDateView& view) {
  const TThreeGroups groups = TakeThreeGroups(field);
  auto first = GroupNumber(groups.First);
  auto second = GroupNumber(groups.Second);
  auto year = GroupNumber(groups.Third);
  if (!first || !second || !year) return std::nullopt;
  int month = view == dvDDMMYYYY ? *second : *first;
  int day = view == dvDDMMYYYY ? *first : *second;
  if (month > 12) {
    std::swap(month, day);
    view = view == dvDDMMYYYY ? dvMMDDYYYY : dvDDMMYYYY;
  }
  if (groups.Third.size() == 2) *year += *year >= 20 ? 1900 : 2000;
  return EncodeDate(*year, month, day);
}

std::optional<double> ParseTime(std::string_view field) {
  const TThreeGroups groups = TakeThreeGroups(field);
  const auto hours = ParseDouble(groups.First);
  const auto minutes = ParseDouble(groups.Second);
  const auto seconds = ParseDouble(groups.Third);
  if (!hours || !minutes || !seconds) return std::nullopt;
  return static_cast<double>(static_cast<float>(*hours + *minutes / 60 + *seconds / 3600));
}

std::string CastDataStem(const TCruiseItem& cruise, std::string_view stationName, std::string_view castNumber) {
  if (cruise.ZondDisabled) return std::string(stationName);
  if (cruise.FirstZondDataName || castNumber != "1") {
    return std::string(stationName) + cruise.ZondSeparator + std::string(castNumber);
  }
  return std::string(stationName);
}

std::string CastDataFileName(const TCruiseItem& cruise, std::string_view stem) {
  return JoinPath(cruise.DirName, std::string(stem) + cruise.DataExt);
}

void ReadStationsFile(TZarnikContext& context, int index, int& lineCounter) {
  if (index < 0 || static_cast<size_t>(index) >= context.Cruises.size()) return;
  const size_t cruiseIndex = static_cast<size_t>(index);
  const std::string fileName = context.Cruises[cruiseIndex].StationsName;
  const std::string path = FindFileNoCase(NativeSeparators(fileName));
  std::vector<std::string> lines;
  ReadDataFileLines(path, fileName, lines);
  size_t lineCount = lines.size();
  while (lineCount > 0 && IsBlank(lines[lineCount - 1])) --lineCount;

  const bool russian = context.ProgramState.RussianUse;
  const bool stationsOnly = context.ProgramState.StationsOnly;
  TCastSet& set = context.CastSet;
  TDataFileFinder finder;

  for (size_t lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
    // The data set may be changed by the file (extension, notations), so it is looked up anew.
    TCruiseItem& cruise = context.Cruises[cruiseIndex];
    const std::string& line = lines[lineIndex];
    const int lineNumber = static_cast<int>(lineIndex) + 1;
    ++lineCounter;
    context.Ui().ShowStatus(russian ? "Загружено " + FormatInteger(lineCounter) + " станций"
                                    : FormatInteger(lineCounter) + " stations are loaded");

    int position = 1;
    bool endOfLine = false;
    auto next = [&]() { return SplitField(line, position, endOfLine); };
    auto number = [&](const std::string& text) {
      const auto value = ParseDouble(text);
      if (!value) throw TDataFileError(TDataFileError::Kind::NotANumber, fileName, lineNumber, text);
      return *value;
    };

    const std::string name = next();
    const std::string castNumber = cruise.ZondDisabled ? std::string() : next();
    const std::string stem = CastDataStem(cruise, name, castNumber);

    const bool switchable = cruise.DataExt == ".dat" || cruise.DataExt == ".tab";
    bool dataFileExists = finder.Exists(cruise.DirName, stem + cruise.DataExt);
    if (!dataFileExists && switchable) {
      const std::string other = cruise.DataExt == ".dat" ? ".tab" : ".dat";
      if (finder.Exists(cruise.DirName, stem + other)) {
        cruise.DataExt = other;
        dataFileExists = true;
      }
    }
    if (!dataFileExists && !stationsOnly) continue;

    // The station joins the set only when its line has been read without error.
    TCast cast;
    cast.Name = name;
    cast.CruiseIndex = static_cast<std::uint16_t>(index);
    if (stem != cast.Name.View()) cast.FileStemIndex = static_cast<std::int32_t>(context.CastDataStems.size());
    ReadStationFields(cruise, cast, next, endOfLine, number, [&](const std::string& text) {
      return TDataFileError(TDataFileError::Kind::NotANumber, fileName, lineNumber, text);
    });
    set.Casts.push_back(cast);
    if (cast.FileStemIndex >= 0) context.CastDataStems.push_back(stem);
    set.MinLat = std::min(set.MinLat, static_cast<double>(cast.Lat));
    set.MaxLat = std::max(set.MaxLat, static_cast<double>(cast.Lat));
    set.MinLon = std::min(set.MinLon, static_cast<double>(cast.Lon));
    set.MaxLon = std::max(set.MaxLon, static_cast<double>(cast.Lon));
  }
}

}  // namespace zarnik
