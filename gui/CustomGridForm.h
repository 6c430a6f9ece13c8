#pragma once
// The custom distance grid dialog: steps, shift and tilt of the grid drawn over the station
// map. Modeless; Apply keeps it open.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarnik {

struct TZarnikContext;
class TSchemeForm;

class TCustomGridForm : public QDialog {
  Q_OBJECT

 public:
  TCustomGridForm(TZarnikContext& context, TSchemeForm& scheme, QWidget* parent = nullptr);

  // Texts by language and the current values into the edits.
  void FormActivate();
  void ApplyButtonClick();
  void CancelButtonClick();
  void CloseGridButtonClick();

  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLineEdit* StepLongEdit = nullptr;
  QLineEdit* StepLatEdit = nullptr;
  QLineEdit* ShiftLongEdit = nullptr;
  QLineEdit* ShiftLatEdit = nullptr;
  QLineEdit* AngleGridEdit = nullptr;
  QLabel* StepLongLabel = nullptr;
  QLabel* StepLatLabel = nullptr;
  QLabel* ShiftLongLabel = nullptr;
  QLabel* ShiftLatLabel = nullptr;
  QLabel* AngleGridLabel = nullptr;
  QPushButton* CloseGridButton = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Reads one edit; shows the conversion message and returns false for a text that is not
  // a number.
  bool ReadEdit(QLineEdit* edit, double& value);

  TZarnikContext& context_;
  TSchemeForm& scheme_;
};

}  // namespace zarnik
