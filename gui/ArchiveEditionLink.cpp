/*
 * Connects the main frame to the relational archive and the banks. InstallHooks plugs this
 * object's open, close and dialog operations into the frame's hooks. OpenArchive and OpenBank each
 * drop the selection form and create a fresh session, install its loaders into the context, then
 * build a new form on it. CloseDataModule tears down the form, the modules, the loaders and the
 * sessions in that order. The quality-flag source is built once and reads the session and bank
 * through lambdas at call time, so it follows whatever is open.
 */
#include "ArchiveEditionLink.h"

#include "archive/ArchiveSession.h"
#include "archive/BankSession.h"
#include "gui/ArchiveQualityFlags.h"
#include "gui/BaseSelectForm.h"
#include "gui/FrameHooks.h"
#include "gui/KelvoForm.h"
#include "gui/MainForm.h"
#include "gui/SchemeForm.h"
#include "model/ZarnikContext.h"

namespace zarnik {

TArchiveEditionLink::TArchiveEditionLink(TMainForm& frame)
    : frame_(frame),
      flags_(std::make_unique<TArchiveQualityFlags>(
          frame.Context(), [this] { return session_.get(); }, [this] { return bank_.get(); })) {}

TQualityFlagSource* TArchiveEditionLink::QualityFlags() const { return flags_.get(); }
TArchiveEditionLink::~TArchiveEditionLink() = default;

void TArchiveEditionLink::InstallHooks(TFrameHooks& hooks) {
  // Only empty hooks are filled, so a handler installed earlier keeps priority.
  if (!hooks.OpenArchive) hooks.OpenArchive = [this](const std::string& path) { return OpenArchive(path); };
  if (!hooks.OpenBank) hooks.OpenBank = [this](const std::string& directory) { return OpenBank(directory); };
  if (!hooks.ShowPersonalBankWindow) {
    hooks.ShowPersonalBankWindow = [this](long long castID, std::optional<long long> depthTenths) {
      ShowPersonalBankWindow(castID, depthTenths);
    };
  }
  if (!hooks.CloseDataModule) hooks.CloseDataModule = [this] { CloseDataModule(); };
  if (!hooks.ShowSelectionDialog) hooks.ShowSelectionDialog = [this] { ShowSelectionDialog(); };
  if (!hooks.CloseSelectionDialog) hooks.CloseSelectionDialog = [this] { CloseSelectionDialog(); };
}

bool TArchiveEditionLink::OpenArchive(const std::string& path) {
  TZarnikContext& context = frame_.Context();
  // The form is built on the session, so it is dropped before the session it was built on is
  // replaced. A bank opened earlier is left as it is.
  form_.reset();
  session_ = std::make_unique<TArchiveSession>(context.Ui());
  InstallArchiveLoaders(context, *session_);
  form_ = std::make_unique<TBaseSelectForm>(context, *session_, LoadOperation(), &frame_);
  form_->QueryFinished = QueryFinishedOperation();
  // The file name is recorded and the lists are filled only on a successful connect.
  if (session_->Module.Connect(path, context.ProgramState.RussianUse)) {
    context.ArchiveFileName = path;
    form_->PopulateLists();
  }
  // A module that failed to connect still exists; its queries say "Bad Query".
  return true;
}

bool TArchiveEditionLink::OpenBank(const std::string& directory) {
  TZarnikContext& context = frame_.Context();
  form_.reset();
  bank_ = std::make_unique<TBankSession>(context.Ui());
  InstallBankLoaders(context, *bank_);
  form_ = std::make_unique<TBaseSelectForm>(context, *bank_, LoadOperation(), &frame_);
  form_->QueryFinished = QueryFinishedOperation();
  // The data source chooses the personal bank (Kelvo); any other kind opens Tesk.
  const bool personal = context.ProgramState.FDataSource == dsPersonalBank;
  const bool opened = personal ? bank_->Kelvo.Open(directory) : bank_->Tesk.Open(directory);
  if (opened) form_->PopulateLists();
  // A bank that could not be read was named in the open's message; the program runs on
  // without data.
  return opened;
}

std::function<void()> TArchiveEditionLink::LoadOperation() {
  // The frame's load operation: the driver runs inside it.
  return [this] {
    TZarnikContext& ctx = frame_.Context();
    frame_.CloseProfileWindows();
    if (frame_.SchemeForm()) frame_.SchemeForm()->ForgetCurrentStation();
    // The loaded flag is cleared before the cast set is rebuilt. The map background is redrawn
    // only when the new set has casts.
    ctx.ProgramState.FDataLoaded = false;
    frame_.UpdateCastSet();
    if (!ctx.CastSet.Casts.empty()) frame_.RebuildMapBackground();
  };
}

std::function<void()> TArchiveEditionLink::QueryFinishedOperation() {
  // The menus list the archive's parameters only once the load has decided which of them
  // the loaded cruises have.
  return [this] { frame_.BuildAnalysisMenus(); };
}

void TArchiveEditionLink::ShowPersonalBankWindow(long long castID, std::optional<long long> depthTenths) {
  // Does nothing unless a bank with an open personal part exists.
  if (!bank_ || !bank_->Kelvo.IsOpen()) return;
  // The wait cursor covers loading and locating, and is removed before the modal exec. The dialog
  // runs only if the tables loaded.
  frame_.setCursor(Qt::WaitCursor);
  TKelvoForm kelvoForm(bank_->Kelvo, frame_.Context().Ui(), &frame_, frame_.Context().ProgramState.RussianUse);
  const bool loaded = kelvoForm.LoadTables();
  if (loaded) kelvoForm.Locate(castID, depthTenths);
  frame_.unsetCursor();
  if (loaded) kelvoForm.exec();
}

void TArchiveEditionLink::CloseDataModule() {
  // The form goes first because it was built on the sessions. The modules are destroyed
  // explicitly, and the context's loaders are cleared before the sessions are freed.
  form_.reset();
  if (session_) session_->Module.DataModuleDestroy();
  if (bank_) {
    bank_->Kelvo.DataModuleDestroy();
    bank_->Tesk.DataModuleDestroy();
  }
  TZarnikContext& context = frame_.Context();
  context.ArchiveLoaders = {};
  session_.reset();
  bank_.reset();
}

void TArchiveEditionLink::ShowSelectionDialog() {
  // Without an open archive or bank there is no form. Otherwise an existing hidden or buried
  // dialog is shown and brought to the front.
  if (!form_) return;
  form_->show();
  form_->raise();
  form_->activateWindow();
}

void TArchiveEditionLink::CloseSelectionDialog() {
  // Hiding keeps the form and its state for the next ShowSelectionDialog.
  if (form_) form_->hide();
}

}  // namespace zarnik
