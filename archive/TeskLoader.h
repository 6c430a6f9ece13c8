#pragma once
// The institute bank's loaders (kinds 5 and 6): its stations into the cast set, one
// station's levels, and the driver's branch for the bank.
#include <string>

#include "archive/ArchiveLoader.h"

namespace zarnik {

struct TZarnikContext;
struct TCast;
struct TSelectionState;
class TTeskBODDataModule;

// The ship and the cruise of a list item or data-set key of the kind (kind 6 puts the
// cruise first).
std::pair<std::string, std::string> TeskShipAndCruise(const std::string& key, int dataSource);

void AddTeskCruise(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                   const std::string& key);
void LoadTeskCasts(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection,
                   TArchiveLoadRun& run);
void LoadTeskLevels(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection, const TCast& cast);
void LoadTeskCastSet(TZarnikContext& context, TTeskBODDataModule& module, TSelectionState& selection);

}  // namespace zarnik
