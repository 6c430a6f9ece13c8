#include "gui/ProfileWindowHook.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "gui/ArchiveEditionLink.h"
#include "gui/EditForm.h"
#include "gui/MainForm.h"
#include "gui/MedQryForm.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileTuningDialogs.h"
#include "gui/SchemeForm.h"

namespace zarnik {

namespace {

// The cast data file in the frame's text editor, shown modally; every save redraws the
// profile windows from the file just written.
void EditCastFile(TMainForm& main, const std::string& path) {
  TZarnikContext& context = main.Context();
  TEditForm& editor = *main.EditForm();
  std::string error;
  if (!editor.LoadFile(path, &error)) {
    context.Ui().ShowMessage(error, context.Text("Информация", "Info"), MessageKind::Error);
    return;
  }
  editor.SetSaveEnabled(true);
  context.ProgramState.FEditingStations = false;
  editor.AfterSave = [&main](const std::string&) {
    if (!main.Context().ProgramState.FEditingStations) RedrawProfileWindows(main);
  };
  main.ExecModal(editor);
}

void ShowArchiveQuery(TMainForm& main, FileDialogs* dialogs) {
  TMedQryForm form(main.Context(), dialogs ? *dialogs : main.Dialogs(), {}, &main);
  main.ExecModal(form);
}

}  // namespace

std::function<QWidget*()> ProfileWindowFactory(std::function<TMainForm*()> frame, FileDialogs* dialogs,
                                               TQualityFlagSource* flags) {
  // The tuning dialogs are made with the first window and serve every later one.
  auto tuning = std::make_shared<std::unique_ptr<TProfileTuningDialogs>>();
  // The depth of the last point read-out belongs to all profile windows together.
  auto picked = std::make_shared<TPickedDepth>();
  return [frame = std::move(frame), dialogs, flags, tuning, picked]() -> QWidget* {
    TMainForm* main = frame();
    if (!main) return nullptr;
    if (!*tuning)
      *tuning = std::make_unique<TProfileTuningDialogs>(main->Context(), main,
                                                        [main](QDialog& dialog) { return main->ExecModal(dialog); });
    TProfileTuningDialogs* dialogsOfWindows = tuning->get();
    // The window is made after its services; they reach it through this cell.
    auto window = std::make_shared<TProfileForm*>(nullptr);
    TProfileFormServices services;
    services.Context = &main->Context();
    services.Dialogs = dialogs;
    services.FlagSource = flags ? flags : main->ArchiveLink() ? main->ArchiveLink()->QualityFlags() : nullptr;
    services.PickedDepth = picked;
    services.WindowDefaults = &main->ProfileDefaults();
    services.SelectStation = [main](int index) {
      if (main->SchemeForm()) main->SchemeForm()->SelectStation(index);
    };
    services.SelectStationByIndex = [main](int index) {
      if (main->SchemeForm()) main->SchemeForm()->SelectStationByIndex(index);
    };
    services.ToggleMark = [main](int index) {
      if (main->SchemeForm()) main->SchemeForm()->ToggleMark(index);
    };
    services.RefreshStatusLine = [main] { main->RefreshStatusLine(); };
    services.ShowFrameStatus = [main](const std::string& text) { main->Context().Ui().ShowStatus(text); };
    services.EditCastFile = [main](const std::string& path) { EditCastFile(*main, path); };
    services.ShowArchiveQuery = [main, dialogs] { ShowArchiveQuery(*main, dialogs); };
    services.ShowPersonalBankWindow = [main](long long castID, std::optional<long long> depthTenths) {
      if (main->Hooks().ShowPersonalBankWindow) main->Hooks().ShowPersonalBankWindow(castID, depthTenths);
    };
    services.OpenAxisSettings = [dialogsOfWindows, window](TChartAxis* axis) { dialogsOfWindows->OpenAxis(*window, axis); };
    services.OpenSeriesSettings = [dialogsOfWindows, window](TLineSeries* series) {
      dialogsOfWindows->OpenProfiles(*window, series);
    };
    services.OpenChartSettings = [dialogsOfWindows, window] { dialogsOfWindows->OpenChart(*window); };
    *window = new TProfileForm(std::move(services), main->MdiArea()->viewport()->height());
    return *window;
  };
}

void InstallProfileWindowHooks(TFrameHooks& hooks, std::function<TMainForm*()> frame, FileDialogs* dialogs) {
  hooks.CreateProfileWindow = ProfileWindowFactory(frame, dialogs);
  // Every pick closes the file behind it, so closing is forgetting that it is being collected.
  hooks.ClosePointsFile = [frame] {
    if (TMainForm* main = frame()) main->Context().ProgramState.FPointsFileOpen = false;
  };
}

void RedrawProfileWindows(TMainForm& frame) {
  QMdiArea* area = frame.MdiArea();
  QMdiSubWindow* active = area->activeSubWindow();
  for (QMdiSubWindow* window : area->subWindowList())
    if (auto* profile = qobject_cast<TProfileForm*>(window->widget())) profile->Redraw();
  if (active && qobject_cast<TProfileForm*>(active->widget())) {
    area->setActiveSubWindow(active);
    active->widget()->setFocus();
  }
}

}  // namespace zarnik
