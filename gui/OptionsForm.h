#pragma once
// The settings dialog: the description of the open data sets, the defaults of new ones,
// profile interpolation and smoothing, the map and section run settings and the look and
// limits of the station map. Created once and reused; its controls keep what they hold
// between openings. The rules live in model/OptionsLogic.h; this window reads and writes
// the controls.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/Enumerations.h"

class QCheckBox;
class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace zarnik {

struct TZarnikContext;
class FileDialogs;
class UserInterfacePort;
class TSchemeForm;
class TRadioGroup;
class TInterMethodForm;
class TRealUpDown;

struct TOptionsFormLinks {
  // The station map: limits, cosine, paint-box size; may be absent.
  TSchemeForm* Scheme = nullptr;
  // The frame's UpdateCastSet, run at every closing.
  std::function<void()> UpdateCastSet;
  // Answers the browse buttons; empty means the standard dialogs.
  FileDialogs* Dialogs = nullptr;
  // Asks for the label font starting from the given one; nothing when cancelled. Empty means
  // the standard font dialog.
  std::function<std::optional<QFont>(const QFont&)> AskFont;
  // Shows a modal window; empty means QDialog::exec.
  std::function<int(QDialog&)> ExecModal;
};

class TOptionsForm : public QDialog {
  Q_OBJECT

 public:
  TOptionsForm(TZarnikContext& context, UserInterfacePort& port, TOptionsFormLinks links,
               QWidget* parent = nullptr);
  ~TOptionsForm() override;

  // Opening: texts by language and the controls from the settings.
  void FormActivate();
  // Applies the visible page and closes; a bad number names its field and keeps it open.
  void ApplyButtonClick();
  // The opening commands: a fresh data set empties the three lists first.
  void DataSetListChanged(const std::string& fileName, bool fresh);
  void ShowStationsMapPage();
  // Every data category empties the additional-variable grid: the category's variables
  // take the place of those typed there.
  void ClearAddParamGrid();

  void CruiseListBox1Click();
  void CruiseListBox2Click();
  void SchemeListBoxClick();
  void DelCruiseButtonClick();
  void CruiseColorBoxClick();
  void AllNumberRadioButtonClick();
  void FontButtonClick();
  void ZoomOutButtonClick();
  void ZoomInButtonClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void InterMethodButtonClick();
  void SurferTabSheetEnter();

  QTabWidget* OptionsPageControl = nullptr;
  QWidget* DataTabSheet = nullptr;
  QWidget* CalcTabSheet = nullptr;
  QWidget* SurferTabSheet = nullptr;
  QWidget* SchemeTabSheet = nullptr;

  // Data page.
  QTabWidget* DataPageControl = nullptr;
  QWidget* StationsTabSheet = nullptr;
  QWidget* DataFileTabSheet = nullptr;
  QListWidget* CruiseListBox1 = nullptr;
  TRadioGroup* CoordRadioGroup = nullptr;
  TRadioGroup* DateRadioGroup = nullptr;
  QLabel* DataExtLabel = nullptr;
  QLineEdit* DataExtEdit = nullptr;
  QLabel* ZondSeparatorLabel = nullptr;
  QLineEdit* ZondSeparatorEdit = nullptr;
  QCheckBox* StationsDepthCheckBox = nullptr;
  QCheckBox* ZondDepthCheckBox = nullptr;
  QCheckBox* ZondDisabledCheckBox = nullptr;
  QCheckBox* FirstZondDataNameCheckBox = nullptr;
  QPushButton* DelCruiseButton = nullptr;
  QListWidget* CruiseListBox2 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* ZDataLabel = nullptr;
  QLabel* TDataLabel = nullptr;
  QLabel* SDataLabel = nullptr;
  QSpinBox* ZDataEdit = nullptr;
  QSpinBox* TDataEdit = nullptr;
  QSpinBox* SDataEdit = nullptr;
  QCheckBox* TDataCheckBox = nullptr;
  QCheckBox* SDataCheckBox = nullptr;
  QLabel* NRowOmittedLabel = nullptr;
  QSpinBox* NRowOmittedEdit = nullptr;
  QLabel* AbsenceCodeLabel = nullptr;
  QLineEdit* AbsenceCodeEdit = nullptr;
  QLabel* AddParamLabel = nullptr;
  QTableWidget* AddParamValueListEditor = nullptr;
  QToolButton* AddRowButton = nullptr;
  QToolButton* DeleteRowButton = nullptr;

  // Calculations page.
  QGroupBox* InterGroupBox = nullptr;
  TRadioGroup* InterTypeRadioGroup = nullptr;
  QLabel* InterStepLabel = nullptr;
  TRealUpDown* InterStepEdit = nullptr;
  QGroupBox* SmoothGroupBox = nullptr;
  QLabel* SmoothPointLabel = nullptr;
  QSpinBox* SmoothPointEdit = nullptr;
  QCheckBox* QCKelvoCheckBox = nullptr;

  // Surfer page.
  QLabel* DirNameLabel = nullptr;
  QLineEdit* DirNameEdit = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLabel* BlankFileLabel = nullptr;
  QLineEdit* BlankFileNameEdit = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QCheckBox* BlankCheckBox = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* XAutoMapCheckBox = nullptr;
  QLineEdit* XDistDegreeMapEdit = nullptr;
  QLineEdit* XDistMileMapEdit = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* YAutoMapCheckBox = nullptr;
  QLineEdit* YDistDegreeMapEdit = nullptr;
  QLineEdit* YDistMileMapEdit = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QCheckBox* XAutoSectCheckBox = nullptr;
  QLineEdit* XGridSectEdit = nullptr;
  QLineEdit* XDistDegreeSectEdit = nullptr;
  QLineEdit* XDistMileSectEdit = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QCheckBox* ZAutoSectCheckBox = nullptr;
  QLineEdit* ZDistSectEdit = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QCheckBox* MapAutoBorderCheckBox = nullptr;
  QLineEdit* SurferMaxLatEdit = nullptr;
  QLineEdit* SurferMinLatEdit = nullptr;
  QLineEdit* SurferMinLongEdit = nullptr;
  QLineEdit* SurferMaxLongEdit = nullptr;
  QPushButton* InterMethodButton = nullptr;

  // Station-map page.
  QListWidget* SchemeListBox = nullptr;
  QLabel* SymbolsLabel = nullptr;
  QRadioButton* CruiseCircleRadioButton = nullptr;
  QRadioButton* CruiseTrianRadioButton = nullptr;
  QRadioButton* CruiseSquareRadioButton = nullptr;
  QRadioButton* CruiseDiamRadioButton = nullptr;
  QComboBox* CruiseColorBox = nullptr;
  QLabel* CruiseRazmerLabel = nullptr;
  QSpinBox* CruiseRazmerEdit = nullptr;
  QCheckBox* SeparateCruCheckBox = nullptr;
  QCheckBox* DrawSpeedCheckBox = nullptr;
  TRadioGroup* DistRadioGroup = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* SchemeMaxLatEdit = nullptr;
  QLineEdit* SchemeMinLatEdit = nullptr;
  QLineEdit* SchemeMinLongEdit = nullptr;
  QLineEdit* SchemeMaxLongEdit = nullptr;
  QToolButton* ZoomOutButton = nullptr;
  QToolButton* ZoomInButton = nullptr;
  QLabel* Label12 = nullptr;
  QCheckBox* StaNameSelectedCheckBox = nullptr;
  TRadioGroup* NumberRadioGroup = nullptr;
  QRadioButton* AllNumberRadioButton = nullptr;
  QRadioButton* SelNumberRadioButton = nullptr;
  QPushButton* FontButton = nullptr;

  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

  TInterMethodForm* InterMethodForm() const { return interMethodForm_; }

 public slots:
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Construction, one page each (gui/OptionsFormPages.cpp).
  QWidget* CreateStationsSheet();
  QWidget* CreateDataFileSheet();
  QWidget* CreateCalcSheet();
  QWidget* CreateSurferSheet();
  QWidget* CreateSchemeSheet();
  void ConnectHandlers();
  // Every caption, item and hint in the interface language (gui/OptionsFormTexts.cpp).
  void SetTexts();

  void ApplyDataPage();
  bool ApplyStationsSheet();
  bool ApplyDataFileSheet();
  bool ApplyCalcSheet();
  bool ApplySurferSheet();
  bool ApplySchemeSheet();
  void ShowFieldError(const struct TFieldError& error);

  void FillAddParamGrid(int dataSet);
  void RefillListsIfStale();
  void SetSymbolIcons();
  TStationsView CheckedSymbol() const;
  void ApplySpacing(const struct TSpacingUpdate& update, QCheckBox* automatic, QLineEdit* nodes,
                    QLineEdit* degrees, QLineEdit* miles);
  void SetSurferEditColors();
  double MapCosine() const;
  bool ReadSchemeBounds(double& minLat, double& maxLat, double& minLon, double& maxLon);
  void WriteSchemeBounds(double minLat, double maxLat, double minLon, double maxLon);
  int ExecModal(QDialog& dialog);
  FileDialogs& Dialogs();

  TZarnikContext& context_;
  UserInterfacePort& port_;
  TOptionsFormLinks links_;
  std::unique_ptr<FileDialogs> ownDialogs_;
  TInterMethodForm* interMethodForm_ = nullptr;
};

// Silver type for an automatic value, black for a manual one.
void SetAutomaticType(QLineEdit* edit, bool automatic);

}  // namespace zarnik
