#include "formats/WhpExchangeWriter.h"

#include <cctype>
#include <cmath>
#include <ctime>

#include "common/NumberFormat.h"
#include "common/TextFile.h"
#include "formats/ReaderText.h"
#include "model/DayCount.h"
#include "science/PressureDepth.h"

namespace zarnik {

namespace {

// A field never holds the separator or a line end: the format has no quoting.
std::string Field(const std::string& text) {
  std::string field;
  for (char c : text) field += (c == ',' || c == '\n' || c == '\r') ? ' ' : c;
  return field;
}

std::string Number(double value, double step) {
  if (std::isnan(value)) return "-999";
  return FormatGeneral(RoundHalfEven(value / step) * step);
}

std::string Value(double value) { return std::isnan(value) ? "-999" : FormatGeneral(value); }

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string DateField(double dayCount) {
  if (dayCount == 0) return "-999";
  const TCalendarDate date = DecodeDate(dayCount);
  return std::to_string(date.Year) + TwoDigits(date.Month) + TwoDigits(date.Day);
}

std::string TimeField(double dayCount) {
  if (dayCount == 0) return "-999";
  const TClockTime time = DecodeTime(RoundToMinute(dayCount));
  return TwoDigits(time.Hour) + TwoDigits(time.Minute);
}

double PressureAt(const TExchangeCast& cast, size_t k) {
  if (k < cast.Pressure.size()) return cast.Pressure[k];
  return PressureFromDepth(cast.Depth[k], cast.Lat);
}

struct TColumn {
  std::string Code;
  TWhpColumnName Name;
  bool Flagged = false;
};

std::vector<TColumn> Columns(const std::vector<TExchangeCast>& casts) {
  std::vector<TColumn> columns;
  for (const TExchangeCast& cast : casts)
    for (const TExchangeParameter& parameter : cast.Parameters) {
      TColumn* found = nullptr;
      for (TColumn& column : columns)
        if (column.Code == parameter.Code) found = &column;
      if (!found) {
        columns.push_back({parameter.Code, WhpColumnName(parameter)});
        found = &columns.back();
      }
      found->Flagged = found->Flagged || parameter.HasFlags();
    }
  return columns;
}

const TExchangeParameter* ParameterOf(const TExchangeCast& cast, const std::string& code) {
  for (const TExchangeParameter& parameter : cast.Parameters)
    if (parameter.Code == code) return &parameter;
  return nullptr;
}

// The value and flag fields of one level. A flag column gives 9 for a missing value and 2 for
// a value the program holds without a flag of its own.
void AppendLevel(std::string& line, const std::vector<TColumn>& columns, const TExchangeCast& cast, size_t k) {
  for (const TColumn& column : columns) {
    const TExchangeParameter* parameter = ParameterOf(cast, column.Code);
    const double value = parameter && k < parameter->Values.size() ? parameter->Values[k] : NAN;
    line += ',' + Value(value);
    if (!column.Flagged) continue;
    int flag = parameter ? parameter->FlagAt(k) : efNone;
    if (std::isnan(value)) flag = efNotSampled;
    else if (flag == efNone) flag = efGood;
    line += ',' + std::to_string(flag);
  }
}

void AppendNames(std::string& names, std::string& units, const std::vector<TColumn>& columns) {
  for (const TColumn& column : columns) {
    names += ',' + column.Name.Name;
    units += ',' + column.Name.Unit;
    if (column.Flagged) {
      names += ',' + column.Name.Name + "_FLAG_W";
      units += ',';
    }
  }
}

}  // namespace

TWhpColumnName WhpColumnName(const TExchangeParameter& parameter) {
  struct Known {
    const char* Code;
    const char* Name;
    const char* Unit;
  };
  // Temperature and salinity are what the program means by them; the unit of any other
  // quantity is only known when the data brought one along.
  static const Known known[] = {
      {"Temp", "CTDTMP", "ITS-90"}, {"PSal", "CTDSAL", "PSS-78"}, {"Oxygen", "OXYGEN", ""},  {"O2", "OXYGEN", ""},
      {"Silicate", "SILCAT", ""},   {"SiO3", "SILCAT", ""},       {"Nitrate", "NITRAT", ""},  {"NO3", "NITRAT", ""},
      {"Nitrite", "NITRIT", ""},    {"NO2", "NITRIT", ""},        {"Phosphate", "PHSPHT", ""}, {"PO4", "PHSPHT", ""},
      {"NO2+NO3", "NO2+NO3", ""},
  };
  for (const Known& entry : known)
    if (parameter.Code == entry.Code)
      return {entry.Name, Field(parameter.Unit.empty() ? std::string(entry.Unit) : parameter.Unit)};
  std::string name;
  for (unsigned char c : parameter.Code) name += std::isalnum(c) || c == '+' ? static_cast<char>(std::toupper(c)) : '_';
  return {name.empty() ? std::string("PARAM") : name, Field(parameter.Unit)};
}

std::string WhpBottleText(const std::vector<TExchangeCast>& casts, const std::string& stamp) {
  const std::vector<TColumn> columns = Columns(casts);
  std::string text = "BOTTLE," + stamp + "\n";
  text += "# Written by Zarnik 5; CTDPRS computed from depth with the UNESCO 1983 formula where the data had no pressure\n";
  std::string names = "EXPOCODE,SECT_ID,STNNBR,CASTNO,SAMPNO,DATE,TIME,LATITUDE,LONGITUDE,DEPTH,CTDPRS";
  std::string units = ",,,,,,,,,METERS,DBAR";
  AppendNames(names, units, columns);
  text += names + "\n" + units + "\n";
  std::string line;
  for (const TExchangeCast& cast : casts) {
    const std::string head = Field(cast.Cruise) + ",," + Field(cast.Station) + "," + std::to_string(cast.CastNumber) + ",";
    const std::string place = "," + DateField(cast.DateTime) + "," + TimeField(cast.DateTime) + "," + Value(cast.Lat) + "," +
                              Value(cast.Lon) + "," + (cast.SeaDepth > 0 ? Value(cast.SeaDepth) : std::string("-999")) + ",";
    for (size_t k = 0; k < cast.Depth.size(); ++k) {
      line = head + std::to_string(k + 1) + place + Number(PressureAt(cast, k), 1e-4);
      AppendLevel(line, columns, cast, k);
      text += line + "\n";
    }
  }
  text += "END_DATA\n";
  return text;
}

std::string WhpCtdText(const TExchangeCast& cast, const std::string& stamp) {
  const std::vector<TColumn> columns = Columns({cast});
  std::string text = "CTD," + stamp + "\n";
  text += "# Written by Zarnik 5; CTDPRS computed from depth with the UNESCO 1983 formula where the data had no pressure\n";
  text += "NUMBER_HEADERS = 10\n";
  text += "EXPOCODE = " + Field(cast.Cruise) + "\n";
  text += "SECT_ID = \n";
  text += "STNNBR = " + Field(cast.Station) + "\n";
  text += "CASTNO = " + std::to_string(cast.CastNumber) + "\n";
  text += "DATE = " + DateField(cast.DateTime) + "\n";
  text += "TIME = " + TimeField(cast.DateTime) + "\n";
  text += "LATITUDE = " + Value(cast.Lat) + "\n";
  text += "LONGITUDE = " + Value(cast.Lon) + "\n";
  text += "DEPTH = " + (cast.SeaDepth > 0 ? Value(cast.SeaDepth) : std::string("-999")) + "\n";
  std::string names = "CTDPRS", units = "DBAR";
  AppendNames(names, units, columns);
  text += names + "\n" + units + "\n";
  std::string line;
  for (size_t k = 0; k < cast.Depth.size(); ++k) {
    line = Number(PressureAt(cast, k), 1e-4);
    AppendLevel(line, columns, cast, k);
    text += line + "\n";
  }
  text += "END_DATA\n";
  return text;
}

std::string WhpStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return std::to_string(utc.tm_year + 1900) + TwoDigits(utc.tm_mon + 1) + TwoDigits(utc.tm_mday) + "ZARNIK";
}

bool WriteWhpBottleFile(const std::string& path, const std::vector<TExchangeCast>& casts, std::string& error, bool russian) {
  if (casts.empty()) {
    error = ReaderText(russian, "Не удалось записать файл " + path + " (нет ни одной станции)",
                       "Cannot write file " + path + " (no stations)");
    return false;
  }
  return WriteBytesAtomic(path, WhpBottleText(casts, WhpStamp()), &error);
}

bool WriteWhpCtdFile(const std::string& path, const TExchangeCast& cast, std::string& error, bool) {
  return WriteBytesAtomic(path, WhpCtdText(cast, WhpStamp()), &error);
}

}  // namespace zarnik
