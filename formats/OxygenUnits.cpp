#include "formats/OxygenUnits.h"

#include <cmath>
#include <map>

#include "formats/ReaderText.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

bool IsOxygen(const TExchangeParameter& parameter) {
  const std::string code = CompactUnit(parameter.Code);
  return code == "oxygen" || code == "oxygen2" || code == "ctdoxy" || code == "btloxy" || code == "o2" ||
         code == "doxy" || code == "oxy";
}

const TExchangeParameter* Find(const TExchangeCast& cast, const char* code) {
  for (const TExchangeParameter& parameter : cast.Parameters)
    if (parameter.Code == code) return &parameter;
  return nullptr;
}

double At(const TExchangeParameter* parameter, size_t k) {
  return parameter && k < parameter->Values.size() ? parameter->Values[k] : NAN;
}

}  // namespace

bool IsOxygenPerVolumeUnit(const std::string& unit) { return OxygenPerVolumeUnit(unit).has_value(); }

double OxygenPerKilogram(double value, const std::string& unit, double S, double T, double p) {
  const std::optional<double> perLitre = OxygenPerVolumeUnit(unit);
  if (!perLitre) return NAN;
  const double density = Rho0(S, PotTemp(S, T, p));  // kg/m3 = g/l
  return value * *perLitre * 1000.0 / density;
}

void ConvertOxygenToPerKilogram(std::vector<TExchangeCast>& casts, std::vector<std::string>& notes, bool russian) {
  struct TFileCount {
    std::map<std::string, long long> Values;  // by "name [unit]"
    long long Nominal = 0;                    // values without the level's T or S
  };
  std::map<std::string, TFileCount> byFile;
  std::vector<std::string> fileOrder;
  for (TExchangeCast& cast : casts) {
    const TExchangeParameter* temperature = Find(cast, "Temp");
    const TExchangeParameter* salinity = Find(cast, "PSal");
    for (TExchangeParameter& parameter : cast.Parameters) {
      if (!IsOxygen(parameter) || !IsOxygenPerVolumeUnit(parameter.Unit)) continue;
      if (!byFile.count(cast.SourceFile)) fileOrder.push_back(cast.SourceFile);
      TFileCount& count = byFile[cast.SourceFile];
      long long& converted = count.Values[parameter.Name + " [" + parameter.Unit + "]"];
      for (size_t k = 0; k < parameter.Values.size(); ++k) {
        double& value = parameter.Values[k];
        if (std::isnan(value)) continue;
        double S = At(salinity, k), T = At(temperature, k);
        const double p = k < cast.Pressure.size() ? cast.Pressure[k] : (k < cast.Depth.size() ? cast.Depth[k] : 0);
        if (std::isnan(S) || std::isnan(T) || S < 0) {
          S = 35;
          T = 0;
          ++count.Nominal;
        }
        value = OxygenPerKilogram(value, parameter.Unit, S, T, std::isnan(p) ? 0 : p);
        ++converted;
      }
      parameter.Unit = "UMOL/KG";
    }
  }
  for (const std::string& file : fileOrder) {
    const TFileCount& count = byFile[file];
    std::string whatRu, whatEn;
    for (const auto& [name, n] : count.Values) {
      whatRu += (whatRu.empty() ? "" : ", ") + name + " " + std::to_string(n);
      whatEn += (whatEn.empty() ? "" : ", ") + name + ": " + Counted(n, "value", "values");
    }
    std::string line = file + ": " +
                       ReaderText(russian, "кислород переведён в мкмоль/кг (" + whatRu + " знач.) по потенциальной плотности пробы",
                                  "oxygen converted to umol/kg (" + whatEn + ") with the potential density of each sample");
    if (count.Nominal > 0)
      line += ReaderText(russian,
                         "; " + std::to_string(count.Nominal) + " знач. без температуры или солёности уровня - по плотности воды S=35, T=0",
                         "; " + Counted(count.Nominal, "value", "values") + " without the level's temperature or salinity with the density at S=35, T=0");
    notes.push_back(line);
  }
}

}  // namespace zarnik
