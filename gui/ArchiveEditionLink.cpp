#include "ArchiveEditionLink.h"

#include "archive/ArchiveSession.h"
#include "gui/BaseSelectForm.h"
#include "gui/FrameHooks.h"
#include "gui/MainForm.h"
#include "gui/SchemeForm.h"
#include "model/ZarnikContext.h"

namespace zarnik {

TArchiveEditionLink::TArchiveEditionLink(TMainForm& frame) : frame_(frame) {}
TArchiveEditionLink::~TArchiveEditionLink() = default;

void TArchiveEditionLink::InstallHooks(TFrameHooks& hooks) {
  if (!hooks.OpenArchive) hooks.OpenArchive = [this](const std::string& path) { return OpenArchive(path); };
  if (!hooks.CloseDataModule) hooks.CloseDataModule = [this] { CloseDataModule(); };
  if (!hooks.ShowSelectionDialog) hooks.ShowSelectionDialog = [this] { ShowSelectionDialog(); };
  if (!hooks.CloseSelectionDialog) hooks.CloseSelectionDialog = [this] { CloseSelectionDialog(); };
}

bool TArchiveEditionLink::OpenArchive(const std::string& path) {
  TZarnikContext& context = frame_.Context();
  form_.reset();
  session_ = std::make_unique<TArchiveSession>(context.Ui());
  InstallArchiveLoaders(context, *session_);
  // The frame's load operation: the driver runs inside it.
  auto load = [this] {
    TZarnikContext& ctx = frame_.Context();
    frame_.CloseProfileWindows();
    if (frame_.SchemeForm()) frame_.SchemeForm()->ForgetCurrentStation();
    ctx.ProgramState.FDataLoaded = false;
    frame_.UpdateCastSet();
    if (!ctx.CastSet.Casts.empty()) frame_.RebuildMapBackground();
  };
  form_ = std::make_unique<TBaseSelectForm>(context, *session_, load, &frame_);
  if (session_->Module.Connect(path)) {
    context.ArchiveFileName = path;
    form_->PopulateLists();
  }
  // A module that failed to connect still exists; its queries say "Bad Query".
  return true;
}

void TArchiveEditionLink::CloseDataModule() {
  form_.reset();
  if (session_) session_->Module.DataModuleDestroy();
  TZarnikContext& context = frame_.Context();
  context.ArchiveLoaders = {};
  session_.reset();
}

void TArchiveEditionLink::ShowSelectionDialog() {
  if (!form_) return;
  form_->show();
  form_->raise();
  form_->activateWindow();
}

void TArchiveEditionLink::CloseSelectionDialog() {
  if (form_) form_->hide();
}

}  // namespace zarnik
