// The data categories and the Profiles, Sections and Maps menus built from the catalogue.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "common/Paths.h"
#include "gui/MainForm.h"
#include "gui/MenuMnemonics.h"
#include "gui/OptionsForm.h"
#include "model/AnalysisMenu.h"
#include "model/AnalysisRequest.h"
#include "model/VarCategory.h"
#include "model/VariableLabels.h"

namespace zarnik {

namespace {
const char kModeProperty[] = "zarnikVarMode";
}  // namespace

void TMainForm::CategoryItemClick(TVarMode mode) {
  for (QAction* item : categoryGroup_->actions())
    if (item->property(kModeProperty).toInt() == mode) item->setChecked(true);
  ApplyCategory(context_, mode);
  if (optionsForm_) optionsForm_->ClearAddParamGrid();
  BuildAnalysisMenus();
  emit CategoryChanged();
}

void TMainForm::ApplyCheckedCategory() {
  QAction* checked = categoryGroup_->checkedAction();
  CategoryItemClick(checked ? static_cast<TVarMode>(checked->property(kModeProperty).toInt()) : vmHydro);
}

void TMainForm::BuildAnalysisMenus() {
  const bool ts = edition_.TsAnalysis;
  RenderAnalysisMenu(Menu("ProfileMenuItem"), BuildAnalysisMenu(context_, TAnalysisMenuKind::Profiles, ts),
                     &TMainForm::ProfileMenuClick);
  RenderAnalysisMenu(Menu("SectionMenuItem"), BuildAnalysisMenu(context_, TAnalysisMenuKind::Sections, ts),
                     &TMainForm::SectionMenuClick);
  RenderAnalysisMenu(Menu("MapMenuItem"), BuildAnalysisMenu(context_, TAnalysisMenuKind::Maps, ts),
                     &TMainForm::MapMenuClick);
}

void TMainForm::RenderAnalysisMenu(QMenu* menu, const TAnalysisMenuItem& tree,
                                   void (TMainForm::*click)(int)) {
  // Submenus are owned by their parent menu, so clearing frees the whole old tree.
  for (QMenu* old : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  menu->clear();
  const bool russian = context_.ProgramState.RussianUse;
  std::function<void(QMenu*, const TAnalysisMenuItem&)> fill = [&](QMenu* target, const TAnalysisMenuItem& node) {
    QStringList captions;
    for (const TAnalysisMenuItem& entry : node.Items)
      if (!entry.Separator) captions << QString::fromStdString(entry.Caption(russian));
    const QStringList marked = WithMnemonics(captions);
    int next = 0;
    for (const TAnalysisMenuItem& entry : node.Items) {
      if (entry.Separator) {
        target->addSeparator();
      } else if (entry.IsSubmenu()) {
        QMenu* sub = new QMenu(marked[next++], target);
        target->addMenu(sub);
        fill(sub, entry);
      } else {
        QAction* item = target->addAction(marked[next++]);
        item->setData(entry.Tag);
        const int tag = entry.Tag;
        connect(item, &QAction::triggered, this, [this, click, tag] { (this->*click)(tag); });
      }
    }
  };
  fill(menu, tree);
}

void TMainForm::ProfileMenuClick(int tag) { AnalysisMenuClick(TAnalysisMenuKind::Profiles, tag); }

void TMainForm::SectionMenuClick(int tag) { AnalysisMenuClick(TAnalysisMenuKind::Sections, tag); }

void TMainForm::MapMenuClick(int tag) { AnalysisMenuClick(TAnalysisMenuKind::Maps, tag); }

void TMainForm::AnalysisMenuClick(TAnalysisMenuKind kind, int tag) {
  TProgramState& state = context_.ProgramState;
  if (!SelectMenuVariable(state, tag)) return;
  const TAnalysisRequest request = AnalysisRequest(kind, state.FVarCode);
  const TFrameHooks& hooks = options_.Hooks;
  switch (request.Action) {
    case TAnalysisAction::NotProvided:
      port_->ShowMessage(NotProvidedText(state.RussianUse), context_.Text("Информация", "Info"),
                         MessageKind::Information);
      break;
    case TAnalysisAction::ProfileWindow:
      if (hooks.CreateProfileWindow)
        if (QWidget* window = hooks.CreateProfileWindow()) AddProfileWindow(window);
      break;
    case TAnalysisAction::XYDialog:
      if (hooks.ShowXYDialog) hooks.ShowXYDialog();
      break;
    case TAnalysisAction::SectionDialog:
      if (hooks.ShowSectionDialog) hooks.ShowSectionDialog(request);
      break;
    case TAnalysisAction::MapDialog:
      if (hooks.ShowMapDialog) hooks.ShowMapDialog(request);
      break;
    case TAnalysisAction::PointsMap:
      if (state.FPointsFileOpen && hooks.ClosePointsFile) hooks.ClosePointsFile();
      if (FileExists(FindFileNoCase(JoinPath(context_.SurferState.DirName, "Points.dat"))) &&
          hooks.StartPointsMapRun)
        hooks.StartPointsMapRun();
      break;
    case TAnalysisAction::TSAnalysisDialog:
      if (hooks.ShowTsAnalysisDialog) hooks.ShowTsAnalysisDialog();
      break;
  }
}

}  // namespace zarnik
