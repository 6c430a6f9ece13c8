#include "formats/ArgoProfileFile.h"

#include <cmath>
#include <map>

#include "formats/CfUnits.h"
#include "formats/NetcdfFile.h"
#include "formats/CastLevels.h"
#include "formats/ProfileLevels.h"
#include "formats/ReaderText.h"
#include "model/DayCount.h"

namespace zarnik {

namespace {

using Variable = TNetcdfFile::Variable;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ArgoCode(const std::string& name) {
  if (name == "TEMP") return "Temp";
  if (name == "PSAL") return "PSal";
  if (name == "DOXY") return "Oxygen";
  return name;
}

// One parameter's values and QC characters as the file holds them, raw and adjusted.
struct TArgoParameter {
  std::string Name;
  std::string Unit;
  TNumbers Raw, Adjusted;
  std::string RawQc, AdjustedQc;
};

}  // namespace

bool IsArgoProfileFile(const TNetcdfFile& file) {
  return file.FindVariable("PLATFORM_NUMBER") && file.FindDimension("N_PROF") >= 0 && file.FindDimension("N_LEVELS") >= 0;
}

int ArgoQcToWoce(char qc) {
  switch (qc) {
    case '0': return efNotCalibrated;  // no quality control performed
    case '1': return efGood;
    case '2': return efGood;           // probably good
    case '3': return efQuestionable;   // probably bad, potentially correctable
    case '4': return efBad;
    case '5': return efGood;           // value changed by the quality control
    case '8': return efQuestionable;   // estimated (interpolated or extrapolated)
    case '9': return efNotSampled;     // missing value
    default: return efNone;
  }
}

bool ReadArgoProfiles(const TNetcdfFile& file, const std::string& path, TExchangeReadReport& report, std::string& error,
                      bool russian) {
  auto T = [russian](const std::string& ru, const std::string& en) { return ReaderText(russian, ru, en); };
  const int profDim = file.FindDimension("N_PROF");
  const int levelDim = file.FindDimension("N_LEVELS");
  const size_t profiles = file.DimensionLength(profDim);
  const size_t levels = file.DimensionLength(levelDim);
  for (const char* name : {"LATITUDE", "LONGITUDE", "JULD"})
    if (!file.FindVariable(name)) {
      error = T("Файл " + path + " не является файлом профилей Argo: нет переменной " + name,
                "File " + path + " is not an Argo profile file: no variable " + name);
      return false;
    }
  if (!file.FindVariable("PRES") && !file.FindVariable("PRES_ADJUSTED")) {
    error = T("Файл " + path + " не является файлом профилей Argo: нет давления PRES",
              "File " + path + " is not an Argo profile file: no pressure PRES");
    return false;
  }
  auto readText = [&](const char* name, std::string& text) {
    text.clear();
    const Variable* var = file.FindVariable(name);
    return !var || file.ReadText(*var, text, error);
  };
  TNumbers lats, lons, julds, cycles;
  if (!file.ReadNumbers(*file.FindVariable("LATITUDE"), lats, error) ||
      !file.ReadNumbers(*file.FindVariable("LONGITUDE"), lons, error) ||
      !file.ReadNumbers(*file.FindVariable("JULD"), julds, error))
    return false;
  if (const Variable* cycle = file.FindVariable("CYCLE_NUMBER"); cycle && !file.ReadNumbers(*cycle, cycles, error)) return false;
  std::string platformBytes, dataModes, directions, positionQc, juldQc, project;
  if (!readText("PLATFORM_NUMBER", platformBytes) || !readText("DATA_MODE", dataModes) ||
      !readText("DIRECTION", directions) || !readText("POSITION_QC", positionQc) || !readText("JULD_QC", juldQc) ||
      !readText("PROJECT_NAME", project))
    return false;
  const std::vector<std::string> platforms = SplitFixedStrings(platformBytes, profiles);
  const std::vector<std::string> projects = SplitFixedStrings(project, profiles);

  // JULD is days since 1950-01-01 unless its units say otherwise.
  TTimeUnit juldUnit{*EncodeDate(1950, 1, 1), 1};
  if (const auto units = file.TextAttribute(file.FindVariable("JULD"), "units"))
    if (const auto parsed = ParseTimeUnit(*units)) juldUnit = *parsed;

  // The parameters: every (N_PROF, N_LEVELS) number variable that is not an adjusted value,
  // an error estimate or a flag; pressure is the axis.
  std::vector<TArgoParameter> parameters;
  TArgoParameter pressure;
  for (const Variable& var : file.Variables()) {
    if (var.Dims.size() != 2 || var.Dims[0] != profDim || var.Dims[1] != levelDim || !file.IsNumeric(var)) continue;
    if (EndsWith(var.Name, "_ADJUSTED") || EndsWith(var.Name, "_ERROR") || EndsWith(var.Name, "_ADJUSTED_ERROR")) continue;
    TArgoParameter parameter;
    parameter.Name = var.Name;
    parameter.Unit = file.TextAttribute(&var, "units").value_or("");
    if (!file.ReadNumbers(var, parameter.Raw, error)) return false;
    if (const Variable* adjusted = file.FindVariable(var.Name + "_ADJUSTED");
        adjusted && adjusted->Dims == var.Dims && !file.ReadNumbers(*adjusted, parameter.Adjusted, error))
      return false;
    if (!readText((var.Name + "_QC").c_str(), parameter.RawQc) ||
        !readText((var.Name + "_ADJUSTED_QC").c_str(), parameter.AdjustedQc))
      return false;
    if (parameter.Name == "TEMP" && !parameter.Unit.empty() && !TemperatureUnit(parameter.Unit)) {
      error = T("Файл " + path + ": неизвестные единицы температуры \"" + parameter.Unit + "\" переменной TEMP",
                "File " + path + ": unknown temperature units \"" + parameter.Unit + "\" of variable TEMP");
      return false;
    }
    if (parameter.Name == "PSAL" && !parameter.Unit.empty() && !IsSalinityUnit(parameter.Unit)) {
      error = T("Файл " + path + ": неизвестные единицы солёности \"" + parameter.Unit + "\" переменной PSAL",
                "File " + path + ": unknown salinity units \"" + parameter.Unit + "\" of variable PSAL");
      return false;
    }
    if (parameter.Name == "PRES") pressure = std::move(parameter);
    else parameters.push_back(std::move(parameter));
  }
  if (pressure.Name.empty()) {
    error = T("Файл " + path + " не является файлом профилей Argo: нет давления PRES",
              "File " + path + " is not an Argo profile file: no pressure PRES");
    return false;
  }
  if (const auto unit = VerticalUnit(pressure.Unit); !pressure.Unit.empty() && (!unit || !unit->Pressure || unit->Factor != 1)) {
    error = T("Файл " + path + ": неизвестные единицы давления \"" + pressure.Unit + "\" переменной PRES",
              "File " + path + ": unknown pressure units \"" + pressure.Unit + "\" of variable PRES");
    return false;
  }
  auto qcAt = [](const std::string& qc, size_t at) { return at < qc.size() ? qc[at] : ' '; };
  // Delayed-mode quality control sets a bad adjusted value to fill with flag 4: once a profile
  // has adjusted values, the raw value must not stand in for a missing adjusted one.
  auto adjustedUsed = [&](const TArgoParameter& parameter, size_t p) {
    if (parameter.Adjusted.empty()) return false;
    if (p < dataModes.size() && (dataModes[p] == 'A' || dataModes[p] == 'D')) return true;
    for (size_t k = 0; k < levels; ++k)
      if (!std::isnan(parameter.Adjusted[p * levels + k])) return true;
    return false;
  };

  size_t adjustedProfiles = 0;
  std::vector<double> vertical;
  std::map<std::string, int> castsOfStation;
  for (size_t p = 0; p < profiles; ++p) {
    TExchangeCast cast;
    cast.SourceFile = path;
    const std::string platform = p < platforms.size() ? platforms[p] : std::string();
    cast.Cruise = "Argo " + platform;
    cast.Ship = p < projects.size() && !projects[p].empty() ? projects[p] : "Argo";
    const bool descending = p < directions.size() && directions[p] == 'D';
    cast.Station = (p < cycles.size() && !std::isnan(cycles[p]) ? std::to_string(std::lround(cycles[p])) : std::to_string(p + 1)) +
                   (descending ? "D" : "");
    cast.CastNumber = ++castsOfStation[cast.Cruise + "/" + cast.Station];
    auto where = [&] { return path + ": " + T("поплавок ", "float ") + platform + T(", цикл ", ", cycle ") + cast.Station; };
    cast.Lat = lats[p];
    cast.Lon = WrappedLongitude(lons[p]);
    if (std::isnan(cast.Lat) || std::isnan(cast.Lon) || std::fabs(cast.Lat) > 90 || qcAt(positionQc, p) == '4') {
      report.Skipped.push_back(where() + ": " + T("нет координат или они отмечены как ошибочные, профиль пропущен",
                                                "no position or a position flagged bad, profile left out"));
      continue;
    }
    cast.DateTime = qcAt(juldQc, p) == '4' ? 0 : DayCountOrNone(julds[p], juldUnit.Origin, juldUnit.DaysPerUnit);

    const bool pressureAdjusted = adjustedUsed(pressure, p);
    const TNumbers& pressures = pressureAdjusted ? pressure.Adjusted : pressure.Raw;
    const std::string& pressureQc = pressureAdjusted ? pressure.AdjustedQc : pressure.RawQc;
    vertical.resize(levels);
    size_t badPressure = 0;
    for (size_t k = 0; k < levels; ++k) {
      vertical[k] = pressures[p * levels + k];
      // A level whose pressure is bad has no place on the depth axis.
      if (!std::isnan(vertical[k]) && qcAt(pressureQc, p * levels + k) == '4') {
        vertical[k] = NAN;
        ++badPressure;
      }
    }
    if (badPressure)
      report.Skipped.push_back(where() + ": " + T(std::to_string(badPressure) + " уровн. с ошибочным давлением пропущено",
                                                Counted(static_cast<long long>(badPressure), "level", "levels") + " with a bad pressure left out"));
    bool anyAdjusted = pressureAdjusted;
    for (const TArgoParameter& source : parameters) {
      const bool adjusted = adjustedUsed(source, p);
      anyAdjusted = anyAdjusted || adjusted;
      const TNumbers& values = adjusted ? source.Adjusted : source.Raw;
      const std::string& qc = adjusted ? source.AdjustedQc : source.RawQc;
      TExchangeParameter parameter;
      parameter.Code = ArgoCode(source.Name);
      parameter.Name = adjusted ? source.Name + "_ADJUSTED" : source.Name;
      parameter.Unit = source.Unit;
      parameter.Values.assign(values.begin() + static_cast<std::ptrdiff_t>(p * levels),
                              values.begin() + static_cast<std::ptrdiff_t>((p + 1) * levels));
      bool any = false;
      for (double value : parameter.Values) any = any || !std::isnan(value);
      if (!any) continue;
      if (source.Name == "TEMP" && !source.Unit.empty()) {
        const TLinearUnit unit = *TemperatureUnit(source.Unit);
        for (double& value : parameter.Values) value = value * unit.Scale + unit.Offset;
      }
      if (!qc.empty()) {
        parameter.Flags.resize(levels);
        for (size_t k = 0; k < levels; ++k) parameter.Flags[k] = ArgoQcToWoce(qcAt(qc, p * levels + k));
      }
      cast.Parameters.push_back(std::move(parameter));
    }
    if (cast.Parameters.empty()) {
      report.Skipped.push_back(where() + ": " + T("нет ни одного значения, профиль пропущен", "no values, profile left out"));
      continue;
    }
    TCastLevelOptions options;
    options.Order = TLevelOrder::Stored;
    options.FromPressure = true;
    options.Where = where;
    options.Russian = russian;
    if (!FinishCastLevels(cast, vertical, options, report)) continue;
    if (anyAdjusted) ++adjustedProfiles;
    report.Casts.push_back(std::move(cast));
  }
  if (!report.Casts.empty()) {
    report.Notes.push_back(path + ": " + T("исправленные значения (*_ADJUSTED) взяты для " + std::to_string(adjustedProfiles) + " из " +
                                               std::to_string(report.Casts.size()) + " профилей",
                                           "adjusted values (*_ADJUSTED) used for " + std::to_string(adjustedProfiles) + " of " +
                                               std::to_string(report.Casts.size()) + " profiles"));
  }
  return true;
}

}  // namespace zarnik
