#pragma once
// The map dialog: one page per map surface; Apply stores the request and runs the map with
// the progress shown in the dialog.
#include <QDialog>
#include <vector>

#include "model/AnalysisRequest.h"
#include "surfer/MapRun.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace zarnik {

struct TZarnikContext;
class TRunDialogFooter;

class TAskMapForm : public QDialog {
  Q_OBJECT

 public:
  // `options` carries the station map's cosine and the font resolution to the run.
  TAskMapForm(TZarnikContext& context, const TAnalysisRequest& request, TMapRunOptions options, QWidget* parent = nullptr);

  // The dialog lives for the whole run and keeps what the user typed and chose; each
  // opening gives it the request of the clicked variable and the run options of the moment.
  void Prepare(const TAnalysisRequest& request, const TMapRunOptions& options);

  // Apply as the button does; true when a run was started.
  bool ApplyButtonClick();

  QTabWidget* AskMapPageControl = nullptr;
  QLineEdit* OnValueEdit1 = nullptr;
  QPushButton* ClimSpeedButton1 = nullptr;
  QPushButton* ClimSpeedButton2 = nullptr;
  QWidget* ZeroSufPanel = nullptr;
  QLineEdit* ZeroSufEdit = nullptr;
  QCheckBox* VectorColorCheckBox = nullptr;
  QWidget* DirectTypePanel = nullptr;
  QRadioButton* DirectRadio[3] = {};
  QCheckBox* LastDepthUseCheckBox = nullptr;
  QLineEdit* OnValueEdit2 = nullptr;
  QCheckBox* SigmaPotCheckBox = nullptr;
  QLineEdit* IsoValueEdit2 = nullptr;
  QLineEdit* IsoNumberEdit2 = nullptr;
  QComboBox* VarIsoComboBox[3] = {};
  // Minimum (0) and maximum (1) pages.
  QRadioButton* ExtrTypeValue[2] = {};
  QRadioButton* ExtrTypeDepth[2] = {};
  QRadioButton* LayerTypeWhole[2] = {};
  QRadioButton* LayerTypeDefined[2] = {};
  QWidget* LayerPanel[2] = {};
  QLineEdit* FromValueEdit[3] = {};
  QLineEdit* ToValueEdit[3] = {};
  QCheckBox* ExtrMonoCheckBox[2] = {};
  QLineEdit* ExtrTHoldEdit[2] = {};
  QProgressBar* ProgressBar = nullptr;
  QLabel* ProgressPanel = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // The climate buttons' position, kept for the program's lifetime: by the dialog itself
  // unless the caller keeps it.
  int* ClimatePosition = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildDepthPage();
  QWidget* BuildIsopycnalPage();
  QWidget* BuildIsolinePage();
  QWidget* BuildExtremumPage(int index);
  QWidget* BuildMeanPage();
  void FormActivate();
  void PageChanged(int page);
  void ClimateStep(int direction);
  std::optional<std::pair<int, int>> OtherVariable(int list) const;

  // A caption set in the interface language on activation.
  QLabel* Caption(QWidget* parent, const char* russian, const char* english);
  struct TCaption {
    QWidget* Widget;
    const char* Russian;
    const char* English;
  };
  std::vector<TCaption> captions_;
  QLabel* otherVariableLabel_[3] = {};

  TRunDialogFooter* footer_ = nullptr;
  TZarnikContext& context_;
  TAnalysisRequest request_;
  TMapRunOptions options_;
  int ownClimatePosition_ = 0;
};

// The map of the points picked on profiles, made at once by the Maps menu when "Points.dat"
// exists in the work directory.
void StartPointsMapRun(TZarnikContext& context, const TMapRunOptions& options);

// The climate depth table of the "<" and ">" buttons, and the step through it: position
// 1..22 (0 before the first click), wrapping at both ends.
int ClimateDepth(int position);
int NextClimatePosition(int position, int direction);

}  // namespace zarnik
