#include "VarCatalog.h"

namespace zarnik {

namespace {

struct CatalogRow {
  const char* RusName;
  const char* EngName;
  const char* ShortName;
  TColor Color;
  bool Profiled;
  bool Absent;
  // Units as the program computes them; signed quantities say which sign means what.
  const char* RusUnit;
  const char* EngUnit;
};

constexpr bool yes = true;
constexpr bool no = false;

// clang-format off
constexpr CatalogRow kRows[VarCatalogSize] = {
    {"Температура", "Temperature", "T", clRed, yes, no, "°C", "°C"},
    {"Соленость", "Salinity", "S", clGreen, yes, no, "PSS-78", "PSS-78"},
    {"Услов. плотность", "Density anomaly /sigma-t/", "Sigma-t", clBlue, yes, no, "кг/м3", "kg/m3"},
    {"Услов. плотность при давлении", "Density anomaly /Sigma(S,t,p)/", "Sigma-STP", clNavy, yes, no, "кг/м3", "kg/m3"},
    {"Потенц. температура", "Potential temperature", "T-pot", clFuchsia, yes, no, "°C", "°C"},
    {"Услов. потенц. плотность", "Potential density", "Sigma-pot", clSilver, yes, no, "кг/м3", "kg/m3"},
    {"Скорость звука", "Sound speed", "C", clMaroon, yes, no, "м/с", "m/s"},
    {"T,S-кривая", "T-S plot", "TS", clBlue, no, no, "", ""},
    {"Tпот,S-кривая", "Tpot-S plot", "Tpot-S", clFuchsia, no, no, "", ""},
    {"Верт. град. температуры", "Temperature vert.grad.", "dT/dz", clPurple, yes, no, "°C/м, > 0: рост с глубиной", "°C/m, positive: increasing with depth"},
    {"Верт. град. солености", "Salinity vert.grad.", "dS/dz", clLime, yes, no, "PSS-78/м, > 0: рост с глубиной", "PSS-78/m, positive: increasing with depth"},
    {"Верт. град. плотности", "Density vert.grad.", "dSig-t/dz", clAqua, yes, no, "кг/м3 на м, > 0: рост с глубиной", "kg/m3 per m, positive: increasing with depth"},
    {"Верт. град. потенц. температуры", "Potential temperature vert. grad.", "dTpot/dz", clGray, yes, no, "°C/м, > 0: рост с глубиной", "°C/m, positive: increasing with depth"},
    {"Верт. град. потенц. плотности", "Potential density vert. grad.", "dSig-pot/dz", clSilver, yes, no, "кг/м3 на м, > 0: рост с глубиной", "kg/m3 per m, positive: increasing with depth"},
    {"Верт. град. скорости звука", "Sound speed vert.grad.", "dC/dz", clOlive, yes, no, "с-1, > 0: рост с глубиной", "s-1, positive: increasing with depth"},
    {"Гор. град. температуры", "Temperature hor. grad.", "", clBlack, no, no, "°C на 10 км", "°C per 10 km"},
    {"Гор. град. солености", "Salinity hor. grad.", "", clBlack, no, no, "PSS-78 на 10 км", "PSS-78 per 10 km"},
    {"Гор. град. плотности", "Density hor. grad.", "", clBlack, no, no, "кг/м3 на 10 км", "kg/m3 per 10 km"},
    {"Гор. град. потенц. температуры", "Potential temperature hor. grad.", "", clBlack, no, no, "°C на 10 км", "°C per 10 km"},
    {"Гор. град. потенц. плотности", "Potential density hor. grad.", "", clBlack, no, no, "кг/м3 на 10 км", "kg/m3 per 10 km"},
    {"Гор. град. скорости звука", "Sound speed hor. grad.", "", clBlack, no, no, "м/с на 10 км", "m/s per 10 km"},
    {"Устойчивость Е", "Stability E", "E", clBlack, yes, no, "10-8 м-1", "10-8 m-1"},
    {"Термическая устойчивость Еt", "Temperature stability Et", "Et", clMaroon, yes, no, "10-8 м-1", "10-8 m-1"},
    {"Соленостная устойчивость Еs", "Salinity stability Es", "Es", clSilver, yes, no, "10-8 м-1", "10-8 m-1"},
    {"Плотностное соотношение R", "Density ratio R", "R", clGreen, yes, no, "", ""},
    {"Частота Брента-Вяйсяля", "Brunt-Vaisala frequency", "BW_freq", clBlack, yes, no, "цикл/ч", "cph"},
    {"Потенциальный вихрь", "Potential vorticity", "PV", clMaroon, yes, no, "10-11 м-1 с-1", "10-11 m-1 s-1"},
    {"Динамическая топография", "Dynamic heights", "", clBlack, no, no, "усл.дин.см", "dyn cm"},
    {"Геострофическая скорость", "Geostrophic currents", "", clBlack, no, no, "см/с", "cm/s"},
    {"Ротор геострофической скорости", "Geostrophic currents rotor", "", clBlack, no, no, "10-3 с-1, > 0: против часовой", "10-3 s-1, positive: anticlockwise"},
    {"Доступная потенц. энергия", "Available potential energy", "APE", clBlack, no, no, "Дж/м3", "J/m3"},
    {"Кинетическая энергия (геострофич)", "Kinetic energy (geostrophic)", "KE", clBlack, no, no, "Дж/м3", "J/m3"},
    {"Потенц. завихренность", "Potential vorticity", "", clBlack, no, no, "", ""},
    {"Теплозапас", "Heat storage", "", clBlack, no, no, "кДж/см2", "kJ/cm2"},
    {"Солезапас", "Salt storage", "", clBlack, no, no, "т/м2", "t/m2"},
    {"TS анализ", "TS analysis", "", clBlack, no, no, "", ""},
    {"Глубина", "Depth", "", clBlack, no, no, "м", "m"},
    {"Значение", "Value", "", clBlack, no, no, "", ""},
    {"U компонента течений", "U component", "U", clRed, yes, yes, "> 0: на восток", "eastward positive"},
    {"V компонента течений", "V component", "V", clBlue, yes, yes, "> 0: на север", "northward positive"},
    {"Направление течений", "Current direction", "", clGreen, yes, yes, "°, куда, по часовой от севера", "°, towards, clockwise from north"},
    {"Скорость течений", "Current speed", "", clMaroon, yes, yes, "", ""},
    {"Вектора течений", "Current vectors", "", clMaroon, yes, yes, "°, куда, по часовой от севера", "°, towards, clockwise from north"},
    {"", "", "", clBlack, no, no, "", ""},
    {"Верт. град. ", "Vert. grad. ", "", clBlack, no, no, "на м, > 0: рост с глубиной", "per m, positive: increasing with depth"},
    {"Гор. град. ", "Hor. grad. ", "", clBlack, no, no, "на 10 км", "per 10 km"},
    {"Все измеренные параметры", "All measured variables", "", clBlack, no, no, "", ""},
    {"XY-диаграмма", "XY scatter", "", clBlack, no, no, "", ""},
    {"К-т термического расширения Alpha", "Thermal expansion coefficient /Alpha/", "Alpha", clMaroon, yes, no, "1/°C", "1/°C"},
    {"К-т соленостного сжатия Beta", "Salinity contraction coefficient /Beta/", "Beta", clGreen, yes, no, "1/PSS-78", "1/PSS-78"},
    {"Изопикническая производная Alpha/Beta", "Alpha/Beta", "Alpha/Beta", clBlack, no, no, "PSS-78/°C", "PSS-78/°C"},
};
// clang-format on

}  // namespace

const char* CatalogUnit(int code, bool russian) {
  if (code < 0 || code >= VarCatalogSize) return "";
  return russian ? kRows[code].RusUnit : kRows[code].EngUnit;
}

std::array<TVarInfo, VarCatalogSize> MakeVarCatalog() {
  std::array<TVarInfo, VarCatalogSize> catalog;
  for (int code = 0; code < VarCatalogSize; ++code) {
    const CatalogRow& row = kRows[code];
    TVarInfo& info = catalog[code];
    info.RusName = row.RusName;
    info.EngName = row.EngName;
    info.ShortName = row.ShortName;
    info.Color = row.Color;
    info.Profiled = row.Profiled;
    // The currents can be drawn as profiles but are never the other variable of a map page.
    info.Paired = row.Profiled && !(code >= VarFirstCurrent && code <= VarLastCurrent);
    info.Absent = row.Absent;
  }
  return catalog;
}

}  // namespace zarnik
