#include "profiles/ProfileStyle.h"

namespace zarnik {

TSeriesStyle NormalStyle(const TLocalProfileStateItem& element, int levelCount) {
  TSeriesStyle style;
  style.SymbolKind = element.SymbolKind <= 3 ? element.SymbolKind : 0;
  style.SymbolSize = element.SymbolSize;
  style.LineWidth = element.LineWidth;
  style.LineVisible = element.ProfileType == 0 || element.ProfileType == 1;
  style.SymbolVisible = element.ProfileType == 1 || element.ProfileType == 2;
  style.Color = element.Color;
  if (levelCount == 1) {
    style.LineVisible = false;
    style.SymbolVisible = true;
  }
  return style;
}

TSeriesStyle HighlightStyle(const TLocalProfileStateItem& element, TColor catalogColor) {
  TSeriesStyle style;
  style.SymbolKind = element.SymbolKind <= 3 ? element.SymbolKind : 0;
  style.SymbolSize = element.SymbolSize;
  style.LineWidth = element.LineWidth;
  style.LineVisible = true;
  style.SymbolVisible = true;
  style.Color = catalogColor == clRed || catalogColor == clFuchsia ? clBlack : clRed;
  return style;
}

}  // namespace zarnik
