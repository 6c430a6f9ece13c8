#include "gui/TSAnalysForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/NumberFormat.h"
#include "common/UserInterfacePort.h"
#include "gui/DialogButtons.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

constexpr int kSurfaceTSBox = 6;

QLineEdit* NumberEdit(QWidget* parent, const char* name, const char* text) {
  auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
  edit->setObjectName(name);
  return edit;
}

void RunMap(TZarnikContext& context, const TMapRunOptions& options) {
  TMapRun run(context, options);
  run.BuildMap();
}

}  // namespace

TTSAnalysForm::TTSAnalysForm(TZarnikContext& context, TMapRunOptions options, TStartRun startRun, QWidget* parent)
    : QDialog(parent), context_(context), options_(options), startRun_(startRun ? std::move(startRun) : RunMap) {
  setObjectName("TSAnalysForm");
  auto* layout = new QVBoxLayout(this);
  ParamRadioGroup = new QGroupBox(this);
  ParamRadioGroup->setObjectName("ParamRadioGroup");
  auto* radios = new QVBoxLayout(ParamRadioGroup);
  for (auto& item : ParamItems) {
    item = new QRadioButton(ParamRadioGroup);
    radios->addWidget(item);
  }
  ParamItems[0]->setChecked(true);
  layout->addWidget(ParamRadioGroup);

  const auto group = [&](const char* name, QLineEdit* from, QLineEdit* to, int labelIndex) {
    auto* box = new QGroupBox(this);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    labels_[labelIndex] = new QLabel(box);
    labels_[labelIndex + 1] = new QLabel(box);
    from->setParent(box);
    to->setParent(box);
    row->addWidget(labels_[labelIndex]);
    row->addWidget(from);
    row->addWidget(labels_[labelIndex + 1]);
    row->addWidget(to);
    layout->addWidget(box);
    return box;
  };
  FromZEdit = NumberEdit(this, "FromZEdit", "0");
  ToZEdit = NumberEdit(this, "ToZEdit", "12000");
  FromTEdit = NumberEdit(this, "FromTEdit", "-2");
  ToTEdit = NumberEdit(this, "ToTEdit", "40");
  FromSEdit = NumberEdit(this, "FromSEdit", "0");
  ToSEdit = NumberEdit(this, "ToSEdit", "40");
  dTEdit = NumberEdit(this, "dTEdit", "0.1");
  dSEdit = NumberEdit(this, "dSEdit", "0.1");
  ZGroup = group("ZGroup", FromZEdit, ToZEdit, 0);
  TGroup = group("TGroup", FromTEdit, ToTEdit, 2);
  SGroup = group("SGroup", FromSEdit, ToSEdit, 4);
  auto* steps = new QHBoxLayout;
  labels_[6] = new QLabel(QStringLiteral("dT"), this);
  labels_[7] = new QLabel(QStringLiteral("dS"), this);
  steps->addWidget(labels_[6]);
  steps->addWidget(dTEdit);
  steps->addWidget(labels_[7]);
  steps->addWidget(dSEdit);
  layout->addLayout(steps);

  layout->addLayout(ApplyCloseButtons(*this, this, ApplyButton, CancelButton));
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  const double scale = logicalDpiY() / 96.0;
  resize(static_cast<int>(300 * scale), static_cast<int>(330 * scale));
  SetCaptions();
}

void TTSAnalysForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  SetCaptions();
}

void TTSAnalysForm::SetCaptions() {
  const auto text = [this](const char* russian, const char* english) {
    return QString::fromStdString(context_.Text(russian, english));
  };
  setWindowTitle(text("TS анализ", "TS analysis"));
  ParamRadioGroup->setTitle(text("Параметр", "Parameter"));
  ParamItems[0]->setText(text("толщина слоя", "layer thickness"));
  ParamItems[1]->setText(text("верхняя граница", "upper boundary"));
  ParamItems[2]->setText(text("нижняя граница", "lower boundary"));
  ParamItems[3]->setText(text("TS диаграмма", "TS diagram"));
  ZGroup->setTitle(QStringLiteral("Z"));
  TGroup->setTitle(QStringLiteral("T"));
  SGroup->setTitle(QStringLiteral("S"));
  for (int i = 0; i < 6; i += 2) {
    labels_[i]->setText(text("от", "from"));
    labels_[i + 1]->setText(text("до", "to"));
  }
  ApplyButton->setText(text("Применить", "Apply"));
  CancelButton->setText(text("Закрыть", "Close"));
}

bool TTSAnalysForm::ApplyButtonClick() {
  const std::array<QLineEdit*, 8> edits = {FromZEdit, ToZEdit, FromTEdit, ToTEdit, FromSEdit, ToSEdit, dTEdit, dSEdit};
  std::array<double, 8> values{};
  for (size_t i = 0; i < edits.size(); ++i) {
    const auto value = ParseDouble(edits[i]->text().toStdString());
    if (!value) {
      context_.Ui().ShowMessage("'" + edits[i]->text().toStdString() + "' is not a valid floating point value",
                                context_.Text("Ошибка", "Error"), MessageKind::Error);
      return false;
    }
    values[i] = *value;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  context_.ProgramState.FMapSurface = kSurfaceTSBox;
  TTSBox& box = options_.TSBox;
  box.ZFrom = values[0];
  box.ZTo = values[1];
  box.TFrom = values[2];
  box.TTo = values[3];
  box.SFrom = values[4];
  box.STo = values[5];
  box.dT = values[6];
  box.dS = values[7];
  box.Mode = 0;
  for (int i = 0; i < 4; ++i) {
    if (ParamItems[i]->isChecked()) box.Mode = i;
  }
  accept();
  startRun_(context_, options_);
  QApplication::restoreOverrideCursor();
  return true;
}

}  // namespace zarnik
