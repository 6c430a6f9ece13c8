#pragma once
#include <QDialog>
#include <functional>

class QLabel;

namespace zarnik {

// The About box: product name, a second line and the version in a framed panel. Its texts
// follow the interface language each time it is shown.
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  TAboutBox(std::function<bool()> russianUse, QWidget* parent = nullptr);
  void FormActivate();

  QLabel* ProductName;
  QLabel* Comments;
  QLabel* Version;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<bool()> russianUse_;
};

}  // namespace zarnik
