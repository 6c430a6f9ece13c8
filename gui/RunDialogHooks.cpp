#include "gui/RunDialogHooks.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

#include "gui/AskMapForm.h"
#include "gui/AskSectForm.h"
#include "gui/MainForm.h"
#include "gui/ProfileForm.h"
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

// The request dialogs are made once, with the frame as their parent, and serve every later
// opening: what the user typed and chose stays for the next map or section. A frame that
// goes takes its dialogs with it, and the next frame gets new ones.
struct TRunDialogs {
  QPointer<TAskMapForm> Map;
  QPointer<TAskSectForm> Section;
  QPointer<TXYscatterForm> XY;
  QPointer<TTSAnalysForm> TSAnalysis;
};

}  // namespace

void InstallRunDialogHooks(TFrameHooks& hooks, std::function<TMainForm*()> frame) {
  auto dialogs = std::make_shared<TRunDialogs>();
  hooks.ShowMapDialog = [frame, dialogs](const TAnalysisRequest& request) {
    TMainForm* main = frame();
    if (!main) return;
    const auto options = RunOptionsFor<TMapRunOptions>(*main);
    if (!dialogs->Map) dialogs->Map = new TAskMapForm(main->Context(), request, options, main);
    else dialogs->Map->Prepare(request, options);
    main->ExecModal(*dialogs->Map);
  };
  hooks.StartPointsMapRun = [frame] {
    TMainForm* main = frame();
    if (!main) return;
    StartPointsMapRun(main->Context(), RunOptionsFor<TMapRunOptions>(*main));
  };
  hooks.ShowSectionDialog = [frame, dialogs](const TAnalysisRequest& request) {
    TMainForm* main = frame();
    if (!main || !SectionDialogOffered(main->Context())) return;
    const auto options = RunOptionsFor<TSectionRunOptions>(*main);
    if (!dialogs->Section) dialogs->Section = new TAskSectForm(main->Context(), request, options, main);
    else dialogs->Section->Prepare(request, options);
    main->ExecModal(*dialogs->Section);
  };
  hooks.ShowXYDialog = [frame, dialogs] {
    TMainForm* main = frame();
    if (!main) return;
    if (!dialogs->XY)
      dialogs->XY = new TXYscatterForm(main->Context(), [main, dialogs] {
        main->OpenProfileWindow();
        // The new window is the last one made; it colours its points by the chosen variable.
        const auto windows = main->MdiArea()->subWindowList(QMdiArea::CreationOrder);
        auto* form = windows.isEmpty() ? nullptr : qobject_cast<TProfileForm*>(windows.back()->widget());
        if (form && dialogs->XY && dialogs->XY->ColourVariable().first >= 0)
          form->SetColourVariable(dialogs->XY->ColourVariable().first, dialogs->XY->ColourVariable().second);
      }, main);
    main->ExecModal(*dialogs->XY);
  };
  hooks.ShowTsAnalysisDialog = [frame, dialogs] {
    TMainForm* main = frame();
    if (!main) return;
    const auto options = RunOptionsFor<TMapRunOptions>(*main);
    if (!dialogs->TSAnalysis) dialogs->TSAnalysis = new TTSAnalysForm(main->Context(), options, {}, main);
    else dialogs->TSAnalysis->SetOptions(options);
    main->ExecModal(*dialogs->TSAnalysis);
  };
}

}  // namespace zarnik
