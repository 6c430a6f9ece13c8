#include "science/Calculator.h"

#include "common/NumberFormat.h"
#include "science/Marine.h"

namespace zarnik {

namespace {

struct LineFormat {
  const char* russian;
  int russianWidth;
  const char* english;
  int englishWidth;
  int decimals;
};

constexpr LineFormat kThermodynamics[kThermodynamicsLineCount] = {
    {"Условная плотность", 35, "Density anomaly /Sigma-t/", 35, 4},
    {"Условная плотность при давлении", 11, "Density anomaly /Sigma(S,t,p)/", 28, 4},
    {"Потенциальная плотность", 25, "Potential density", 51, 4},
    {"Условный уд. объем", 35, "Specific volume anomaly /Vt/", 30, 4},
    {"Условный уд. объем при давлении", 11, "Specific volume anomaly /V(S,t,p)/", 22, 4},
    {"Потенциальная температура", 21, "Potential temperature", 44, 4},
    {"Температура замерзания", 25, "Freezing point temperature", 36, 4},
    {"Температура макс. плотности", 18, "Temperature of maximum density", 26, 4},
    {"К-т термич. расширения Alpha", 21, "Thermal expansion coefficient /Alpha/", 18, 6},
    {"К-т соленост. сжатия Beta", 27, "Salinity contraction coefficient /Beta/", 20, 6},
    {"Изопикн. производная Alpha/Beta", 12, "Alpha/Beta", 59, 4},
    {"Скорость звука", 44, "Sound speed", 57, 3},
};

constexpr LineFormat kStability[kStabilityLineCount] = {
    {"Устойчивость E, м-1", 35, "Stability E, m-1", 40, 8},
    {"Термическая устойчивость Et", 19, "Temperature stability Et", 26, 8},
    {"Соленостная устойчивость Es", 19, "Salinity stability Es", 34, 8},
    {"Плотностное соотношение R       ", 9, "Density ratio R        ", 28, 4},
    {"Частота Брента-Вяйсяля, цикл/ч", 10, "Brunt-Vaisala frequency, cph", 14, 4},
};

constexpr const char* kNoDensityRatioRussian = "Плотностное соотношение R      -";
constexpr const char* kNoDensityRatioEnglish = "Density ratio R       -";

std::string Line(const LineFormat& format, double value, bool russian) {
  return std::string(russian ? format.russian : format.english) +
         FormatFixed(value, russian ? format.russianWidth : format.englishWidth, format.decimals);
}

}  // namespace

std::vector<std::string> ThermodynamicsLines(double Z, double T, double S, bool russian) {
  const double bars = Z / 10.0;
  const double potentialTemperature = PotTemp(S, T, Z);
  const double freezing = FreezingPoint(S, Z);
  const double maxDensity = MaxDensityTemp(S, bars);
  const double alpha = ThermExpansion(S, T, Z);
  const double beta = SalineContraction(S, T, Z);
  const double values[kThermodynamicsLineCount] = {
      Sigma0(S, T),
      SigmaSTP(S, T, bars),
      Sigma0(S, potentialTemperature),
      CondSpecVol0(S, T),
      CondSpecVolSTP(S, T, bars),
      potentialTemperature,
      freezing,
      // Water freezes before it reaches a maximum density that lies below its freezing point.
      maxDensity < freezing ? freezing : maxDensity,
      alpha,
      beta,
      alpha / beta,
      SoundSpeed(S, T, bars),
  };
  std::vector<std::string> lines;
  lines.reserve(kThermodynamicsLineCount);
  for (int i = 0; i < kThermodynamicsLineCount; ++i) lines.push_back(Line(kThermodynamics[i], values[i], russian));
  return lines;
}

std::optional<std::vector<std::string>> StabilityLines(double Z1, double T1, double S1, double Z2, double T2,
                                                       double S2, bool russian) {
  if (!(Z2 > Z1)) return std::nullopt;
  const double dz = Z2 - Z1;
  const double dSdz = (S2 - S1) / dz;
  const double dTdz = (PotTemp(S2, T2, Z2) - PotTemp(S1, T1, Z1)) / dz;
  const double S = (S1 + S2) / 2.0;
  const double T = (T1 + T2) / 2.0;
  const double Z = (Z1 + Z2) / 2.0;
  std::vector<std::string> lines;
  lines.reserve(kStabilityLineCount);
  lines.push_back(Line(kStability[0], Stability(dSdz, dTdz, S, T, Z), russian));
  lines.push_back(Line(kStability[1], StabilityT(dTdz, S, T, Z), russian));
  lines.push_back(Line(kStability[2], StabilityS(dSdz, S, T, Z), russian));
  if (dSdz == 0.0)
    lines.emplace_back(russian ? kNoDensityRatioRussian : kNoDensityRatioEnglish);
  else
    lines.push_back(Line(kStability[3], DensityRatio(dSdz, dTdz, S, T, Z), russian));
  lines.push_back(Line(kStability[4], BruntVaisala(dSdz, dTdz, S, T, Z), russian));
  return lines;
}

}  // namespace zarnik
