#include "gui/AskSectForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "gui/RunDialogFooter.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "surfer/SectionRequest.h"

namespace zarnik {

namespace {

constexpr int kBarMaximum = 100;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QGroupBox* RadioGroup(QWidget* parent, QButtonGroup*& buttons, QRadioButton** items, int count) {
  auto* box = new QGroupBox(parent);
  auto* layout = new QVBoxLayout(box);
  buttons = new QButtonGroup(box);
  for (int i = 0; i < count; ++i) {
    items[i] = new QRadioButton(box);
    buttons->addButton(items[i], i);
    layout->addWidget(items[i]);
  }
  return box;
}

void SelectItem(QButtonGroup* buttons, int index) {
  if (QAbstractButton* button = buttons->button(index)) {
    button->setChecked(true);
    return;
  }
  // No item: an exclusive group only lets go of its choice while it is not exclusive.
  buttons->setExclusive(false);
  for (QAbstractButton* button : buttons->buttons()) button->setChecked(false);
  buttons->setExclusive(true);
}

}  // namespace

TAskSectForm::TAskSectForm(TZarnikContext& context, const TAnalysisRequest& request, TSectionRunOptions runOptions,
                           QWidget* parent)
    : QDialog(parent), context_(context), runOptions_(std::move(runOptions)) {
  setObjectName("AskSectForm");
  auto* layout = new QGridLayout(this);

  QRadioButton* layerItems[2] = {};
  LayerTypeRadioGroup3 = RadioGroup(this, LayerTypeButtons, layerItems, 2);
  DepthLayerItem = layerItems[0];
  IsopycnalLayerItem = layerItems[1];
  DepthLayerItem->setChecked(true);
  layout->addWidget(LayerTypeRadioGroup3, 0, 0);

  LayerPanel3 = new QWidget(this);
  auto* layerLayout = new QHBoxLayout(LayerPanel3);
  FromLabel = new QLabel(LayerPanel3);
  FromValueEdit3 = new QLineEdit("0", LayerPanel3);
  ToLabel = new QLabel(LayerPanel3);
  ToValueEdit3 = new QLineEdit("100", LayerPanel3);
  for (QWidget* widget : {static_cast<QWidget*>(FromLabel), static_cast<QWidget*>(FromValueEdit3),
                          static_cast<QWidget*>(ToLabel), static_cast<QWidget*>(ToValueEdit3)})
    layerLayout->addWidget(widget);
  layout->addWidget(LayerPanel3, 1, 0);
  SigmaPotCheckBox = new QCheckBox(this);
  layout->addWidget(SigmaPotCheckBox, 2, 0);

  SectionTypeRadioGroup = RadioGroup(this, SectionTypeButtons, SectionTypeItems, 5);
  layout->addWidget(SectionTypeRadioGroup, 0, 1, 2, 1);
  AutoSectTypeCheckBox = new QCheckBox(this);
  AutoSectTypeCheckBox->setChecked(true);
  layout->addWidget(AutoSectTypeCheckBox, 2, 1);

  ZeroSufPanel = new QWidget(this);
  auto* zeroLayout = new QVBoxLayout(ZeroSufPanel);
  ZeroSufLabel = new QLabel(ZeroSufPanel);
  ZeroSufEdit = new QLineEdit("300", ZeroSufPanel);
  CurrentRadioGroup = RadioGroup(ZeroSufPanel, CurrentButtons, CurrentItems, 3);
  CurrentItems[0]->setChecked(true);
  zeroLayout->addWidget(ZeroSufLabel);
  zeroLayout->addWidget(ZeroSufEdit);
  zeroLayout->addWidget(CurrentRadioGroup);
  layout->addWidget(ZeroSufPanel, 0, 2, 3, 1);

  NumberStationsCheckBox = new QCheckBox(this);
  NumberStationsCheckBox->setChecked(true);
  ShowGapCheckBox = new QCheckBox(this);
  ShowGapCheckBox->setChecked(true);
  layout->addWidget(NumberStationsCheckBox, 3, 0);
  layout->addWidget(ShowGapCheckBox, 3, 1);

  footer_ = new TRunDialogFooter(*this);
  ProgressBar = footer_->ProgressBar;
  ProgressBar->setRange(0, kBarMaximum);
  ProgressPanel = footer_->ProgressPanel;
  ApplyButton = footer_->ApplyButton;
  CancelButton = footer_->CancelButton;
  layout->addWidget(footer_, 4, 0, 1, 3);

  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(SectionTypeButtons, &QButtonGroup::idClicked, this, [this](int) { AutoSectTypeCheckBox->setChecked(false); });
  connect(LayerTypeButtons, &QButtonGroup::idClicked, this,
          [this](int id) { SigmaPotCheckBox->setEnabled(id == 1); });
  Prepare(request, runOptions_);
  SetTexts();
}

void TAskSectForm::Prepare(const TAnalysisRequest& request, TSectionRunOptions runOptions) {
  runOptions_ = std::move(runOptions);
  ZeroSufPanel->setVisible(request.ReferenceDepthPanel);
}

void TAskSectForm::SetTexts() {
  const bool russian = context_.ProgramState.RussianUse;
  const auto text = [russian](const char* ru, const char* en) { return QString::fromUtf8(russian ? ru : en); };
  const int code = context_.ProgramState.FVarCode;
  const std::string name = code < VarCount ? VariableName(context_.VarInfo[code], russian) : std::string();
  setWindowTitle(Q(name) + text(". Построение разреза", ". Vertical section creating"));
  LayerTypeRadioGroup3->setTitle(text("Слой", "Layer"));
  DepthLayerItem->setText(text("В слое глубин", "Depth layer"));
  IsopycnalLayerItem->setText(text("В слое изопикн", "Isopycnic layer"));
  FromLabel->setText(text("от", "from"));
  ToLabel->setText(text("до", "to"));
  SigmaPotCheckBox->setText(text("Потенциальная плотность", "Potential density"));
  SectionTypeRadioGroup->setTitle(text("Разрез по", "Section along"));
  SectionTypeItems[0]->setText(text("Долготе", "Longitude"));
  SectionTypeItems[1]->setText(text("Широте", "Latitude"));
  SectionTypeItems[2]->setText(text("Расстоянию", "Distance"));
  SectionTypeItems[3]->setText(text("Расстоянию (по отметкам)", "Distance (marks)"));
  SectionTypeItems[4]->setText(text("Времени", "Time"));
  AutoSectTypeCheckBox->setText(text("Автоматически", "Auto"));
  ZeroSufLabel->setText(text("Нулевая поверхность", "Reference layer"));
  CurrentRadioGroup->setTitle(text("Течение", "Current"));
  CurrentItems[0]->setText(text("По нормали к разрезу", "Normal"));
  CurrentItems[1]->setText(text("Меридиональная составл.", "Meridional"));
  CurrentItems[2]->setText(text("Зональная составл.", "Zonal"));
  NumberStationsCheckBox->setText(text("Номера станций на разрезе", "Station numbers on top axis"));
  ShowGapCheckBox->setText(text("Закрашивать края", "Fill edges"));
  footer_->SetTexts(russian);
}

void TAskSectForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TAskSectForm::FormActivate() {
  const auto& state = context_.ProgramState;
  SetTexts();
  SelectItem(CurrentButtons, state.FCurrentType);
  SelectItem(SectionTypeButtons, state.FSectionKindManual ? state.FSectionKind : -1);
  AutoSectTypeCheckBox->setChecked(!state.FSectionKindManual);
  SelectItem(LayerTypeButtons, state.FLayerType == 2 ? 1 : 0);
  SigmaPotCheckBox->setEnabled(state.FLayerType == 2);
}

void TAskSectForm::ShowInfo(const std::string& text) {
  context_.Ui().ShowMessage(text, context_.Text("Информация", "Info"), MessageKind::Information);
}

bool TAskSectForm::ReadEdit(QLineEdit* edit, double& value) {
  const std::string text = edit->text().toStdString();
  const auto number = ParseDouble(text);
  if (!number) {
    context_.Ui().ShowMessage(context_.Text("'" + text + "' не является правильным числом",
                                            "'" + text + "' is not a valid floating point value"),
                              context_.Text("Ошибка", "Error"), MessageKind::Error);
    edit->setFocus();
    return false;
  }
  value = *number;
  return true;
}

void TAskSectForm::ApplyButtonClick() {
  const std::string& directory = context_.SurferState.DirName;
  if (!DirectoryExists(directory)) {
    ShowInfo(context_.Text("Не найдена директория " + directory, "Directory " + directory + " not found"));
    return;
  }
  TSectionRequest request;
  if (!ReadEdit(FromValueEdit3, request.From) || !ReadEdit(ToValueEdit3, request.To)) return;
  if (request.From == request.To) return;
  if (!ReadEdit(ZeroSufEdit, request.ZeroSurface)) return;
  request.Isopycnal = LayerTypeButtons->checkedId() == 1;
  request.PotentialDensity = SigmaPotCheckBox->isChecked();
  request.CurrentType = std::max(0, CurrentButtons->checkedId());
  request.SectionKind = SectionTypeButtons->checkedId();
  request.AutoKind = AutoSectTypeCheckBox->isChecked();
  request.StationNumbers = NumberStationsCheckBox->isChecked();
  request.FillEdges = ShowGapCheckBox->isChecked();

  std::string message;
  switch (ApplySectionRequest(context_, request, message)) {
    case TSectionRequestResult::Ignored: return;
    case TSectionRequestResult::Refused: ShowInfo(message); return;
    case TSectionRequestResult::Accepted: break;
  }
  if (context_.CastSet.MarkedCount > 0) {
    TDialogRunPort port(context_, *footer_);
    TSectionRunOptions options = runOptions_;
    options.FontDpi = logicalDpiY();
    TSectionRun run(context_, options);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lastResult_ = run.BuildSection();
    QApplication::restoreOverrideCursor();
    runStarted_ = true;
  } else {
    ShowInfo(context_.Text("Нет отмеченных станций ", "No marked stations "));
  }
  accept();
}

bool SectionDialogOffered(TZarnikContext& context) {
  std::string message;
  if (SectionVariableProvided(context, context.ProgramState.FVarCode, &message)) return true;
  context.Ui().ShowMessage(message, context.Text("Информация", "Info"), MessageKind::Information);
  return false;
}

}  // namespace zarnik
