/*
 * Builds the analysis-menu tree and the dialogs' variable lists from the context's variable
 * catalogue and its additional variables. MenuBuilder reads which catalogue entries are present
 * (temperature at code 0, salinity at 1, currents at VarFirstCurrent) and the menu kind. It then
 * appends leaves, submenus and separators in a fixed order. Each leaf's Tag is a catalogue code,
 * or 100, 200 or 300 plus the index of an additional variable. Captions are produced in both
 * languages at once, so the tree does not need rebuilding when the language changes.
 */
#include "AnalysisMenu.h"

#include "model/VarCatalog.h"
#include "model/VarCategory.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

class MenuBuilder {
 public:
  MenuBuilder(const TZarnikContext& context, TAnalysisMenuKind kind, bool tsAnalysis)
      : context_(context), kind_(kind), tsAnalysis_(tsAnalysis) {}

  TAnalysisMenuItem Build() {
    // Absent flags of catalogue entries 0 and 1 decide the temperature and salinity items; the
    // combined flag comes from TemperatureSalinityPresent, and most derived quantities below
    // depend on it.
    const bool temperature = !context_.VarInfo[0].Absent;
    const bool salinity = !context_.VarInfo[1].Absent;
    const bool ts = TemperatureSalinityPresent(context_);
    const bool profiles = kind_ == TAnalysisMenuKind::Profiles;
    const bool maps = kind_ == TAnalysisMenuKind::Maps;

    TAnalysisMenuItem menu;
    auto& items = menu.Items;
    if (temperature) items.push_back(Code(0));
    if (salinity) items.push_back(Code(1));
    if (ts) items.push_back(Submenu("Плотность", "Density", {2, 3, 5}));
    if (profiles && ts) {
      items.push_back(Code(7));
      items.push_back(Code(8));
    }
    if (ts) {
      items.push_back(Code(4));
      items.push_back(Code(6));
    }

    std::vector<int> vertical;
    if (temperature) vertical.push_back(9);
    if (salinity) vertical.push_back(10);
    if (ts) vertical.insert(vertical.end(), {11, 12, 13, 14});
    // Appended even when neither T nor S is present; the submenu then begins with the separator
    // and holds only the additional variables' gradients.
    items.push_back(GradientSubmenu("Вертикальный градиент", "Vertical gradient", vertical,
                                    VarAdditionalVertGrad, 200));
    // Profiles menus get no horizontal gradients, geostrophic or energy items.
    if (!profiles) {
      std::vector<int> horizontal;
      if (temperature) horizontal.push_back(15);
      if (salinity) horizontal.push_back(16);
      if (ts) horizontal.insert(horizontal.end(), {17, 18, 19, 20});
      items.push_back(GradientSubmenu("Горизонтальный градиент", "Horisontal gradient", horizontal,
                                      VarAdditionalHorGrad, 300));
    }

    if (ts) {
      items.push_back(Submenu("Вертикальная устойчивость", "Vertical stability", {25, 21, 22, 23, 24, 26, 48, 49, 50}));
      if (!profiles) {
        std::vector<int> geostrophic;
        // Code 27 appears only on Maps, so a Sections menu offers code 28 alone.
        if (maps) geostrophic.push_back(27);
        geostrophic.push_back(28);
        items.push_back(Submenu("Геострофические расчеты", "Geostrophic calculations", geostrophic));
        items.push_back(Submenu("Энергия", "Energy", {30, 31}));
      }
    }
    if (maps) {
      if (temperature) items.push_back(Code(33));
      if (salinity) items.push_back(Code(34));
      if (ts && tsAnalysis_) items.push_back(Code(35));
    }
    if (!context_.VarInfo[VarFirstCurrent].Absent) {
      std::vector<int> currents = {38, 39, 40, 41};
      if (maps) currents.push_back(42);
      items.push_back(Submenu("Течения", "Currents", currents));
    }

    items.push_back(Separator());
    const auto& additional = context_.ProgramState.FAddVarInfo;
    // Additional variable i gets tag 100 + i, so the third one is 102; the order follows
    // FAddVarInfo.
    for (size_t i = 0; i < additional.size(); ++i)
      items.push_back(Leaf(VariableName(additional[i], true), VariableName(additional[i], false),
                           100 + static_cast<int>(i)));

    if (profiles) {
      items.push_back(Separator());
      items.push_back(Code(VarXYScatter));
      items.push_back(Code(VarAllMeasured));
    }
    if (maps) items.push_back(Submenu("Точки с профилей", "Points from profiles", {VarPointsDepth, VarPointsValue}));
    return menu;
  }

 private:
  static TAnalysisMenuItem Leaf(std::string ru, std::string en, int tag) {
    TAnalysisMenuItem item;
    item.CaptionRu = std::move(ru);
    item.CaptionEn = std::move(en);
    item.Tag = tag;
    return item;
  }
  static TAnalysisMenuItem Separator() {
    TAnalysisMenuItem item;
    item.Separator = true;
    return item;
  }
  // The code must index VarInfo; the leaf's tag is the code itself.
  TAnalysisMenuItem Code(int code) const {
    const TVarInfo& info = context_.VarInfo[code];
    return Leaf(VariableName(info, true), VariableName(info, false), code);
  }
  TAnalysisMenuItem Submenu(const char* ru, const char* en, const std::vector<int>& codes) const {
    // Tag -1 with Separator false is what IsSubmenu treats as a submenu.
    TAnalysisMenuItem submenu = Leaf(ru, en, -1);
    for (int code : codes) submenu.Items.push_back(Code(code));
    return submenu;
  }
  // The catalogue's gradients, a separator, then the gradient of every additional variable
  // named by the prefix entry and the variable's first name.
  TAnalysisMenuItem GradientSubmenu(const char* ru, const char* en, const std::vector<int>& codes, int prefixCode,
                                    int tagBase) const {
    // The gradient captions join the prefix entry's name with the variable's RusName in both
    // languages. Tags count from tagBase, so with base 200 the second additional variable gets
    // 201.
    TAnalysisMenuItem submenu = Submenu(ru, en, codes);
    submenu.Items.push_back(Separator());
    const TVarInfo& prefix = context_.VarInfo[prefixCode];
    const auto& additional = context_.ProgramState.FAddVarInfo;
    for (size_t i = 0; i < additional.size(); ++i)
      submenu.Items.push_back(Leaf(prefix.RusName + additional[i].RusName, prefix.EngName + additional[i].RusName,
                                   tagBase + static_cast<int>(i)));
    return submenu;
  }

  const TZarnikContext& context_;
  TAnalysisMenuKind kind_;
  bool tsAnalysis_;
};

// Catalogue entries come first in code order, filtered by the Paired or Profiled flag and not
// Absent. Additional variables follow with code -1, then their vertical gradients, which all carry
// code VarAdditionalVertGrad.
std::vector<TVariableListLine> VariableList(const TZarnikContext& context, bool paired) {
  const bool russian = context.ProgramState.RussianUse;
  std::vector<TVariableListLine> lines;
  for (int code = 0; code < VarCatalogSize; ++code) {
    const TVarInfo& info = context.VarInfo[code];
    if ((paired ? info.Paired : info.Profiled) && !info.Absent) lines.push_back({VariableName(info, russian), code});
  }
  const auto& additional = context.ProgramState.FAddVarInfo;
  for (const TVarInfo& info : additional) lines.push_back({VariableName(info, russian), -1});
  const std::string& prefix = VariableName(context.VarInfo[VarAdditionalVertGrad], russian);
  // Gradient lines are the prefix text plus the variable's RusName, in either interface language.
  for (const TVarInfo& info : additional) lines.push_back({prefix + info.RusName, VarAdditionalVertGrad});
  return lines;
}

}  // namespace

TAnalysisMenuItem BuildAnalysisMenu(const TZarnikContext& context, TAnalysisMenuKind kind, bool tsAnalysis) {
  // The builder keeps only a reference to the context, so it lives just for this one Build call.
  return MenuBuilder(context, kind, tsAnalysis).Build();
}

TVariableLists FillVariableLists(const TZarnikContext& context) {
  // Braced in field order: the Profiled list first, then the Paired list.
  return {VariableList(context, false), VariableList(context, true)};
}

}  // namespace zarnik
