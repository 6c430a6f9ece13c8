#pragma once
// The Profiles, Sections and Maps menus as data: the frame window renders the tree with its
// own menu classes and hands a clicked item's Tag to SelectMenuVariable.
#include <string>
#include <vector>

namespace zarnik {

struct TZarnikContext;

enum class TAnalysisMenuKind { Profiles, Sections, Maps };

struct TAnalysisMenuItem {
  std::string CaptionRu;
  std::string CaptionEn;
  // A variable code, 100 + i (additional variable i), 200 + i (its vertical gradient),
  // 300 + i (its horizontal gradient); -1 for menus, submenus and separators.
  int Tag = -1;
  bool Separator = false;
  std::vector<TAnalysisMenuItem> Items;  // the entries of a submenu

  const std::string& Caption(bool russian) const { return russian ? CaptionRu : CaptionEn; }
  bool IsSubmenu() const { return !Separator && Tag < 0; }
};

// Rebuilds one analysis menu from the catalogue and the data category. `tsAnalysis` is true
// when the program was started with the "ts" keyword (adds the TS analysis map).
TAnalysisMenuItem BuildAnalysisMenu(const TZarnikContext& context, TAnalysisMenuKind kind, bool tsAnalysis);

// A line of a dialog's variable list; Code is -1 for an additional variable, which the
// dialog finds again by its name (AddIndexByName).
struct TVariableListLine {
  std::string Text;
  int Code = -1;
};

// Contents of the dialogs' variable lists in the interface language: `Profiled` for the
// profile tuning dialog and both axes of the XY dialog, `Paired` for the other-variable
// lists of the isoline, minimum and maximum map pages.
struct TVariableLists {
  std::vector<TVariableListLine> Profiled;
  std::vector<TVariableListLine> Paired;
};
TVariableLists FillVariableLists(const TZarnikContext& context);

}  // namespace zarnik
