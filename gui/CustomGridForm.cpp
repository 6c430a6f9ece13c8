#include "gui/CustomGridForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/NumberFormat.h"
#include "gui/SchemeForm.h"
#include "model/ZarnikContext.h"
#include "stationmap/CustomGrid.h"

namespace zarnik {

namespace {
QLabel* NavyLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  label->setPalette(palette);
  return label;
}
}  // namespace

TCustomGridForm::TCustomGridForm(TZarnikContext& context, TSchemeForm& scheme, QWidget* parent)
    : QDialog(parent), context_(context), scheme_(scheme) {
  setModal(false);
  auto* layout = new QVBoxLayout(this);

  GroupBox2 = new QGroupBox(this);
  auto* steps = new QGridLayout(GroupBox2);
  StepLongLabel = NavyLabel(GroupBox2);
  StepLatLabel = NavyLabel(GroupBox2);
  StepLongEdit = new QLineEdit(GroupBox2);
  StepLatEdit = new QLineEdit(GroupBox2);
  steps->addWidget(StepLongLabel, 0, 0);
  steps->addWidget(StepLongEdit, 0, 1);
  steps->addWidget(StepLatLabel, 1, 0);
  steps->addWidget(StepLatEdit, 1, 1);
  layout->addWidget(GroupBox2);

  GroupBox1 = new QGroupBox(this);
  auto* shifts = new QGridLayout(GroupBox1);
  ShiftLongLabel = NavyLabel(GroupBox1);
  ShiftLatLabel = NavyLabel(GroupBox1);
  ShiftLongEdit = new QLineEdit(GroupBox1);
  ShiftLatEdit = new QLineEdit(GroupBox1);
  shifts->addWidget(ShiftLongLabel, 0, 0);
  shifts->addWidget(ShiftLongEdit, 0, 1);
  shifts->addWidget(ShiftLatLabel, 1, 0);
  shifts->addWidget(ShiftLatEdit, 1, 1);
  layout->addWidget(GroupBox1);

  AngleGridLabel = NavyLabel(this);
  AngleGridEdit = new QLineEdit(this);
  layout->addWidget(AngleGridLabel);
  layout->addWidget(AngleGridEdit);

  CloseGridButton = new QPushButton(this);
  ApplyButton = new QPushButton(this);
  CancelButton = new QPushButton(this);
  layout->addWidget(CloseGridButton);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  // Enter applies the typed spacings; Escape closes like Cancel.
  ApplyButton->setDefault(true);
  connect(ApplyButton, &QPushButton::clicked, this, &TCustomGridForm::ApplyButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TCustomGridForm::CancelButtonClick);
  connect(CloseGridButton, &QPushButton::clicked, this, &TCustomGridForm::CloseGridButtonClick);

  // The design size, scaled like the font.
  double scale = logicalDpiY() / 96.0;
  resize(static_cast<int>(RoundHalfEvenToInt(244 * scale)), static_cast<int>(RoundHalfEvenToInt(331 * scale)));
  FormActivate();
}

void TCustomGridForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TCustomGridForm::FormActivate() {
  auto text = [&](const char* russian, const char* english) {
    return QString::fromStdString(context_.Text(russian, english));
  };
  setWindowTitle(text("Сетка расстояний", "Custom grid"));
  GroupBox1->setTitle(text("Смещение сетки", "Grid shift"));
  GroupBox2->setTitle(text("Шаг сетки", "Grid size"));
  ShiftLongLabel->setText(text("по X, мили", "X, miles"));
  StepLongLabel->setText(text("по X, мили", "X, miles"));
  ShiftLatLabel->setText(text("по Y, мили", "Y, miles"));
  StepLatLabel->setText(text("по Y, мили", "Y, miles"));
  AngleGridLabel->setText(text("Угол наклона сетки", "Tilt grid angle"));
  ApplyButton->setText(text("Применить", "Apply"));
  CancelButton->setText(text("Закрыть", "Close"));
  CloseGridButton->setText(text("Убрать сетку", "Remove grid"));

  const TProgramState& s = context_.ProgramState;
  ShiftLongEdit->setText(QString::fromStdString(FormatGeneral(s.FGridShiftX)));
  ShiftLatEdit->setText(QString::fromStdString(FormatGeneral(s.FGridShiftY)));
  StepLongEdit->setText(QString::fromStdString(FormatGeneral(s.FGridStepX)));
  StepLatEdit->setText(QString::fromStdString(FormatGeneral(s.FGridStepY)));
  AngleGridEdit->setText(QString::fromStdString(FormatGeneral(s.FGridAngle)));
}

bool TCustomGridForm::ReadEdit(QLineEdit* edit, double& value) {
  std::string text = edit->text().toStdString();
  auto number = ParseDouble(text);
  if (!number) {
    context_.Ui().ShowMessage(context_.Text("'" + text + "' не является правильным числом",
                                            "'" + text + "' is not a valid floating point value"),
                              context_.Text("Информация", "Info"), MessageKind::Error);
    edit->setFocus();
    return false;
  }
  value = *number;
  return true;
}

void TCustomGridForm::ApplyButtonClick() {
  TProgramState& s = context_.ProgramState;
  if (!ReadEdit(ShiftLongEdit, s.FGridShiftX) || !ReadEdit(ShiftLatEdit, s.FGridShiftY)) return;
  double stepX = 0, stepY = 0;
  if (!ReadEdit(StepLongEdit, stepX) || !ReadEdit(StepLatEdit, stepY)) return;
  // Lines that never advance would never reach the edge of the map.
  for (auto [step, edit] : {std::pair{stepX, StepLongEdit}, std::pair{stepY, StepLatEdit}}) {
    if (!GridStepUsable(step)) {
      context_.Ui().ShowMessage(
          context_.Text("Шаг сетки должен быть больше нуля", "Grid size must be greater than zero"),
          context_.Text("Информация", "Info"), MessageKind::Warning);
      edit->setFocus();
      return;
    }
  }
  s.FGridStepX = stepX;
  s.FGridStepY = stepY;
  double angle = 0;
  if (!ReadEdit(AngleGridEdit, angle)) return;
  s.FGridAngle = NormalizedGridAngle(angle);
  s.FCustomGridShown = true;
  scheme_.Repaint();
}

void TCustomGridForm::CancelButtonClick() { close(); }

void TCustomGridForm::CloseGridButtonClick() {
  context_.ProgramState.FCustomGridShown = false;
  close();
  scheme_.Repaint();
}

}  // namespace zarnik
