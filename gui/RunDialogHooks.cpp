#include "gui/RunDialogHooks.h"

#include <memory>

#include "gui/AskMapForm.h"
#include "gui/AskSectForm.h"
#include "gui/MainForm.h"
#include "gui/SchemeForm.h"
#include "gui/TSAnalysForm.h"
#include "gui/XYscatterForm.h"

namespace zarnik {

namespace {

// The runs take the station map's cosine and the frame's font resolution, as the scripts
// place the title by them.
template <typename Options>
Options RunOptionsFor(TMainForm& frame) {
  Options options;
  if (frame.SchemeForm()) options.Cosine = frame.SchemeForm()->CosMidLat();
  options.FontDpi = frame.logicalDpiY();
  return options;
}

}  // namespace

void InstallRunDialogHooks(TFrameHooks& hooks, std::function<TMainForm*()> frame) {
  // The climate depth buttons remember their place between openings of the dialog.
  auto climatePosition = std::make_shared<int>(0);
  hooks.ShowMapDialog = [frame, climatePosition](const TAnalysisRequest& request) {
    TMainForm* main = frame();
    if (!main) return;
    ShowMapDialog(main->Context(), request, RunOptionsFor<TMapRunOptions>(*main), *climatePosition, main);
  };
  hooks.StartPointsMapRun = [frame] {
    TMainForm* main = frame();
    if (!main) return;
    StartPointsMapRun(main->Context(), RunOptionsFor<TMapRunOptions>(*main));
  };
  hooks.ShowSectionDialog = [frame](const TAnalysisRequest& request) {
    TMainForm* main = frame();
    if (!main) return;
    ShowAskSectForm(main->Context(), request, RunOptionsFor<TSectionRunOptions>(*main), main);
  };
  hooks.ShowXYDialog = [frame] {
    TMainForm* main = frame();
    if (!main) return;
    TXYscatterForm dialog(main->Context(), [main] { main->OpenProfileWindow(); }, main);
    dialog.exec();
  };
  hooks.ShowTsAnalysisDialog = [frame] {
    TMainForm* main = frame();
    if (!main) return;
    TTSAnalysForm dialog(main->Context(), RunOptionsFor<TMapRunOptions>(*main), {}, main);
    dialog.exec();
  };
}

}  // namespace zarnik
