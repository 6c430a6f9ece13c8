#pragma once
// The relational archive and the Paradox banks as the frame's archive and bank editions use
// them: the session with the data module, and the selection dialog.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zarnik {

class TMainForm;
struct TArchiveSession;
struct TBankSession;
struct TFrameHooks;
class TBaseSelectForm;
class TArchiveQualityFlags;
class TQualityFlagSource;

class TArchiveEditionLink {
 public:
  explicit TArchiveEditionLink(TMainForm& frame);
  ~TArchiveEditionLink();

  // Fills the frame's archive hooks that are still empty.
  void InstallHooks(TFrameHooks& hooks);

  bool OpenArchive(const std::string& path);
  // Opens the bank of the current kind (3, 5 or 6) in `directory`.
  bool OpenBank(const std::string& directory);
  void ShowPersonalBankWindow(long long castID, std::optional<long long> depthTenths);
  TBankSession* BankSession() const { return bank_.get(); }
  TArchiveSession* ArchiveSession() const { return session_.get(); }
  // The flags of whichever archive or bank is open, for the profile windows' marks.
  TQualityFlagSource* QualityFlags() const;
  void CloseDataModule();
  void ShowSelectionDialog();
  void CloseSelectionDialog();
  TBaseSelectForm* SelectForm() const { return form_.get(); }

 private:
  TMainForm& frame_;
  std::function<void()> LoadOperation();
  std::function<void()> QueryFinishedOperation();

  std::unique_ptr<TArchiveSession> session_;
  std::unique_ptr<TBankSession> bank_;
  std::unique_ptr<TBaseSelectForm> form_;
  std::unique_ptr<TArchiveQualityFlags> flags_;
};

}  // namespace zarnik
