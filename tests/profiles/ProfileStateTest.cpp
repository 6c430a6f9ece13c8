#include <gtest/gtest.h>

#include "model/ZarnikContext.h"
#include "profiles/AxisFit.h"
#include "profiles/ProfileState.h"
#include "profiles/ProfileStyle.h"
#include "profiles/QualityFlags.h"

namespace zarnik {
namespace {

TZarnikContext ContextWithTwoAdditional() {
  TZarnikContext context;
  TVarInfo oxygen;
  oxygen.RusName = oxygen.EngName = "O2";
  oxygen.Color = clGreen;
  TVarInfo silicate;
  silicate.RusName = silicate.EngName = "Si";
  silicate.Color = clNavy;
  context.ProgramState.FAddVarInfo = {oxygen, silicate};
  return context;
}

TEST(ProfileState, AllMeasuredVariablesExpandIntoTemperatureSalinityAndEachAdditionalParameter) {
  TZarnikContext context = ContextWithTwoAdditional();
  TLocalProfileState state;
  AddVariable(state, context, kAllMeasuredCode, 0);
  ASSERT_EQ(state.size(), 5u);
  const int codes[] = {46, 0, 1, 43, 43};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state[i].VarCode, codes[i]) << i;
  EXPECT_EQ(state[3].AddIndex, 0);
  EXPECT_EQ(state[4].AddIndex, 1);
  EXPECT_EQ(state[3].Color, clGreen);
  EXPECT_EQ(state[4].Color, clNavy);
  EXPECT_EQ(state[1].Color, context.VarInfo[0].Color);

  // A category without temperature leaves it out.
  context.VarInfo[0].Absent = true;
  TLocalProfileState withoutTemperature;
  AddVariable(withoutTemperature, context, kAllMeasuredCode, 0);
  ASSERT_EQ(withoutTemperature.size(), 4u);
  EXPECT_EQ(withoutTemperature[1].VarCode, 1);
}

TEST(ProfileState, FirstVariableIsStoredTwiceAndLaterOnesOnceWithNormalisedSizes) {
  TZarnikContext context = ContextWithTwoAdditional();
  TLocalProfileState state;
  AddVariable(state, context, 0, 0);
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[1].VarCode, 0);
  AddVariable(state, context, 44, 1);
  ASSERT_EQ(state.size(), 3u);
  EXPECT_EQ(state[2].ProfileType, 2);  // points against density have no meaningful line
  EXPECT_EQ(state[2].Color, clNavy);
  for (const auto& item : state) {
    EXPECT_EQ(item.SymbolSize, 2);
    EXPECT_EQ(item.LineWidth, 1);
  }
  EXPECT_EQ(state[0].IsoPycnLabelFreq, 1);
  state[1].SymbolSize = 7;
  state[1].LineWidth = -3;
  NormaliseProfileState(state);
  EXPECT_EQ(state[1].SymbolSize, 7);
  EXPECT_EQ(state[1].LineWidth, 1);
}

TEST(ProfileStyle, ProfileTypeSingleLevelAndHighlight) {
  struct Case {
    int profileType;
    int levels;
    bool line;
    bool symbols;
  } cases[] = {{0, 10, true, false}, {1, 10, true, true}, {2, 10, false, true}, {0, 1, false, true}, {1, 0, true, true}};
  for (const auto& c : cases) {
    TLocalProfileStateItem item;
    item.ProfileType = c.profileType;
    item.SymbolKind = 3;
    item.SymbolSize = 4;
    item.LineWidth = 2;
    item.Color = clBlue;
    const TSeriesStyle style = NormalStyle(item, c.levels);
    EXPECT_EQ(style.LineVisible, c.line) << c.profileType << "/" << c.levels;
    EXPECT_EQ(style.SymbolVisible, c.symbols) << c.profileType << "/" << c.levels;
    EXPECT_EQ(style.SymbolKind, 3);
    EXPECT_EQ(style.Color, clBlue);
  }
  TLocalProfileStateItem item;
  item.ProfileType = 0;
  const TSeriesStyle highlighted = HighlightStyle(item, clBlue);
  EXPECT_TRUE(highlighted.LineVisible && highlighted.SymbolVisible);
  EXPECT_EQ(highlighted.Color, clRed);
  EXPECT_EQ(HighlightStyle(item, clRed).Color, clBlack);
  EXPECT_EQ(HighlightStyle(item, clFuchsia).Color, clBlack);
}

TEST(AxisFit, NarrowDataAreWidenedToTheMinimumWidthAroundTheirCentre) {
  TAxisRange range;
  const std::vector<double> salinity = {34.0, 34.6, 35.0};
  TAxisLimits limits = FitAxis(range, salinity, MinimumAxisWidth(1));
  EXPECT_FALSE(limits.Automatic);
  EXPECT_DOUBLE_EQ(limits.Minimum, 33.0);
  EXPECT_DOUBLE_EQ(limits.Maximum, 36.0);
  // The widened range stays the window's range: a later series inside it keeps the limits,
  // one beyond it extends them.
  limits = FitAxis(range, std::vector<double>{34.5}, 3);
  EXPECT_DOUBLE_EQ(limits.Minimum, 33.0);
  EXPECT_DOUBLE_EQ(limits.Maximum, 36.0);
  limits = FitAxis(range, std::vector<double>{37.0}, 3);
  EXPECT_DOUBLE_EQ(limits.Minimum, 33.0);
  EXPECT_DOUBLE_EQ(limits.Maximum, 37.0);
}

TEST(AxisFit, WideDataKeepTheirRangeAndNoWidthOrNoDataLeaveScalingAutomatic) {
  TAxisRange range;
  TAxisLimits limits = FitAxis(range, std::vector<double>{2.0, 18.5}, MinimumAxisWidth(0));
  EXPECT_DOUBLE_EQ(limits.Minimum, 2.0);
  EXPECT_DOUBLE_EQ(limits.Maximum, 18.5);
  TAxisRange other;
  EXPECT_TRUE(FitAxis(other, std::vector<double>{1, 2}, MinimumAxisWidth(9)).Automatic);
  TAxisRange empty;
  EXPECT_TRUE(FitAxis(empty, std::vector<double>{}, 10).Automatic);
  EXPECT_TRUE(empty.Empty());
  const std::pair<int, double> widths[] = {{0, 10}, {4, 10}, {6, 10}, {1, 3}, {2, 3}, {3, 3}, {5, 3}, {7, 0}, {43, 0}};
  for (const auto& [code, width] : widths) EXPECT_EQ(MinimumAxisWidth(code), width) << code;
}

TEST(QualityFlags, AskedOnlyFromArchivesWithASwitchOnForTemperatureSalinityOrAdditional) {
  TZarnikContext context;
  TFlagSwitches none{};
  TFlagSwitches third{};
  third[2] = true;
  struct Case {
    std::uint8_t source;
    const TFlagSwitches* switches;
    int code;
    bool wanted;
  } cases[] = {{dsArchive, &third, 0, true},         {dsArchive, &third, 1, true},      {dsInstituteBank, &third, 43, true},
               {dsTimeSeriesBank, &third, 0, true},  {dsArchive, &none, 0, false},      {dsDirectory, &third, 0, false},
               {dsPersonalBank, &third, 0, false},   {dsArchive, &third, 2, false}};
  for (const auto& c : cases) {
    context.ProgramState.FDataSource = c.source;
    EXPECT_EQ(FlagMarksWanted(context, *c.switches, c.code), c.wanted) << int(c.source) << "/" << c.code;
  }
  const auto shown = SwitchedOnLevels({{1, 10, 3}, {2, 20, 4}, {3, 30, 0}, {4, 40, 12}}, third);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Depth, 10);
  EXPECT_EQ(FlagParameterName(context, 0, 0), context.VarInfo[0].EngName);
}

}  // namespace
}  // namespace zarnik
