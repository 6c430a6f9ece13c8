#include "gui/ProfileTuneForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "chart/Chart.h"
#include "common/NumberFormat.h"
#include "gui/ColorBox.h"
#include "gui/ProfileForm.h"
#include "gui/RadioGroup.h"
#include "model/AnalysisMenu.h"
#include "model/ZarnikContext.h"
#include "profiles/ProfileTuning.h"

namespace zarnik {

namespace {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QSpinBox* UpDown(QWidget* parent, const char* name) {
  auto* box = Named(new QSpinBox(parent), name);
  box->setRange(1, 10);
  return box;
}

QIcon Glyph(TSymbolKind kind, const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 1));
  painter.setBrush(color);
  DrawSymbol(painter, kind, QPointF(8, 8), 5);
  return QIcon(pixmap);
}

}  // namespace

TProfileTuneForm::TProfileTuneForm(TZarnikContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  FormCreate();
}

QString TProfileTuneForm::Tr(const char* russian, const char* english) const {
  return QString::fromStdString(context_.Text(russian, english));
}

QWidget* TProfileTuneForm::CreateLookControls() {
  auto* panel = new QWidget(this);
  auto* layout = new QGridLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  TypeRadioGroup = Named(new TRadioGroup(3, panel), "TypeRadioGroup");
  layout->addWidget(TypeRadioGroup, 0, 0, 1, 2);
  Label21 = Named(new QLabel(panel), "Label21");
  layout->addWidget(Label21, 1, 0, 1, 2);
  auto* symbols = new QHBoxLayout;
  QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
  const char* names[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"};
  for (int i = 0; i < 4; ++i) {
    *buttons[i] = Named(new QRadioButton(panel), names[i]);
    symbols->addWidget(*buttons[i]);
  }
  symbols->addStretch();
  layout->addLayout(symbols, 2, 0, 1, 2);
  RazmerLabel = Named(new QLabel(panel), "RazmerLabel");
  RazmerEdit = UpDown(panel, "RazmerEdit");
  LineWidthLabel = Named(new QLabel(panel), "LineWidthLabel");
  LineWidthEdit = UpDown(panel, "LineWidthEdit");
  Label22 = Named(new QLabel(panel), "Label22");
  ProfileColorBox = Named(new TColorBox(panel), "ProfileColorBox");
  layout->addWidget(RazmerLabel, 3, 0);
  layout->addWidget(RazmerEdit, 3, 1);
  layout->addWidget(LineWidthLabel, 4, 0);
  layout->addWidget(LineWidthEdit, 4, 1);
  layout->addWidget(Label22, 5, 0);
  layout->addWidget(ProfileColorBox, 5, 1);
  layout->setRowStretch(6, 1);
  return panel;
}

QWidget* TProfileTuneForm::CreateWindowControls() {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  LeftAxisRadioGroup = Named(new TRadioGroup(2, panel), "LeftAxisRadioGroup");
  SigmaPotCheckBox = Named(new QCheckBox(LeftAxisRadioGroup), "SigmaPotCheckBox");
  LeftAxisRadioGroup->layout()->addWidget(SigmaPotCheckBox);
  layout->addWidget(LeftAxisRadioGroup);

  IsoPycnCheckBox = Named(new QCheckBox(panel), "IsoPycnCheckBox");
  layout->addWidget(IsoPycnCheckBox);
  IsoPycnPanel = Named(new QWidget(panel), "IsoPycnPanel");
  auto* isopycnals = new QGridLayout(IsoPycnPanel);
  isopycnals->setContentsMargins(12, 0, 0, 0);
  IsoPycnColorLabel = Named(new QLabel(IsoPycnPanel), "IsoPycnColorLabel");
  IsoPycnColorBox = Named(new TColorBox(IsoPycnPanel), "IsoPycnColorBox");
  IsoPycnStepLabel = Named(new QLabel(IsoPycnPanel), "IsoPycnStepLabel");
  IsoPycnStepEdit = Named(new QLineEdit(IsoPycnPanel), "IsoPycnStepEdit");
  IsoPycnFreqLabel = Named(new QLabel(IsoPycnPanel), "IsoPycnFreqLabel");
  IsoPycnFreqEdit = UpDown(IsoPycnPanel, "IsoPycnFreqEdit");
  IsoPycnTypeRadioGroup = Named(new TRadioGroup(2, IsoPycnPanel), "IsoPycnTypeRadioGroup");
  isopycnals->addWidget(IsoPycnColorLabel, 0, 0);
  isopycnals->addWidget(IsoPycnColorBox, 0, 1);
  isopycnals->addWidget(IsoPycnStepLabel, 1, 0);
  isopycnals->addWidget(IsoPycnStepEdit, 1, 1);
  isopycnals->addWidget(IsoPycnFreqLabel, 2, 0);
  isopycnals->addWidget(IsoPycnFreqEdit, 2, 1);
  isopycnals->addWidget(IsoPycnTypeRadioGroup, 3, 0, 1, 2);
  layout->addWidget(IsoPycnPanel);

  Label1 = Named(new QLabel(panel), "Label1");
  MinMaxCheckBox = Named(new QCheckBox(panel), "MinMaxCheckBox");
  RMSCheckBox = Named(new QCheckBox(panel), "RMSCheckBox");
  layout->addWidget(Label1);
  layout->addWidget(MinMaxCheckBox);
  layout->addWidget(RMSCheckBox);

  QCPanel = Named(new QWidget(panel), "QCPanel");
  auto* flags = new QVBoxLayout(QCPanel);
  flags->setContentsMargins(0, 0, 0, 0);
  Label3 = Named(new QLabel(QCPanel), "Label3");
  QCShowCheckListBox = Named(new QListWidget(QCPanel), "QCShowCheckListBox");
  QCShowCheckListBox->setFlow(QListView::LeftToRight);
  QCShowCheckListBox->setWrapping(true);
  QCShowCheckListBox->setFixedHeight(QCShowCheckListBox->fontMetrics().height() * 4);
  for (int flag = 1; flag <= 9; ++flag) {
    auto* item = new QListWidgetItem(QString::number(flag), QCShowCheckListBox);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
  }
  flags->addWidget(Label3);
  flags->addWidget(QCShowCheckListBox);
  layout->addWidget(QCPanel);
  layout->addStretch();
  return panel;
}

void TProfileTuneForm::FormCreate() {
  setObjectName("ProfileTuneForm");
  auto* main = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  variablesPanel_ = new QWidget(this);
  auto* variables = new QVBoxLayout(variablesPanel_);
  variables->setContentsMargins(0, 0, 0, 0);
  AddVarLabel = Named(new QLabel(variablesPanel_), "AddVarLabel");
  AddVarComboBox = Named(new QComboBox(variablesPanel_), "AddVarComboBox");
  VarListBox = Named(new QListWidget(variablesPanel_), "VarListBox");
  variables->addWidget(AddVarLabel);
  variables->addWidget(AddVarComboBox);
  variables->addWidget(VarListBox, 1);
  columns->addWidget(variablesPanel_, 1);
  columns->addWidget(CreateLookControls());
  columns->addWidget(CreateWindowControls());
  main->addLayout(columns, 1);
  auto* buttons = new QHBoxLayout;
  ApplyButton = Named(new QPushButton(this), "ApplyButton");
  CancelButton = Named(new QPushButton(this), "CancelButton");
  ApplyButton->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  main->addLayout(buttons);

  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(AddVarComboBox, &QComboBox::activated, this, [this] { AddVarComboBoxChange(); });
  connect(VarListBox, &QListWidget::itemClicked, this, [this] { VarListBoxClick(); });
  connect(ProfileColorBox, &TColorBox::ColorChanged, this, [this] { ProfileColorBoxChange(); });
  connect(IsoPycnColorBox, &TColorBox::ColorChanged, this, [this] { ProfileColorBoxChange(); });
  connect(IsoPycnStepEdit, &QLineEdit::textEdited, this, [this] { IsoPycnStepEditKeyDown(); });
  connect(IsoPycnCheckBox, &QCheckBox::clicked, this, [this] { IsoPycnCheckBoxClick(); });
  connect(QCShowCheckListBox, &QListWidget::itemChanged, this, [this] { QCShowCheckListBoxClick(); });
  connect(LeftAxisRadioGroup->Buttons(), &QButtonGroup::idClicked, this, [this] { LeftAxisRadioGroupClick(); });

  ProfileColorBoxChange();
  const double scale = logicalDpiY() / 96.0;
  designSize_ = QSize(static_cast<int>(620 * scale), static_cast<int>(400 * scale));
  resize(designSize_);
  FormActivate();
}

void TProfileTuneForm::FormActivate() {
  setWindowTitle(Tr("Настройка профилей", "Profile options"));
  AddVarLabel->setText(Tr("Добавить переменную", "Add variable"));
  TypeRadioGroup->setTitle(Tr("Вид профиля", "Profile type"));
  TypeRadioGroup->SetItems({Tr("Линия", "Line"), Tr("Линия и символы", "Line and symbols"), Tr("Символы", "Symbols")});
  Label21->setText(Tr("Символы", "Symbols"));
  RazmerLabel->setText(Tr("Размер символа", "Symbol size"));
  LineWidthLabel->setText(Tr("Толщина линии", "Line width"));
  Label22->setText(Tr("Цвет", "Color"));
  LeftAxisRadioGroup->setTitle(Tr("Вертикальная ось", "Vertical axis"));
  LeftAxisRadioGroup->SetItems({Tr("Глубина", "Depth"), Tr("Плотность", "Density")});
  SigmaPotCheckBox->setText(Tr("Пот. плотность", "Pot. density"));
  IsoPycnCheckBox->setText(Tr("Изопикны на T,S кривой", "Isopycnals on TS-plot"));
  IsoPycnColorLabel->setText(Tr("Цвет", "Color"));
  IsoPycnStepLabel->setText(Tr("Шаг", "Step"));
  IsoPycnFreqLabel->setText(Tr(" Частота подписей", " Label freq"));
  IsoPycnTypeRadioGroup->setTitle(Tr("Тип линии", "Line type"));
  IsoPycnTypeRadioGroup->SetItems({Tr("пунктир", "dash"), Tr("сплошная", "solid")});
  Label1->setText(Tr("Статистика", "Statistics"));
  MinMaxCheckBox->setText(Tr("Мин Макс", "Min Max"));
  RMSCheckBox->setText(Tr("+/- c.к.о.", "+/- rms"));
  Label3->setText("Show QC");
  ApplyButton->setText(Tr("Применить", "Apply"));
  CancelButton->setText(Tr("Закрыть", "Close"));
}

void TProfileTuneForm::showEvent(QShowEvent* event) {
  FormActivate();
  QDialog::showEvent(event);
}

void TProfileTuneForm::FillAddVarList() {
  AddVarComboBox->clear();
  for (const TVariableListLine& line : FillVariableLists(context_).Profiled)
    AddVarComboBox->addItem(QString::fromStdString(line.Text), line.Code);
  AddVarComboBox->setCurrentIndex(-1);
}

int TProfileTuneForm::SymbolKind() const {
  const QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
  for (int i = 0; i < 4; ++i)
    if (buttons[i]->isChecked()) return i;
  return 0;
}

void TProfileTuneForm::SetSymbolKind(int kind) {
  QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
  buttons[kind >= 0 && kind < 4 ? kind : 0]->setChecked(true);
}

void TProfileTuneForm::ShowForProfiles(TProfileForm* form, TLineSeries* series) {
  form_ = form;
  series_ = series;
  if (!form_) return;
  filling_ = true;
  stepTyped_ = false;
  const TProgramState& program = context_.ProgramState;
  const auto& state = form_->State();
  const int code = form_->WindowCode();
  const bool all = series_ == nullptr;
  FillAddVarList();
  AddVarComboBox->setVisible(all && AddingControlsShown(code));
  AddVarLabel->setVisible(all && AddingControlsShown(code));
  LeftAxisRadioGroup->setVisible(all && AddingControlsShown(code));
  VarListBox->setVisible(all);
  // One series has no variable list: the dialog shrinks to the controls it shows.
  variablesPanel_->setVisible(all);
  RMSCheckBox->setChecked(program.RMSshow);
  MinMaxCheckBox->setChecked(program.MinMaxShow);
  SigmaPotCheckBox->setChecked(program.FPotentialDensity);
  QCPanel->setVisible(QualityFlagPanelShown(program.FDataSource, code));
  flagSwitches_ = form_->FlagSwitches();
  for (int flag = 0; flag < 9; ++flag)
    QCShowCheckListBox->item(flag)->setCheckState(flagSwitches_[flag] ? Qt::Checked : Qt::Unchecked);
  if (all) {
    form_->ForgetZoom();
    const auto& window = state[0];
    LeftAxisRadioGroup->SetItemIndex(window.DensityAxis ? 1 : 0);
    SigmaPotCheckBox->setEnabled(window.DensityAxis);
    IsoPycnCheckBox->setChecked(window.IsoPycnShow);
    const bool isopycnals = IsopycnalControlsEnabled(code);
    IsoPycnCheckBox->setEnabled(isopycnals);
    if (isopycnals) {
      IsoPycnColorBox->SetSelected(window.IsoPycnColor);
      IsoPycnStepEdit->setText(QString::fromStdString(FormatGeneral(window.IsoPycnStep)));
      IsoPycnFreqEdit->setValue(window.IsoPycnLabelFreq);
      IsoPycnTypeRadioGroup->SetItemIndex(window.IsoPycnSolid ? 1 : 0);
    }
    IsoPycnPanel->setVisible(isopycnals && window.IsoPycnShow);
    VarListBox->clear();
    for (size_t element = 1; element < state.size(); ++element)
      VarListBox->addItem(QString::fromStdString(VarListCaption(context_, state[element])));
    VarListBox->setCurrentRow(0);
    filling_ = false;
    VarListBoxClick();
  } else {
    const TProfileLook look = LookOfSeries(TProfileForm::StyleOfSeries(*series_));
    TypeRadioGroup->SetItemIndex(look.ProfileType);
    SetSymbolKind(look.SymbolKind);
    RazmerEdit->setValue(look.SymbolSize);
    LineWidthEdit->setValue(look.LineWidth);
    ProfileColorBox->SetSelected(look.Color);
    IsoPycnPanel->setVisible(false);
    IsoPycnCheckBox->setEnabled(false);
  }
  filling_ = false;
  ProfileColorBoxChange();
  FormActivate();
  if (all)
    resize(designSize_);
  else
    adjustSize();
}

void TProfileTuneForm::VarListBoxClick() {
  if (!form_) return;
  const auto& state = form_->State();
  const int element = VarListBox->currentRow() + 1;
  if (element < 1 || element >= static_cast<int>(state.size())) return;
  const TProfileLook look = LookOfElement(state[element]);
  SetSymbolKind(look.SymbolKind);
  RazmerEdit->setValue(look.SymbolSize);
  LineWidthEdit->setValue(look.LineWidth);
  ProfileColorBox->SetSelected(look.Color);
  TypeRadioGroup->SetItemIndex(look.ProfileType);
  IsoPycnCheckBox->setChecked(state[0].IsoPycnShow);
  LeftAxisRadioGroup->SetItemIndex(state[0].DensityAxis ? 1 : 0);
  SigmaPotCheckBox->setEnabled(state[0].DensityAxis);
}

void TProfileTuneForm::AddVarComboBoxChange() {
  if (!form_ || series_ || AddVarComboBox->currentText().isEmpty()) return;
  const QString caption = AddVarComboBox->currentText();
  const auto [code, index] = VariableOfListLine(context_, caption.toStdString(), AddVarComboBox->currentData().toInt());
  VarListBox->addItem(caption);
  form_->AddTunedVariable(code, index, caption);
  // The new variable's look is what Apply changes next, so the controls show it.
  VarListBox->setCurrentRow(VarListBox->count() - 1);
  VarListBoxClick();
}

void TProfileTuneForm::ProfileColorBoxChange() {
  const QColor color = QtColor(ProfileColorBox->Selected());
  const TSymbolKind kinds[] = {TSymbolKind::Circle, TSymbolKind::Triangle, TSymbolKind::Square, TSymbolKind::Diamond};
  QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
  for (int i = 0; i < 4; ++i) buttons[i]->setIcon(Glyph(kinds[i], color));
}

void TProfileTuneForm::IsoPycnCheckBoxClick() { IsoPycnPanel->setVisible(IsoPycnCheckBox->isChecked()); }

void TProfileTuneForm::LeftAxisRadioGroupClick() { SigmaPotCheckBox->setEnabled(LeftAxisRadioGroup->ItemIndex() == 1); }

void TProfileTuneForm::QCShowCheckListBoxClick() {
  if (filling_) return;
  for (int flag = 0; flag < 9; ++flag) flagSwitches_[flag] = QCShowCheckListBox->item(flag)->checkState() == Qt::Checked;
  if (form_) {
    form_->SetFlagSwitches(flagSwitches_);
    form_->Chart()->update();
  }
}

bool TProfileTuneForm::ApplyButtonClick() {
  if (!form_) return false;
  TProfileLook look;
  look.ProfileType = std::max(0, TypeRadioGroup->ItemIndex());
  look.SymbolKind = SymbolKind();
  look.SymbolSize = RazmerEdit->value();
  look.LineWidth = LineWidthEdit->value();
  look.Color = ProfileColorBox->Selected();
  if (series_) {
    form_->TuneSeries(series_, SeriesStyleOfLook(look));
    return true;
  }
  TProfileTuneControls controls;
  controls.Look = look;
  controls.DensityAxis = LeftAxisRadioGroup->ItemIndex() == 1;
  controls.PotentialDensity = SigmaPotCheckBox->isChecked();
  controls.IsoPycnShow = IsoPycnCheckBox->isChecked();
  controls.IsoPycnColor = IsoPycnColorBox->Selected();
  controls.IsoPycnStep = IsoPycnStepEdit->text().toStdString();
  controls.IsoPycnStepTyped = stepTyped_;
  controls.IsoPycnLabelFreq = IsoPycnFreqEdit->value();
  controls.IsoPycnSolid = IsoPycnTypeRadioGroup->ItemIndex() == 1;
  controls.RMSshow = RMSCheckBox->isChecked();
  controls.MinMaxShow = MinMaxCheckBox->isChecked();
  const TProfileTuneOutcome outcome = ApplyProfileTuning(form_->TunedState(), VarListBox->currentRow() + 1, controls,
                                                         context_.ProgramState, context_.ProgramState.RussianUse);
  if (outcome.Error) {
    IsoPycnStepEdit->setFocus();
    IsoPycnStepEdit->selectAll();
    context_.Ui().ShowMessage(outcome.Error->Message, context_.Text("Информация", "Info"), MessageKind::Error);
    return false;
  }
  form_->ApplyTunedState(outcome.Redraw);
  if (outcome.Isopycnals == TIsopycnalAction::Rebuild)
    form_->RebuildIsopycnals();
  else
    form_->RemoveIsopycnals();
  return true;
}

}  // namespace zarnik
