#pragma once
// The axis dialog of profile windows: limits, label interval, minor ticks, decimals, title,
// grid, automatic limits, fonts and the axis width of one axis. Apply leaves it open.
#include <QDialog>
#include <QPointer>
#include <QFont>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zarnik {

class TChartAxis;
class TProfileForm;
struct TZarnikContext;

// Asks for a font starting from `current`; nothing when the user cancels.
using TFontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;
TFontChooser QtFontChooser();

class TfmAxisTune : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAxisTune(TZarnikContext& context, QWidget* parent = nullptr);

  // Fills the controls from `axis` of the profile window `form`; the caller shows the dialog.
  void ShowForAxis(TProfileForm* form, TChartAxis* axis);
  // False when nothing was applied: an edit left empty, or a bad number (then shown).
  bool ApplyButtonClick();
  void FormActivate();
  void TitleFontButtonClick();
  void LabelFontButtonClick();
  void SetFontChooser(TFontChooser chooser) { chooseFont_ = std::move(chooser); }
  TChartAxis* Axis() const { return axis_; }

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* TitleLabel = nullptr;
  QLabel* LineWidthLabel = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* TitleEdit = nullptr;
  QCheckBox* GridCheckBox = nullptr;
  QCheckBox* AutoCheckBox = nullptr;
  QPushButton* TitleFontButton = nullptr;
  QPushButton* LabelFontButton = nullptr;
  QSpinBox* LineWidthEdit = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void Edit1KeyDown();
  QString Tr(const char* russian, const char* english) const;

  TZarnikContext& context_;
  // The window may close between two openings of the dialog.
  QPointer<TProfileForm> form_;
  TChartAxis* axis_ = nullptr;
  QFont titleFont_;
  QFont labelFont_;
  TFontChooser chooseFont_;
};

}  // namespace zarnik
