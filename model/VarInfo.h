#pragma once
// One entry of the variable catalogue.
#include <string>

#include "model/Color.h"

namespace zarnik {

struct TVarInfo {
  std::string RusName;
  std::string EngName;
  std::string ShortName;  // used in read-outs and file headers
  TColor Color = clBlack;
  bool Profiled = false;  // can be drawn as a profile and chosen as an axis
  bool Paired = false;    // can be the other variable of the isoline/min/max map pages
  bool Absent = false;    // not available in the current data category
  bool Reserved = false;  // kept for the record layout; nothing reads it
  // The unit an archive's parameter vocabulary gives an additional variable ("umol/kg"),
  // shown as it stands in either language; empty when nothing names it.
  std::string Unit;
};

}  // namespace zarnik
