#include "VariableLabels.h"

#include "model/VariableListLine.h"

#include "model/VarCatalog.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

const TVarInfo* AdditionalVariable(const TZarnikContext& context, int addIndex) {
  const auto& additional = context.ProgramState.FAddVarInfo;
  if (addIndex < 0 || addIndex >= static_cast<int>(additional.size())) return nullptr;
  return &additional[addIndex];
}

// "Верт. град. " and "Vert. grad. ": twelve characters either way, whatever their bytes.
constexpr int kGradientPrefixCharacters = 12;

// The text after the first `count` characters of a UTF-8 text.
std::string AfterCharacters(const std::string& text, int count) {
  size_t at = 0;
  for (int seen = 0; seen < count && at < text.size(); ++seen) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(at);
}

}  // namespace

std::pair<int, int> VariableOfListLine(const TZarnikContext& context, const std::string& caption, int lineCode) {
  if (lineCode == VarAdditionalVertGrad)
    return {VarAdditionalVertGrad, AddIndexByName(context, AfterCharacters(caption, kGradientPrefixCharacters))};
  return {CodeByCaption(context, caption), AddIndexByName(context, caption)};
}

const std::string& VariableName(const TVarInfo& info, bool russian) {
  if (russian || info.EngName.empty()) return info.RusName;
  return info.EngName;
}

std::string VariableLabel(const TZarnikContext& context, int code, int addIndex) {
  const bool russian = context.ProgramState.RussianUse;
  const TVarInfo* additional = AdditionalVariable(context, addIndex);
  if (code == VarAdditional) return additional ? VariableName(*additional, russian) : std::string();
  if (code < 0 || code >= VarCatalogSize) return {};
  std::string label = VariableName(context.VarInfo[code], russian);
  if ((code == VarAdditionalVertGrad || code == VarAdditionalHorGrad) && additional)
    label += additional->RusName;
  return label;
}

std::string VariableUnit(int code, bool russian) {
  switch (code & 0x7F) {
    case 6: return russian ? " (м/с)" : " (m/c)";
    case 14:
    case 29: return " (c-1)";
    case 15: case 16: case 17: case 18: case 19: case 20:
    case 45: return russian ? " (на 10 км)" : " (on 10 km)";
    case 21: case 22: case 23: return russian ? " (e-8 м-1)" : " (e-8 m-1)";
    case 25: return russian ? " (цикл/ч)" : " (cph)";
    case 26: return russian ? " (e-11 м-1 c-1)" : " (e-11 m-1 c-1)";
    case 27: return russian ? " (усл.дин.см)" : " (spec.dyn.cm)";
    case 28: return russian ? " (см/с)" : " (cm/c)";
    case 30: case 31: return russian ? " (Дж/м3)" : " (J/m3)";
    case 33: return russian ? " (кДж/см2)" : " (kJ/cm2)";
    case 34: return russian ? " (т/м2)" : " (t/m2)";
    default: return {};
  }
}

std::string VariableUnit(const TZarnikContext& context, int code) {
  return VariableUnit(code, context.ProgramState.RussianUse);
}

int CodeByCaption(const TZarnikContext& context, const std::string& caption) {
  const bool russian = context.ProgramState.RussianUse;
  for (int code = 0; code <= VarAllMeasured; ++code)
    if (VariableName(context.VarInfo[code], russian) == caption) return code;
  return VarAdditional;
}

int AddIndexByName(const TZarnikContext& context, const std::string& name) {
  const auto& additional = context.ProgramState.FAddVarInfo;
  for (size_t i = 0; i < additional.size(); ++i)
    if (additional[i].RusName == name) return static_cast<int>(i);
  return 0;
}

bool SelectMenuVariable(TProgramState& state, int tag) {
  if (tag < 0) return false;
  if (tag <= 99) {
    state.FVarCode = static_cast<std::uint8_t>(tag);
  } else if (tag <= 199) {
    state.FVarCode = VarAdditional;
    state.FAddVarIndex = tag - 100;
  } else if (tag <= 299) {
    state.FVarCode = VarAdditionalVertGrad;
    state.FAddVarIndex = tag - 200;
  } else {
    state.FVarCode = VarAdditionalHorGrad;
    state.FAddVarIndex = tag - 300;
  }
  return true;
}

}  // namespace zarnik
