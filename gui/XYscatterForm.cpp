#include "gui/XYscatterForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "gui/VariableComboBox.h"
#include "model/AnalysisMenu.h"
#include "model/VariableLabels.h"
#include "model/VariableListLine.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
constexpr int kCodeXY = 47;
}  // namespace

TXYscatterForm::TXYscatterForm(TZarnikContext& context, std::function<void()> openWindow, QWidget* parent)
    : QDialog(parent), context_(context), openWindow_(std::move(openWindow)) {
  setObjectName("XYscatterForm");
  auto* grid = new QGridLayout(this);
  XLabel = new QLabel(this);
  YLabel = new QLabel(this);
  XscatterComboBox = new QComboBox(this);
  XscatterComboBox->setObjectName("XscatterComboBox");
  YscatterComboBox = new QComboBox(this);
  YscatterComboBox->setObjectName("YscatterComboBox");
  ZLabel = new QLabel(this);
  ZscatterComboBox = new QComboBox(this);
  ZscatterComboBox->setObjectName("ZscatterComboBox");
  grid->addWidget(XLabel, 0, 0);
  grid->addWidget(XscatterComboBox, 0, 1);
  grid->addWidget(YLabel, 1, 0);
  grid->addWidget(YscatterComboBox, 1, 1);
  grid->addWidget(ZLabel, 2, 0);
  grid->addWidget(ZscatterComboBox, 2, 1);
  auto* buttons = new QHBoxLayout;
  ApplyButton = new QPushButton(this);
  ApplyButton->setObjectName("ApplyButton");
  CloseButton = new QPushButton(this);
  CloseButton->setObjectName("CloseButton");
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CloseButton);
  grid->addLayout(buttons, 3, 0, 1, 2);
  ApplyButton->setDefault(true);
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  const double scale = logicalDpiY() / 96.0;
  resize(static_cast<int>(360 * scale), static_cast<int>(160 * scale));
  FormActivate();
}

void TXYscatterForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TXYscatterForm::FormActivate() {
  // The lists follow the catalogue; while it stays the same the last choice stays shown.
  const auto lines = FillVariableLists(context_).Profiled;
  ShowVariableLines(*XscatterComboBox, lines, false);
  ShowVariableLines(*YscatterComboBox, lines, false);
  ShowVariableLines(*ZscatterComboBox, lines, true, -1);
  setWindowTitle(QString::fromStdString(context_.Text("XY диаграмма", "XY diagram")));
  XLabel->setText(QString::fromStdString(context_.Text("Ось X", "X axis")));
  YLabel->setText(QString::fromStdString(context_.Text("Ось Y", "Y axis")));
  ZLabel->setText(QString::fromStdString(context_.Text("Цвет точек", "Colour by")));
  ApplyButton->setText(QString::fromStdString(context_.Text("Применить", "Apply")));
  CloseButton->setText(QString::fromStdString(context_.Text("Закрыть", "Close")));
}

std::pair<int, int> TXYscatterForm::Chosen(const QComboBox* box) const {
  return VariableOfListLine(context_, box->currentText().toStdString(), box->currentData().toInt());
}

bool TXYscatterForm::ApplyButtonClick() {
  if (XscatterComboBox->currentText().isEmpty() || YscatterComboBox->currentText().isEmpty()) return false;
  const auto [xCode, xIndex] = Chosen(XscatterComboBox);
  const auto [yCode, yIndex] = Chosen(YscatterComboBox);
  TProgramState& state = context_.ProgramState;
  state.FXVarCode = static_cast<std::uint8_t>(xCode);
  state.FXVarIndex = xIndex;
  state.FYVarCode = static_cast<std::uint8_t>(yCode);
  state.FYVarIndex = yIndex;
  state.FVarCode = kCodeXY;
  colour_ = ZscatterComboBox->currentText().isEmpty() ? std::pair<int, int>{-1, 0} : Chosen(ZscatterComboBox);
  if (openWindow_) openWindow_();
  accept();
  return true;
}

}  // namespace zarnik
