#pragma once
// How a profile series looks: its variable's own style, or the highlight of the station just
// added or clicked among several.
#include "model/Color.h"
#include "profiles/ProfileState.h"

namespace zarnik {

struct TSeriesStyle {
  bool LineVisible = true;
  bool SymbolVisible = false;
  int SymbolKind = 0;
  int SymbolSize = 2;
  int LineWidth = 1;
  TColor Color = clBlack;
};

// `levelCount` is the number of levels the current cast has for the code: a single level has
// no line to draw, so it shows as a symbol whatever the element says.
TSeriesStyle NormalStyle(const TLocalProfileStateItem& element, int levelCount);
// Red, or black where the variable's own colour is red or fuchsia and red would not stand out.
TSeriesStyle HighlightStyle(const TLocalProfileStateItem& element, TColor catalogColor);

}  // namespace zarnik
