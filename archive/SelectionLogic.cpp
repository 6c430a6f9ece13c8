/*
 * Builds the SQL condition texts and list contents for the data selection dialog, and prepares the
 * model before and after an archive load, mostly by editing a shared TSelectionState. The filter
 * helpers collect " or ..." pieces, with values passed through Bound, and OrList wraps them. Each
 * click handler runs one TDataModule1 query and then walks DataQry (or ParamsQry) from First to
 * Eof, so it reads only the result of the query it just ran. DecideSelectMode turns the active
 * page into a mode number. ResetBeforeArchiveLoad and FinishArchiveLoad bracket a load; the second
 * reads the ArchiveParamFlags that the first cleared.
 */
#include "SelectionLogic.h"

#include <algorithm>

#include "archive/DataModule1.h"
#include "common/NumberFormat.h"
#include "model/DataSetDefaults.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
// Indexes into context.VarInfo for the two core variables whose Absent flags drive the filters and
// the cruises' disabled flags.
constexpr int kTemperature = 0;
constexpr int kSalinity = 1;

// " or X" pieces joined: the leading " or" (three characters) dropped, the rest in
// parentheses.
TSqlFragment OrList(const TSqlFragment& pieces) {
  // The copy keeps the pieces' bound values with the text, and only Text is rewritten. Example: "
  // or A or B" gives "( A or B)", and empty pieces give "()". Callers test for "()" to mean
  // nothing was chosen.
  TSqlFragment out = pieces;
  out.Text = "(" + (out.Text.size() >= 3 ? out.Text.substr(3) : std::string()) + ")";
  return out;
}

// The leading " or" is the three characters that OrList strips, which leaves the term with its
// leading space.
TSqlFragment ParamTerm(const std::string& code) { return " or Prm.ParamAbr =" + Bound(code); }

void ShowStatus(TZarnikContext& context, const std::string& text) { context.Ui().ShowStatus(text); }

// Vocabulary units come from fixed-width Access text fields, often padded with blanks.
std::string TrimmedUnit(const std::string& unit) {
  // Empty or all-blank units give an empty string, because find_first_not_of returns npos.
  const auto first = unit.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return unit.substr(first, unit.find_last_not_of(" \t\r\n") - first + 1);
}

// The cruises of the current DataQry result appended to the selected list, unticked.
void AppendResultToSelected(TDataModule1& module, TSelectionState& selection) {
  TArchiveQuery& query = module.DataQry;
  // Appends without clearing, so ArchiveYearsClick and ArchiveShipsClick can gather the cruises of
  // several ticked items into one list.
  for (query.First(); !query.Eof(); query.Next()) selection.SelectedCruises.AddDistinct(query.FieldText(0));
}

// Clears AllCruises together with the list, so DecideSelectMode's mode-1 check then depends only
// on the cruises gathered afterwards.
void StartSelectedList(TSelectionState& selection) {
  selection.SelectedPanelVisible = true;
  selection.SelectedCruises.Clear();
  selection.AllCruises = false;
}

void FinishSelectedList(TSelectionState& selection) {
  // Counts the list once, after all appends are done.
  selection.Info.push_back("Cruises:  " + FormatInteger(static_cast<long long>(selection.SelectedCruises.Items.size())));
}

}  // namespace

std::string FixCaret(std::string name) {
  // Only the first caret changes: "a^b^c" becomes "a_b^c".
  const size_t caret = name.find('^');
  if (caret != std::string::npos) name[caret] = '_';
  return name;
}

std::string WildcardPattern(std::string text) {
  // Example: "AK*?" becomes "AK%_".
  std::replace(text.begin(), text.end(), '?', '_');
  std::replace(text.begin(), text.end(), '*', '%');
  return text;
}

std::string MonthsText(const std::array<bool, 12>& months) {
  // With all twelve months ticked, a single condition true for every month replaces twelve
  // or-terms.
  if (std::all_of(months.begin(), months.end(), [](bool ticked) { return ticked; })) return "Month(Date_Cast)<=12";
  std::string text;
  for (int m = 1; m <= 12; ++m) {
    // Example: months 3 and 4 ticked give " or Month(Date_Cast)=3 or Month(Date_Cast)=4", which
    // OrList turns into "( Month(Date_Cast)=3 or Month(Date_Cast)=4)". The month numbers are
    // written into the text, and only Text is returned.
    if (months[static_cast<size_t>(m - 1)]) text += " or Month(Date_Cast)=" + FormatInteger(m);
  }
  return OrList(TSqlFragment(text)).Text;
}

std::optional<TSqlFragment> RegionsFilter(const TCheckList& regions) {
  TSqlFragment pieces;
  for (const std::string& region : regions.CheckedTexts()) pieces += " or Cruise_Titles.Reg=" + Bound(region);
  TSqlFragment filter = OrList(pieces);
  // "()" means no region was ticked, so the focused region is tried next.
  if (filter.Text != "()") return filter;
  if (const std::string* focused = regions.Focused()) return "Cruise_Titles.Reg=" + Bound(*focused);
  return std::nullopt;
}

TSqlFragment InitialParamFilter(int dataSource) {
  // Kind 1 uses the archive codes TEMP and PSAL, and any other kind uses the full names.
  if (dataSource == 1) return "(Prm.ParamAbr =" + Bound(std::string("TEMP")) + " or Prm.ParamAbr =" + Bound(std::string("PSAL")) + ")";
  return "(Prm.ParamAbr =" + Bound(std::string("Temperature")) + " or Prm.ParamAbr =" + Bound(std::string("Salinity")) + ")";
}

std::array<std::string, 3> SplitCruiseItem(const std::string& item, char separator) {
  std::array<std::string, 3> parts;
  const size_t first = item.find(separator);
  // Missing separators leave the later parts empty. With '|', "A|B" gives {"A","B",""} and "A"
  // gives {"A","",""}.
  if (first == std::string::npos) {
    parts[0] = item;
    return parts;
  }
  parts[0] = item.substr(0, first);
  const size_t second = item.find(separator, first + 1);
  if (second == std::string::npos) {
    parts[1] = item.substr(first + 1);
    return parts;
  }
  parts[1] = item.substr(first + 1, second - first - 1);
  parts[2] = item.substr(second + 1);
  return parts;
}

void UpdateParamFilters(TSelectionState& selection, int dataSource, bool temperaturePresent, bool salinityPresent) {
  const std::vector<std::string> ticked = selection.Params.CheckedTexts();
  std::vector<std::string> codes;
  // Params.Items and ArchiveParamCodes are parallel by index. The loop stops at the shorter of the
  // two, so items without a code are ignored.
  for (size_t i = 0; i < selection.Params.Items.size() && i < selection.ArchiveParamCodes.size(); ++i) {
    if (selection.Params.Items[i].Checked) codes.push_back(selection.ArchiveParamCodes[i]);
  }
  if (!codes.empty()) {
    const std::string temperature = dataSource == 1 ? "TEMP" : "Temperature";
    const std::string salinity = dataSource == 1 ? "PSAL" : "Salinity";
    TSqlFragment withTS;
    // Only ParamFilterTS gets the temperature and salinity terms, and only for the variables that
    // are present. Both filters then get every ticked code.
    if (temperaturePresent) withTS += ParamTerm(temperature);
    if (salinityPresent) withTS += ParamTerm(salinity);
    TSqlFragment only;
    for (const std::string& code : codes) {
      withTS += ParamTerm(code);
      only += ParamTerm(code);
    }
    selection.ParamFilterTS = OrList(withTS);
    selection.ParamFilter = OrList(only);
    if (selection.ParamFilter.Text == "()") selection.ParamFilter = selection.ParamFilterTS;
  } else if (selection.Params.ItemIndex >= 0 &&
             selection.Params.ItemIndex < static_cast<int>(selection.ArchiveParamCodes.size())) {
    // With nothing ticked, only ParamFilter changes, to the focused code alone, and ParamFilterTS
    // keeps its old value. With no tick and no valid focus, both filters stay unchanged.
    selection.ParamFilter = " Prm.ParamAbr =" + Bound(selection.ArchiveParamCodes[selection.Params.ItemIndex]);
  }
}

std::string ReadSpaceTimeBounds(TSelectionState& selection) {
  // References let one loop read each edit pair and write into the matching QueryRec fields.
  struct Pair {
    const std::string& fromEdit;
    const std::string& toEdit;
    std::string& from;
    std::string& to;
  };
  TQueryRec& rec = selection.QueryRec;
  const Pair pairs[] = {{selection.YearFromEdit, selection.YearToEdit, rec.YearFrom, rec.YearTo},
                        {selection.LatFromEdit, selection.LatToEdit, rec.LatFrom, rec.LatTo},
                        {selection.LongFromEdit, selection.LongToEdit, rec.LonFrom, rec.LonTo}};
  for (const Pair& pair : pairs) {
    const auto from = ParseDouble(pair.fromEdit);
    // The first edit that is not a number is returned and later pairs are not read, but earlier
    // pairs have already been written to the record.
    if (!from) return pair.fromEdit;
    const auto to = ParseDouble(pair.toEdit);
    if (!to) return pair.toEdit;
    pair.from = pair.fromEdit;
    pair.to = pair.toEdit;
    // Example: YearFrom edit "1995" and YearTo edit "1990" store YearFrom "1990" and YearTo
    // "1995". The record keeps the edit texts as typed, not reformatted numbers.
    if (*to < *from) std::swap(pair.from, pair.to);
  }
  return {};
}

std::optional<int> DecideSelectMode(TSelectionState& selection, std::string* badNumber) {
  // Mode 0 comes only from the cruise-name page. Mode 1 needs the selected list to have a tick, a
  // focus or AllCruises. Mode 2 clears that list and sets AllCruises.
  int mode = 0;
  switch (selection.ActivePage) {
    case spCruiseByName:
      if (!selection.CruiseByName.AnyChecked() && !selection.CruiseByName.Focused()) return std::nullopt;
      mode = 0;
      break;
    case spCruiseChrono:
    case spCruiseByShip:
    case spParameters: {
      const TCheckList& list = selection.ActivePage == spCruiseChrono  ? selection.Years
                               : selection.ActivePage == spCruiseByShip ? selection.Ships
                                                                        : selection.Params;
      // A ticked item is a choice as much as the focused one.
      if (!list.AnyChecked() && !list.Focused()) return std::nullopt;
      mode = 1;
      break;
    }
    case spSpaceTime: {
      const std::string bad = ReadSpaceTimeBounds(selection);
      if (!bad.empty()) {
        if (badNumber) *badNumber = bad;
        return std::nullopt;
      }
      selection.AreaByRegions = selection.SpaceSelect > 0;
      selection.SelectedPanelVisible = true;
      // The space-time page goes through the selected list only when SelectedListUsed is set;
      // otherwise it is mode 2.
      mode = selection.SelectedListUsed ? 1 : 2;
      break;
    }
  }
  // Applies to the year, ship and parameter pages and to space-time with SelectedListUsed.
  // AllCruises lets an empty selected list pass.
  if (mode == 1 && !selection.SelectedCruises.AnyChecked() && !selection.SelectedCruises.Focused() &&
      !selection.AllCruises)
    return std::nullopt;
  if (mode == 2) {
    selection.SelectedCruises.Clear();
    selection.AllCruises = true;
  }
  return mode;
}

void OrderYearsAndSetRange(TSelectionState& selection) {
  std::vector<TCheckListItem>& items = selection.Years.Items;
  auto year = [](const TCheckListItem& item) { return ParseDouble(item.Text); };
  // Two years compare by value, a year sorts before a non-year, and non-years compare equal.
  // stable_sort keeps the original order among equal keys.
  std::stable_sort(items.begin(), items.end(), [&](const TCheckListItem& a, const TCheckListItem& b) {
    const auto x = year(a);
    const auto y = year(b);
    if (x && y) return *x < *y;
    return x.has_value() && !y.has_value();
  });
  // Focus is cleared because sorting moves items away from their old indexes.
  selection.Years.ItemIndex = -1;
  // Non-years sort last, so the last numeric item is the latest year, and front() is numeric
  // whenever any item is. When no item is numeric, the edits are left as they were.
  const auto last = std::find_if(items.rbegin(), items.rend(), [&](const TCheckListItem& item) { return year(item).has_value(); });
  if (last == items.rend()) return;
  selection.YearFromEdit = items.front().Text;
  selection.YearToEdit = last->Text;
}

void PopulateArchiveLists(TZarnikContext& context, TDataModule1& module, TSelectionState& selection) {
  TArchiveQuery& query = module.DataQry;
  auto fill = [&](TCheckList& list) {
    list.Clear();
    for (query.First(); !query.Eof(); query.Next()) list.AddDistinct(query.FieldText(0));
  };
  // Defaults come before the lists are filled: all months ticked, and both parameter filters start
  // at the TEMP/PSAL pair of kind 1.
  selection.Months.fill(true);
  selection.MonthAll = true;
  selection.ParamFilterTS = InitialParamFilter(1);
  selection.ParamFilter = selection.ParamFilterTS;

  ShowStatus(context, "List of cruises is being populated");
  if (module.QueryCruiseNames()) fill(selection.CruiseByName);
  ShowStatus(context, "List of years is being populated");
  if (module.QueryYears()) fill(selection.Years);
  ShowStatus(context, "List of ships is being populated");
  if (module.QueryShips()) fill(selection.Ships);
  if (module.QueryRegions()) fill(selection.Regions);
  ShowStatus(context, "List of parameters is being populated");
  selection.Params.Clear();
  selection.ArchiveParamCodes.clear();
  selection.ArchiveParamUnits.clear();
  selection.ArchiveParamFlags.clear();
  // ArchiveParamCodes, Units, Flags and Params.Items grow together, so one index addresses all
  // four. UpdateParamFilters and FinishArchiveLoad rely on this.
  if (module.QueryParameters()) {
    std::string previous;
    for (query.First(); !query.Eof(); query.Next()) {
      const std::string code = query.FieldText(0);
      // Only repeats that follow each other are dropped, through previous. A code that comes back
      // after a different code is added again.
      if (code == "PRES" || code == "TEMP" || code == "PSAL" || code == previous) continue;
      previous = code;
      selection.ArchiveParamCodes.push_back(code);
      selection.ArchiveParamUnits.push_back(TrimmedUnit(query.FieldText(2)));
      selection.ArchiveParamFlags.push_back(false);
      // The item label shows the unit untrimmed, while ArchiveParamUnits stores it trimmed.
      selection.Params.Items.push_back({code + " - " + query.FieldText(1) + " " + query.FieldText(2), false});
    }
  }
  // Fixed default area, the same values that ArchiveTreeRebuildClick sets.
  selection.LatFromEdit = "32";
  selection.LatToEdit = "47";
  selection.LongFromEdit = "-10";
  selection.LongToEdit = "42";
  // Runs after Years is filled, so the year edits come from the fresh list.
  OrderYearsAndSetRange(selection);
  ShowStatus(context, "Map is loading");
}

std::vector<std::string> ArchiveCruiseInfo(TDataModule1& module, const std::string& cruiseName) {
  std::vector<std::string> lines;
  lines.push_back("Ship:  " + module.CruiseShip(cruiseName));
  lines.push_back("Cruise:  " + cruiseName);
  lines.push_back("From:  " + module.CruiseStartDate(cruiseName));
  lines.push_back("To:     " + module.CruiseEndDate(cruiseName));
  lines.push_back("Stations: " + module.CruiseCastCount(cruiseName));
  // A blank line separates the cruise header from the per-parameter lines.
  lines.emplace_back();
  if (module.QueryParamCounts(cruiseName)) {
    TArchiveQuery& counts = module.ParamsQry;
    for (counts.First(); !counts.Eof(); counts.Next()) {
      // PRES rows are skipped, and each other row shows ParamsQry's first two columns.
      if (counts.FieldText(0) == "PRES") continue;
      lines.push_back(counts.FieldText(0) + " - " + counts.FieldText(1));
    }
  }
  return lines;
}

void ArchiveYearsClick(TDataModule1& module, TSelectionState& selection) {
  StartSelectedList(selection);
  for (const std::string& year : selection.Years.TickedOrFocusedTexts()) {
    if (module.QueryCruisesOfYear(year)) AppendResultToSelected(module, selection);
  }
  FinishSelectedList(selection);
}

void ArchiveShipsClick(TDataModule1& module, TSelectionState& selection) {
  StartSelectedList(selection);
  // The ship's name is bound as a value, so quotes in it need no doubling.
  for (const std::string& ship : selection.Ships.TickedOrFocusedTexts()) {
    if (module.QueryCruisesOfShip(ship)) AppendResultToSelected(module, selection);
  }
  FinishSelectedList(selection);
}

void ArchiveParamsClick(TZarnikContext& context, TDataModule1& module, TSelectionState& selection) {
  // Always kind 1. Presence is read from the VarInfo Absent flags, which ResetBeforeArchiveLoad
  // sets to absent for the archive kinds.
  UpdateParamFilters(selection, 1, !context.VarInfo[kTemperature].Absent, !context.VarInfo[kSalinity].Absent);
  selection.SelectedPanelVisible = true;
  selection.SelectedCruises.Clear();
  // Runs one query over the whole ParamFilter instead of one query per ticked item.
  if (module.QueryCruiseNamesByParams(selection.ParamFilter)) AppendResultToSelected(module, selection);
  FinishSelectedList(selection);
  selection.AllCruises = false;
}

void ArchiveTreeRebuildClick(TDataModule1& module, TSelectionState& selection) {
  TArchiveQuery& query = module.DataQry;
  auto refill = [&](TCheckList& list) {
    list.Clear();
    for (query.First(); !query.Eof(); query.Next()) list.AddDistinct(query.FieldText(0));
  };
  // Each list is cleared before its query, so a failing query leaves that list empty rather than
  // holding old entries.
  selection.SelectedCruises.Clear();
  selection.CruiseByName.Clear();
  if (module.QueryCruiseNamesByParams(selection.ParamFilter)) refill(selection.CruiseByName);
  selection.Years.Clear();
  if (module.QueryYearsByParams(selection.ParamFilter)) refill(selection.Years);
  selection.Ships.Clear();
  if (module.QueryShipsByParams(selection.ParamFilter)) refill(selection.Ships);
  // Runs after Years is refilled, so the year range follows the parameter-filtered cruises.
  OrderYearsAndSetRange(selection);
  selection.LatFromEdit = "32";
  selection.LatToEdit = "47";
  selection.LongFromEdit = "-10";
  selection.LongToEdit = "42";
}

void ArchiveWildCardClick(TDataModule1& module, TSelectionState& selection) {
  selection.CruiseByName.Clear();
  // If the query fails, the cruise list stays empty.
  if (!module.QueryCruiseNamesLike(WildcardPattern(selection.WildCard))) return;
  for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
    selection.CruiseByName.AddDistinct(module.DataQry.FieldText(0));
  }
}

void SelectPageChange(TSelectionState& selection, TSelectPage page) {
  selection.ActivePage = page;
  selection.Info.clear();
  selection.SelectedPanelVisible = false;
  selection.InfoPanelVisible = false;
  selection.Panel0Caption.clear();
  selection.SelectedListUsed = false;
  // Only these four lists are unselected; Regions and SelectedCruises keep their state.
  for (TCheckList* list : {&selection.CruiseByName, &selection.Years, &selection.Ships, &selection.Params}) {
    list->Unselect();
  }
}

void ResetBeforeArchiveLoad(TZarnikContext& context, TSelectionState& selection) {
  // Clearing the flags means FinishArchiveLoad counts only the parameters flagged during this
  // load.
  std::fill(selection.ArchiveParamFlags.begin(), selection.ArchiveParamFlags.end(), false);
  TProgramState& state = context.ProgramState;
  state.FCruisesMerged = !selection.SeparateCruises;
  state.FZoomed = false;
  state.FDataLoaded = false;
  // One empty data set until the loader replaces it with one per cruise it meets.
  context.Cruises.assign(1, TCruiseItem{});
  context.CastSet.Casts.clear();
  context.CastSet.MarkedCount = 0;
  context.CurrentCastIndex = -1;
  state.StationsOnly = false;
  // For these three sources, temperature and salinity start marked absent. FinishArchiveLoad
  // copies whatever Absent holds at that point into every cruise's TDisabled and SDisabled.
  if (state.FDataSource == dsArchive || state.FDataSource == dsInstituteBank || state.FDataSource == dsTimeSeriesBank) {
    context.VarInfo[kTemperature].Absent = true;
    context.VarInfo[kSalinity].Absent = true;
  }
}

void FinishArchiveLoad(TZarnikContext& context, TSelectionState& selection) {
  // The counts are shown only when more than one data set exists, since one empty set is always
  // present after the reset.
  if (context.Cruises.size() > 1) {
    selection.InfoPanelVisible = true;
    selection.Info.push_back("Cruises:  " + FormatInteger(static_cast<long long>(context.Cruises.size())));
    selection.Info.push_back("Stations:  " + FormatInteger(static_cast<long long>(context.CastSet.Casts.size())));
  }
  TProgramState& state = context.ProgramState;
  state.FAddVarInfo.clear();
  selection.AddVarCodes.clear();
  for (size_t i = 0; i < selection.ArchiveParamCodes.size() && i < selection.ArchiveParamFlags.size(); ++i) {
    if (!selection.ArchiveParamFlags[i]) continue;
    TVarInfo info;
    info.RusName = selection.ArchiveParamCodes[i];
    info.EngName = selection.ArchiveParamCodes[i];
    info.ShortName = selection.ArchiveParamCodes[i];
    // The colour follows the position among the added variables, so the first flagged parameter
    // gets DataSetColor(0).
    info.Color = DataSetColor(static_cast<int>(state.FAddVarInfo.size()));
    info.Profiled = true;
    // The unit is copied only when the units list reaches this index; otherwise info keeps its
    // default unit.
    if (i < selection.ArchiveParamUnits.size()) info.Unit = selection.ArchiveParamUnits[i];
    state.FAddVarInfo.push_back(info);
    selection.AddVarCodes.push_back(selection.ArchiveParamCodes[i]);
  }
  for (TCruiseItem& cruise : context.Cruises) {
    cruise.TDisabled = context.VarInfo[kTemperature].Absent;
    cruise.SDisabled = context.VarInfo[kSalinity].Absent;
    cruise.FAddData.clear();
    // Each cruise gets one FAddData entry per added variable, in FAddVarInfo order, keyed by
    // EngName with 0.
    for (const TVarInfo& info : state.FAddVarInfo) cruise.FAddData.push_back({info.EngName, 0});
  }
}

}  // namespace zarnik
