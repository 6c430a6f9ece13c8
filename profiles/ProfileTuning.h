#pragma once
// What the profile dialog changes in a profile window's state, decided without a window: the
// look of a variable, the vertical axis, the isopycnals, the statistics switches, which
// controls the dialog shows, and the variables it can add.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/Color.h"
#include "model/VariableListLine.h"
#include "profiles/ProfileState.h"
#include "profiles/ProfileStyle.h"
#include "profiles/TuneError.h"

namespace zarnik {

struct TProgramState;
struct TZarnikContext;

// How one variable, or one series, looks.
struct TProfileLook {
  int ProfileType = 0;  // 0 line, 1 line and symbols, 2 symbols only
  int SymbolKind = 0;
  int SymbolSize = 2;
  int LineWidth = 1;
  TColor Color = clBlack;
};
TProfileLook LookOfElement(const TLocalProfileStateItem& element);
// The look of a series as it is drawn; a series that shows neither counts as a line.
TProfileLook LookOfSeries(const TSeriesStyle& style);
// The style a series gets when tuned by itself.
TSeriesStyle SeriesStyleOfLook(const TProfileLook& look);

// The controls of the dialog when Apply is pressed for all variables.
struct TProfileTuneControls {
  TProfileLook Look;
  bool DensityAxis = false;
  bool PotentialDensity = false;
  bool IsoPycnShow = false;
  TColor IsoPycnColor = clBlack;
  std::string IsoPycnStep;        // the step edit's text
  bool IsoPycnStepTyped = false;  // a key was typed into the step edit
  int IsoPycnLabelFreq = 1;
  bool IsoPycnSolid = false;
  bool RMSshow = false;
  bool MinMaxShow = false;
};

enum class TIsopycnalAction { Remove, Rebuild };

struct TProfileTuneOutcome {
  bool Applied = false;
  std::optional<TTuneError> Error;  // nothing was changed
  bool Redraw = false;              // the vertical axis changed: the window draws again
  TIsopycnalAction Isopycnals = TIsopycnalAction::Remove;
};

// Apply for all variables: the look goes to element `selected` (none when it is not a plotted
// variable), the window settings to element 0 and the statistics switches to the program
// state. A typed step is read first: a text that is not a positive number stops Apply with
// nothing changed. The state is normalised afterwards.
TProfileTuneOutcome ApplyProfileTuning(TLocalProfileState& state, int selected, const TProfileTuneControls& controls,
                                       TProgramState& program, bool russian);

// The line of the variable list for element `element`: an additional variable by its first
// name, its vertical gradient by the gradient's catalogue name and that first name, any other
// code by its caption.
std::string VarListCaption(const TZarnikContext& context, const TLocalProfileStateItem& element);

// Variables can be added, and the vertical axis chosen, except in T-S and X-Y diagrams.
bool AddingControlsShown(int windowCode);
// Quality flags exist for the relational archive and the institute banks, for temperature,
// salinity and additional variables.
bool QualityFlagPanelShown(int dataSource, int windowCode);
// Isopycnals belong to T-S diagrams only.
bool IsopycnalControlsEnabled(int windowCode);

}  // namespace zarnik
