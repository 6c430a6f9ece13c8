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
  // A third variable the points are coloured by; the empty first line colours nothing.
  QComboBox* ZscatterComboBox = nullptr;
  QLabel* XLabel = nullptr;
  QLabel* YLabel = nullptr;
  QLabel* ZLabel = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CloseButton = nullptr;

  // Texts in the interface language; the variable lists refilled when the catalogue changed.
  void FormActivate();
  // False, and nothing stored, while either list shows no variable.
  bool ApplyButtonClick();
  // The colour variable chosen at the last Apply: code (-1 for none) and additional index.
  std::pair<int, int> ColourVariable() const { return colour_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::pair<int, int> Chosen(const QComboBox* box) const;

  TZarnikContext& context_;
  std::function<void()> openWindow_;
  std::pair<int, int> colour_{-1, 0};
};

}  // namespace zarnik
