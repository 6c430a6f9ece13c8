#include "gui/TitleTuneForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chart/Chart.h"
#include "gui/ProfileForm.h"
#include "model/ZarnikContext.h"

namespace zarnik {

TTitleTuneForm::TTitleTuneForm(TZarnikContext& context, QWidget* parent)
    : QDialog(parent), context_(context), chooseFont_(QtFontChooser()) {
  FormCreate();
}

QString TTitleTuneForm::Tr(const char* russian, const char* english) const {
  return QString::fromStdString(context_.Text(russian, english));
}

void TTitleTuneForm::FormCreate() {
  setObjectName("TitleTuneForm");
  auto* grid = new QGridLayout(this);
  Label5 = new QLabel(this);
  Label5->setObjectName("Label5");
  TitleEdit = new QLineEdit(this);
  TitleEdit->setObjectName("TitleEdit");
  Label5->setBuddy(TitleEdit);
  TitleFontButton = new QPushButton(this);
  TitleFontButton->setObjectName("TitleFontButton");
  LegendCheckBox = new QCheckBox(this);
  LegendCheckBox->setObjectName("LegendCheckBox");
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(this);
  BitBtn2->setObjectName("BitBtn2");
  grid->addWidget(Label5, 0, 0);
  grid->addWidget(TitleEdit, 0, 1);
  grid->addWidget(TitleFontButton, 0, 2);
  grid->addWidget(LegendCheckBox, 1, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, 2, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(TitleFontButton, &QPushButton::clicked, this, [this] { TitleFontButtonClick(); });
  const double scale = logicalDpiY() / 96.0;
  resize(static_cast<int>(600 * scale), static_cast<int>(110 * scale));
  FormActivate();
}

void TTitleTuneForm::FormActivate() {
  setWindowTitle(Tr("Настройка графика", "Graph options"));
  Label5->setText(Tr("Заголовок", "Title"));
  TitleFontButton->setText(Tr("Шрифт", "Font"));
  LegendCheckBox->setText(Tr("Легенда", "Legend"));
  BitBtn1->setText(Tr("Применить", "Apply"));
  BitBtn2->setText(Tr("Закрыть", "Close"));
}

void TTitleTuneForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TTitleTuneForm::ShowTune(TProfileForm* form) {
  form_ = form;
  if (!form_ || form_->State().empty()) return;
  window_ = form_->State()[0];
  const TChart& chart = *form_->Chart();
  TitleEdit->setText(chart.Title());
  TitleEdit->setCursorPosition(0);
  LegendCheckBox->setChecked(chart.Legend().Visible());
  titleFont_ = chart.TitleFont();
  FormActivate();
}

void TTitleTuneForm::TitleFontButtonClick() {
  if (auto font = chooseFont_ ? chooseFont_(titleFont_, this) : std::nullopt) titleFont_ = *font;
}

void TTitleTuneForm::DoTune() {
  if (!form_ || form_->State().empty()) return;
  TChart& chart = *form_->Chart();
  chart.SetTitleFont(titleFont_);
  chart.SetTitle(TitleEdit->text());
  window_.LegendHidden = !LegendCheckBox->isChecked();
  // Only the legend choice is taken from the copy: the window may have changed its own state
  // (a station drawn, the mean shown) since the dialog was filled.
  form_->TunedState()[0].LegendHidden = window_.LegendHidden;
  form_->RefreshLegend();
  chart.update();
}

}  // namespace zarnik
