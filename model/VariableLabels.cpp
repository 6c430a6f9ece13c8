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

namespace {

std::string Parenthesised(const std::string& unit) { return unit.empty() ? unit : " (" + unit + ")"; }

}  // namespace

std::string VariableUnit(int code, bool russian) { return Parenthesised(CatalogUnit(code & 0x7F, russian)); }

std::string VariableUnit(const TZarnikContext& context, int code) {
  return VariableUnit(code, context.ProgramState.RussianUse);
}

std::string VariableUnit(const TZarnikContext& context, int code, int addIndex) {
  const bool russian = context.ProgramState.RussianUse;
  const int base = code & 0x7F;
  if (base != VarAdditional && base != VarAdditionalVertGrad && base != VarAdditionalHorGrad)
    return VariableUnit(code, russian);
  const TVarInfo* additional = AdditionalVariable(context, addIndex);
  const std::string unit = additional ? additional->Unit : std::string();
  // The categories name no unit for their additional variables; their gradients still say
  // what they are per.
  if (base == VarAdditional) return Parenthesised(unit);
  if (unit.empty()) return VariableUnit(code, russian);
  return Parenthesised(unit + " " + CatalogUnit(base, russian));
}

std::string VariableAxisTitle(const TZarnikContext& context, int code, int addIndex) {
  return VariableLabel(context, code, addIndex) + VariableUnit(context, code, addIndex);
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
