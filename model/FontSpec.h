#pragma once
// A font as the model keeps it; the windows turn it into a real font.
#include <string>

#include "model/Color.h"

namespace zarnik {

struct TFontSpec {
  std::string Name = "Arial";
  int Size = 8;  // points
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

}  // namespace zarnik
