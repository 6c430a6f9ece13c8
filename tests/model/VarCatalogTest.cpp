#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/AnalysisMenu.h"
#include "model/AnalysisRequest.h"
#include "model/VarCatalog.h"
#include "model/VarCategory.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

// One line per item: "Caption=Tag", "---" for separators, "[Caption]" opening a submenu and
// "]" closing it, so a whole menu compares as one list.
void Flatten(const TAnalysisMenuItem& menu, bool russian, std::vector<std::string>& out) {
  for (const TAnalysisMenuItem& item : menu.Items) {
    if (item.Separator) {
      out.push_back("---");
    } else if (item.IsSubmenu()) {
      out.push_back("[" + item.Caption(russian));
      Flatten(item, russian, out);
      out.push_back("]");
    } else {
      out.push_back(item.Caption(russian) + "=" + std::to_string(item.Tag));
    }
  }
}

std::vector<std::string> MenuLines(const TZarnikContext& context, TAnalysisMenuKind kind, bool ts = false,
                                   bool russian = false) {
  std::vector<std::string> lines;
  Flatten(BuildAnalysisMenu(context, kind, ts), russian, lines);
  return lines;
}

void CollectTags(const TAnalysisMenuItem& menu, std::vector<int>& tags) {
  for (const TAnalysisMenuItem& item : menu.Items) {
    if (item.Tag >= 0) tags.push_back(item.Tag);
    CollectTags(item, tags);
  }
}

TEST(VarCatalog, CurrentsAreProfiledButNeverPairedAndStartAbsent) {
  TZarnikContext context;
  for (int code = 0; code < VarCatalogSize; ++code) {
    const TVarInfo& info = context.VarInfo[code];
    const bool current = code >= 38 && code <= 42;
    EXPECT_EQ(info.Absent, current) << code;
    EXPECT_EQ(info.Paired, info.Profiled && !current) << code;
  }
  EXPECT_TRUE(context.VarInfo[42].Profiled);
  EXPECT_EQ(context.VarInfo[50].EngName, "Alpha/Beta");
  EXPECT_EQ(context.VarInfo[44].RusName, "Верт. град. ");
}

TEST(AnalysisMenu, ChemistryProfilesHoldOnlyTheChemicalVariables) {
  TZarnikContext context;
  TCruiseItem cruise;
  context.Cruises.push_back(cruise);
  ApplyCategory(context, vmChem);

  std::vector<std::string> expected = {"[Vertical gradient", "---"};
  const char* chemicals[] = {"O2", "pH", "Alk", "PO4", "Total_P", "SiO3", "Si",
                             "NO2", "NO3", "NO2_NO3", "Total_N", "NH4", "H2S"};
  for (int i = 0; i < 13; ++i) expected.push_back(std::string("Vert. grad. ") + chemicals[i] + "=" + std::to_string(200 + i));
  expected.push_back("]");
  expected.push_back("---");
  for (int i = 0; i < 13; ++i) expected.push_back(std::string(chemicals[i]) + "=" + std::to_string(100 + i));
  expected.insert(expected.end(), {"---", "XY scatter=47", "All measured variables=46"});
  EXPECT_EQ(MenuLines(context, TAnalysisMenuKind::Profiles), expected);

  ASSERT_EQ(context.Cruises[0].FAddData.size(), 13u);
  EXPECT_EQ(context.Cruises[0].FAddData.front().Name, "O2");
  EXPECT_EQ(context.Cruises[0].FAddData.front().Column, 2);
  EXPECT_EQ(context.Cruises[0].FAddData.back().Name, "H2S");
  EXPECT_EQ(context.Cruises[0].FAddData.back().Column, 14);
  EXPECT_TRUE(context.Cruises[0].TDisabled);
  EXPECT_TRUE(context.Cruises[0].SDisabled);
}

TEST(AnalysisMenu, CurrentsMapsHoldGradientsCurrentsAndPoints) {
  TZarnikContext context;
  ApplyCategory(context, vmStream);
  std::vector<std::string> expected = {"[Vertical gradient",    "---", "]", "[Horisontal gradient", "---", "]",
                                       "[Currents",             "U component=38", "V component=39",
                                       "Current direction=40",  "Current speed=41", "Current vectors=42", "]",
                                       "---",                   "[Points from profiles", "Depth=36", "Value=37", "]"};
  EXPECT_EQ(MenuLines(context, TAnalysisMenuKind::Maps), expected);
  EXPECT_EQ(context.ProgramState.Stream1col, 3);
  EXPECT_EQ(context.ProgramState.Stream2col, 4);
}

TEST(AnalysisMenu, HydrologyMenusDifferByKind) {
  TZarnikContext context;
  ApplyCategory(context, vmHydro);
  const std::vector<std::string> profiles = {
      "Temperature=0", "Salinity=1", "[Density", "Density anomaly /sigma-t/=2", "Density anomaly /Sigma(S,t,p)/=3",
      "Potential density=5", "]", "T-S plot=7", "Tpot-S plot=8", "Potential temperature=4", "Sound speed=6",
      "[Vertical gradient", "Temperature vert.grad.=9", "Salinity vert.grad.=10", "Density vert.grad.=11",
      "Potential temperature vert. grad.=12", "Potential density vert. grad.=13", "Sound speed vert.grad.=14", "---",
      "]", "[Vertical stability", "Brunt-Vaisala frequency=25", "Stability E=21", "Temperature stability Et=22",
      "Salinity stability Es=23", "Density ratio R=24", "Potential vorticity=26",
      "Thermal expansion coefficient /Alpha/=48", "Salinity contraction coefficient /Beta/=49", "Alpha/Beta=50", "]",
      "---", "---", "XY scatter=47", "All measured variables=46"};
  EXPECT_EQ(MenuLines(context, TAnalysisMenuKind::Profiles), profiles);

  std::vector<std::string> maps = MenuLines(context, TAnalysisMenuKind::Maps, true, true);
  const std::vector<std::string> mapsTail = {
      "[Геострофические расчеты", "Динамическая топография=27", "Геострофическая скорость=28", "]",
      "[Энергия", "Доступная потенц. энергия=30", "Кинетическая энергия (геострофич)=31", "]",
      "Теплозапас=33", "Солезапас=34", "TS анализ=35", "---",
      "[Точки с профилей", "Глубина=36", "Значение=37", "]"};
  ASSERT_GE(maps.size(), mapsTail.size());
  EXPECT_EQ(std::vector<std::string>(maps.end() - mapsTail.size(), maps.end()), mapsTail);

  std::vector<std::string> sections = MenuLines(context, TAnalysisMenuKind::Sections);
  std::vector<std::string> sectionsTail = {"[Geostrophic calculations", "Geostrophic currents=28", "]",
                                           "[Energy", "Available potential energy=30",
                                           "Kinetic energy (geostrophic)=31", "]", "---"};
  ASSERT_GE(sections.size(), sectionsTail.size());
  EXPECT_EQ(std::vector<std::string>(sections.end() - sectionsTail.size(), sections.end()), sectionsTail);

  // Without the "ts" keyword the TS analysis map is missing.
  std::vector<int> tags;
  CollectTags(BuildAnalysisMenu(context, TAnalysisMenuKind::Maps, false), tags);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), 35), 0);
}

TEST(AnalysisMenu, RotorAndSecondVorticityAreInNoMenu) {
  for (TVarMode mode : {vmHydro, vmHydroChem, vmChem, vmEco, vmBio, vmHydroOther, vmHydroStream, vmStream, vmOther}) {
    TZarnikContext context;
    ApplyCategory(context, mode);
    for (TAnalysisMenuKind kind : {TAnalysisMenuKind::Profiles, TAnalysisMenuKind::Sections, TAnalysisMenuKind::Maps}) {
      TAnalysisMenuItem menu = BuildAnalysisMenu(context, kind, true);
      EXPECT_EQ(menu.Tag, -1);
      std::vector<int> tags;
      CollectTags(menu, tags);
      EXPECT_EQ(std::count(tags.begin(), tags.end(), 29), 0) << int(mode);
      EXPECT_EQ(std::count(tags.begin(), tags.end(), 32), 0) << int(mode);
    }
  }
}

TEST(AnalysisMenu, ClickActionsByMenuAndCode) {
  using A = TAnalysisAction;
  using K = TAnalysisMenuKind;
  struct Case {
    K kind;
    int code;
    A action;
    bool referenceDepth;
    bool direction;
    bool meanInLayer;
  };
  const Case cases[] = {
      {K::Profiles, 12, A::NotProvided, false, false, false}, {K::Profiles, 13, A::NotProvided, false, false, false},
      {K::Profiles, 47, A::XYDialog, false, false, false},    {K::Profiles, 46, A::ProfileWindow, false, false, false},
      {K::Profiles, 44, A::ProfileWindow, false, false, false},
      {K::Sections, 28, A::SectionDialog, true, false, false}, {K::Sections, 30, A::NotProvided, false, false, false},
      {K::Sections, 31, A::SectionDialog, true, false, false}, {K::Sections, 27, A::SectionDialog, false, false, false},
      {K::Maps, 27, A::MapDialog, true, false, false},         {K::Maps, 28, A::MapDialog, true, true, false},
      {K::Maps, 15, A::MapDialog, false, true, false},         {K::Maps, 45, A::MapDialog, false, true, false},
      {K::Maps, 33, A::MapDialog, false, false, true},         {K::Maps, 36, A::PointsMap, false, false, false},
      {K::Maps, 35, A::TSAnalysisDialog, false, false, false}, {K::Maps, 0, A::MapDialog, false, false, false},
  };
  for (const Case& c : cases) {
    TAnalysisRequest request = AnalysisRequest(c.kind, c.code);
    EXPECT_EQ(request.Action, c.action) << c.code;
    EXPECT_EQ(request.ReferenceDepthPanel, c.referenceDepth) << c.code;
    EXPECT_EQ(request.DirectionPanel, c.direction) << c.code;
    EXPECT_EQ(request.MeanInLayerPage, c.meanInLayer) << c.code;
  }
  EXPECT_EQ(NotProvidedText(false), "This parameter is not provided yet ");
}

TEST(VariableLabels, SelectMenuVariableDecodesTagRanges) {
  struct Case {
    int tag;
    bool accepted;
    int code;
    int index;
  };
  const Case cases[] = {{-1, false, 7, 5}, {0, true, 0, 5},    {99, true, 99, 5},  {100, true, 43, 0},
                        {199, true, 43, 99}, {200, true, 44, 0}, {299, true, 44, 99}, {300, true, 45, 0},
                        {312, true, 45, 12}};
  for (const Case& c : cases) {
    TProgramState state;
    state.FVarCode = 7;
    state.FAddVarIndex = 5;
    EXPECT_EQ(SelectMenuVariable(state, c.tag), c.accepted) << c.tag;
    EXPECT_EQ(state.FVarCode, c.code) << c.tag;
    EXPECT_EQ(state.FAddVarIndex, c.index) << c.tag;
  }
}

TEST(VariableLabels, UnitsLookAtTheLowSevenBits) {
  struct Case {
    int code;
    bool russian;
    const char* unit;
  };
  const Case cases[] = {{6, true, " (м/с)"},
                        {6 + 128, false, " (m/s)"},
                        {28, false, " (cm/s)"},
                        {28, true, " (см/с)"},
                        {14, true, " (с-1, > 0: рост с глубиной)"},
                        // The rotor map differentiates cm/s per kilometre and divides by 100.
                        {29, false, " (10-3 s-1, positive: anticlockwise)"},
                        {45, true, " (на 10 км)"},
                        {23, false, " (10-8 m-1)"},
                        {34, true, " (т/м2)"},
                        {0, false, " (°C)"},
                        {38, false, " (eastward positive)"},
                        {24, false, ""},  // the density ratio has none
                        {32, true, ""},
                        {128, false, " (°C)"}};
  for (const Case& c : cases) EXPECT_EQ(VariableUnit(c.code, c.russian), c.unit) << c.code;
}

TEST(VariableLabels, EveryQuantityAProfileCanShowNamesItsUnit) {
  // Only the density ratio is a pure number; the currents' speeds are in the data set's unit,
  // but their signed components say which way is positive.
  const auto catalog = MakeVarCatalog();
  for (int code = 0; code < VarCatalogSize; ++code) {
    if (!catalog[code].Profiled || code == 24 || code == 41) continue;
    for (bool russian : {false, true}) {
      const std::string unit = VariableUnit(code, russian);
      EXPECT_FALSE(unit.empty()) << code;
      // Latin "c" for seconds was a typing slip in both languages.
      EXPECT_EQ(unit.find("m/c"), std::string::npos) << code << unit;
      EXPECT_EQ(unit.find("c-1"), std::string::npos) << code << unit;
    }
  }
}

TEST(VariableLabels, CaptionsOfAdditionalVariables) {
  TZarnikContext context;
  ApplyCategory(context, vmHydroChem);
  EXPECT_EQ(VariableLabel(context, 43, 1), "pH");  // no English name: the first name shows
  EXPECT_EQ(VariableLabel(context, 44, 0), "Vert. grad. O2");
  EXPECT_EQ(VariableLabel(context, 45, 12), "Hor. grad. H2S");
  EXPECT_EQ(VariableLabel(context, 43, 13), "");
  EXPECT_EQ(VariableLabel(context, 2, 0), "Density anomaly /sigma-t/");
  EXPECT_EQ(AddIndexByName(context, "NO3"), 8);
  EXPECT_EQ(AddIndexByName(context, "Oxygen"), 0);

  ApplyCategory(context, vmBio);
  context.ProgramState.RussianUse = true;
  EXPECT_EQ(VariableLabel(context, 43, 1), "Биомасса");
  EXPECT_EQ(VariableLabel(context, 44, 1), "Верт. град. Биомасса");
  context.ProgramState.RussianUse = false;
  EXPECT_EQ(VariableLabel(context, 43, 1), "Biomass");
  EXPECT_EQ(VariableLabel(context, 44, 1), "Vert. grad. Биомасса");
}

TEST(VariableLabels, CodeByCaptionSearchesTheInterfaceLanguage) {
  TZarnikContext context;
  ApplyCategory(context, vmHydroOther);
  EXPECT_EQ(CodeByCaption(context, "Salinity"), 1);
  EXPECT_EQ(CodeByCaption(context, "Соленость"), 43);  // the Russian name in the English interface
  EXPECT_EQ(CodeByCaption(context, "Potential vorticity"), 26);
  EXPECT_EQ(CodeByCaption(context, "All measured variables"), 46);
  EXPECT_EQ(CodeByCaption(context, "Alpha/Beta"), 43);  // beyond code 46
  EXPECT_EQ(CodeByCaption(context, "3 parameter"), 43);
  context.ProgramState.RussianUse = true;
  EXPECT_EQ(CodeByCaption(context, "Соленость"), 1);
}

TEST(VarCategory, HydrologyCategoriesClearDisabledFlagsAndRebuildColumns) {
  TZarnikContext context;
  context.Cruises.resize(2);
  ApplyCategory(context, vmChem);
  ApplyCategory(context, vmHydroStream);
  EXPECT_FALSE(context.VarInfo[0].Absent);
  EXPECT_FALSE(context.VarInfo[42].Absent);
  EXPECT_EQ(context.ProgramState.VarMode, vmHydroStream);
  for (const TCruiseItem& cruise : context.Cruises) {
    EXPECT_FALSE(cruise.TDisabled);
    ASSERT_EQ(cruise.FAddData.size(), 10u);
    EXPECT_EQ(cruise.FAddData[0].Name, "1 параметр");
    EXPECT_EQ(cruise.FAddData[0].Column, 4);
    EXPECT_EQ(cruise.FAddData[9].Column, 13);
  }
  ApplyCategory(context, vmHydro);
  EXPECT_TRUE(context.VarInfo[38].Absent);
  EXPECT_TRUE(context.ProgramState.FAddVarInfo.empty());
  EXPECT_TRUE(context.Cruises[1].FAddData.empty());
}

TEST(VariableLists, ProfiledAndPairedListsFollowTheCategory) {
  TZarnikContext context;
  ApplyCategory(context, vmStream);
  TVariableLists lists = FillVariableLists(context);
  std::vector<int> profiledCodes;
  for (const auto& line : lists.Profiled) profiledCodes.push_back(line.Code);
  // Temperature and salinity are absent; the density quantities stay because the category
  // only switches entries 0 and 1.
  EXPECT_EQ(std::count(profiledCodes.begin(), profiledCodes.end(), 0), 0);
  EXPECT_EQ(std::count(profiledCodes.begin(), profiledCodes.end(), 42), 1);
  for (const auto& line : lists.Paired) EXPECT_TRUE(line.Code < 38 || line.Code > 42) << line.Text;

  ApplyCategory(context, vmEco);
  context.ProgramState.RussianUse = true;
  lists = FillVariableLists(context);
  ASSERT_GE(lists.Profiled.size(), 4u);
  const auto tail = std::vector<TVariableListLine>(lists.Profiled.end() - 4, lists.Profiled.end());
  EXPECT_EQ(tail[0].Text, "Биолюминесценция");
  EXPECT_EQ(tail[0].Code, -1);
  EXPECT_EQ(tail[1].Text, "Обр.объем.рассеяние");
  EXPECT_EQ(tail[2].Text, "Верт. град. Биолюминесценция");
  EXPECT_EQ(tail[2].Code, 44);
  EXPECT_EQ(tail[3].Code, 44);
}

}  // namespace
}  // namespace zarnik
