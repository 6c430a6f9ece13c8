#include "VarCategory.h"

#include <vector>

#include "model/VarCatalog.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

TVarInfo Additional(const char* rusName, const char* engName, TColor color) {
  TVarInfo info;
  info.RusName = rusName;
  info.EngName = engName;
  info.Color = color;
  return info;
}

// Chemical variables carry their first name only.
std::vector<TVarInfo> ChemicalVariables() {
  return {Additional("O2", "", clFuchsia),     Additional("pH", "", clMaroon),
          Additional("Alk", "", clNavy),       Additional("PO4", "", clGray),
          Additional("Total_P", "", clSilver), Additional("SiO3", "", clTeal),
          Additional("Si", "", clSilver),      Additional("NO2", "", clPurple),
          Additional("NO3", "", clLime),       Additional("NO2_NO3", "", clAqua),
          Additional("Total_N", "", clGray),   Additional("NH4", "", clBlack),
          Additional("H2S", "", clOlive)};
}

std::vector<TVarInfo> NumberedParameters() {
  return {Additional("1 параметр", "1 parameter", clGray),
          Additional("2 параметр", "2 parameter", clTeal),
          Additional("3 параметр", "3 parameter", clBlue),
          Additional("4 параметр", "4 parameter", clFuchsia),
          Additional("5 параметр", "5 parameter", clSilver),
          Additional("6 параметр", "6 parameter", clMaroon),
          Additional("7 параметр", "7 parameter", clBlack),
          Additional("8 параметр", "8 parameter", clPurple),
          Additional("9 параметр", "9 parameter", clLime),
          Additional("10 параметр", "10 parameter", clAqua)};
}

struct CategoryRow {
  bool temperatureSalinity;
  bool currents;
  int stream1col = 0;  // 0: the current columns stay as they are
  int stream2col = 0;
  std::vector<TVarInfo> additional;
  int firstAdditionalColumn = 0;
};

CategoryRow RowOf(TVarMode mode) {
  switch (mode) {
    case vmHydro: return {true, false, 0, 0, {}, 0};
    case vmHydroChem: return {true, false, 0, 0, ChemicalVariables(), 4};
    case vmHydroStream: return {true, true, 4, 5, NumberedParameters(), 4};
    case vmHydroOther: return {true, false, 0, 0, NumberedParameters(), 4};
    case vmChem: return {false, false, 0, 0, ChemicalVariables(), 2};
    case vmBio:
      return {false, false, 0, 0,
              {Additional("Численность", "Abundance", clBlue), Additional("Биомасса", "Biomass", clRed)},
              2};
    case vmEco:
      return {false, false, 0, 0,
              {Additional("Биолюминесценция", "Bioluminescence", clBlue),
               Additional("Обр.объем.рассеяние", "Sound scattering", clRed)},
              2};
    case vmStream: return {false, true, 3, 4, {}, 0};
    case vmOther: return {false, false, 0, 0, NumberedParameters(), 2};
  }
  return {true, false, 0, 0, {}, 0};
}

}  // namespace

void ApplyCategory(TZarnikContext& context, TVarMode mode) {
  CategoryRow row = RowOf(mode);
  TProgramState& state = context.ProgramState;
  state.VarMode = mode;

  context.VarInfo[0].Absent = !row.temperatureSalinity;
  context.VarInfo[1].Absent = !row.temperatureSalinity;
  for (int code = VarFirstCurrent; code <= VarLastCurrent; ++code) context.VarInfo[code].Absent = !row.currents;
  if (row.stream1col != 0) {
    state.Stream1col = row.stream1col;
    state.Stream2col = row.stream2col;
  }

  for (TCruiseItem& cruise : context.Cruises) {
    cruise.TDisabled = !row.temperatureSalinity;
    cruise.SDisabled = !row.temperatureSalinity;
    cruise.FAddData.clear();
    for (size_t j = 0; j < row.additional.size(); ++j)
      cruise.FAddData.push_back({row.additional[j].RusName, row.firstAdditionalColumn + static_cast<int>(j)});
  }
  state.FAddVarInfo = std::move(row.additional);
}

bool TemperatureSalinityPresent(const TZarnikContext& context) {
  return !context.VarInfo[0].Absent && !context.VarInfo[1].Absent;
}

}  // namespace zarnik
