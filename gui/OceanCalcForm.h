#pragma once
// The oceanographic calculator: the seawater quantities of one sample and the stability of
// the layer between two samples, as lines of text in the interface language.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace zarnik {

struct TZarnikContext;
class UserInterfacePort;

class TOceanCalcForm : public QDialog {
  Q_OBJECT

 public:
  TOceanCalcForm(TZarnikContext& context, UserInterfacePort& port, QWidget* parent = nullptr);

  // Texts by language.
  void FormActivate();
  // Calculates for the active page; a text that is not a number names its field and changes
  // no line.
  void ApplyButtonClick();

  QTabWidget* CalcPageControl = nullptr;
  QWidget* TermoTabSheet = nullptr;
  QWidget* StabTabSheet = nullptr;
  QLineEdit* ZEdit = nullptr;
  QLineEdit* TEdit = nullptr;
  QLineEdit* SEdit = nullptr;
  QTextEdit* TermoRichEdit = nullptr;
  QLineEdit* ZEdit1 = nullptr;
  QLineEdit* TEdit1 = nullptr;
  QLineEdit* SEdit1 = nullptr;
  QLineEdit* ZEdit2 = nullptr;
  QLineEdit* TEdit2 = nullptr;
  QLineEdit* SEdit2 = nullptr;
  QTextEdit* StabRichEdit = nullptr;
  QPushButton* ApplyButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool ReadEdit(QLineEdit* edit, const char* name, double& value);

  TZarnikContext& context_;
  UserInterfacePort& port_;
};

// Replaces the lines of a result box, each right-aligned so the values line up.
void SetResultLines(QTextEdit* box, const std::vector<std::string>& lines);

}  // namespace zarnik
