#include "profiles/ProfileTuning.h"

#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

constexpr TFieldCaption kIsoPycnStep{"Шаг", "Step", "IsoPycnStepEdit"};
constexpr int kAdditionalCode = 43;
constexpr int kVerticalGradientCode = 44;

}  // namespace

TProfileLook LookOfElement(const TLocalProfileStateItem& element) {
  return {element.ProfileType, element.SymbolKind, element.SymbolSize, element.LineWidth, element.Color};
}

TProfileLook LookOfSeries(const TSeriesStyle& style) {
  const int type = style.LineVisible && style.SymbolVisible ? 1 : (!style.LineVisible && style.SymbolVisible ? 2 : 0);
  return {type, style.SymbolKind, style.SymbolSize, style.LineWidth, style.Color};
}

TSeriesStyle SeriesStyleOfLook(const TProfileLook& look) {
  TSeriesStyle style;
  style.LineVisible = look.ProfileType == 0 || look.ProfileType == 1;
  style.SymbolVisible = look.ProfileType == 1 || look.ProfileType == 2;
  style.SymbolKind = look.SymbolKind;
  style.SymbolSize = look.SymbolSize;
  style.LineWidth = look.LineWidth;
  style.Color = look.Color;
  return style;
}

TProfileTuneOutcome ApplyProfileTuning(TLocalProfileState& state, int selected, const TProfileTuneControls& controls,
                                       TProgramState& program, bool russian) {
  TProfileTuneOutcome outcome;
  if (state.empty()) return outcome;
  std::optional<double> typedStep;
  if (controls.IsoPycnShow && controls.IsoPycnStepTyped) {
    typedStep = ParseTunedNumber(controls.IsoPycnStep, kIsoPycnStep, russian, outcome.Error);
    if (!typedStep) return outcome;
    // No step would give no isopycnals, or more than any chart can draw.
    if (!(*typedStep > 0)) {
      outcome.Error = TunedValueOutOfRange(controls.IsoPycnStep, kIsoPycnStep, russian, "должен быть больше нуля",
                                           "must be greater than zero");
      return outcome;
    }
  }
  if (selected >= 1 && selected < static_cast<int>(state.size())) {
    auto& element = state[selected];
    element.SymbolKind = static_cast<std::uint8_t>(controls.Look.SymbolKind);
    element.SymbolSize = controls.Look.SymbolSize;
    element.LineWidth = controls.Look.LineWidth;
    element.Color = controls.Look.Color;
    element.ProfileType = static_cast<std::uint8_t>(controls.Look.ProfileType);
  }
  auto& window = state[0];
  const bool densityBefore = window.DensityAxis;
  window.DensityAxis = controls.DensityAxis;
  if (window.DensityAxis) program.FPotentialDensity = controls.PotentialDensity;
  window.IsoPycnShow = controls.IsoPycnShow;
  program.RMSshow = controls.RMSshow;
  program.MinMaxShow = controls.MinMaxShow;
  if (window.DensityAxis != densityBefore) {
    window.Overlay = false;
    outcome.Redraw = true;
  }
  if (window.IsoPycnShow) {
    window.IsoPycnColor = controls.IsoPycnColor;
    if (typedStep) {
      window.IsoPycnStepManual = true;
      window.IsoPycnStep = *typedStep;
    }
    window.IsoPycnLabelFreq = controls.IsoPycnLabelFreq;
    window.IsoPycnSolid = controls.IsoPycnSolid;
    outcome.Isopycnals = TIsopycnalAction::Rebuild;
  }
  NormaliseProfileState(state);
  outcome.Applied = true;
  return outcome;
}

std::string VarListCaption(const TZarnikContext& context, const TLocalProfileStateItem& element) {
  const auto& additional = context.ProgramState.FAddVarInfo;
  const bool known = element.AddIndex >= 0 && element.AddIndex < static_cast<int>(additional.size());
  const std::string firstName = known ? additional[element.AddIndex].RusName : std::string();
  if (element.VarCode == kAdditionalCode) return firstName;
  if (element.VarCode == kVerticalGradientCode)
    return VariableName(context.VarInfo[kVerticalGradientCode], context.ProgramState.RussianUse) + firstName;
  return VariableLabel(context, element.VarCode, element.AddIndex);
}

bool AddingControlsShown(int windowCode) { return windowCode != 7 && windowCode != 8 && windowCode != 47; }

bool QualityFlagPanelShown(int dataSource, int windowCode) {
  const bool flaggedSource = dataSource == 1 || dataSource == 5 || dataSource == 6;
  return flaggedSource && (windowCode == 0 || windowCode == 1 || windowCode == 43);
}

bool IsopycnalControlsEnabled(int windowCode) { return windowCode == 7 || windowCode == 8; }

}  // namespace zarnik
