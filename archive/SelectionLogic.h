#pragma once
// The data selection dialog's logic without a window: the filter and months texts, the
// splitting of list items, what each page loads and what "Run query" decides.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "archive/SelectionState.h"
#include "archive/SqlFragment.h"

namespace zarnik {

struct TZarnikContext;
class TDataModule1;

// Replaces the first "^" of a cruise name by "_".
std::string FixCaret(std::string name);

// The user's name wildcard as a LIKE pattern: "?" becomes "_", "*" becomes "%".
std::string WildcardPattern(std::string text);

// " or Month(Date_Cast)=m" for every ticked month, the leading " or" dropped, in
// parentheses; "Month(Date_Cast)<=12" when all twelve are ticked, "()" when none is.
std::string MonthsText(const std::array<bool, 12>& months);

// The regions condition of the space-time query: the ticked regions, or the focused one
// when none is ticked; nothing when neither gives a region (the query is then not run).
std::optional<TSqlFragment> RegionsFilter(const TCheckList& regions);

// The start value of both parameter filters for a data-source kind.
TSqlFragment InitialParamFilter(int dataSource);

// The three parts of a list item split at a separator: the text before the first
// separator, the text up to the next one (or the end), and the rest.
std::array<std::string, 3> SplitCruiseItem(const std::string& item, char separator);

// ParamsCheckListBoxClick: rebuilds ParamFilterTS and ParamFilter from the ticked codes (or
// the focused one) for the archive kind `dataSource`.
void UpdateParamFilters(TSelectionState& selection, int dataSource, bool temperaturePresent,
                        bool salinityPresent);

// Reads the year and area edits into the query record, each pair ordered From <= To.
// Returns the edit that is not a number (empty when all are).
std::string ReadSpaceTimeBounds(TSelectionState& selection);

// What "Run query" does from the active page: the selection mode to load with, or nothing
// when the page gives nothing to load. Sets the query record, AreaByRegions and the panels
// for the space-time page; `badNumber` receives an edit that is not a number.
std::optional<int> DecideSelectMode(TSelectionState& selection, std::string* badNumber = nullptr);

// The year list in ascending order of the years, items that are no year last: the
// statements that fill it do not order their rows, and the default range is taken from its
// ends. Then the year edits take the earliest and the latest year.
void OrderYearsAndSetRange(TSelectionState& selection);

// PopulateLists for the relational archive.
void PopulateArchiveLists(TZarnikContext& context, TDataModule1& module, TSelectionState& selection);

// The cruise information lines of an archive cruise.
std::vector<std::string> ArchiveCruiseInfo(TDataModule1& module, const std::string& cruiseName);

// Clicks on the year, ship and parameter lists of the archive: the selected list is
// refilled with the cruises of the ticked (or focused) items.
void ArchiveYearsClick(TDataModule1& module, TSelectionState& selection);
void ArchiveShipsClick(TDataModule1& module, TSelectionState& selection);
void ArchiveParamsClick(TZarnikContext& context, TDataModule1& module, TSelectionState& selection);
// "Cruise list rebuild": the cruise, year and ship lists of the cruises that have the
// parameters of ParamFilter; the year and area edits start over.
void ArchiveTreeRebuildClick(TDataModule1& module, TSelectionState& selection);
// The wildcard button: the cruise list from the name pattern.
void ArchiveWildCardClick(TDataModule1& module, TSelectionState& selection);

// A page change forgets the ticks and hides the panels.
void SelectPageChange(TSelectionState& selection, TSelectPage page);

// The reset before a load (the model's part of it) and the catalogue work after it.
void ResetBeforeArchiveLoad(TZarnikContext& context, TSelectionState& selection);
void FinishArchiveLoad(TZarnikContext& context, TSelectionState& selection);

}  // namespace zarnik
