#pragma once
// The profile dialog of profile windows: the variables of a window with their looks, the
// vertical axis, isopycnals of T-S diagrams, the statistics of the mean profile and the nine
// quality-flag switches; or the look of one series.
#include <QDialog>
#include <QPointer>

#include "profiles/QualityFlags.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace zarnik {

class TColorBox;
class TLineSeries;
class TProfileForm;
class TRadioGroup;
struct TZarnikContext;

class TProfileTuneForm : public QDialog {
  Q_OBJECT

 public:
  explicit TProfileTuneForm(TZarnikContext& context, QWidget* parent = nullptr);

  // Fills the controls for `series` of `form`, or for all its variables when `series` is null;
  // the caller shows the dialog.
  void ShowForProfiles(TProfileForm* form, TLineSeries* series);
  // False when nothing was applied (a bad step, then shown).
  bool ApplyButtonClick();
  void FormActivate();
  void AddVarComboBoxChange();
  void VarListBoxClick();
  void ProfileColorBoxChange();
  void IsoPycnStepEditKeyDown() { stepTyped_ = true; }
  void IsoPycnCheckBoxClick();
  void QCShowCheckListBoxClick();
  void LeftAxisRadioGroupClick();
  // The nine switches the dialog keeps for the flag values 1 to 9.
  const TFlagSwitches& FlagSwitches() const { return flagSwitches_; }

  QLabel* AddVarLabel = nullptr;
  QComboBox* AddVarComboBox = nullptr;
  QListWidget* VarListBox = nullptr;
  TRadioGroup* TypeRadioGroup = nullptr;
  QLabel* Label21 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QLabel* RazmerLabel = nullptr;
  QSpinBox* RazmerEdit = nullptr;
  QLabel* LineWidthLabel = nullptr;
  QSpinBox* LineWidthEdit = nullptr;
  QLabel* Label22 = nullptr;
  TColorBox* ProfileColorBox = nullptr;
  TRadioGroup* LeftAxisRadioGroup = nullptr;
  QCheckBox* SigmaPotCheckBox = nullptr;
  QCheckBox* IsoPycnCheckBox = nullptr;
  QWidget* IsoPycnPanel = nullptr;
  QLabel* IsoPycnColorLabel = nullptr;
  TColorBox* IsoPycnColorBox = nullptr;
  QLabel* IsoPycnStepLabel = nullptr;
  QLineEdit* IsoPycnStepEdit = nullptr;
  QLabel* IsoPycnFreqLabel = nullptr;
  QSpinBox* IsoPycnFreqEdit = nullptr;
  TRadioGroup* IsoPycnTypeRadioGroup = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* MinMaxCheckBox = nullptr;
  QCheckBox* RMSCheckBox = nullptr;
  QWidget* QCPanel = nullptr;
  QLabel* Label3 = nullptr;
  QListWidget* QCShowCheckListBox = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  QWidget* CreateLookControls();
  QWidget* CreateWindowControls();
  void FillAddVarList();
  int SymbolKind() const;
  void SetSymbolKind(int kind);
  QString Tr(const char* russian, const char* english) const;

  TZarnikContext& context_;
  QWidget* variablesPanel_ = nullptr;
  QSize designSize_;
  // The window may close between two openings of the dialog.
  QPointer<TProfileForm> form_;
  TLineSeries* series_ = nullptr;
  bool stepTyped_ = false;
  bool filling_ = false;
  TFlagSwitches flagSwitches_{};
};

}  // namespace zarnik
