#pragma once
// The fixed catalogue of the variables the program can plot, map or section, and the codes
// that play a role beyond their row.
#include <array>

#include "model/VarInfo.h"

namespace zarnik {

inline constexpr int VarCatalogSize = 51;

// An additional variable (oxygen, nutrients, counts, user columns): FAddVarIndex says which.
inline constexpr int VarAdditional = 43;
// Vertical and horizontal gradient of additional variable FAddVarIndex; the entries' names
// are the caption prefixes.
inline constexpr int VarAdditionalVertGrad = 44;
inline constexpr int VarAdditionalHorGrad = 45;
inline constexpr int VarAllMeasured = 46;
inline constexpr int VarXYScatter = 47;
// Maps of the depths and of the values of points picked from profile windows.
inline constexpr int VarPointsDepth = 36;
inline constexpr int VarPointsValue = 37;
inline constexpr int VarFirstCurrent = 38;
inline constexpr int VarLastCurrent = 42;

// The unit of a catalogue entry as the program computes it, with the meaning of the sign for
// signed quantities; empty for entries without one and for codes outside the catalogue.
const char* CatalogUnit(int code, bool russian);

// The catalogue with its start-up Absent flags (currents absent until a category says so).
std::array<TVarInfo, VarCatalogSize> MakeVarCatalog();

}  // namespace zarnik
