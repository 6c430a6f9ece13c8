#include <gtest/gtest.h>

#include "model/ZarnikContext.h"
#include "profiles/ProfileDefaults.h"
#include "profiles/ProfileTuning.h"

namespace zarnik {
namespace {

TLocalProfileState TemperatureAndSalinity() {
  TLocalProfileState state(3);
  state[0].VarCode = state[1].VarCode = 0;
  state[2].VarCode = 1;
  NormaliseProfileState(state);
  return state;
}

TProfileTuneControls ControlsOf(const TLocalProfileState& state, const TProgramState& program) {
  TProfileTuneControls controls;
  controls.Look = LookOfElement(state[1]);
  controls.DensityAxis = state[0].DensityAxis;
  controls.PotentialDensity = program.FPotentialDensity;
  controls.IsoPycnShow = state[0].IsoPycnShow;
  controls.IsoPycnLabelFreq = state[0].IsoPycnLabelFreq;
  return controls;
}

TEST(ProfileTuning, LookGoesToTheSelectedVariableOnly) {
  TLocalProfileState state = TemperatureAndSalinity();
  TProgramState program;
  TProfileTuneControls controls = ControlsOf(state, program);
  controls.Look = {1, 3, 6, 0, clNavy};  // a zero width is normalised to 1
  controls.RMSshow = controls.MinMaxShow = true;
  const TProfileTuneOutcome outcome = ApplyProfileTuning(state, 2, controls, program, false);
  ASSERT_TRUE(outcome.Applied);
  EXPECT_FALSE(outcome.Redraw);
  EXPECT_EQ(state[2].ProfileType, 1);
  EXPECT_EQ(state[2].SymbolKind, 3);
  EXPECT_EQ(state[2].SymbolSize, 6);
  EXPECT_EQ(state[2].LineWidth, 1);
  EXPECT_EQ(state[2].Color, clNavy);
  EXPECT_EQ(state[1].Color, clBlack);
  EXPECT_TRUE(program.RMSshow);
  EXPECT_TRUE(program.MinMaxShow);
}

TEST(ProfileTuning, SwitchingToDensityRedrawsOnceAndTakesPotentialDensity) {
  TLocalProfileState state = TemperatureAndSalinity();
  state[0].Overlay = true;
  TProgramState program;
  TProfileTuneControls controls = ControlsOf(state, program);
  controls.DensityAxis = true;
  controls.PotentialDensity = true;
  EXPECT_TRUE(ApplyProfileTuning(state, 1, controls, program, false).Redraw);
  EXPECT_TRUE(state[0].DensityAxis);
  EXPECT_FALSE(state[0].Overlay);
  EXPECT_TRUE(program.FPotentialDensity);
  EXPECT_FALSE(ApplyProfileTuning(state, 1, controls, program, false).Redraw);

  // Back to depth: the potential-density choice is left as it was.
  controls.DensityAxis = false;
  controls.PotentialDensity = false;
  EXPECT_TRUE(ApplyProfileTuning(state, 1, controls, program, false).Redraw);
  EXPECT_TRUE(program.FPotentialDensity);
}

TEST(ProfileTuning, IsopycnalSettingsAreTakenOnlyWhileShown) {
  TLocalProfileState state = TemperatureAndSalinity();
  state[0].VarCode = state[1].VarCode = 7;
  state[0].IsoPycnStep = 0.5;
  TProgramState program;
  TProfileTuneControls controls = ControlsOf(state, program);
  controls.IsoPycnColor = clBlue;
  controls.IsoPycnStep = "0.25";
  controls.IsoPycnStepTyped = true;
  controls.IsoPycnLabelFreq = 0;
  controls.IsoPycnSolid = true;

  controls.IsoPycnShow = false;
  EXPECT_EQ(ApplyProfileTuning(state, 1, controls, program, false).Isopycnals, TIsopycnalAction::Remove);
  EXPECT_EQ(state[0].IsoPycnColor, clBlack);
  EXPECT_FALSE(state[0].IsoPycnStepManual);

  controls.IsoPycnShow = true;
  EXPECT_EQ(ApplyProfileTuning(state, 1, controls, program, false).Isopycnals, TIsopycnalAction::Rebuild);
  EXPECT_EQ(state[0].IsoPycnColor, clBlue);
  EXPECT_TRUE(state[0].IsoPycnStepManual);
  EXPECT_DOUBLE_EQ(state[0].IsoPycnStep, 0.25);
  EXPECT_EQ(state[0].IsoPycnLabelFreq, 1);
  EXPECT_TRUE(state[0].IsoPycnSolid);

  // An untyped step keeps the interval the window found itself.
  TLocalProfileState automatic = TemperatureAndSalinity();
  automatic[0].IsoPycnStep = 0.2;
  controls.IsoPycnStepTyped = false;
  controls.IsoPycnStep = "7";
  ApplyProfileTuning(automatic, 1, controls, program, false);
  EXPECT_FALSE(automatic[0].IsoPycnStepManual);
  EXPECT_DOUBLE_EQ(automatic[0].IsoPycnStep, 0.2);
}

TEST(ProfileTuning, BadStepChangesNothing) {
  for (const char* step : {"abc", "0", "-0.5", ""}) {
    TLocalProfileState state = TemperatureAndSalinity();
    TProgramState program;
    TProfileTuneControls controls = ControlsOf(state, program);
    controls.Look.Color = clRed;
    controls.IsoPycnShow = true;
    controls.IsoPycnStep = step;
    controls.IsoPycnStepTyped = true;
    controls.MinMaxShow = true;
    const TProfileTuneOutcome outcome = ApplyProfileTuning(state, 1, controls, program, true);
    EXPECT_FALSE(outcome.Applied) << step;
    ASSERT_TRUE(outcome.Error) << step;
    EXPECT_EQ(outcome.Error->Control, "IsoPycnStepEdit");
    EXPECT_EQ(outcome.Error->Message.rfind("Шаг", 0), 0u) << outcome.Error->Message;
    EXPECT_EQ(state[1].Color, clBlack);
    EXPECT_FALSE(state[0].IsoPycnShow);
    EXPECT_FALSE(program.MinMaxShow);
  }
}

TEST(ProfileTuning, SeriesLookRoundTripsThroughTheProfileType) {
  struct Case {
    bool line, symbols;
    int type;
  };
  for (const Case& c : {Case{true, false, 0}, Case{true, true, 1}, Case{false, true, 2}}) {
    TSeriesStyle style;
    style.LineVisible = c.line;
    style.SymbolVisible = c.symbols;
    const TProfileLook look = LookOfSeries(style);
    EXPECT_EQ(look.ProfileType, c.type);
    const TSeriesStyle back = SeriesStyleOfLook(look);
    EXPECT_EQ(back.LineVisible, c.line);
    EXPECT_EQ(back.SymbolVisible, c.symbols);
  }
}

TZarnikContext ContextWithOxygen(bool russian) {
  TZarnikContext context;
  context.ProgramState.RussianUse = russian;
  TVarInfo oxygen;
  oxygen.RusName = "O2";
  oxygen.EngName = "Oxygen";
  TVarInfo silicate;
  silicate.RusName = "Si";
  context.ProgramState.FAddVarInfo = {oxygen, silicate};
  return context;
}

TEST(ProfileTuning, VariableListCaptions) {
  struct Case {
    bool russian;
    int code;
    int index;
    const char* caption;
  };
  const Case cases[] = {
      {false, 43, 1, "Si"},           {false, 43, 0, "O2"},       {true, 44, 1, "Верт. град. Si"},
      {false, 44, 0, "Vert. grad. O2"}, {false, 1, 0, "Salinity"}, {true, 0, 0, "Температура"},
  };
  for (const Case& c : cases) {
    const TZarnikContext context = ContextWithOxygen(c.russian);
    TLocalProfileStateItem element;
    element.VarCode = static_cast<std::uint8_t>(c.code);
    element.AddIndex = c.index;
    EXPECT_EQ(VarListCaption(context, element), c.caption);
  }
}

TEST(ProfileTuning, AddingListLinesGiveTheirVariable) {
  struct Case {
    bool russian;
    const char* caption;
    int lineCode;
    std::pair<int, int> variable;
  };
  const Case cases[] = {
      {false, "Salinity", 1, {1, 0}},
      {true, "Соленость", 1, {1, 0}},
      {false, "Si", -1, {43, 1}},
      {false, "Vert. grad. Si", 44, {44, 1}},
      // The Russian prefix takes twelve characters but more bytes.
      {true, "Верт. град. Si", 44, {44, 1}},
  };
  for (const Case& c : cases) {
    const TZarnikContext context = ContextWithOxygen(c.russian);
    EXPECT_EQ(VariableOfListLine(context, c.caption, c.lineCode), c.variable) << c.caption;
  }
}

TEST(ProfileTuning, WhichControlsTheWindowKindShows) {
  struct Case {
    int dataSource, windowCode;
    bool adding, flags, isopycnals;
  };
  const Case cases[] = {
      {0, 0, true, false, false},  // directory data sets keep no flags
      {1, 0, true, true, false},   {5, 1, true, true, false},  {6, 43, true, true, false},
      {3, 1, true, false, false},  {1, 2, true, false, false}, {1, 7, false, false, true},
      {1, 8, false, false, true},  {1, 47, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddingControlsShown(c.windowCode), c.adding) << c.windowCode;
    EXPECT_EQ(QualityFlagPanelShown(c.dataSource, c.windowCode), c.flags) << c.dataSource << "/" << c.windowCode;
    EXPECT_EQ(IsopycnalControlsEnabled(c.windowCode), c.isopycnals) << c.windowCode;
  }
}

}  // namespace
}  // namespace zarnik

namespace zarnik {
namespace {

TEST(ProfileTuning, NewTSDiagramsStartWithTheLastChoiceOfIsopycnals) {
  TZarnikContext context;
  TProfileWindowDefaults defaults;
  auto newWindow = [&](int code) {
    TLocalProfileState state;
    AddVariable(state, context, code, 0);
    ApplyWindowDefaults(state, defaults);
    return state;
  };
  // Isopycnals belong to T-S diagrams only, on at first.
  struct Case {
    int code;
    bool isopycnals;
  };
  for (const Case& c : {Case{7, true}, Case{8, true}, Case{0, false}, Case{47, false}})
    EXPECT_EQ(newWindow(c.code)[0].IsoPycnShow, c.isopycnals) << c.code;
  // Switched off (then on) in a T-S window's settings: the next T-S window starts that way.
  for (bool choice : {false, true}) {
    TLocalProfileState ts = newWindow(7);
    TProfileTuneControls controls = ControlsOf(ts, context.ProgramState);
    controls.IsoPycnShow = choice;
    ASSERT_TRUE(ApplyProfileTuning(ts, 1, controls, context.ProgramState, false).Applied);
    RememberWindowChoice(ts, defaults);
    EXPECT_EQ(newWindow(8)[0].IsoPycnShow, choice);
  }
  // Tuning a profile window leaves the choice alone.
  defaults.TSIsopycnals = false;
  TLocalProfileState profile = newWindow(0);
  profile[0].IsoPycnShow = true;
  RememberWindowChoice(profile, defaults);
  EXPECT_FALSE(defaults.TSIsopycnals);
}

}  // namespace
}  // namespace zarnik
