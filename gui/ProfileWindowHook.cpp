#include "gui/ProfileWindowHook.h"

#include <QMdiArea>

#include "gui/MainForm.h"
#include "gui/ProfileForm.h"
#include "gui/SchemeForm.h"

namespace zarnik {

std::function<QWidget*()> ProfileWindowFactory(std::function<TMainForm*()> frame, FileDialogs* dialogs,
                                               TQualityFlagSource* flags) {
  return [frame = std::move(frame), dialogs, flags]() -> QWidget* {
    TMainForm* main = frame();
    if (!main) return nullptr;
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
    return new TProfileForm(std::move(services), main->MdiArea()->viewport()->height());
  };
}

}  // namespace zarnik
