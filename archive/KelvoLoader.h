#pragma once
// The personal bank's loaders: its stations into the cast set, one station's levels, and the
// driver's branch for the bank.
#include <string>

#include "archive/ArchiveLoader.h"

namespace zarnik {

struct TZarnikContext;
struct TCast;
struct TSelectionState;
class TKelvoDataModule;

void AddKelvoCruise(TZarnikContext& context, TSelectionState& selection, const std::string& key);
void LoadKelvoCasts(TZarnikContext& context, TKelvoDataModule& module, TSelectionState& selection,
                    TArchiveLoadRun& run);
// Stations of a data set imported from a stations file are read from their cast data files.
void LoadKelvoLevels(TZarnikContext& context, TKelvoDataModule& module, TCast& cast);
void LoadKelvoCastSet(TZarnikContext& context, TKelvoDataModule& module, TSelectionState& selection);

}  // namespace zarnik
