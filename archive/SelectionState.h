#pragma once
// What the data selection dialog holds between openings: its lists with their ticks, the
// space-time edits, the query record and the parameter filters. The loaders read it; the
// dialog window only shows it.
#include <array>
#include <string>
#include <vector>

#include "archive/SqlFragment.h"

namespace zarnik {

struct TCheckListItem {
  std::string Text;
  bool Checked = false;
};

class TCheckList {
 public:
  std::vector<TCheckListItem> Items;
  int ItemIndex = -1;  // the focused item; -1 for none

  void Clear() {
    Items.clear();
    ItemIndex = -1;
  }
  // Appends an item unless it equals the last one added.
  void AddDistinct(const std::string& text, bool checked = false) {
    if (!Items.empty() && Items.back().Text == text) return;
    Items.push_back({text, checked});
  }
  bool AnyChecked() const {
    for (const auto& item : Items) {
      if (item.Checked) return true;
    }
    return false;
  }
  std::vector<std::string> CheckedTexts() const {
    std::vector<std::string> texts;
    for (const auto& item : Items) {
      if (item.Checked) texts.push_back(item.Text);
    }
    return texts;
  }
  // The ticked items, or the focused one when none is ticked.
  std::vector<std::string> TickedOrFocusedTexts() const {
    std::vector<std::string> texts = CheckedTexts();
    if (texts.empty() && ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size())) texts.push_back(Items[ItemIndex].Text);
    return texts;
  }
  // The focused item's text, or nullptr when no item is focused.
  const std::string* Focused() const {
    return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? &Items[ItemIndex].Text : nullptr;
  }
  void SetAllChecked(bool checked) {
    for (auto& item : Items) item.Checked = checked;
  }
  void Unselect() {
    SetAllChecked(false);
    ItemIndex = -1;
  }
};

struct TQueryRec {
  std::string Key1;
  std::string Key2;
  std::string Key3;
  std::string LatFrom;
  std::string LatTo;
  std::string LonFrom;
  std::string LonTo;
  std::string YearFrom;
  std::string YearTo;
};

enum TSelectPage { spCruiseByName, spCruiseChrono, spCruiseByShip, spSpaceTime, spParameters };

struct TSelectionState {
  TCheckList CruiseByName;
  TCheckList Years;
  TCheckList Ships;
  TCheckList Regions;
  TCheckList Params;
  TCheckList SelectedCruises;
  std::array<bool, 12> Months{};  // January first
  bool MonthAll = true;
  bool AllCruises = true;          // AllCruisesCheckBox of the selected panel
  bool AllCruisesByName = false;   // AllCruisesByNameCheckBox of the name page
  bool SeparateCruises = true;
  std::string WildCard = "*";
  std::string LatFromEdit = "32";
  std::string LatToEdit = "47";
  std::string LongFromEdit = "-10";
  std::string LongToEdit = "42";
  std::string YearFromEdit = "1900";
  std::string YearToEdit = "1900";
  int SpaceSelect = 0;  // 0 by coordinates, 1 by region list
  TSelectPage ActivePage = spCruiseByName;

  bool SelectedPanelVisible = false;
  bool InfoPanelVisible = false;
  std::vector<std::string> Info;  // the lines of the cruise information
  std::string Panel0Caption;

  bool SelectedListUsed = false;
  bool AreaByRegions = false;
  TQueryRec QueryRec;
  TSqlFragment ParamFilterTS;
  TSqlFragment ParamFilter;
  std::vector<std::string> ArchiveParamCodes;
  // The unit the parameter vocabulary gives each code (empty where it names none).
  std::vector<std::string> ArchiveParamUnits;
  std::vector<bool> ArchiveParamFlags;
  std::vector<std::string> AddVarCodes;
};

}  // namespace zarnik
