#include "gui/fmAxisTune.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "chart/AxisLabelFormat.h"
#include "chart/Chart.h"
#include "common/NumberFormat.h"
#include "gui/ProfileForm.h"
#include "model/ZarnikContext.h"
#include "profiles/AxisTuning.h"

namespace zarnik {

namespace {

// Offsets an axis returning to automatic limits keeps at both ends.
constexpr int kAutomaticOffset = 10;

TTunedAxis KindOf(const TChart& chart, const TChartAxis* axis) {
  if (axis == &chart.LeftAxis()) return TTunedAxis::Left;
  if (axis == &chart.TopAxis()) return TTunedAxis::Top;
  if (axis == &chart.BottomAxis()) return TTunedAxis::Bottom;
  return TTunedAxis::Extra;
}

// The decimals a fixed label format shows ("###0.000" shows 3); empty for the default format.
QString DigitsOfFormat(const QString& format) {
  const QString prefix = "###0.";
  if (!format.startsWith(prefix) || format.size() == prefix.size()) return {};
  const QString decimals = format.mid(prefix.size());
  if (decimals.count('0') != decimals.size()) return {};
  return QString::number(decimals.size());
}

}  // namespace

TFontChooser QtFontChooser() {
  return [](const QFont& current, QWidget* parent) -> std::optional<QFont> {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, current, parent);
    if (!chosen) return std::nullopt;
    return font;
  };
}

TfmAxisTune::TfmAxisTune(TZarnikContext& context, QWidget* parent)
    : QDialog(parent), context_(context), chooseFont_(QtFontChooser()) {
  FormCreate();
}

QString TfmAxisTune::Tr(const char* russian, const char* english) const {
  return QString::fromStdString(context_.Text(russian, english));
}

void TfmAxisTune::FormCreate() {
  setObjectName("fmAxisTune");
  auto* grid = new QGridLayout(this);
  auto named = [this](auto* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
  };
  QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
  QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  const char* labelNames[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
  const char* editNames[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
  for (int i = 0; i < 5; ++i) {
    *labels[i] = named(new QLabel(this), labelNames[i]);
    *edits[i] = named(new QLineEdit(this), editNames[i]);
    (*labels[i])->setBuddy(*edits[i]);
    grid->addWidget(*labels[i], i, 0);
    grid->addWidget(*edits[i], i, 1);
  }
  TitleLabel = named(new QLabel(this), "TitleLabel");
  TitleEdit = named(new QLineEdit(this), "TitleEdit");
  TitleLabel->setBuddy(TitleEdit);
  grid->addWidget(TitleLabel, 5, 0);
  grid->addWidget(TitleEdit, 5, 1, 1, 3);

  GridCheckBox = named(new QCheckBox(this), "GridCheckBox");
  AutoCheckBox = named(new QCheckBox(this), "AutoCheckBox");
  TitleFontButton = named(new QPushButton(this), "TitleFontButton");
  LabelFontButton = named(new QPushButton(this), "LabelFontButton");
  LineWidthLabel = named(new QLabel(this), "LineWidthLabel");
  LineWidthEdit = named(new QSpinBox(this), "LineWidthEdit");
  LineWidthEdit->setRange(1, 10);
  LineWidthLabel->setBuddy(LineWidthEdit);
  grid->addWidget(AutoCheckBox, 0, 2, 1, 2);
  grid->addWidget(GridCheckBox, 1, 2, 1, 2);
  grid->addWidget(TitleFontButton, 2, 2, 1, 2);
  grid->addWidget(LabelFontButton, 3, 2, 1, 2);
  grid->addWidget(LineWidthLabel, 4, 2);
  grid->addWidget(LineWidthEdit, 4, 3);

  ApplyButton = named(new QPushButton(this), "ApplyButton");
  CancelButton = named(new QPushButton(this), "CancelButton");
  ApplyButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  grid->addLayout(buttons, 6, 0, 1, 4);
  grid->setColumnStretch(1, 1);

  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(TitleFontButton, &QPushButton::clicked, this, [this] { TitleFontButtonClick(); });
  connect(LabelFontButton, &QPushButton::clicked, this, [this] { LabelFontButtonClick(); });
  for (QLineEdit* edit : {Edit1, Edit2}) connect(edit, &QLineEdit::textEdited, this, [this] { Edit1KeyDown(); });

  const double scale = logicalDpiY() / 96.0;
  resize(static_cast<int>(400 * scale), static_cast<int>(240 * scale));
  FormActivate();
}

void TfmAxisTune::FormActivate() {
  setWindowTitle(Tr("Настройка оси", "Axis settings"));
  Label1->setText(Tr("Минимум", "Minimum"));
  Label2->setText(Tr("Максимум", "Maximum"));
  Label3->setText(Tr("Интервал", "Interval"));
  Label4->setText(Tr("К-во делений", "Minor ticks amount"));
  Label5->setText(Tr("К-во разрядов", "Digit amount"));
  TitleLabel->setText(Tr("Заголовок", "Title"));
  GridCheckBox->setText(Tr("Сетка", "Grid"));
  AutoCheckBox->setText(Tr("Пределы автоматически", "Limits auto"));
  TitleFontButton->setText(Tr("Шрифт заголовка", "Title font"));
  LabelFontButton->setText(Tr("Шрифт шкалы", "Axis font"));
  LineWidthLabel->setText(Tr("Толщина оси", "Axis width"));
  ApplyButton->setText(Tr("Применить", "Apply"));
  CancelButton->setText(Tr("Закрыть", "Close"));
}

void TfmAxisTune::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TfmAxisTune::ShowForAxis(TProfileForm* form, TChartAxis* axis) {
  form_ = form;
  axis_ = axis;
  if (!form_ || !axis_) return;
  form_->Chart()->EnsureLayout();
  // The limits as the axis labels them: automatic limits carry every digit of a fit, which
  // the user would have to read and round by hand.
  Edit1->setText(FormatAxisValue(axis->Minimum(), axis->LabelFormat()));
  Edit2->setText(FormatAxisValue(axis->Maximum(), axis->LabelFormat()));
  Edit3->setText(QString::fromStdString(FormatGeneral(axis->Increment())));
  Edit4->setText(QString::number(axis->MinorTickCount()));
  Edit5->setText(DigitsOfFormat(axis->LabelFormat()));
  TitleEdit->setText(axis->Title());
  GridCheckBox->setChecked(axis->GridVisible());
  titleFont_ = axis->TitleFont();
  labelFont_ = axis->LabelFont();
  LineWidthEdit->setValue(axis->PenWidth());
  const int element = AxisElementIndex(KindOf(*form_->Chart(), axis), form_->WindowCode());
  const auto& state = form_->State();
  AutoCheckBox->setChecked(element >= static_cast<int>(state.size()) || !state[element].ManualLimits);
  FormActivate();
}

void TfmAxisTune::Edit1KeyDown() { AutoCheckBox->setChecked(false); }

void TfmAxisTune::TitleFontButtonClick() {
  if (auto font = chooseFont_ ? chooseFont_(titleFont_, this) : std::nullopt) titleFont_ = *font;
}

void TfmAxisTune::LabelFontButtonClick() {
  if (auto font = chooseFont_ ? chooseFont_(labelFont_, this) : std::nullopt) labelFont_ = *font;
}

bool TfmAxisTune::ApplyButtonClick() {
  if (!form_ || !axis_) return false;
  const TAxisTuneResult read = ReadAxisTuning({Edit1->text().toStdString(), Edit2->text().toStdString(),
                                               Edit3->text().toStdString(), Edit4->text().toStdString(),
                                               Edit5->text().toStdString()},
                                              context_.ProgramState.RussianUse);
  if (read.Status == TAxisApply::Ignored) return false;
  if (read.Status == TAxisApply::Invalid) {
    if (auto* edit = findChild<QLineEdit*>(QString::fromStdString(read.Error->Control))) {
      edit->setFocus();
      edit->selectAll();
    }
    context_.Ui().ShowMessage(read.Error->Message, context_.Text("Информация", "Info"), MessageKind::Error);
    return false;
  }
  const TAxisTuneNumbers& numbers = read.Numbers;
  TChart& chart = *form_->Chart();
  const TTunedAxis kind = KindOf(chart, axis_);
  const int code = form_->WindowCode();
  auto& state = form_->TunedState();
  const int element = AxisElementIndex(kind, code);
  // An X-Y diagram has no element 2 for its bottom axis: its limits are tuned without a record.
  const bool recorded = element < static_cast<int>(state.size());
  const TAxisLimitsChange change =
      AxisLimitsChange(AutoCheckBox->isChecked(), recorded && state[element].ManualLimits, axis_->Automatic());

  if (change.SetLimits) axis_->SetMinMax(numbers.Minimum, numbers.Maximum);
  if ((code == 7 || code == 8) && kind != TTunedAxis::Extra) {
    form_->SetRunningRange(axis_, numbers.Minimum, numbers.Maximum);
    if (state[0].IsoPycnShow) form_->RebuildIsopycnals();
  }
  axis_->SetIncrement(numbers.Increment);
  axis_->SetMinorTickCount(numbers.MinorTickCount);
  axis_->SetGridVisible(GridCheckBox->isChecked());
  if (recorded) state[element].ManualLimits = change.ManualLimits;
  if (change.ReturnToAutomatic) {
    axis_->SetAutomatic(true);
    axis_->SetMinimumOffset(kAutomaticOffset);
    axis_->SetMaximumOffset(kAutomaticOffset);
  }
  axis_->SetLabelFont(labelFont_);
  axis_->SetTitleFont(titleFont_);
  axis_->SetTitle(TitleEdit->text());
  axis_->SetLabelFormat(QString::fromStdString(numbers.LabelFormat));
  const int width = LineWidthEdit->value();
  axis_->SetPenWidth(width);
  axis_->SetPenColor(Qt::black);
  if (kind == TTunedAxis::Left) chart.SetFramePenWidth(width);
  chart.update();
  return true;
}

}  // namespace zarnik
