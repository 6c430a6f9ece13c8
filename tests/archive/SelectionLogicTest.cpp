// The selection dialog's texts and decisions, without a window.
#include <gtest/gtest.h>

#include "archive/SelectionLogic.h"

namespace zarnik::test {
namespace {

std::array<bool, 12> Ticked(std::initializer_list<int> months) {
  std::array<bool, 12> ticks{};
  for (int m : months) ticks[static_cast<size_t>(m - 1)] = true;
  return ticks;
}

TEST(SelectionTexts, MonthsText) {
  std::array<bool, 12> all{};
  all.fill(true);
  std::array<bool, 12> allButDecember = all;
  allButDecember[11] = false;
  const struct {
    std::array<bool, 12> months;
    const char* expected;
  } cases[] = {
      {all, "Month(Date_Cast)<=12"},
      {Ticked({3, 5}), "( Month(Date_Cast)=3 or Month(Date_Cast)=5)"},
      {Ticked({12}), "( Month(Date_Cast)=12)"},
      {{}, "()"},
  };
  for (const auto& c : cases) EXPECT_EQ(MonthsText(c.months), c.expected);
  EXPECT_EQ(MonthsText(allButDecember).substr(0, 22), "( Month(Date_Cast)=1 o");
}

TEST(SelectionTexts, WildcardCaretAndItemSplitting) {
  EXPECT_EQ(WildcardPattern("A?B*"), "A_B%");
  EXPECT_EQ(FixCaret("a^b^c"), "a_b^c");
  const struct {
    const char* item;
    char separator;
    std::array<std::string, 3> parts;
  } cases[] = {
      {"SHIP_12_3", '_', {"SHIP", "12", "3"}},
      {"SHIP_12_3_4", '_', {"SHIP", "12", "3_4"}},
      {"Vityaz-15", '-', {"Vityaz", "15", ""}},
      {"single", '-', {"single", "", ""}},
      {"-x", '-', {"", "x", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCruiseItem(c.item, c.separator), c.parts) << c.item;
}

TEST(SelectionTexts, RegionsFromTicksOrTheFocusedItem) {
  TCheckList regions;
  regions.Items = {{"Black Sea", true}, {"Azov Sea", false}, {"Barents' Sea", true}};
  EXPECT_EQ(InlineSql(*RegionsFilter(regions)),
            "( Cruise_Titles.Reg='Black Sea' or Cruise_Titles.Reg='Barents'' Sea')");
  EXPECT_EQ(RegionsFilter(regions)->Params.size(), 2u);
  regions.SetAllChecked(false);
  EXPECT_FALSE(RegionsFilter(regions));
  regions.ItemIndex = 1;
  EXPECT_EQ(InlineSql(*RegionsFilter(regions)), "Cruise_Titles.Reg='Azov Sea'");
}

TEST(SelectionTexts, ParameterFilters) {
  TSelectionState selection;
  selection.ArchiveParamCodes = {"O2", "PO4", "SiO3"};
  selection.Params.Items = {{"O2 - Oxygen", true}, {"PO4 - Phosphate", false}, {"SiO3 - Silicate", true}};
  EXPECT_EQ(InlineSql(InitialParamFilter(1)), "(Prm.ParamAbr ='TEMP' or Prm.ParamAbr ='PSAL')");
  EXPECT_EQ(InlineSql(InitialParamFilter(5)), "(Prm.ParamAbr ='Temperature' or Prm.ParamAbr ='Salinity')");

  UpdateParamFilters(selection, 1, true, true);
  EXPECT_EQ(InlineSql(selection.ParamFilterTS),
            "( Prm.ParamAbr ='TEMP' or Prm.ParamAbr ='PSAL' or Prm.ParamAbr ='O2' or Prm.ParamAbr ='SiO3')");
  EXPECT_EQ(InlineSql(selection.ParamFilter), "( Prm.ParamAbr ='O2' or Prm.ParamAbr ='SiO3')");

  // An archive without temperature and salinity lists only the ticked parameters.
  UpdateParamFilters(selection, 1, false, false);
  EXPECT_EQ(InlineSql(selection.ParamFilterTS), "( Prm.ParamAbr ='O2' or Prm.ParamAbr ='SiO3')");

  selection.Params.SetAllChecked(false);
  selection.Params.ItemIndex = 1;
  UpdateParamFilters(selection, 1, true, true);
  EXPECT_EQ(InlineSql(selection.ParamFilter), " Prm.ParamAbr ='PO4'");
}

TEST(SelectionTexts, SpaceTimeBoundsAreOrdered) {
  TSelectionState selection;
  selection.YearFromEdit = "2005";
  selection.YearToEdit = "1990";
  selection.LatFromEdit = "47";
  selection.LatToEdit = "32";
  selection.LongFromEdit = "-10";
  selection.LongToEdit = "42";
  EXPECT_EQ(ReadSpaceTimeBounds(selection), "");
  const TQueryRec& rec = selection.QueryRec;
  EXPECT_EQ(rec.YearFrom, "1990");
  EXPECT_EQ(rec.YearTo, "2005");
  EXPECT_EQ(rec.LatFrom, "32");
  EXPECT_EQ(rec.LatTo, "47");
  EXPECT_EQ(rec.LonFrom, "-10");  // compared as numbers, not as texts
  EXPECT_EQ(rec.LonTo, "42");
  selection.LongToEdit = "4 2";
  EXPECT_EQ(ReadSpaceTimeBounds(selection), "4 2");
}

TEST(SelectionDecisions, RunQueryModeByPage) {
  struct Case {
    const char* label;
    TSelectPage page;
    void (*prepare)(TSelectionState&);
    std::optional<int> mode;
  };
  const Case cases[] = {
      {"name page, nothing ticked or focused", spCruiseByName, [](TSelectionState&) {}, std::nullopt},
      {"name page, one ticked", spCruiseByName, [](TSelectionState& s) { s.CruiseByName.Items = {{"A", true}}; }, 0},
      {"name page, one focused", spCruiseByName,
       [](TSelectionState& s) {
         s.CruiseByName.Items = {{"A", false}};
         s.CruiseByName.ItemIndex = 0;
       },
       0},
      {"year page, nothing ticked or focused", spCruiseChrono, [](TSelectionState& s) { s.Years.Items = {{"2001", false}}; },
       std::nullopt},
      {"year page, ticked but not focused", spCruiseChrono, [](TSelectionState& s) { s.Years.Items = {{"2001", true}}; },
       1},
      {"parameter page, ticked, one cruise ticked in the selected list, nothing focused", spParameters,
       [](TSelectionState& s) {
         s.Params.Items = {{"DOXY - Oxygen", true}};
         s.SelectedCruises.Items = {{"A", false}, {"B", true}};
         s.AllCruises = false;
       },
       1},
      {"year page, focused, selected list all ticked", spCruiseChrono,
       [](TSelectionState& s) {
         s.Years.Items = {{"2001", false}};
         s.Years.ItemIndex = 0;
         s.AllCruises = true;
       },
       1},
      {"ship page, focused, nothing chosen in the selected list", spCruiseByShip,
       [](TSelectionState& s) {
         s.Ships.Items = {{"Vityaz", false}};
         s.Ships.ItemIndex = 0;
         s.AllCruises = false;
       },
       std::nullopt},
      {"space-time page", spSpaceTime, [](TSelectionState&) {}, 2},
      {"space-time page after ticking the selected list", spSpaceTime,
       [](TSelectionState& s) {
         s.SelectedListUsed = true;
         s.SelectedCruises.Items = {{"A", true}};
         s.AllCruises = false;
         s.SelectedCruises.ItemIndex = 0;
       },
       1},
      {"space-time page with a bad number", spSpaceTime, [](TSelectionState& s) { s.YearToEdit = "19x0"; },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TSelectionState selection;
    selection.ActivePage = c.page;
    c.prepare(selection);
    EXPECT_EQ(DecideSelectMode(selection), c.mode);
    if (c.mode == 2) {
      EXPECT_TRUE(selection.AllCruises);
      EXPECT_TRUE(selection.SelectedCruises.Items.empty());
    }
  }
}

TEST(SelectionDecisions, PageChangeForgetsTicksAndPanels) {
  TSelectionState selection;
  selection.CruiseByName.Items = {{"A", true}};
  selection.CruiseByName.ItemIndex = 0;
  selection.SelectedCruises.Items = {{"B", true}};
  selection.InfoPanelVisible = selection.SelectedPanelVisible = selection.SelectedListUsed = true;
  selection.Info = {"Cruises:  1"};
  SelectPageChange(selection, spCruiseChrono);
  EXPECT_FALSE(selection.CruiseByName.AnyChecked());
  EXPECT_EQ(selection.CruiseByName.Focused(), nullptr);
  EXPECT_FALSE(selection.InfoPanelVisible || selection.SelectedPanelVisible || selection.SelectedListUsed);
  EXPECT_TRUE(selection.Info.empty());
  EXPECT_TRUE(selection.SelectedCruises.Items[0].Checked);  // the selected list keeps its ticks
}

}  // namespace
}  // namespace zarnik::test
