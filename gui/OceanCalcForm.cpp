#include "gui/OceanCalcForm.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <QTabWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/NumberFormat.h"
#include "common/UserInterfacePort.h"
#include "model/OptionsLogic.h"
#include "model/ZarnikContext.h"
#include "science/Calculator.h"

namespace zarnik {

namespace {

QLabel* SymbolLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font("Arial");
  font.setPixelSize(19);
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLineEdit* NumberEdit(const QString& start, QWidget* parent) {
  auto* edit = new QLineEdit(start, parent);
  edit->setMaximumWidth(90);
  return edit;
}

QTextEdit* ResultBox(QWidget* parent) {
  auto* box = new QTextEdit(parent);
  box->setReadOnly(true);
  box->setLineWrapMode(QTextEdit::NoWrap);
  QFont font("Arial");
  font.setPixelSize(12);
  box->setFont(font);
  return box;
}

}  // namespace

void SetResultLines(QTextEdit* box, const std::vector<std::string>& lines) {
  box->clear();
  QTextCursor cursor(box->document());
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    cursor.setBlockFormat(right);
    cursor.insertText(QString::fromStdString(lines[i]));
  }
}

TOceanCalcForm::TOceanCalcForm(TZarnikContext& context, UserInterfacePort& port, QWidget* parent)
    : QDialog(parent), context_(context), port_(port) {
  setObjectName("OceanCalcForm");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  CalcPageControl = new QTabWidget(this);
  layout->addWidget(CalcPageControl);

  TermoTabSheet = new QWidget;
  auto* termo = new QGridLayout(TermoTabSheet);
  ZEdit = NumberEdit("0", TermoTabSheet);
  TEdit = NumberEdit("0", TermoTabSheet);
  SEdit = NumberEdit("35", TermoTabSheet);
  const char* symbols[] = {"Z", "T", "S"};
  QLineEdit* termoEdits[] = {ZEdit, TEdit, SEdit};
  for (int row = 0; row < 3; ++row) {
    termo->addWidget(SymbolLabel(symbols[row], TermoTabSheet), row, 0);
    termo->addWidget(termoEdits[row], row, 1);
  }
  termo->setRowStretch(3, 1);
  TermoRichEdit = ResultBox(TermoTabSheet);
  termo->addWidget(TermoRichEdit, 0, 2, 4, 1);
  termo->setColumnStretch(2, 1);
  CalcPageControl->addTab(TermoTabSheet, QString());

  StabTabSheet = new QWidget;
  auto* stab = new QGridLayout(StabTabSheet);
  ZEdit1 = NumberEdit("0", StabTabSheet);
  TEdit1 = NumberEdit("0", StabTabSheet);
  SEdit1 = NumberEdit("35", StabTabSheet);
  ZEdit2 = NumberEdit("10", StabTabSheet);
  TEdit2 = NumberEdit("0", StabTabSheet);
  SEdit2 = NumberEdit("36", StabTabSheet);
  stab->addWidget(new QLabel("1", StabTabSheet), 0, 1, Qt::AlignHCenter);
  stab->addWidget(new QLabel("2", StabTabSheet), 0, 2, Qt::AlignHCenter);
  QLineEdit* upper[] = {ZEdit1, TEdit1, SEdit1};
  QLineEdit* lower[] = {ZEdit2, TEdit2, SEdit2};
  for (int row = 0; row < 3; ++row) {
    stab->addWidget(SymbolLabel(symbols[row], StabTabSheet), row + 1, 0);
    stab->addWidget(upper[row], row + 1, 1);
    stab->addWidget(lower[row], row + 1, 2);
  }
  StabRichEdit = ResultBox(StabTabSheet);
  stab->addWidget(StabRichEdit, 4, 0, 1, 4);
  stab->setColumnStretch(3, 1);
  stab->setRowStretch(4, 1);
  CalcPageControl->addTab(StabTabSheet, QString());

  ApplyButton = new QPushButton(this);
  ApplyButton->setDefault(true);
  ApplyButton->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  layout->addLayout(buttons);
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });

  // The result boxes start with the English captions and no values.
  SetResultLines(TermoRichEdit,
                 {"Density anomaly /Sigma-t/", "Density anomaly /Sigma(S,t,p)/", "Potential density",
                  "Specific volume anomaly /Vt/", "Specific volume anomaly /V(S,t,p)/", "Potential temperature",
                  "Freezing point temperature", "Temperature of maximum density",
                  "Thermal expansion coefficient /Alpha/", "Salinity contraction coefficient /Beta/", "Alpha/Beta",
                  "Sound speed"});
  SetResultLines(StabRichEdit, {"Stability E, m-1", "Temperature stability Et", "Salinity stability Es",
                                "Density ratio R", "Brunt-Vaisala frequency, cph"});

  // Design size 438 x 273 at 96 pixels per inch, widened so the longest result line fits.
  const double scale = logicalDpiX() / 96.0;
  resize(static_cast<int>(std::lround(560 * scale)), static_cast<int>(std::lround(330 * scale)));
}

void TOceanCalcForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TOceanCalcForm::FormActivate() {
  setWindowTitle(QString::fromStdString(context_.Text("Океанографический калькулятор", "Oceanographic calculator")));
  ApplyButton->setText(QString::fromStdString(context_.Text("Рассчитать", "Calculate")));
  CalcPageControl->setTabText(0, QString::fromStdString(context_.Text("Термодинамика", "Thermodynamics")));
  CalcPageControl->setTabText(1, QString::fromStdString(context_.Text("Устойчивость", "Stability")));
}

bool TOceanCalcForm::ReadEdit(QLineEdit* edit, const char* name, double& value) {
  const std::string text = edit->text().toStdString();
  const auto number = ParseDouble(text);
  if (!number) {
    port_.ShowMessage(FieldErrorMessage({name, name, text}, context_.ProgramState.RussianUse),
                      context_.Text("Информация", "Info"), MessageKind::Error);
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  value = *number;
  return true;
}

void TOceanCalcForm::ApplyButtonClick() {
  const bool russian = context_.ProgramState.RussianUse;
  if (CalcPageControl->currentWidget() == TermoTabSheet) {
    double Z = 0, T = 0, S = 0;
    if (!ReadEdit(ZEdit, "Z", Z) || !ReadEdit(TEdit, "T", T) || !ReadEdit(SEdit, "S", S)) return;
    SetResultLines(TermoRichEdit, ThermodynamicsLines(Z, T, S, russian));
    return;
  }
  double Z1 = 0, T1 = 0, S1 = 0, Z2 = 0, T2 = 0, S2 = 0;
  if (!ReadEdit(ZEdit1, "Z1", Z1) || !ReadEdit(TEdit1, "T1", T1) || !ReadEdit(SEdit1, "S1", S1) ||
      !ReadEdit(ZEdit2, "Z2", Z2) || !ReadEdit(TEdit2, "T2", T2) || !ReadEdit(SEdit2, "S2", S2))
    return;
  if (const auto lines = StabilityLines(Z1, T1, S1, Z2, T2, S2, russian)) SetResultLines(StabRichEdit, *lines);
}

}  // namespace zarnik
