/*
 * Parses WHP-Exchange CTD or bottle CSV text into casts, taken from a string, from a file, or from
 * every .csv member of a zip archive. WhpParser runs three stages in a fixed order. ReadHeader
 * checks the BOTTLE/CTD stamp and reads the NAME = value header of a CTD file, then the parameter
 * and units lines. ClassifyColumns gives each column a role, chooses parameter codes and ties flag
 * columns to their measured columns. ReadRows splits each data line into the shared fields_,
 * starts casts and adds rows to them; results go to the caller's report only after the whole text
 * has parsed.
 */
#include "WhpExchangeReader.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/NumberFormat.h"
#include "common/TextFile.h"
#include "formats/CastLevels.h"
#include "formats/ParameterCodes.h"
#include "formats/ReaderText.h"

namespace zarnik {

namespace {

// Trims first, then uppercases ASCII letters only, so " ctdprs " becomes "CTDPRS" and other bytes
// pass through unchanged.
std::string Upper(std::string_view text) {
  std::string out(Trim(text));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Yields lines as views into the text without copying, so the text must outlive the reader. A
// trailing "\r" is cut from each line, a last line without a newline is still returned, and a
// final newline adds no empty line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const size_t end = text_.find('\n', position_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(position_, stop - position_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
    // Number() is 1-based after the first Next and is the number of the line just returned; every
    // error message relies on it.
    ++number_;
    return true;
  }
  int Number() const { return number_; }

 private:
  std::string_view text_;
  size_t position_ = 0;
  int number_ = 0;
};

// n commas give n+1 fields, each trimmed, so an empty line gives one empty field and "a,,b" gives
// three fields with an empty middle one.
void SplitCommas(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(Trim(line.substr(start)));
      return;
    }
    fields.push_back(Trim(line.substr(start, comma - start)));
    start = comma + 1;
  }
}

// The fill value of every column is -999, written with any number of decimals.
bool IsFill(double value) { return value == -999.0; }

// IGOSS flags (0 no check, 1 good, 2 probably good, 3 probably bad, 4 bad, 5 changed,
// 9 missing) in the WOCE terms the stores keep; -1 for a value outside the scale.
int WoceFromIgoss(long long flag) {
  // For example, IGOSS 2 (probably good) and 5 (changed) both become efGood; 6, 7 and 8 return -1,
  // which AddRow reports as a failure.
  switch (flag) {
    case 0: return efNone;
    case 1: case 2: case 5: return efGood;
    case 3: return efQuestionable;
    case 4: return efBad;
    case 9: return efNotSampled;
    default: return -1;
  }
}

// The enum order indexes roleColumn_, which has one slot for each of the 12 roles.
enum class Role { Ignored, Expocode, Station, Cast, Date, Time, Latitude, Longitude, SeaDepth, Pressure, Measured, Flag };

// One entry per field of the parameter line, in the same order, so a column index is also an index
// into each row's fields_.
struct Column {
  std::string Name;
  std::string Unit;
  Role Kind = Role::Ignored;
  int Parameter = -1;  // index among the measured columns (Measured and its Flag)
  bool Igoss = false;
};

// Code is unique within the file. Once Dropped is set, the parameter's later values are NaN, and
// ReadRows erases it from every cast at the end.
struct Measured {
  std::string Name, Unit, Code;
  int Column = -1;
  int FlagColumn = -1;
  bool Dropped = false;
};

struct PendingCast {
  TExchangeCast Cast;
  // Holds the source line number of each row, parallel to Cast.Pressure, so FinishCastLevels can
  // name the line of a level it leaves out.
  std::vector<int> Lines;
};

// These items must be present in every file, as columns, or in a CTD file as header lines; TIME
// and DEPTH are optional.
const char* const kStationHeaders[] = {"EXPOCODE", "STNNBR", "CASTNO", "DATE", "LATITUDE", "LONGITUDE"};

// Used once per text. The file name, report and error are held by reference and must outlive the
// parser, and fields_ always holds the current split line for StationValue and AddRow.
class WhpParser {
 public:
  WhpParser(std::string_view text, const std::string& file, TExchangeReadReport& report, TFormatError& error,
            bool russian)
      : lines_(text), file_(file), report_(report), error_(error), russian_(russian) {}

  bool Parse();

 private:
  bool Fail(int line, std::string english, std::string russian) {
    return zarnik::Fail(error_, file_, line, std::move(english), std::move(russian));
  }
  // "file: line N: " in the report's language.
  std::string At(int line) const {
    return file_ + ": " + ReaderText(russian_, "строка ", "line ") + std::to_string(line) + ": ";
  }
  bool ReadHeader();
  bool ClassifyColumns();
  bool ReadRows();
  bool StartCast(PendingCast& pending, int line);
  bool StationValue(Role role, std::string& value, int& line) const;
  bool AddRow(PendingCast& pending, int line);

  LineReader lines_;
  const std::string& file_;
  TExchangeReadReport& report_;
  TFormatError& error_;
  const bool russian_;
  // Collects casts, skipped items and notes privately, so a failure partway through leaves the
  // caller's report unchanged.
  TExchangeReadReport local_;
  bool bottle_ = false;
  // The units line is always parameterLine_ + 1, which is what unit messages point at.
  int parameterLine_ = 0;
  std::unordered_map<std::string, std::pair<std::string, int>> headers_;  // NAME -> value, line
  std::vector<Column> columns_;
  std::vector<Measured> measured_;
  std::vector<std::string_view> fields_;
  // Holds the column index per Role, or -1 when absent. Only station roles and Pressure are ever
  // set; the Measured, Flag and Ignored slots stay -1.
  int roleColumn_[12];
};

bool WhpParser::Parse() {
  // This must come before ClassifyColumns, which treats any index that is not negative as a column
  // seen twice.
  std::fill(std::begin(roleColumn_), std::end(roleColumn_), -1);
  if (!ReadHeader() || !ClassifyColumns() || !ReadRows()) return false;
  for (auto& cast : local_.Casts) report_.Casts.push_back(std::move(cast));
  for (auto& text : local_.Skipped) report_.Skipped.push_back(std::move(text));
  // Notes are merged without duplicates, so reading several files that raise the same note keeps a
  // single copy.
  for (auto& note : local_.Notes) {
    if (std::find(report_.Notes.begin(), report_.Notes.end(), note) == report_.Notes.end()) report_.Notes.push_back(note);
  }
  return true;
}

bool WhpParser::ReadHeader() {
  std::string_view line;
  if (!lines_.Next(line)) return Fail(0, "the file is empty", "файл пуст");
  // A UTF-8 byte order mark on the first line would otherwise hide the BOTTLE/CTD stamp.
  if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  if (line.substr(0, 6) == "BOTTLE") {
    bottle_ = true;
  } else if (line.substr(0, 3) != "CTD") {
    return Fail(1, "not a WHP-Exchange file: the first line must start with BOTTLE or CTD",
                "не файл WHP-Exchange: первая строка должна начинаться с BOTTLE или CTD");
  }
  // The value -1 means no NUMBER_HEADERS line was seen, and then the count is not checked.
  long long declaredHeaders = -1;
  int headerCount = 0;
  while (true) {
    if (!lines_.Next(line)) {
      return Fail(lines_.Number(), "the file ends before its parameter line: it may be cut short",
                  "файл кончается до строки параметров: возможно, он обрезан");
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const size_t equals = trimmed.find('=');
    // Only a CTD file has NAME = value header lines. In a bottle file, and in a CTD file at the
    // first line without '=', the first non-comment line ends the loop and is taken as the
    // parameter line.
    if (!bottle_ && equals != std::string_view::npos) {
      const std::string name = Upper(trimmed.substr(0, equals));
      const std::string_view value = Trim(trimmed.substr(equals + 1));
      // The count includes the NUMBER_HEADERS line itself: NUMBER_HEADERS = 7 matches that line
      // plus six others such as EXPOCODE or DATE.
      ++headerCount;
      if (name == "NUMBER_HEADERS") {
        const auto count = ParseInteger(value);
        if (!count || *count < 1) {
          return Fail(lines_.Number(), "NUMBER_HEADERS is not a positive whole number",
                      "NUMBER_HEADERS не целое положительное число");
        }
        declaredHeaders = *count;
      } else {
        // A name given twice keeps the later value and line.
        headers_[name] = {std::string(value), lines_.Number()};
      }
      continue;
    }
    break;
  }
  if (declaredHeaders >= 0 && declaredHeaders != headerCount) {
    return Fail(lines_.Number(),
                "NUMBER_HEADERS says " + std::to_string(declaredHeaders) + " header lines, the file has " +
                    std::to_string(headerCount),
                "NUMBER_HEADERS указывает " + std::to_string(declaredHeaders) + " строк заголовка, в файле их " +
                    std::to_string(headerCount));
  }
  parameterLine_ = lines_.Number();
  SplitCommas(line, fields_);
  for (std::string_view field : fields_) columns_.push_back({Upper(field), {}, Role::Ignored, -1, false});
  std::string_view unitLine;
  if (!lines_.Next(unitLine)) {
    return Fail(lines_.Number(), "the file ends before its units line: it may be cut short",
                "файл кончается до строки единиц: возможно, он обрезан");
  }
  SplitCommas(unitLine, fields_);
  // A units line may be shorter than the parameter line, and its missing units stay empty; a
  // longer one is refused.
  if (fields_.size() > columns_.size()) {
    return Fail(lines_.Number(),
                "the units line has " + std::to_string(fields_.size()) + " fields, the parameter line " +
                    std::to_string(columns_.size()),
                "в строке единиц " + std::to_string(fields_.size()) + " полей, в строке параметров " +
                    std::to_string(columns_.size()));
  }
  for (size_t i = 0; i < fields_.size(); ++i) columns_[i].Unit = std::string(fields_[i]);
  return true;
}

bool WhpParser::ClassifyColumns() {
  static const std::pair<std::string_view, Role> kRoles[] = {
      {"EXPOCODE", Role::Expocode}, {"STNNBR", Role::Station},     {"CASTNO", Role::Cast},
      {"DATE", Role::Date},         {"TIME", Role::Time},          {"LATITUDE", Role::Latitude},
      {"LONGITUDE", Role::Longitude}, {"DEPTH", Role::SeaDepth},  {"CTDPRS", Role::Pressure}};
  static const std::string_view kNotMeasured[] = {"SECT_ID", "SAMPNO", "BTLNBR", "CASTTYPE", "BTL_TIME", "BTL_DATE",
                                                  "BTL_LAT", "BTL_LON"};
  // These keep the last flag column name of each convention, only to name both in the
  // mixed-conventions message.
  std::string wFlag, iFlag;
  for (size_t c = 0; c < columns_.size(); ++c) {
    Column& column = columns_[c];
    for (const auto& [name, role] : kRoles) {
      if (column.Name == name) column.Kind = role;
    }
    if (column.Kind != Role::Ignored) {
      // A second column of any station role, or of CTDPRS, is refused rather than left to
      // overwrite the first.
      if (roleColumn_[static_cast<int>(column.Kind)] >= 0) {
        return Fail(parameterLine_, "column " + column.Name + " appears twice", "столбец " + column.Name + " повторён");
      }
      roleColumn_[static_cast<int>(column.Kind)] = static_cast<int>(c);
      continue;
    }
    // Columns with an empty name or a listed bookkeeping name stay Ignored: they are neither
    // station items nor measurements.
    if (column.Name.empty() ||
        std::find(std::begin(kNotMeasured), std::end(kNotMeasured), column.Name) != std::end(kNotMeasured)) {
      continue;
    }
    // Both suffixes are 7 characters long, which the flag pairing below relies on when it strips
    // them.
    if (EndsWith(column.Name, "_FLAG_W") || EndsWith(column.Name, "_FLAG_I")) {
      column.Kind = Role::Flag;
      column.Igoss = EndsWith(column.Name, "_FLAG_I");
      (column.Igoss ? iFlag : wFlag) = column.Name;
      continue;
    }
    column.Kind = Role::Measured;
  }
  if (!wFlag.empty() && !iFlag.empty()) {
    return Fail(parameterLine_,
                "mixed flag conventions: " + wFlag + " (WOCE) and " + iFlag + " (IGOSS) in one file",
                "смешаны системы флагов: " + wFlag + " (WOCE) и " + iFlag + " (IGOSS) в одном файле");
  }
  // Station columns may stand in the CTD header instead.
  for (const char* name : kStationHeaders) {
    const auto it = std::find_if(columns_.begin(), columns_.end(), [&](const Column& c) { return c.Name == name; });
    // In a bottle file headers_ stays empty, so every item in kStationHeaders must then be a
    // column.
    if (it == columns_.end() && (bottle_ || headers_.find(name) == headers_.end())) {
      return Fail(parameterLine_, std::string("required column ") + name + " is missing",
                  std::string("нет обязательного столбца ") + name);
    }
  }
  const int pressure = roleColumn_[static_cast<int>(Role::Pressure)];
  if (pressure < 0) {
    return Fail(parameterLine_, "required column CTDPRS (pressure) is missing", "нет обязательного столбца CTDPRS (давление)");
  }
  // The unit is compared after uppercasing, so "dbar" is accepted.
  if (Upper(columns_[pressure].Unit) != "DBAR") {
    return Fail(parameterLine_ + 1, "unit \"" + columns_[pressure].Unit + "\" of CTDPRS is not known (DBAR expected)",
                "единица \"" + columns_[pressure].Unit + "\" столбца CTDPRS неизвестна (ожидается DBAR)");
  }

  // Codes: a mapped name whose unit is known gets its code, the better-ranked column when two
  // give one; other names keep a code made of their own letters.
  std::vector<int> measuredColumns;
  // First pass: a mapped column whose unit is not accepted is left out and recorded at the units
  // line, so it neither takes a code nor counts as a rival below.
  for (size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].Kind != Role::Measured) continue;
    const TParameterMapping* mapping = WhpParameterMapping(columns_[c].Name);
    if (mapping && !UnitAccepted(*mapping, columns_[c].Unit)) {
      local_.Skipped.push_back(At(parameterLine_ + 1) +
                               ReaderText(russian_,
                                          "единица \"" + columns_[c].Unit + "\" столбца " + columns_[c].Name +
                                              " неизвестна; столбец пропущен",
                                          "unit \"" + columns_[c].Unit + "\" of " + columns_[c].Name +
                                              " is not known; column left out"));
      columns_[c].Kind = Role::Ignored;
      continue;
    }
    measuredColumns.push_back(static_cast<int>(c));
  }
  std::vector<std::string> taken;
  // Second pass: a lower Rank is better. With two columns mapped to the same Code at ranks 1 and
  // 2, the rank-2 column gets OtherCode; at equal ranks neither is better, both ask for Code, and
  // UniqueCode sees the codes already given.
  for (int c : measuredColumns) {
    Column& column = columns_[c];
    const TParameterMapping* mapping = WhpParameterMapping(column.Name);
    std::string code;
    if (mapping) {
      bool better = false;
      for (int other : measuredColumns) {
        const TParameterMapping* rival = WhpParameterMapping(columns_[other].Name);
        if (other != c && rival && rival->Code == mapping->Code && rival->Rank < mapping->Rank) better = true;
      }
      code = better ? std::string(mapping->OtherCode) : std::string(mapping->Code);
    } else {
      code = PlainCode(column.Name);
    }
    code = UniqueCode(code, taken);
    taken.push_back(code);
    // This index is the parameter's position in measured_ and in each cast's Parameters until
    // dropped parameters are erased.
    column.Parameter = static_cast<int>(measured_.size());
    measured_.push_back({column.Name, column.Unit, code, c, -1, false});
  }
  for (size_t c = 0; c < columns_.size(); ++c) {
    Column& column = columns_[c];
    if (column.Kind != Role::Flag) continue;
    // The 7-character suffix is stripped, so "CTDSAL_FLAG_W" pairs with the measured column
    // "CTDSAL".
    const std::string base = column.Name.substr(0, column.Name.size() - 7);
    const auto it = std::find_if(measured_.begin(), measured_.end(), [&](const Measured& m) { return m.Name == base; });
    if (it == measured_.end()) {
      column.Kind = Role::Ignored;  // the flag of a station column or of a column left out
      continue;
    }
    it->FlagColumn = static_cast<int>(c);
    column.Parameter = static_cast<int>(it - measured_.begin());
  }
  return true;
}

// The value of a station item from the row's column or, in a CTD file, its header.
bool WhpParser::StationValue(Role role, std::string& value, int& line) const {
  // A column wins when the row has one. Otherwise a CTD header is used, and `line` is set to the
  // header's line so messages point there. When neither exists it returns false and leaves value
  // as it was; Pressure has no header entry, so for Pressure it returns false unless a column
  // exists.
  const int column = roleColumn_[static_cast<int>(role)];
  if (column >= 0 && static_cast<size_t>(column) < fields_.size()) {
    value = std::string(fields_[column]);
    return true;
  }
  static const std::pair<Role, const char*> kNames[] = {
      {Role::Expocode, "EXPOCODE"}, {Role::Station, "STNNBR"}, {Role::Cast, "CASTNO"}, {Role::Date, "DATE"},
      {Role::Time, "TIME"}, {Role::Latitude, "LATITUDE"}, {Role::Longitude, "LONGITUDE"}, {Role::SeaDepth, "DEPTH"}};
  for (const auto& [r, name] : kNames) {
    if (r != role) continue;
    const auto it = headers_.find(name);
    if (it == headers_.end()) return false;
    value = it->second.first;
    line = it->second.second;
    return true;
  }
  return false;
}

// Builds a cast's station data from the first row that opens it. Before each lookup `where` is
// reset to the row's line, so each message names either that row or the header line the value came
// from.
bool WhpParser::StartCast(PendingCast& pending, int line) {
  TExchangeCast& cast = pending.Cast;
  cast.SourceFile = file_;
  std::string text;
  int where = line;
  StationValue(Role::Expocode, text, where);
  cast.Cruise = text;
  // An expocode begins with the ship's four-character platform code.
  cast.Ship = text.substr(0, std::min<size_t>(4, text.size()));
  where = line;
  StationValue(Role::Station, cast.Station, where);
  if (cast.Station.empty()) return Fail(where, "the station number (STNNBR) is empty", "номер станции (STNNBR) пуст");
  where = line;
  StationValue(Role::Cast, text, where);
  const auto castNumber = ParseInteger(text);
  // The upper limit keeps the cast number within an int.
  if (!castNumber || *castNumber < 0 || *castNumber > 999999) {
    return Fail(where, "cast number (CASTNO) \"" + text + "\" is not a whole number",
                "номер зондирования (CASTNO) \"" + text + "\" не целое число");
  }
  cast.CastNumber = static_cast<int>(*castNumber);

  where = line;
  StationValue(Role::Date, text, where);
  const auto date = ParseInteger(text);
  long long time = -1;
  std::string timeText;
  int timeLine = line;
  if (StationValue(Role::Time, timeText, timeLine) && !timeText.empty()) {
    const auto parsed = ParseInteger(timeText);
    // TIME may be the -999 fill, or HHMM up to 2400 with minutes up to 59: 1360 fails because 60 >
    // 59, while 2400 is accepted. An absent or fill time leaves time at -1 for ExchangeDateTime.
    if (!parsed || (*parsed != -999 && (*parsed < 0 || *parsed > 2400 || *parsed % 100 > 59))) {
      return Fail(timeLine, "time (TIME) \"" + timeText + "\" is not HHMM", "время (TIME) \"" + timeText + "\" не в виде ЧЧММ");
    }
    if (*parsed != -999) time = *parsed;
  }
  if (!date || !ExchangeDateTime(*date, time, cast.DateTime)) {
    return Fail(where, "date (DATE) \"" + text + "\" is not a YYYYMMDD date", "дата (DATE) \"" + text + "\" не в виде ГГГГММДД");
  }

  where = line;
  StationValue(Role::Latitude, text, where);
  const auto lat = ParseDouble(text);
  if (!lat || std::abs(*lat) > 90) {
    return Fail(where, "latitude \"" + text + "\" is not a number of degrees between -90 and 90",
                "широта \"" + text + "\" не число градусов от -90 до 90");
  }
  where = line;
  StationValue(Role::Longitude, text, where);
  auto lon = ParseDouble(text);
  // Longitudes up to 360 are accepted and folded into -180..180, so 270 becomes -90.
  if (!lon || *lon < -180 || *lon > 360) {
    return Fail(where, "longitude \"" + text + "\" is not a number of degrees between -180 and 360",
                "долгота \"" + text + "\" не число градусов от -180 до 360");
  }
  cast.Lat = *lat;
  cast.Lon = *lon > 180 ? *lon - 360 : *lon;
  where = line;
  if (StationValue(Role::SeaDepth, text, where) && !text.empty()) {
    const auto depth = ParseDouble(text);
    if (!depth) {
      return Fail(where, "sea depth (DEPTH) \"" + text + "\" is not a number", "глубина места (DEPTH) \"" + text + "\" не число");
    }
    // A fill or non-positive depth leaves SeaDepth as it was, while a non-number fails.
    if (!IsFill(*depth) && *depth > 0) cast.SeaDepth = *depth;
  }
  // Parameters is sized and labelled from measured_ so that index p in AddRow lines up with
  // measured_[p].
  cast.Parameters.resize(measured_.size());
  for (size_t p = 0; p < measured_.size(); ++p) {
    cast.Parameters[p].Code = measured_[p].Code;
    cast.Parameters[p].Name = measured_[p].Name;
    cast.Parameters[p].Unit = measured_[p].Unit;
  }
  return true;
}

// Each row adds one pressure, one line number and one value per measured parameter, plus one flag
// where a flag column exists, which keeps every vector of the cast parallel. Indexing fields_
// directly is in bounds because ReadRows has already matched the field count to the column count.
bool WhpParser::AddRow(PendingCast& pending, int line) {
  TExchangeCast& cast = pending.Cast;
  const std::string_view pressureText = fields_[roleColumn_[static_cast<int>(Role::Pressure)]];
  const auto pressure = ParseDouble(pressureText);
  if (!pressure && !pressureText.empty()) {
    return Fail(line, "pressure (CTDPRS) \"" + std::string(pressureText) + "\" is not a number",
                "давление (CTDPRS) \"" + std::string(pressureText) + "\" не число");
  }
  // An empty or fill pressure becomes NaN, and only a non-empty non-number fails.
  cast.Pressure.push_back(!pressure || IsFill(*pressure) ? NAN : *pressure);
  pending.Lines.push_back(line);
  for (size_t p = 0; p < measured_.size(); ++p) {
    Measured& m = measured_[p];
    TExchangeParameter& parameter = cast.Parameters[p];
    double value = NAN;
    if (!m.Dropped) {
      const std::string_view text = fields_[static_cast<size_t>(m.Column)];
      if (!text.empty()) {
        const auto parsed = ParseDouble(text);
        // The first non-number drops the whole column; values already stored for it stay until the
        // final erase removes the parameter.
        if (!parsed) {
          // A column of text (an identifier the table does not know) is no measurement.
          m.Dropped = true;
          local_.Skipped.push_back(At(line) + ReaderText(russian_,
                                                         "в " + m.Name + " стоит \"" + std::string(text) +
                                                             "\", а не число; столбец пропущен",
                                                         m.Name + " holds \"" + std::string(text) +
                                                             "\", not a number; column left out"));
        } else if (!IsFill(*parsed)) {
          value = *parsed;
        }
      }
    }
    parameter.Values.push_back(value);
    // Flags are still read and checked for a dropped parameter, so a bad flag fails the file even
    // then.
    if (m.FlagColumn >= 0) {
      const Column& flagColumn = columns_[m.FlagColumn];
      const std::string_view text = fields_[m.FlagColumn];
      // An empty flag field is stored as efNone.
      int flag = efNone;
      if (!text.empty()) {
        const auto parsed = ParseInteger(text);
        if (!parsed) {
          return Fail(line, "flag \"" + std::string(text) + "\" of " + flagColumn.Name + " is not a whole number",
                      "флаг \"" + std::string(text) + "\" столбца " + flagColumn.Name + " не целое число");
        }
        if (flagColumn.Igoss) {
          flag = WoceFromIgoss(*parsed);
        } else {
          flag = IsWoceFlag(*parsed) ? static_cast<int>(*parsed) : -1;
        }
        // Both mappings return -1 off their scale; an IGOSS 7 or a WOCE value that IsWoceFlag
        // rejects fails the file.
        if (flag < 0) {
          const std::string scale = flagColumn.Igoss ? "IGOSS flag (0-5, 9)" : "WOCE flag (1-9)";
          return Fail(line,
                      "flag " + std::string(text) + " of " + flagColumn.Name + " is not a " + scale +
                          ": mixed flag conventions?",
                      "флаг " + std::string(text) + " столбца " + flagColumn.Name + " не из шкалы " +
                          (flagColumn.Igoss ? "IGOSS (0-5, 9)" : "WOCE (1-9)") + ": смешаны системы флагов?");
        }
      }
      parameter.Flags.push_back(flag);
    }
  }
  return true;
}

bool WhpParser::ReadRows() {
  // Column of each measured parameter, found once.
  std::vector<PendingCast> casts;
  // Maps each bottle cast key to its index in casts. Rows of one cast need not be adjacent, and
  // casts keep the order of their first row.
  std::unordered_map<std::string, size_t> castIndex;
  std::string key;
  std::string_view line;
  bool ended = false;
  while (lines_.Next(line)) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    if (trimmed == "END_DATA") {
      ended = true;
      break;
    }
    const int number = lines_.Number();
    SplitCommas(line, fields_);
    if (fields_.size() != columns_.size()) {
      return Fail(number,
                  "the line has " + std::to_string(fields_.size()) + " fields, the parameter line " +
                      std::to_string(columns_.size()),
                  "в строке " + std::to_string(fields_.size()) + " полей, в строке параметров " +
                      std::to_string(columns_.size()));
    }
    size_t index = 0;
    if (bottle_) {
      key.clear();
      for (Role role : {Role::Expocode, Role::Station, Role::Cast}) {
        key += fields_[roleColumn_[static_cast<int>(role)]];
        // The 0x1f separator keeps keys apart that plain joining would merge, such as station "1"
        // with cast "23" and station "12" with cast "3".
        key += '\x1f';
      }
      const auto [it, added] = castIndex.emplace(key, casts.size());
      if (added) {
        casts.emplace_back();
        if (!StartCast(casts.back(), number)) return false;
      }
      index = it->second;
    } else if (casts.empty()) {
      casts.emplace_back();
      if (!StartCast(casts.back(), number)) return false;
    }
    if (!AddRow(casts[index], number)) return false;
  }
  // END_DATA is required, and any lines after it are not read.
  if (!ended) {
    return Fail(lines_.Number(), "the file ends without END_DATA: it may be cut short",
                "файл кончается без END_DATA: возможно, он обрезан");
  }
  // A file with no data lines is noted but is not an error.
  if (casts.empty()) local_.Skipped.push_back(file_ + ": " + ReaderText(russian_, "нет строк данных", "no data lines"));
  for (PendingCast& pending : casts) {
    // Erasing from the highest index down keeps lower indices valid: with parameters 1 and 3
    // dropped, 3 goes first, then 1.
    for (size_t p = measured_.size(); p-- > 0;) {
      if (measured_[p].Dropped) pending.Cast.Parameters.erase(pending.Cast.Parameters.begin() + static_cast<long>(p));
    }
    TCastLevelOptions options;
    options.FromPressure = true;
    options.Lines = &pending.Lines;
    options.Russian = russian_;
    // The pressures are moved into FinishCastLevels together with the row lines; a cast is kept
    // only when it returns true.
    if (FinishCastLevels(pending.Cast, std::move(pending.Cast.Pressure), options, local_))
      local_.Casts.push_back(std::move(pending.Cast));
  }
  return true;
}

}  // namespace

bool ReadWhpExchangeText(std::string_view text, const std::string& shownName, TExchangeReadReport& report,
                         TFormatError& error, bool russian) {
  WhpParser parser(text, shownName, report, error, russian);
  return parser.Parse();
}

bool ReadWhpExchangeFile(const std::string& path, TExchangeReadReport& report, TFormatError& error, bool russian) {
  std::string bytes, why;
  if (!ReadFileBytes(path, bytes, &why)) {
    return Fail(error, path, 0, "cannot be read (" + why + ")", "не удаётся прочитать (" + why + ")");
  }
  return ReadWhpExchangeText(bytes, path, report, error, russian);
}

// Parses every entry whose name ends in .csv, in any case, in archive order into a local report.
// Other non-directory entries are noted as skipped, and any member that fails fails the whole
// archive, leaving the caller's report unchanged.
bool ReadWhpExchangeZip(const std::string& path, TExchangeReadReport& report, TFormatError& error, bool russian) {
  int code = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &code), &zip_discard);
  if (!archive) {
    zip_error_t reason;
    zip_error_init_with_code(&reason, code);
    const std::string why = zip_error_strerror(&reason);
    zip_error_fini(&reason);
    return Fail(error, path, 0, "is not a readable zip file (" + why + ")", "не читаемый файл zip (" + why + ")");
  }
  // A member far larger than any CTD profile is refused before it is inflated into memory.
  constexpr zip_uint64_t kLargestMember = 256u << 20;
  TExchangeReadReport local;
  int members = 0;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) continue;
    const std::string name = stat.name;
    const std::string shown = path + ":" + name;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!EndsWith(lower, ".csv")) {
      if (!name.empty() && name.back() != '/')
        local.Skipped.push_back(shown + ": " + ReaderText(russian, "не файл CSV; пропущен", "not a CSV file; left out"));
      continue;
    }
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > kLargestMember) {
      return Fail(error, shown, 0, "is larger than any CTD file (over 256 MB)", "больше любого файла CTD (свыше 256 МБ)");
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0),
                                                              &zip_fclose);
    // The buffer is exactly the stated size, and a short read counts as a failure to unpack.
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    const zip_int64_t read = member ? zip_fread(member.get(), bytes.data(), stat.size) : -1;
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
      const std::string why = member ? zip_file_strerror(member.get()) : zip_strerror(archive.get());
      return Fail(error, shown, 0, "cannot be unpacked (" + why + ")", "не распаковывается (" + why + ")");
    }
    // Each member is named "archive:member" in its messages and merges into `local` on its own
    // success.
    if (!ReadWhpExchangeText(bytes, shown, local, error, russian)) return false;
    ++members;
  }
  if (members == 0) {
    return Fail(error, path, 0, "holds no WHP-Exchange CTD file (*.csv)", "не содержит файлов CTD WHP-Exchange (*.csv)");
  }
  // Merged the same way as in Parse, with duplicate notes kept once.
  for (auto& cast : local.Casts) report.Casts.push_back(std::move(cast));
  for (auto& text : local.Skipped) report.Skipped.push_back(std::move(text));
  for (auto& note : local.Notes) {
    if (std::find(report.Notes.begin(), report.Notes.end(), note) == report.Notes.end()) report.Notes.push_back(note);
  }
  return true;
}

}  // namespace zarnik
