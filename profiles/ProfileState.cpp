#include "profiles/ProfileState.h"

#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

constexpr int kAdditionalCode = 43;
constexpr int kAdditionalWithDensityCode = 44;
constexpr int kScatterCode = 47;

TColor CatalogColor(const TZarnikContext& context, int code, int index) {
  if (code == kAdditionalCode || code == kAdditionalWithDensityCode) {
    const auto& additional = context.ProgramState.FAddVarInfo;
    return index >= 0 && index < static_cast<int>(additional.size()) ? additional[index].Color : clBlack;
  }
  return code >= 0 && code < VarCount ? context.VarInfo[code].Color : clBlack;
}

TLocalProfileStateItem MakeElement(const TZarnikContext& context, int code, int index) {
  TLocalProfileStateItem item;
  item.VarCode = static_cast<std::uint8_t>(code);
  item.AddIndex = index;
  item.Color = CatalogColor(context, code, index);
  if (code == kAdditionalWithDensityCode || code == kScatterCode) item.ProfileType = 2;
  return item;
}

}  // namespace

void NormaliseProfileState(TLocalProfileState& state) {
  for (auto& item : state) {
    if (item.SymbolSize < 1) item.SymbolSize = 2;
    if (item.LineWidth < 1) item.LineWidth = 1;
  }
  if (!state.empty() && state[0].IsoPycnLabelFreq == 0) state[0].IsoPycnLabelFreq = 1;
}

void AddVariable(TLocalProfileState& state, const TZarnikContext& context, int code, int index) {
  state.push_back(MakeElement(context, code, index));
  if (code == kAllMeasuredCode) {
    for (int measured : {0, 1})
      if (!context.VarInfo[measured].Absent) state.push_back(MakeElement(context, measured, 0));
    const int additional = static_cast<int>(context.ProgramState.FAddVarInfo.size());
    for (int i = 0; i < additional; ++i) state.push_back(MakeElement(context, kAdditionalCode, i));
  } else if (state.size() == 1) {
    state.push_back(state.front());
  }
  NormaliseProfileState(state);
}

}  // namespace zarnik
