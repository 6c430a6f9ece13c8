#pragma once
// Which variable a line of a dialog's variable list stands for (profile tuning, X-Y and map
// dialogs share the rule).
#include <string>
#include <utility>

namespace zarnik {

struct TZarnikContext;

// The variable (code, additional index) of a line whose text is `caption` and which carries
// the code `lineCode`. A vertical gradient of an additional variable is found by the name
// after the gradient's twelve-character prefix ("Верт. град. " or "Vert. grad. ", counted in
// characters, not bytes), anything else by its caption.
std::pair<int, int> VariableOfListLine(const TZarnikContext& context, const std::string& caption, int lineCode);

}  // namespace zarnik
