#pragma once
// Turning variable codes into captions and units, and back.
#include <string>

#include "model/VarInfo.h"

namespace zarnik {

struct TZarnikContext;
struct TProgramState;

// The name of an entry in the interface language. Chemical variables and names typed in the
// settings dialog carry only the first name, so English falls back to it rather than showing
// an empty caption.
const std::string& VariableName(const TVarInfo& info, bool russian);

// Caption of a code (with the additional variable `addIndex` for codes 43 to 45) in the
// interface language. An index outside the additional variables gives an empty name part.
std::string VariableLabel(const TZarnikContext& context, int code, int addIndex);

// Unit text appended to captions (" (m/s)" ...) from the catalogue; only the low 7 bits of
// the code count. Empty for codes without a unit.
std::string VariableUnit(int code, bool russian);
std::string VariableUnit(const TZarnikContext& context, int code);
// The same with the unit of the additional variable `addIndex` for codes 43 to 45 when the
// data source names one ("umol/kg", "umol/kg per m, positive: increasing with depth").
std::string VariableUnit(const TZarnikContext& context, int code, int addIndex);
// The caption of an axis: the label followed by its unit.
std::string VariableAxisTitle(const TZarnikContext& context, int code, int addIndex);

// The code among 0..46 whose name in the interface language equals `caption`; 43 (an
// additional variable) when none does.
int CodeByCaption(const TZarnikContext& context, const std::string& caption);

// Index of the additional variable whose first name equals `name`; 0 when none does.
int AddIndexByName(const TZarnikContext& context, const std::string& name);

// Decodes the Tag of a clicked analysis-menu item into FVarCode and FAddVarIndex. A negative
// Tag (a top-level menu or submenu) is ignored and gives false.
bool SelectMenuVariable(TProgramState& state, int tag);

}  // namespace zarnik
