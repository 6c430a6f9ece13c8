#pragma once
// The X-Y diagram dialog: two variables of the current cast plotted against each other.
#include <QDialog>

#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;

namespace zarnik {

struct TZarnikContext;

class TXYscatterForm : public QDialog {
 public:
  // `openWindow` opens the profile window for the X-Y diagram once both variables are stored.
  TXYscatterForm(TZarnikContext& context, std::function<void()> openWindow, QWidget* parent = nullptr);

  QComboBox* XscatterComboBox = nullptr;
  QComboBox* YscatterComboBox = nullptr;
  QLabel* XLabel = nullptr;
  QLabel* YLabel = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CloseButton = nullptr;

  // Texts in the interface language; the variable lists refilled when the catalogue changed.
  void FormActivate();
  // False, and nothing stored, while either list shows no variable.
  bool ApplyButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::pair<int, int> Chosen(const QComboBox* box) const;

  TZarnikContext& context_;
  std::function<void()> openWindow_;
};

}  // namespace zarnik
