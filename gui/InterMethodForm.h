#pragma once
// The interpolation-method dialog of the map and section runs: gridding method, search radii
// and smoothing passes, for maps and for transects; for maps also the kriging error layer and
// the blanking distance from the stations. Its original texts are English in both languages.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zarnik {

struct TZarnikContext;
class UserInterfacePort;

class TInterMethodForm : public QDialog {
  Q_OBJECT

 public:
  TInterMethodForm(TZarnikContext& context, UserInterfacePort& port, QWidget* parent = nullptr);

  // The edits, method lists and boxes show the current settings (loaded from a settings
  // file, they may differ from what the dialog showed last).
  void FormActivate();
  // Stores the settings and closes; an empty edit does nothing, a bad one names its field.
  void ApplyButtonClick();
  // Cross-validates the gridding methods on the points and grid of the last map and shows
  // the report; without a map in the work directory, says so.
  void CompareButtonClick();

  QTabWidget* PageControl = nullptr;
  QWidget* MapTabSheet = nullptr;
  QWidget* SectTabSheet = nullptr;
  QComboBox* MethodMapComboBox = nullptr;
  QLineEdit* SearchRadXMapEdit = nullptr;
  QLineEdit* SearchRadYMapEdit = nullptr;
  QSpinBox* SmoothPassMapEdit = nullptr;
  QCheckBox* KrigStdDevMapCheckBox = nullptr;
  QLineEdit* BlankDistanceMapEdit = nullptr;
  QComboBox* MethodSectComboBox = nullptr;
  QLineEdit* SearchRadXSectEdit = nullptr;
  QLineEdit* SearchRadYSectEdit = nullptr;
  QSpinBox* SmoothPassSectEdit = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CompareButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TZarnikContext& context_;
  UserInterfacePort& port_;
};

}  // namespace zarnik
