#include "gui/XYscatterForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "model/AnalysisMenu.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
constexpr int kCodeVerticalGradient = 44;
constexpr int kCodeXY = 47;
// "Верт. град. " and "Vert. grad. " both take 12 characters.
constexpr int kGradientPrefixLength = 12;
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
  for (const TVariableListLine& line : FillVariableLists(context_).Profiled) {
    XscatterComboBox->addItem(QString::fromStdString(line.Text), line.Code);
    YscatterComboBox->addItem(QString::fromStdString(line.Text), line.Code);
  }
  XscatterComboBox->setCurrentIndex(-1);
  YscatterComboBox->setCurrentIndex(-1);
  grid->addWidget(XLabel, 0, 0);
  grid->addWidget(XscatterComboBox, 0, 1);
  grid->addWidget(YLabel, 1, 0);
  grid->addWidget(YscatterComboBox, 1, 1);
  auto* buttons = new QHBoxLayout;
  ApplyButton = new QPushButton(this);
  ApplyButton->setObjectName("ApplyButton");
  CloseButton = new QPushButton(this);
  CloseButton->setObjectName("CloseButton");
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CloseButton);
  grid->addLayout(buttons, 2, 0, 1, 2);
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  const double scale = logicalDpiY() / 96.0;
  resize(static_cast<int>(360 * scale), static_cast<int>(130 * scale));
  FormActivate();
}

void TXYscatterForm::FormActivate() {
  setWindowTitle(QString::fromStdString(context_.Text("XY диаграмма", "XY diagram")));
  XLabel->setText(QString::fromStdString(context_.Text("Ось X", "X axis")));
  YLabel->setText(QString::fromStdString(context_.Text("Ось Y", "Y axis")));
  ApplyButton->setText(QString::fromStdString(context_.Text("Применить", "Apply")));
  CloseButton->setText(QString::fromStdString(context_.Text("Закрыть", "Close")));
}

std::pair<int, int> TXYscatterForm::Chosen(const QComboBox* box) const {
  const QString text = box->currentText();
  const std::string caption = text.toStdString();
  const int code = box->currentData().toInt();
  if (code == kCodeVerticalGradient) {
    // Characters, not bytes: the Russian prefix is twice as long in UTF-8.
    const std::string name = text.size() > kGradientPrefixLength ? text.mid(kGradientPrefixLength).toStdString() : std::string();
    return {kCodeVerticalGradient, AddIndexByName(context_, name)};
  }
  return {CodeByCaption(context_, caption), AddIndexByName(context_, caption)};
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
  if (openWindow_) openWindow_();
  accept();
  return true;
}

}  // namespace zarnik
