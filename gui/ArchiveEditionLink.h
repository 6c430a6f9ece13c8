#pragma once
// The relational archive as the frame's archive editions use it: the session with the data
// module, and the selection dialog.
#include <memory>

namespace zarnik {

class TMainForm;
struct TArchiveSession;
struct TFrameHooks;
class TBaseSelectForm;

class TArchiveEditionLink {
 public:
  explicit TArchiveEditionLink(TMainForm& frame);
  ~TArchiveEditionLink();

  // Fills the frame's archive hooks that are still empty.
  void InstallHooks(TFrameHooks& hooks);

  bool OpenArchive(const std::string& path);
  void CloseDataModule();
  void ShowSelectionDialog();
  void CloseSelectionDialog();
  TBaseSelectForm* SelectForm() const { return form_.get(); }

 private:
  TMainForm& frame_;
  std::unique_ptr<TArchiveSession> session_;
  std::unique_ptr<TBaseSelectForm> form_;
};

}  // namespace zarnik
