#pragma once
// The variables a profile window plots with their looks, and one record per drawn series.
#include <cstdint>
#include <vector>

#include "model/Color.h"

namespace zarnik {

struct TZarnikContext;

inline constexpr int kAllMeasuredCode = 46;

// Element 0 holds the settings of the whole window and the code it was opened for; elements
// 1 and up are the plotted variables in the order they were added.
struct TLocalProfileStateItem {
  std::uint8_t ProfileType = 0;  // 0 line, 1 line and symbols, 2 symbols only
  std::uint8_t SymbolKind = 0;   // 0 circle, 1 triangle, 2 square, 3 diamond
  bool DensityAxis = false;
  bool Overlay = false;
  std::uint8_t VarCode = 0;
  std::int32_t AddIndex = 0;
  TColor Color = clBlack;
  std::int32_t SymbolSize = 0;
  std::int32_t LineWidth = 0;
  bool LegendHidden = false;
  bool ManualLimits = false;
  bool MeanMode = false;
  bool PointsMode = false;
  bool IsoPycnShow = false;
  bool IsoPycnStepManual = false;
  double IsoPycnStep = 0;
  std::int32_t IsoPycnLabelFreq = 0;
  TColor IsoPycnColor = clBlack;
  bool IsoPycnSolid = false;
};
using TLocalProfileState = std::vector<TLocalProfileStateItem>;

struct TAttrItem {
  std::int32_t StateIndex = 0;
  std::int32_t CastIndex = 0;
  bool OwnStyle = false;  // restyled on its own; restyling its variable leaves it alone
};
using TAttrSet = std::vector<TAttrItem>;

// Sizes below 1 become 2, widths below 1 become 1, a zero label frequency becomes 1.
void NormaliseProfileState(TLocalProfileState& state);

// Appends the variable `code` (with the additional parameter `index` for codes 43 and 44).
// Code 46 expands into temperature, salinity and every additional parameter of the data set;
// the first variable of a new window is stored twice so that element 1 is always the first
// plotted variable.
void AddVariable(TLocalProfileState& state, const TZarnikContext& context, int code, int index);

}  // namespace zarnik
