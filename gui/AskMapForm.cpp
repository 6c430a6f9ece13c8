#include "gui/AskMapForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "gui/RunDialogFooter.h"
#include "gui/VariableComboBox.h"
#include "model/AnalysisMenu.h"
#include "model/VariableLabels.h"
#include "model/VariableListLine.h"
#include "model/ZarnikContext.h"
#include "surfer/MapRequest.h"
#include "surfer/WorkFiles.h"

namespace zarnik {

namespace {

constexpr int kClimateDepths[22] = {0, 5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 125, 150, 175, 200, 250, 300, 400, 500};

QString Q(const std::string& text) { return QString::fromStdString(text); }

bool Between(int code, int low, int high) { return code >= low && code <= high; }

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

// A value edit passes when it holds something other than one blank.
bool Passes(const QLineEdit* edit) { return !edit->text().isEmpty() && edit->text() != " "; }

}  // namespace

void StartPointsMapRun(TZarnikContext& context, const TMapRunOptions& options) {
  if (!FileExists(WorkFilePath(context.SurferState, PointsFileName))) return;
  TMapRun run(context, options);
  run.BuildMap();
}

int ClimateDepth(int position) { return kClimateDepths[(position >= 1 && position <= 22 ? position : 22) - 1]; }

int NextClimatePosition(int position, int direction) {
  if (direction > 0) return position >= 22 ? 1 : position + 1;
  return position <= 1 ? 22 : position - 1;
}

TAskMapForm::TAskMapForm(TZarnikContext& context, const TAnalysisRequest& request, TMapRunOptions options, QWidget* parent)
    : QDialog(parent), context_(context), request_(request), options_(options) {
  setObjectName("AskMapForm");
  auto* layout = new QVBoxLayout(this);
  AskMapPageControl = new QTabWidget(this);
  AskMapPageControl->setObjectName("AskMapPageControl");
  AskMapPageControl->addTab(BuildDepthPage(), {});
  AskMapPageControl->addTab(BuildIsopycnalPage(), {});
  AskMapPageControl->addTab(BuildIsolinePage(), {});
  AskMapPageControl->addTab(BuildExtremumPage(0), {});
  AskMapPageControl->addTab(BuildExtremumPage(1), {});
  AskMapPageControl->addTab(BuildMeanPage(), {});
  layout->addWidget(AskMapPageControl);
  footer_ = new TRunDialogFooter(*this);
  ProgressBar = footer_->ProgressBar;
  ProgressPanel = footer_->ProgressPanel;
  ApplyButton = footer_->ApplyButton;
  CancelButton = footer_->CancelButton;
  layout->addWidget(footer_);
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(AskMapPageControl, &QTabWidget::currentChanged, this, &TAskMapForm::PageChanged);

  Prepare(request, options);
  FormActivate();
}

void TAskMapForm::Prepare(const TAnalysisRequest& request, const TMapRunOptions& options) {
  request_ = request;
  options_ = options;
  // Opening: the panels the variable needs, the mean page for the storages.
  ZeroSufPanel->setVisible(request_.ReferenceDepthPanel);
  DirectTypePanel->setVisible(request_.DirectionPanel);
  if (request_.MeanInLayerPage) AskMapPageControl->setCurrentIndex(5);
}

QWidget* TAskMapForm::BuildDepthPage() {
  auto* page = new QWidget;
  page->setObjectName("OnDepthTabSheet");
  auto* layout = new QGridLayout(page);
  OnValueEdit1 = Edit(page, "OnValueEdit1", "5");
  ClimSpeedButton1 = new QPushButton(">", page);
  ClimSpeedButton1->setObjectName("ClimSpeedButton1");
  ClimSpeedButton2 = new QPushButton("<", page);
  ClimSpeedButton2->setObjectName("ClimSpeedButton2");
  layout->addWidget(OnValueEdit1, 0, 0);
  layout->addWidget(ClimSpeedButton2, 0, 1);
  layout->addWidget(ClimSpeedButton1, 0, 2);
  connect(ClimSpeedButton1, &QPushButton::clicked, this, [this] { ClimateStep(1); });
  connect(ClimSpeedButton2, &QPushButton::clicked, this, [this] { ClimateStep(-1); });
  ZeroSufPanel = new QWidget(page);
  ZeroSufPanel->setObjectName("ZeroSufPanel");
  auto* zero = new QHBoxLayout(ZeroSufPanel);
  zero->addWidget(Caption(ZeroSufPanel, "Нулевая поверхность", "Reference layer"));
  ZeroSufEdit = Edit(ZeroSufPanel, "ZeroSufEdit", "300");
  VectorColorCheckBox = new QCheckBox(ZeroSufPanel);
  VectorColorCheckBox->setObjectName("VectorColorCheckBox");
  VectorColorCheckBox->setChecked(true);
  zero->addWidget(ZeroSufEdit);
  zero->addWidget(VectorColorCheckBox);
  layout->addWidget(ZeroSufPanel, 1, 0, 1, 3);
  DirectTypePanel = new QGroupBox(page);
  DirectTypePanel->setObjectName("DirectTypePanel");
  auto* direction = new QVBoxLayout(DirectTypePanel);
  auto* group = new QButtonGroup(DirectTypePanel);
  for (int i = 0; i < 3; ++i) {
    DirectRadio[i] = new QRadioButton(DirectTypePanel);
    group->addButton(DirectRadio[i], i);
    direction->addWidget(DirectRadio[i]);
  }
  DirectRadio[2]->setChecked(true);
  layout->addWidget(DirectTypePanel, 2, 0, 1, 3);
  LastDepthUseCheckBox = new QCheckBox(page);
  LastDepthUseCheckBox->setObjectName("LastDepthUseCheckBox");
  layout->addWidget(LastDepthUseCheckBox, 3, 0, 1, 3);
  return page;
}

QWidget* TAskMapForm::BuildIsopycnalPage() {
  auto* page = new QWidget;
  page->setObjectName("OnPicnTabSheet");
  auto* layout = new QVBoxLayout(page);
  OnValueEdit2 = Edit(page, "OnValueEdit2", "0");
  SigmaPotCheckBox = new QCheckBox(page);
  SigmaPotCheckBox->setObjectName("SigmaPotCheckBox");
  layout->addWidget(OnValueEdit2);
  layout->addWidget(SigmaPotCheckBox);
  layout->addStretch();
  return page;
}

QWidget* TAskMapForm::BuildIsolinePage() {
  auto* page = new QWidget;
  page->setObjectName("IsoDepthTabSheet");
  auto* layout = new QVBoxLayout(page);
  IsoValueEdit2 = Edit(page, "IsoValueEdit2", "0");
  IsoNumberEdit2 = Edit(page, "IsoNumberEdit2", "1");
  VarIsoComboBox[0] = new QComboBox(page);
  VarIsoComboBox[0]->setObjectName("VarIsoComboBox1");
  layout->addWidget(Caption(page, "Значение", "Value"));
  layout->addWidget(IsoValueEdit2);
  layout->addWidget(Caption(page, "Поряд. номер от поверхности моря", "Serial number from sea surface"));
  layout->addWidget(IsoNumberEdit2);
  otherVariableLabel_[0] = Caption(page, "Другой параметр на этой глубине", "Other parameter on this depth");
  layout->addWidget(otherVariableLabel_[0]);
  layout->addWidget(VarIsoComboBox[0]);
  layout->addStretch();
  return page;
}

QWidget* TAskMapForm::BuildExtremumPage(int index) {
  const std::string suffix = std::to_string(index + 1);
  auto* page = new QWidget;
  page->setObjectName(index == 0 ? "MinTabSheet" : "MaxTabSheet");
  auto* layout = new QVBoxLayout(page);
  auto* type = new QGroupBox(page);
  type->setObjectName(Q("ExtrTypeRadioGroup" + suffix));
  captions_.push_back({type, "Вид карты", "Map type"});
  auto* typeLayout = new QVBoxLayout(type);
  ExtrTypeValue[index] = new QRadioButton(type);
  ExtrTypeDepth[index] = new QRadioButton(type);
  ExtrTypeValue[index]->setChecked(true);
  typeLayout->addWidget(ExtrTypeValue[index]);
  typeLayout->addWidget(ExtrTypeDepth[index]);
  auto* layer = new QGroupBox(page);
  layer->setObjectName(Q("LayerTypeRadioGroup" + suffix));
  captions_.push_back({layer, "Слой", "Layer"});
  auto* layerLayout = new QVBoxLayout(layer);
  LayerTypeWhole[index] = new QRadioButton(layer);
  LayerTypeDefined[index] = new QRadioButton(layer);
  LayerTypeWhole[index]->setChecked(true);
  layerLayout->addWidget(LayerTypeWhole[index]);
  layerLayout->addWidget(LayerTypeDefined[index]);
  LayerPanel[index] = new QWidget(page);
  LayerPanel[index]->setObjectName(Q("LayerPanel" + suffix));
  auto* panel = new QHBoxLayout(LayerPanel[index]);
  FromValueEdit[index] = Edit(LayerPanel[index], ("FromValueEdit" + suffix).c_str(), "0");
  ToValueEdit[index] = Edit(LayerPanel[index], ("ToValueEdit" + suffix).c_str(), "100");
  panel->addWidget(Caption(LayerPanel[index], "от", "from"));
  panel->addWidget(FromValueEdit[index]);
  panel->addWidget(Caption(LayerPanel[index], "до", "to"));
  panel->addWidget(ToValueEdit[index]);
  LayerPanel[index]->setVisible(false);
  ExtrMonoCheckBox[index] = new QCheckBox(page);
  ExtrMonoCheckBox[index]->setObjectName(Q("ExtrMonoCheckBox" + suffix));
  ExtrMonoCheckBox[index]->setChecked(true);
  ExtrTHoldEdit[index] = Edit(page, ("ExtrTHoldEdit" + suffix).c_str(), "0");
  VarIsoComboBox[index + 1] = new QComboBox(page);
  VarIsoComboBox[index + 1]->setObjectName(Q("VarIsoComboBox" + std::to_string(index + 2)));
  QLabel* threshold = index == 0 ? Caption(page, "Пороговое значение минимума", "Threshold of minimum")
                                  : Caption(page, "Пороговое значение максимума", "Threshold of maximum");
  otherVariableLabel_[index + 1] =
      index == 0 ? Caption(page, "Другой параметр  на глубине минимума", "Other parameter on the depth of minimum")
                 : Caption(page, "Другой параметр  на глубине максимума", "Other parameter on the depth of maximum");
  for (QWidget* widget : {static_cast<QWidget*>(type), static_cast<QWidget*>(layer), LayerPanel[index],
                          static_cast<QWidget*>(ExtrMonoCheckBox[index]), static_cast<QWidget*>(threshold),
                          static_cast<QWidget*>(ExtrTHoldEdit[index]), static_cast<QWidget*>(otherVariableLabel_[index + 1]),
                          static_cast<QWidget*>(VarIsoComboBox[index + 1])})
    layout->addWidget(widget);
  connect(LayerTypeDefined[index], &QRadioButton::toggled, this, [this, index](bool defined) {
    LayerPanel[index]->setVisible(defined);
    if (defined) FromValueEdit[index]->setFocus();
  });
  connect(ExtrTypeDepth[index], &QRadioButton::toggled, this,
          [this, index](bool depth) {
            VarIsoComboBox[index + 1]->setEnabled(!depth);
            otherVariableLabel_[index + 1]->setEnabled(!depth);
          });
  return page;
}

QWidget* TAskMapForm::BuildMeanPage() {
  auto* page = new QWidget;
  page->setObjectName("MeanTabSheet");
  auto* outer = new QVBoxLayout(page);
  outer->addWidget(Caption(page, "В слое глубин", "Layer"));
  auto* layout = new QHBoxLayout;
  outer->addLayout(layout);
  outer->addStretch();
  FromValueEdit[2] = Edit(page, "FromValueEdit3", "0");
  ToValueEdit[2] = Edit(page, "ToValueEdit3", "100");
  layout->addWidget(Caption(page, "от", "from"));
  layout->addWidget(FromValueEdit[2]);
  layout->addWidget(Caption(page, "до", "to"));
  layout->addWidget(ToValueEdit[2]);
  return page;
}

QLabel* TAskMapForm::Caption(QWidget* parent, const char* russian, const char* english) {
  auto* label = new QLabel(parent);
  captions_.push_back({label, russian, english});
  return label;
}

void TAskMapForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TAskMapForm::FormActivate() {
  const auto& state = context_.ProgramState;
  const int code = state.FVarCode;
  const auto text = [this](const char* russian, const char* english) { return Q(context_.Text(russian, english)); };
  const char* pagesRu[] = {"На глубине", "На изопикне", "Глуб. изолинии", "Миним.", "Максим.", "  Среднее "};
  const char* pagesEn[] = {"On depth", "On isopycnal", "Isoline depth", "Minim", "Maxim", " Mean "};
  for (int i = 0; i < 6; ++i) AskMapPageControl->setTabText(i, text(pagesRu[i], pagesEn[i]));
  // All six pages are named in one row; hidden behind scroll arrows they go unnoticed.
  QTabBar* tabs = AskMapPageControl->tabBar();
  tabs->setUsesScrollButtons(false);
  tabs->setElideMode(Qt::ElideNone);
  AskMapPageControl->setMinimumWidth(tabs->sizeHint().width() + 2 * AskMapPageControl->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4);
  const std::string name = code < static_cast<int>(context_.VarInfo.size()) ? VariableName(context_.VarInfo[code], state.RussianUse) : "";
  setWindowTitle(Q(name) + text(". Построение карты", ". Creating map"));
  VectorColorCheckBox->setText(text("Цветные векторы течений", "Color current vectors"));
  DirectTypePanel->setProperty("title", text("Направление", "Direction"));
  DirectRadio[0]->setText(text("Меридиональное (V)", "Meridional(V)"));
  DirectRadio[1]->setText(text("Зональное (U)", "Zonal(U)"));
  DirectRadio[2]->setText(text("Сумма", "Summary"));
  LastDepthUseCheckBox->setText(text("На последнем горизонте", "On the last level"));
  SigmaPotCheckBox->setText(text("Потенциальная плотность", "Potential density"));
  for (int i = 0; i < 2; ++i) {
    const bool minimum = i == 0;
    ExtrTypeValue[i]->setText(minimum ? text("Значение минимума", "Value of minimum") : text("Значение максимума", "Value of maximum"));
    ExtrTypeDepth[i]->setText(minimum ? text("Глубина минимума", "Depth of minimum") : text("Глубина максимума", "Depth of maximum"));
    LayerTypeWhole[i]->setText(text("Во всем слое", "Whole layer"));
    LayerTypeDefined[i]->setText(text("В слое глубин", "Defined layer"));
    ExtrMonoCheckBox[i]->setText(text("Учитывать  монотонные профили", "Allow for straight profiles"));
  }
  for (const auto& caption : captions_) caption.Widget->setProperty(
      qobject_cast<QLabel*>(caption.Widget) ? "text" : "title", text(caption.Russian, caption.English));
  footer_->SetTexts(state.RussianUse);
  const auto lists = FillVariableLists(context_);
  for (QComboBox* list : VarIsoComboBox) ShowVariableLines(*list, lists.Paired, true);
  if (code == 27 || code == 28 || code == 29 || code == 31) AskMapPageControl->setCurrentIndex(0);
  LastDepthUseCheckBox->setVisible(LastLevelOffered(code));
  VectorColorCheckBox->setChecked(!context_.SurferState.VectorBlack);
  const bool climate = state.FDataSource == 3;
  ClimSpeedButton1->setVisible(climate);
  ClimSpeedButton2->setVisible(climate);
  PageChanged(AskMapPageControl->currentIndex());
}

void TAskMapForm::PageChanged(int page) {
  if (page == 0) {
    ZeroSufPanel->setVisible(request_.ReferenceDepthPanel);
    DirectTypePanel->setVisible(request_.DirectionPanel);
    OnValueEdit1->setFocus();
  } else if (page == 1) {
    OnValueEdit2->setFocus();
  } else if (page == 2) {
    IsoValueEdit2->setFocus();
  }
}

void TAskMapForm::ClimateStep(int direction) {
  int& position = ClimatePosition ? *ClimatePosition : ownClimatePosition_;
  position = NextClimatePosition(position, direction);
  context_.SurferState.WorkGridName = FormatInteger(ClimateDepth(position));
  if (direction > 0) context_.SurferState.FClimGrid = true;
  OnValueEdit1->setText(Q(context_.SurferState.WorkGridName));
}

std::optional<std::pair<int, int>> TAskMapForm::OtherVariable(int list) const {
  const QComboBox* box = VarIsoComboBox[list];
  const std::string text = box->currentText().toStdString();
  if (text.empty()) return std::nullopt;
  return VariableOfListLine(context_, text, box->currentData().toInt());
}

bool TAskMapForm::ApplyButtonClick() {
  const int page = AskMapPageControl->currentIndex();
  TMapRequest request;
  request.Surface = page;
  // A text that is not a number stops Apply with the conversion message.
  const auto number = [this](const QLineEdit* edit, double& target) {
    const auto value = ParseDouble(edit->text().toStdString());
    if (!value) {
      context_.Ui().ShowMessage("'" + edit->text().toStdString() + "' is not a valid floating point value",
                                context_.Text("Ошибка", "Error"), MessageKind::Error);
      return false;
    }
    target = *value;
    return true;
  };
  const auto layer = [&](int index) {
    if (!Passes(FromValueEdit[index]) || !Passes(ToValueEdit[index])) return false;
    return number(FromValueEdit[index], request.LayerTop) && number(ToValueEdit[index], request.LayerBottom);
  };
  switch (page) {
    case 0:
      request.LastLevel = LastDepthUseCheckBox->isVisible() && LastDepthUseCheckBox->isChecked();
      if (!request.LastLevel && (!Passes(OnValueEdit1) || !number(OnValueEdit1, request.Depth))) return false;
      if (ZeroSufPanel->isVisibleTo(this) && (!Passes(ZeroSufEdit) || !number(ZeroSufEdit, request.ReferenceLevel))) return false;
      for (int i = 0; i < 3; ++i)
        if (DirectRadio[i]->isChecked()) request.VectorDirection = i;
      request.ColorVectors = VectorColorCheckBox->isChecked();
      break;
    case 1:
      if (!Passes(OnValueEdit2) || !number(OnValueEdit2, request.Density)) return false;
      request.PotentialDensity = SigmaPotCheckBox->isChecked();
      break;
    case 2: {
      if (!Passes(IsoValueEdit2) || !Passes(IsoNumberEdit2) || !number(IsoValueEdit2, request.IsoValue)) return false;
      const auto serial = ParseInteger(IsoNumberEdit2->text().toStdString());
      if (!serial) {
        context_.Ui().ShowMessage("'" + IsoNumberEdit2->text().toStdString() + "' is not a valid integer value",
                                  context_.Text("Ошибка", "Error"), MessageKind::Error);
        return false;
      }
      request.IsoNumber = static_cast<int>(*serial);
      request.OtherVariable = OtherVariable(0);
      break;
    }
    case 3:
    case 4: {
      const int index = page - 3;
      request.LayerType = LayerTypeDefined[index]->isChecked() ? 1 : 0;
      if (request.LayerType == 1 && !layer(index)) return false;
      if (!Passes(ExtrTHoldEdit[index]) || !number(ExtrTHoldEdit[index], request.Threshold)) return false;
      request.MonotonicProfiles = ExtrMonoCheckBox[index]->isChecked();
      request.ExtremumMapType = ExtrTypeDepth[index]->isChecked() ? 1 : 0;
      request.OtherVariable = OtherVariable(index + 1);
      break;
    }
    case 5:
      if (!layer(2)) return false;
      break;
    default:
      return false;
  }
  if (ApplyMapRequest(context_, request) != TMapRequestResult::Accepted) return false;

  {
    TDialogRunPort port(context_, *footer_);
    ApplyButton->setEnabled(false);
    TMapRun run(context_, options_);
    run.BuildMap();
    ApplyButton->setEnabled(true);
  }
  accept();
  return true;
}

}  // namespace zarnik
