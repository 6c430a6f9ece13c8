#pragma once
// The chart dialog of profile windows: the chart title, its font and the legend.
#include <QDialog>
#include <QPointer>
#include <QFont>

#include "gui/fmAxisTune.h"
#include "profiles/ProfileState.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarnik {

class TProfileForm;
struct TZarnikContext;

class TTitleTuneForm : public QDialog {
  Q_OBJECT

 public:
  explicit TTitleTuneForm(TZarnikContext& context, QWidget* parent = nullptr);

  // Fills the controls from the chart of `form`; the caller shows the dialog.
  void ShowTune(TProfileForm* form);
  // Sets the title and its font, and whether the user wants the legend.
  void DoTune();
  void BitBtn1Click() { DoTune(); }
  void TitleFontButtonClick();
  void FormActivate();
  void SetFontChooser(TFontChooser chooser) { chooseFont_ = std::move(chooser); }

  QLabel* Label5 = nullptr;
  QLineEdit* TitleEdit = nullptr;
  QPushButton* TitleFontButton = nullptr;
  QCheckBox* LegendCheckBox = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  QString Tr(const char* russian, const char* english) const;

  TZarnikContext& context_;
  // The window may close between two openings of the dialog.
  QPointer<TProfileForm> form_;
  TLocalProfileStateItem window_;  // the copy of the window element
  QFont titleFont_;
  TFontChooser chooseFont_;
};

}  // namespace zarnik
