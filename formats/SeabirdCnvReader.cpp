#include "SeabirdCnvReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/NumberFormat.h"
#include "common/TextFile.h"
#include "formats/CastLevels.h"
#include "formats/ParameterCodes.h"
#include "formats/ReaderText.h"
#include "model/DayCount.h"

namespace zarnik {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// "key = value" or "key: value" after the leading marks; the value when `line` names `key`.
bool HeaderValue(std::string_view line, std::string_view marks, std::string_view key, std::string_view& value) {
  if (!StartsWith(line, marks)) return false;
  std::string_view rest = Trim(line.substr(marks.size()));
  if (Lower(rest.substr(0, key.size())) != Lower(key)) return false;
  rest = Trim(rest.substr(key.size()));
  if (rest.empty() || (rest.front() != '=' && rest.front() != ':')) return false;
  value = Trim(rest.substr(1));
  return true;
}

// "36 52.55 N", "36 52.55N", "-36.8758", "008 31.58 W": degrees, optional minutes, optional
// hemisphere. Nothing for anything else.
std::optional<double> ParseDegrees(std::string_view text, char positive, char negative) {
  text = Trim(text);
  double sign = 1;
  if (!text.empty()) {
    const char last = static_cast<char>(text.back() & ~0x20);
    if (last == positive || last == negative) {
      if (last == negative) sign = -1;
      text = Trim(text.substr(0, text.size() - 1));
    }
  }
  const size_t blank = text.find_first_of(" \t");
  const auto degrees = ParseDouble(text.substr(0, blank));
  if (!degrees) return std::nullopt;
  double value = *degrees;
  if (blank != std::string_view::npos) {
    const auto minutes = ParseDouble(text.substr(blank));
    if (!minutes || *minutes < 0 || *minutes >= 60 || *degrees != std::trunc(*degrees)) return std::nullopt;
    value = std::abs(*degrees) + *minutes / 60;
    if (*degrees < 0 || std::signbit(*degrees)) value = -value;
  }
  return sign * value;
}

// "Sep 23 1993 22:22:00" (any further text ignored).
std::optional<double> ParseSeabirdTime(std::string_view text) {
  static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < text.size() && parts.size() < 4) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  if (parts.size() < 4) return std::nullopt;
  const std::string month = Lower(parts[0]);
  const auto found = std::find_if(std::begin(kMonths), std::end(kMonths), [&](const char* m) { return month == m; });
  const auto day = ParseInteger(parts[1]);
  const auto year = ParseInteger(parts[2]);
  if (found == std::end(kMonths) || !day || !year || *year < 1 || *year > 9999) return std::nullopt;
  const auto date = EncodeDate(static_cast<int>(*year), static_cast<int>(found - std::begin(kMonths)) + 1,
                               static_cast<int>(*day));
  if (!date) return std::nullopt;
  const std::string_view clock = parts[3];
  if (clock.size() < 5 || clock[2] != ':') return std::nullopt;
  const auto hours = ParseInteger(clock.substr(0, 2));
  const auto minutes = ParseInteger(clock.substr(3, 2));
  std::optional<double> seconds = 0.0;
  if (clock.size() > 6 && clock[5] == ':') seconds = ParseDouble(clock.substr(6));
  if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds < 0 || *seconds >= 61) {
    return std::nullopt;
  }
  return *date + (static_cast<double>(*hours) * 3600 + static_cast<double>(*minutes) * 60 + *seconds) / 86400.0;
}

// The sea depth a user header line gives: "** Depth (m): 87", "** Water depth = 87 m",
// "** Bottom Depth: 87". The deck unit asks for these lines and the operator types them, so
// spelling varies; a unit other than metres, or a value no ocean has, says nothing.
std::optional<double> SeaDepthHeader(std::string_view line) {
  if (!StartsWith(line, "**")) return std::nullopt;
  std::string_view rest = Trim(line.substr(2));
  const size_t mark = rest.find_first_of("=:");
  if (mark == std::string_view::npos) return std::nullopt;
  std::string key = Lower(Trim(rest.substr(0, mark)));
  std::string_view value = Trim(rest.substr(mark + 1));
  for (const char* unit : {"(m)", "[m]", "(meters)", "(metres)"}) {
    if (key.ends_with(unit)) {
      key.resize(key.size() - std::string_view(unit).size());
      while (!key.empty() && key.back() == ' ') key.pop_back();
      break;
    }
  }
  if (key != "depth" && key != "water depth" && key != "bottom depth" && key != "sea depth") return std::nullopt;
  for (std::string_view unit : {"meters", "metres", "m"}) {
    const std::string lower = Lower(value);
    if (lower.size() > unit.size() && std::string_view(lower).ends_with(unit)) {
      value = Trim(value.substr(0, value.size() - unit.size()));
      break;
    }
  }
  const auto depth = ParseDouble(value);
  // The Challenger Deep is under 11 km.
  if (!depth || !(*depth > 0) || *depth > 11000) return std::nullopt;
  return depth;
}

enum class Kind { Ignored, Pressure, Depth, Flag, Measured };

struct Column {
  std::string Name;
  std::string Unit;  // inside the last brackets of the description
  Kind Role = Kind::Ignored;
  int Parameter = -1;
};

// Code for a Sea-Bird variable name and, when it is a known one, whether the unit suits it.
struct CnvMapping {
  std::string Code;
  bool Known = false;
  bool UnitOk = true;
};

CnvMapping MapCnvName(const std::string& name, const std::string& unit) {
  const std::string lower = Lower(name);
  const std::string lowerUnit = Lower(unit);
  auto has = [&](std::string_view part) { return lowerUnit.find(part) != std::string::npos; };
  // Temperature sensors: t0.. primary, t1.. secondary (t090C, t068C, t190C, tv290C).
  if (lower.size() >= 3 && (lower[0] == 't') && (StartsWith(lower, "t0") || StartsWith(lower, "t1") || StartsWith(lower, "tv2"))) {
    const bool secondary = lower[1] == '1';
    return {secondary ? "Temp2" : "Temp", true, has("deg c") || has("its-90") || has("ipts-68")};
  }
  if (StartsWith(lower, "sal00") || StartsWith(lower, "sal11")) {
    return {lower == "sal11" ? "PSal2" : "PSal", true, has("psu") || has("pss") || unit.empty()};
  }
  if (StartsWith(lower, "sbeox0") || StartsWith(lower, "sbox0") || StartsWith(lower, "sbeox1") || StartsWith(lower, "sbox1")) {
    const bool secondary = lower.find("ox1") != std::string::npos;
    const bool voltage = lower.find('v') == lower.size() - 1 || has("volt");
    if (voltage || has("% saturation")) return {PlainCode(name), false, true};
    return {secondary ? "Oxygen2" : "Oxygen", true, has("umol/kg") || has("ml/l") || has("mg/l") || has("umol/l")};
  }
  return {PlainCode(name), false, true};
}

// Columns that are the instrument's bookkeeping or quantities the program derives itself.
bool NotAMeasurement(const std::string& name) {
  static const std::string_view kPrefixes[] = {"scan", "time", "nbin", "latitude", "longitude", "sigma", "density",
                                               "potemp", "sv", "dz/dt", "accm", "e10^", "nbf"};
  const std::string lower = Lower(name);
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes), [&](std::string_view p) { return StartsWith(lower, p); });
}

bool IsPressureName(const std::string& lower) { return StartsWith(lower, "pr"); }
bool IsDepthName(const std::string& lower) { return StartsWith(lower, "dep"); }

}  // namespace

bool ReadSeabirdCnvText(std::string_view text, const std::string& shownName, TExchangeReadReport& report,
                        TFormatError& error, bool russian) {
  auto fail = [&](int line, std::string english, std::string russian) {
    return Fail(error, shownName, line, std::move(english), std::move(russian));
  };
  TExchangeCast cast;
  cast.SourceFile = shownName;
  TExchangeReadReport local;
  std::vector<Column> columns;
  long long declared = -1;
  double badFlag = NAN;
  std::optional<double> nmeaTime, startTime, systemTime;
  std::optional<double> lat, lon;
  int latLine = 0, lonLine = 0;
  bool ended = false;
  bool sawHeader = false;

  size_t position = 0;
  int number = 0;
  std::string_view line;
  auto next = [&]() {
    if (position >= text.size()) return false;
    const size_t end = text.find('\n', position);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    line = text.substr(position, stop - position);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    position = end == std::string_view::npos ? text.size() : end + 1;
    ++number;
    return true;
  };

  while (next()) {
    std::string_view value;
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    if (trimmed == "*END*") {
      ended = true;
      break;
    }
    if (trimmed.front() != '*' && trimmed.front() != '#') {
      return fail(number, "a data line comes before the header's *END* line", "строка данных стоит до строки *END* заголовка");
    }
    sawHeader = true;
    if (HeaderValue(trimmed, "#", "nquan", value)) {
      const auto count = ParseInteger(value);
      if (!count || *count < 1 || *count > 1000) {
        return fail(number, "nquan is not a count of columns", "nquan не число столбцов");
      }
      declared = *count;
    } else if (StartsWith(trimmed, "# name ")) {
      // "# name 3 = sbeox0Mm/Kg: Oxygen, SBE 43 [umol/kg]"
      const std::string_view rest = trimmed.substr(7);
      const size_t equals = rest.find('=');
      const auto index = equals == std::string_view::npos ? std::nullopt : ParseInteger(rest.substr(0, equals));
      if (!index || *index != static_cast<long long>(columns.size())) {
        return fail(number, "column names must be numbered 0, 1, 2 ... in order",
                    "столбцы должны быть пронумерованы 0, 1, 2 ... по порядку");
      }
      std::string_view description = Trim(rest.substr(equals + 1));
      const size_t colon = description.find(':');
      Column column;
      column.Name = std::string(Trim(description.substr(0, colon)));
      if (colon != std::string_view::npos) description = description.substr(colon + 1);
      const size_t open = description.rfind('[');
      const size_t close = description.rfind(']');
      if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        column.Unit = std::string(Trim(description.substr(open + 1, close - open - 1)));
      }
      if (column.Name.empty()) return fail(number, "a column has no name", "у столбца нет имени");
      columns.push_back(column);
    } else if (HeaderValue(trimmed, "#", "bad_flag", value)) {
      const auto parsed = ParseDouble(value);
      if (!parsed) return fail(number, "bad_flag is not a number", "bad_flag не число");
      badFlag = *parsed;
    } else if (HeaderValue(trimmed, "#", "start_time", value)) {
      startTime = ParseSeabirdTime(value);
    } else if (HeaderValue(trimmed, "*", "NMEA UTC (Time)", value)) {
      nmeaTime = ParseSeabirdTime(value);
    } else if (HeaderValue(trimmed, "*", "System UTC", value) || HeaderValue(trimmed, "*", "System UpLoad Time", value)) {
      systemTime = ParseSeabirdTime(value);
    } else if (HeaderValue(trimmed, "*", "NMEA Latitude", value) ||
               (!latLine && HeaderValue(trimmed, "**", "Latitude", value))) {
      lat = ParseDegrees(value, 'N', 'S');
      if (!lat || std::abs(*lat) > 90) {
        return fail(number, "latitude \"" + std::string(value) + "\" is not degrees and minutes between 90 S and 90 N",
                    "широта \"" + std::string(value) + "\" не градусы и минуты от 90 S до 90 N");
      }
      latLine = number;
    } else if (HeaderValue(trimmed, "*", "NMEA Longitude", value) ||
               (!lonLine && HeaderValue(trimmed, "**", "Longitude", value))) {
      lon = ParseDegrees(value, 'E', 'W');
      if (!lon || *lon < -180 || *lon > 360) {
        return fail(number, "longitude \"" + std::string(value) + "\" is not degrees and minutes between 180 W and 180 E",
                    "долгота \"" + std::string(value) + "\" не градусы и минуты от 180 W до 180 E");
      }
      lonLine = number;
    } else if (HeaderValue(trimmed, "**", "Station", value)) {
      cast.Station = std::string(value);
    } else if (HeaderValue(trimmed, "**", "Cruise", value)) {
      cast.Cruise = std::string(value);
    } else if (HeaderValue(trimmed, "**", "Ship", value) || HeaderValue(trimmed, "**", "Vessel", value)) {
      cast.Ship = std::string(value);
    } else if (HeaderValue(trimmed, "**", "Cast", value)) {
      if (const auto castNumber = ParseInteger(value); castNumber && *castNumber >= 0 && *castNumber < 1000000) {
        cast.CastNumber = static_cast<int>(*castNumber);
      }
    } else if (const auto depth = SeaDepthHeader(trimmed)) {
      cast.SeaDepth = *depth;
    }
  }
  if (!sawHeader) return fail(1, "not a Sea-Bird .cnv file: no header lines", "не файл Sea-Bird .cnv: нет строк заголовка");
  if (!ended) {
    return fail(number, "the file ends before the header's *END* line: it may be cut short",
                "файл кончается до строки *END* заголовка: возможно, он обрезан");
  }
  if (columns.empty()) return fail(number, "the header names no column (# name lines)", "заголовок не называет столбцов (строки # name)");
  if (declared >= 0 && declared != static_cast<long long>(columns.size())) {
    return fail(number,
                "nquan says " + std::to_string(declared) + " columns, the header names " + std::to_string(columns.size()),
                "nquan указывает " + std::to_string(declared) + " столбцов, заголовок называет " +
                    std::to_string(columns.size()));
  }
  if (!lat || !lon) {
    return fail(0, "the header gives no position (NMEA Latitude and Longitude)",
                "в заголовке нет координат (NMEA Latitude и Longitude)");
  }
  cast.Lat = *lat;
  cast.Lon = *lon > 180 ? *lon - 360 : *lon;
  if (nmeaTime) {
    cast.DateTime = *nmeaTime;
  } else if (startTime) {
    cast.DateTime = *startTime;
  } else if (systemTime) {
    cast.DateTime = *systemTime;
  } else {
    local.Notes.push_back(shownName + ": " + ReaderText(russian, "в заголовке нет времени; станция без даты",
                                                       "the header gives no time; the cast has no date"));
  }
  if (cast.Station.empty()) {
    // The file's own name without folder and extension.
    std::string stem = shownName.substr(shownName.find_last_of("/\\:") == std::string::npos
                                            ? 0
                                            : shownName.find_last_of("/\\:") + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    cast.Station = stem;
  }

  // The depth axis: pressure where a column gives it, otherwise depth.
  int axis = -1;
  bool fromPressure = false;
  for (size_t c = 0; c < columns.size() && axis < 0; ++c) {
    if (IsPressureName(Lower(columns[c].Name))) {
      axis = static_cast<int>(c);
      fromPressure = true;
    }
  }
  for (size_t c = 0; c < columns.size() && axis < 0; ++c) {
    if (IsDepthName(Lower(columns[c].Name))) axis = static_cast<int>(c);
  }
  if (axis < 0) {
    return fail(0, "no pressure (prDM, prSM ...) or depth (depSM ...) column", "нет столбца давления (prDM, prSM ...) или глубины (depSM ...)");
  }
  {
    const std::string unit = Lower(columns[axis].Unit);
    const bool ok = fromPressure ? (unit == "db" || unit == "dbar" || unit == "decibars")
                                 : (unit == "m" || unit.ends_with(", m") || unit == "meters" || unit == "metres");
    if (!ok) {
      return fail(0, "unit \"" + columns[axis].Unit + "\" of " + columns[axis].Name + " is not known (" +
                         (fromPressure ? "db" : "m") + " expected)",
                  "единица \"" + columns[axis].Unit + "\" столбца " + columns[axis].Name + " неизвестна (ожидается " +
                      (fromPressure ? "db" : "m") + ")");
    }
  }
  columns[axis].Role = fromPressure ? Kind::Pressure : Kind::Depth;
  std::vector<std::string> taken;
  int flagColumn = -1;
  for (size_t c = 0; c < columns.size(); ++c) {
    Column& column = columns[c];
    if (static_cast<int>(c) == axis) continue;
    const std::string lower = Lower(column.Name);
    if (lower == "flag") {
      column.Role = Kind::Flag;
      flagColumn = static_cast<int>(c);
      continue;
    }
    if (IsPressureName(lower) || IsDepthName(lower) || NotAMeasurement(column.Name)) continue;
    const CnvMapping mapping = MapCnvName(column.Name, column.Unit);
    if (mapping.Known && !mapping.UnitOk) {
      local.Skipped.push_back(shownName + ": " +
                              ReaderText(russian,
                                         "единица \"" + column.Unit + "\" столбца " + column.Name +
                                             " неизвестна; столбец пропущен",
                                         "unit \"" + column.Unit + "\" of " + column.Name +
                                             " is not known; column left out"));
      continue;
    }
    column.Role = Kind::Measured;
    column.Parameter = static_cast<int>(cast.Parameters.size());
    TExchangeParameter parameter;
    parameter.Code = UniqueCode(mapping.Code, taken);
    taken.push_back(parameter.Code);
    parameter.Name = column.Name;
    parameter.Unit = column.Unit;
    cast.Parameters.push_back(std::move(parameter));
  }

  auto isBad = [&](double v) {
    return !std::isnan(badFlag) && std::abs(v - badFlag) <= std::abs(badFlag) * 1e-6;
  };
  // Sea-Bird's own bad value marks the scans when the header does not name one.
  constexpr double kSeabirdBadFlag = -9.99e-29;
  auto isMark = [&](double v) {
    const double mark = std::isnan(badFlag) ? kSeabirdBadFlag : badFlag;
    return std::abs(v - mark) <= std::abs(mark) * 1e-6;
  };
  long long foreignFlags = 0;
  std::string foreignFlag;
  int foreignFlagLine = 0;
  std::vector<int> lines;
  std::vector<double>& axisValues = fromPressure ? cast.Pressure : cast.Depth;
  std::vector<double> row(columns.size());
  std::string_view flagToken;
  while (next()) {
    size_t i = 0, field = 0;
    bool blank = true;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      if (i >= line.size()) break;
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      blank = false;
      if (field >= columns.size()) {
        return fail(number, "the line has more values than the header names columns (" + std::to_string(columns.size()) + ")",
                    "в строке больше значений, чем столбцов в заголовке (" + std::to_string(columns.size()) + ")");
      }
      const std::string_view token = line.substr(start, i - start);
      if (static_cast<int>(field) == flagColumn) flagToken = token;
      const auto value = ParseDouble(token);
      if (!value) {
        return fail(number, "\"" + std::string(token) + "\" in column " + columns[field].Name + " is not a number",
                    "\"" + std::string(token) + "\" в столбце " + columns[field].Name + " не число");
      }
      row[field++] = *value;
    }
    if (blank) continue;
    if (field != columns.size()) {
      return fail(number,
                  "the line has " + Counted(static_cast<long long>(field), "value", "values") + ", the header names " +
                      Counted(static_cast<long long>(columns.size()), "column", "columns") + ": the file may be cut short",
                  "в строке " + CountedRu(static_cast<long long>(field), "значение", "значения", "значений") + ", в заголовке " +
                      CountedRu(static_cast<long long>(columns.size()), "столбец", "столбца", "столбцов") + ": возможно, файл обрезан");
    }
    lines.push_back(number);
    axisValues.push_back(isBad(row[axis]) ? NAN : row[axis]);
    // The processing software marks a bad scan with the bad-flag value (loop edit); any other
    // code in the column is none of its marks and leaves the scan as it is.
    const bool marked = flagColumn >= 0 && isMark(row[flagColumn]);
    if (flagColumn >= 0 && !marked && row[flagColumn] != 0 && foreignFlags++ == 0) {
      foreignFlag = std::string(flagToken);
      foreignFlagLine = number;
    }
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].Role != Kind::Measured) continue;
      TExchangeParameter& parameter = cast.Parameters[columns[c].Parameter];
      parameter.Values.push_back(isBad(row[c]) ? NAN : row[c]);
      if (flagColumn >= 0) parameter.Flags.push_back(marked ? efBad : efNone);
    }
  }
  if (foreignFlags > 0)
    local.Notes.push_back(
        shownName + ": " +
        ReaderText(russian,
                   "в столбце flag " + std::to_string(foreignFlags) + " кодов, отличных от 0 и bad_flag (первый \"" +
                       foreignFlag + "\" в строке " + std::to_string(foreignFlagLine) +
                       "); это не отметки сканов Sea-Bird, и они не приняты за таковые",
                   "the flag column holds " + std::to_string(foreignFlags) + " codes other than 0 and bad_flag (first \"" +
                       foreignFlag + "\" at line " + std::to_string(foreignFlagLine) +
                       "); they are not Sea-Bird scan marks and were not taken as such"));
  TCastLevelOptions levelOptions;
  levelOptions.FromPressure = fromPressure;
  levelOptions.Lines = &lines;
  levelOptions.Russian = russian;
  if (lines.empty()) {
    local.Skipped.push_back(shownName + ": " + ReaderText(russian, "нет строк данных", "no data lines"));
  } else if (FinishCastLevels(cast, std::move(axisValues), levelOptions, local)) {
    report.Casts.push_back(std::move(cast));
  }
  for (auto& skipped : local.Skipped) report.Skipped.push_back(std::move(skipped));
  for (auto& note : local.Notes) {
    if (std::find(report.Notes.begin(), report.Notes.end(), note) == report.Notes.end()) report.Notes.push_back(note);
  }
  return true;
}

bool ReadSeabirdCnvFile(const std::string& path, TExchangeReadReport& report, TFormatError& error, bool russian) {
  std::string bytes, why;
  if (!ReadFileBytes(path, bytes, &why)) {
    return Fail(error, path, 0, "cannot be read (" + why + ")", "не удаётся прочитать (" + why + ")");
  }
  return ReadSeabirdCnvText(bytes, path, report, error, russian);
}

}  // namespace zarnik
