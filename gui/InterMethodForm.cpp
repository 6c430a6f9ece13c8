#include "gui/InterMethodForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/NumberFormat.h"
#include "common/UserInterfacePort.h"
#include "gui/GriddingReportForm.h"
#include "model/OptionsLogic.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

QWidget* MethodPage(QComboBox*& method, QLineEdit*& radiusX, QLineEdit*& radiusY, QSpinBox*& smoothing) {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  method = new QComboBox(page);
  method->setEditable(true);
  for (const char* name : kInterMethods) method->addItem(name);
  method->setCurrentText("Kriging");
  radiusX = new QLineEdit("0", page);
  radiusY = new QLineEdit("0", page);
  smoothing = new QSpinBox(page);
  smoothing->setRange(0, 1000);
  form->addRow(method);
  form->addRow("Search radius X", radiusX);
  form->addRow("Search radius Y", radiusY);
  form->addRow("      Number of smoothing passes", smoothing);
  return page;
}

}  // namespace

TInterMethodForm::TInterMethodForm(TZarnikContext& context, UserInterfacePort& port, QWidget* parent)
    : QDialog(parent), context_(context), port_(port) {
  setObjectName("InterMethodForm");
  setWindowTitle("Interpolation");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  MapTabSheet = MethodPage(MethodMapComboBox, SearchRadXMapEdit, SearchRadYMapEdit, SmoothPassMapEdit);
  SectTabSheet = MethodPage(MethodSectComboBox, SearchRadXSectEdit, SearchRadYSectEdit, SmoothPassSectEdit);
  auto* mapForm = static_cast<QFormLayout*>(MapTabSheet->layout());
  KrigStdDevMapCheckBox = new QCheckBox(
      QString::fromStdString(context_.Text("Стандартная ошибка кригинга на карте", "Kriging standard error on the map")),
      MapTabSheet);
  KrigStdDevMapCheckBox->setObjectName("KrigStdDevMapCheckBox");
  KrigStdDevMapCheckBox->setToolTip(QString::fromStdString(
      context_.Text("Только для кригинга: изолинии ошибки поверх карты", "Kriging only: error lines over the map")));
  BlankDistanceMapEdit = new QLineEdit("0", MapTabSheet);
  BlankDistanceMapEdit->setObjectName("BlankDistanceMapEdit");
  BlankDistanceMapEdit->setToolTip(QString::fromStdString(
      context_.Text("Узлы дальше этого расстояния от всех станций остаются пустыми; 0 - не бланкировать",
                    "Nodes farther than this from every station stay blank; 0: none")));
  mapForm->addRow(KrigStdDevMapCheckBox);
  mapForm->addRow(QString::fromStdString(context_.Text("Бланкировать дальше от станций, град.",
                                                       "Blank farther from stations, degrees")),
                  BlankDistanceMapEdit);
  PageControl->addTab(MapTabSheet, "Maps");
  PageControl->addTab(SectTabSheet, "Transects");
  layout->addWidget(PageControl);
  ApplyButton = new QPushButton("Apply", this);
  ApplyButton->setDefault(true);
  CompareButton = new QPushButton(QString::fromStdString(context_.Text("Сравнить методы", "Compare methods")), this);
  CompareButton->setObjectName("CompareButton");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CompareButton);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  layout->addLayout(buttons);
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CompareButton, &QPushButton::clicked, this, [this] { CompareButtonClick(); });
  const double scale = logicalDpiX() / 96.0;
  resize(static_cast<int>(std::lround(360 * scale)), static_cast<int>(std::lround(260 * scale)));
}

void TInterMethodForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TInterMethodForm::FormActivate() {
  const TSurferState& surfer = context_.SurferState;
  SearchRadXMapEdit->setText(QString::fromStdString(FormatGeneral(surfer.SearchRadXMap)));
  SearchRadYMapEdit->setText(QString::fromStdString(FormatGeneral(surfer.SearchRadYMap)));
  SearchRadXSectEdit->setText(QString::fromStdString(FormatGeneral(surfer.SearchRadXSect)));
  SearchRadYSectEdit->setText(QString::fromStdString(FormatGeneral(surfer.SearchRadYSect)));
  SmoothPassMapEdit->setValue(surfer.SmoothPassMap);
  SmoothPassSectEdit->setValue(surfer.SmoothPassSect);
  MethodMapComboBox->setCurrentText(QString::fromStdString(surfer.InterMethodMap));
  MethodSectComboBox->setCurrentText(QString::fromStdString(surfer.InterMethodSect));
  KrigStdDevMapCheckBox->setChecked(surfer.KrigStdDevMap);
  BlankDistanceMapEdit->setText(QString::fromStdString(FormatGeneral(surfer.BlankDistanceMap)));
}

void TInterMethodForm::ApplyButtonClick() {
  TInterMethodPage page;
  page.MethodMap = MethodMapComboBox->currentText().toStdString();
  page.MethodSect = MethodSectComboBox->currentText().toStdString();
  page.SearchRadXMap = SearchRadXMapEdit->text().toStdString();
  page.SearchRadYMap = SearchRadYMapEdit->text().toStdString();
  page.SearchRadXSect = SearchRadXSectEdit->text().toStdString();
  page.SearchRadYSect = SearchRadYSectEdit->text().toStdString();
  page.SmoothPassMap = SmoothPassMapEdit->text().toStdString();
  page.SmoothPassSect = SmoothPassSectEdit->text().toStdString();
  page.KrigStdDevMap = KrigStdDevMapCheckBox->isChecked();
  page.BlankDistanceMap = BlankDistanceMapEdit->text().toStdString();
  const TInterMethodResult result = ApplyInterMethod(context_.SurferState, page);
  if (result.Error) {
    port_.ShowMessage(FieldErrorMessage(*result.Error, context_.ProgramState.RussianUse),
                      context_.Text("Информация", "Info"), MessageKind::Error);
    return;
  }
  if (result.Applied) accept();
}

}  // namespace zarnik

namespace zarnik {

void TInterMethodForm::CompareButtonClick() {
  const bool russian = context_.ProgramState.RussianUse;
  std::string text, svg, error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool built = BuildGriddingReport(context_.SurferState.DirName, russian, text, svg, error);
  QApplication::restoreOverrideCursor();
  if (!built) {
    port_.ShowMessage(context_.Text("Сначала постройте карту: ", "Make a map first: ") + error,
                      context_.Text("Информация", "Info"), MessageKind::Information);
    return;
  }
  TGriddingReportForm report(text, svg, russian, this);
  report.exec();
}

}  // namespace zarnik
