#pragma once
// The section dialog: layer, section kind, reference level, current component and display
// options; Apply starts the section run of the marked stations with the dialog still shown,
// its progress bar and status text following the run.
#include <QDialog>

#include "model/AnalysisRequest.h"
#include "surfer/SectionRun.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zarnik {

struct TZarnikContext;
class TRunDialogFooter;

class TAskSectForm : public QDialog {
  Q_OBJECT

 public:
  // `runOptions` carry the station map's cosine and the settings dialog's spacing edits.
  TAskSectForm(TZarnikContext& context, const TAnalysisRequest& request, TSectionRunOptions runOptions,
               QWidget* parent = nullptr);

  // The dialog lives for the whole run and keeps what the user typed and chose; each
  // opening gives it the request of the clicked variable and the run options of the moment.
  void Prepare(const TAnalysisRequest& request, TSectionRunOptions runOptions);
  // Texts by language and the request's state into the controls.
  void FormActivate();
  void ApplyButtonClick();

  // The result of the last run started by Apply, when one was started.
  bool RunStarted() const { return runStarted_; }
  TSectionRunResult LastRunResult() const { return lastResult_; }

  QGroupBox* LayerTypeRadioGroup3 = nullptr;
  QButtonGroup* LayerTypeButtons = nullptr;
  QRadioButton* DepthLayerItem = nullptr;
  QRadioButton* IsopycnalLayerItem = nullptr;
  QWidget* LayerPanel3 = nullptr;
  QLabel* FromLabel = nullptr;
  QLabel* ToLabel = nullptr;
  QLineEdit* FromValueEdit3 = nullptr;
  QLineEdit* ToValueEdit3 = nullptr;
  QCheckBox* SigmaPotCheckBox = nullptr;
  QGroupBox* SectionTypeRadioGroup = nullptr;
  QButtonGroup* SectionTypeButtons = nullptr;
  QRadioButton* SectionTypeItems[5] = {};
  QCheckBox* AutoSectTypeCheckBox = nullptr;
  QWidget* ZeroSufPanel = nullptr;
  QLabel* ZeroSufLabel = nullptr;
  QLineEdit* ZeroSufEdit = nullptr;
  QGroupBox* CurrentRadioGroup = nullptr;
  QButtonGroup* CurrentButtons = nullptr;
  QRadioButton* CurrentItems[3] = {};
  QCheckBox* NumberStationsCheckBox = nullptr;
  QCheckBox* ShowGapCheckBox = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* ProgressPanel = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetTexts();
  // Reads one edit; shows the conversion message and returns false for a text that is not a
  // number.
  bool ReadEdit(QLineEdit* edit, double& value);
  void ShowInfo(const std::string& text);

  TRunDialogFooter* footer_ = nullptr;
  TZarnikContext& context_;
  TSectionRunOptions runOptions_;
  bool runStarted_ = false;
  TSectionRunResult lastResult_ = TSectionRunResult::NoSection;
};

// False, with the not-yet-provided message shown, for codes without a section: the frame's
// Sections menu then does not open the dialog.
bool SectionDialogOffered(TZarnikContext& context);

}  // namespace zarnik
