#pragma once
// Data categories: which variables the menus offer and which columns the additional
// variables of every open data set come from.
#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;

// Makes `mode` the data category: VarMode, the Absent flags of temperature, salinity and the
// currents, the current columns, the additional variables FAddVarInfo, and every open data
// set's TDisabled, SDisabled and FAddData. The caller rebuilds the analysis menus and the
// dialogs' variable lists afterwards (BuildAnalysisMenu, FillVariableLists).
void ApplyCategory(TZarnikContext& context, TVarMode mode);

// Temperature and salinity are both available, the test that opens every density and
// stability quantity.
bool TemperatureSalinityPresent(const TZarnikContext& context);

}  // namespace zarnik
