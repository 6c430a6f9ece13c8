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
};

constexpr bool yes = true;
constexpr bool no = false;

// clang-format off
constexpr CatalogRow kRows[VarCatalogSize] = {
    {"Температура", "Temperature", "T", clRed, yes, no},
    {"Соленость", "Salinity", "S", clGreen, yes, no},
    {"Услов. плотность", "Density anomaly /sigma-t/", "Sigma-t", clBlue, yes, no},
    {"Услов. плотность при давлении", "Density anomaly /Sigma(S,t,p)/", "Sigma-STP", clNavy, yes, no},
    {"Потенц. температура", "Potential temperature", "T-pot", clFuchsia, yes, no},
    {"Услов. потенц. плотность", "Potential density", "Sigma-pot", clSilver, yes, no},
    {"Скорость звука", "Sound speed", "C", clMaroon, yes, no},
    {"T,S-кривая", "T-S plot", "TS", clBlue, no, no},
    {"Tпот,S-кривая", "Tpot-S plot", "Tpot-S", clFuchsia, no, no},
    {"Верт. град. температуры", "Temperature vert.grad.", "dT/dz", clPurple, yes, no},
    {"Верт. град. солености", "Salinity vert.grad.", "dS/dz", clLime, yes, no},
    {"Верт. град. плотности", "Density vert.grad.", "dSig-t/dz", clAqua, yes, no},
    {"Верт. град. потенц. температуры", "Potential temperature vert. grad.", "dTpot/dz", clGray, yes, no},
    {"Верт. град. потенц. плотности", "Potential density vert. grad.", "dSig-pot/dz", clSilver, yes, no},
    {"Верт. град. скорости звука", "Sound speed vert.grad.", "dC/dz", clOlive, yes, no},
    {"Гор. град. температуры", "Temperature hor. grad.", "", clBlack, no, no},
    {"Гор. град. солености", "Salinity hor. grad.", "", clBlack, no, no},
    {"Гор. град. плотности", "Density hor. grad.", "", clBlack, no, no},
    {"Гор. град. потенц. температуры", "Potential temperature hor. grad.", "", clBlack, no, no},
    {"Гор. град. потенц. плотности", "Potential density hor. grad.", "", clBlack, no, no},
    {"Гор. град. скорости звука", "Sound speed hor. grad.", "", clBlack, no, no},
    {"Устойчивость Е", "Stability E", "E", clBlack, yes, no},
    {"Термическая устойчивость Еt", "Temperature stability Et", "Et", clMaroon, yes, no},
    {"Соленостная устойчивость Еs", "Salinity stability Es", "Es", clSilver, yes, no},
    {"Плотностное соотношение R", "Density ratio R", "R", clGreen, yes, no},
    {"Частота Брента-Вяйсяля", "Brunt-Vaisala frequency", "BW_freq", clBlack, yes, no},
    {"Потенциальный вихрь", "Potential vorticity", "PV", clMaroon, yes, no},
    {"Динамическая топография", "Dynamic heights", "", clBlack, no, no},
    {"Геострофическая скорость", "Geostrophic currents", "", clBlack, no, no},
    {"Ротор геострофической скорости", "Geostrophic currents rotor", "", clBlack, no, no},
    {"Доступная потенц. энергия", "Available potential energy", "APE", clBlack, no, no},
    {"Кинетическая энергия (геострофич)", "Kinetic energy (geostrophic)", "KE", clBlack, no, no},
    {"Потенц. завихренность", "Potential vorticity", "", clBlack, no, no},
    {"Теплозапас", "Heat storage", "", clBlack, no, no},
    {"Солезапас", "Salt storage", "", clBlack, no, no},
    {"TS анализ", "TS analysis", "", clBlack, no, no},
    {"Глубина", "Depth", "", clBlack, no, no},
    {"Значение", "Value", "", clBlack, no, no},
    {"U компонента течений", "U component", "U", clRed, yes, yes},
    {"V компонента течений", "V component", "V", clBlue, yes, yes},
    {"Направление течений", "Current direction", "", clGreen, yes, yes},
    {"Скорость течений", "Current speed", "", clMaroon, yes, yes},
    {"Вектора течений", "Current vectors", "", clMaroon, yes, yes},
    {"", "", "", clBlack, no, no},
    {"Верт. град. ", "Vert. grad. ", "", clBlack, no, no},
    {"Гор. град. ", "Hor. grad. ", "", clBlack, no, no},
    {"Все измеренные параметры", "All measured variables", "", clBlack, no, no},
    {"XY-диаграмма", "XY scatter", "", clBlack, no, no},
    {"К-т термического расширения Alpha", "Thermal expansion coefficient /Alpha/", "Alpha", clMaroon, yes, no},
    {"К-т соленостного сжатия Beta", "Salinity contraction coefficient /Beta/", "Beta", clGreen, yes, no},
    {"Изопикническая производная Alpha/Beta", "Alpha/Beta", "Alpha/Beta", clBlack, no, no},
};
// clang-format on

}  // namespace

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
