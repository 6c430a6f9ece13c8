#include "gui/ProfileWindowHook.h"

#include <QMdiArea>
#include <memory>

#include "gui/MainForm.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileTuningDialogs.h"
#include "gui/SchemeForm.h"

namespace zarnik {

std::function<QWidget*()> ProfileWindowFactory(std::function<TMainForm*()> frame, FileDialogs* dialogs,
                                               TQualityFlagSource* flags) {
  // The tuning dialogs are made with the first window and serve every later one.
  auto tuning = std::make_shared<std::unique_ptr<TProfileTuningDialogs>>();
  return [frame = std::move(frame), dialogs, flags, tuning]() -> QWidget* {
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
    services.FlagSource = flags;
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
    services.OpenAxisSettings = [dialogsOfWindows, window](TChartAxis* axis) { dialogsOfWindows->OpenAxis(*window, axis); };
    services.OpenSeriesSettings = [dialogsOfWindows, window](TLineSeries* series) {
      dialogsOfWindows->OpenProfiles(*window, series);
    };
    services.OpenChartSettings = [dialogsOfWindows, window] { dialogsOfWindows->OpenChart(*window); };
    *window = new TProfileForm(std::move(services), main->MdiArea()->viewport()->height());
    return *window;
  };
}

}  // namespace zarnik
