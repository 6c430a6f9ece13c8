#include "gui/ProfileForm.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QCloseEvent>
#include <QEvent>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "chart/Chart.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "profiles/ProfileDefaults.h"

namespace zarnik {

namespace {

struct TToolButtonText {
  const char* Name;
  const char* Caption;
  const char* HintRu;
  const char* HintEn;
};

// In tool-bar order; separators fall before the names marked in kGroupStarts.
constexpr TToolButtonText kToolButtons[] = {
    {"OptionsToolButton", "≡", "Настройки для всех профилей", "Settings for all profiles"},
    {"SaveToolButton", "Save", "Сохранить в файл", "Save to file"},
    {"MeanToolButton", "Mean", "Средний профиль", "Mean profile"},
    {"AnnoToolButton", "Pt", "Просмотр и выделение точек", "Selecting points"},
    {"AllToolButton", "All", "Профили всех станций", "All profiles"},
    {"AllMarkToolButton", "All*", "Профили всех отмеченных станций", "All marked profiles"},
    {"BackToolButton", "<", "Предыдущая станция", "Previous station"},
    {"ForwardToolButton", ">", "Следующая станция", "Next station"},
    {"ForwardPlusToolButton", ">+", "Добавить следующую станцию", "Add next station"},
    {"BackMarkToolButton", "<*", "Предыдущая отмеченная станция", "Previous marked station"},
    {"ForwardMarkToolButton", ">*", "Следующая отмеченная станция", "Next marked station"},
    {"ForwardMarkPlusToolButton", ">*+", "Добавить следующую отмеченную станцию", "Add next marked station"},
    {"EditToolButton", "Edit", "Редактирование исходных данных", "Edit data"},
    {"NoMarkToolButton", "-", "Снять отметку со станции", "Unmark station"},
};

// The height a new window has before the frame places it; its width derives from it.
constexpr int kDesignHeight = 480;

const char* const kMarkedButtons[] = {"AllMarkToolButton", "BackMarkToolButton", "ForwardMarkToolButton",
                                      "ForwardMarkPlusToolButton"};

}  // namespace

TProfileForm::TProfileForm(TProfileFormServices services, int frameClientHeight, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName("ProfileForm");
  pickedDepth_ = services_.PickedDepth ? services_.PickedDepth : std::make_shared<TPickedDepth>();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateToolBar();
  layout->addWidget(toolBar_);
  chart_ = new TChart(this);
  chart_->setObjectName("Chart");
  layout->addWidget(chart_, 1);
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("ProfileStatusBar");
  statusBar_->setSizeGripEnabled(false);
  layout->addWidget(statusBar_);

  // Chart design: white, legend at the bottom, depth growing downwards.
  chart_->SetBackgroundColor(Qt::white);
  chart_->SetMargin(2);
  chart_->SetZoomPenColor(QColor(192, 192, 192));
  chart_->Legend().SetVisible(false);
  chart_->Legend().SetFont(QFont("Arial Narrow", 8));
  chart_->SetTitleFont(QFont("Times New Roman", 10));
  for (TChartAxis* axis : {&chart_->LeftAxis(), &chart_->TopAxis(), &chart_->BottomAxis()}) {
    axis->SetLabelFormat("###0.######");
    axis->SetPenWidth(1);
  }
  chart_->LeftAxis().SetInverted(true);
  chart_->LeftAxis().SetGridVisible(false);
  for (TChartAxis* axis : {&chart_->TopAxis(), &chart_->BottomAxis()}) {
    axis->SetMinimumOffset(10);
    axis->SetMaximumOffset(10);
  }

  connect(chart_, &TChart::ChartMouseMove, this, [this](QPoint position, Qt::MouseButtons, Qt::KeyboardModifiers) {
    ChartMouseMove(position);
  });
  connect(chart_, &TChart::ClickSeries, this,
          [this](TLineSeries* series, int point, const TChartClick& click) { ChartClickSeries(series, point, click); });
  connect(chart_, &TChart::ClickAxis, this, [this](TChartAxis* axis, const TChartClick& click) {
    // The stacked extra axes answer a release on their line instead (ChartMouseUp).
    const bool extra = axis != &chart_->LeftAxis() && axis != &chart_->TopAxis() && axis != &chart_->BottomAxis();
    if (click.doubleClick && !extra && services_.OpenAxisSettings) services_.OpenAxisSettings(axis);
  });
  connect(chart_, &TChart::ChartMouseDown, this, [this](const TChartClick& click) { ChartMouseDown(click); });
  connect(chart_, &TChart::ChartMouseUp, this, [this](const TChartClick& click) { ChartMouseUp(click); });
  auto chartSettings = [this](const TChartClick& click) {
    if (click.doubleClick && services_.OpenChartSettings) services_.OpenChartSettings();
  };
  connect(chart_, &TChart::ClickTitle, this, chartSettings);
  connect(chart_, &TChart::ClickLegend, this, [chartSettings](TLineSeries*, const TChartClick& click) { chartSettings(click); });
  connect(chart_, &TChart::AfterDraw, this, [this](QPainter& painter) { ChartAfterDraw(painter); });
  connect(chart_, &TChart::ZoomChanged, this, [this] { ChartZoom(); });

  FormCreate();
  const TProgramState& program = Context().ProgramState;
  resize(InitialWidth(program.FVarCode, kDesignHeight), qRound(frameClientHeight * 0.95));
  AddVariable(program.FVarCode, program.FAddVarIndex);
  if (services_.WindowDefaults) ApplyWindowDefaults(state_, *services_.WindowDefaults);
  SetCaption();
  FormActivate();
  Redraw();
}

TProfileForm::~TProfileForm() = default;

int TProfileForm::InitialWidth(int code, int height) {
  const int width = code == 7 || code == 8 ? height * 4 / 3 : height * 15 / 14;
  return std::max(width, 370);
}

bool TProfileForm::Russian() const { return Context().ProgramState.RussianUse; }

QString TProfileForm::Tr(const char* russian, const char* english) const {
  return QString::fromUtf8(Russian() ? russian : english);
}

void TProfileForm::CreateToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName("ToolBar");
  for (const auto& text : kToolButtons) {
    const QString name = text.Name;
    if (name == "AllToolButton" || name == "BackToolButton" || name == "EditToolButton") toolBar_->addSeparator();
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(text.Caption));
    button->setAutoRaise(true);
    toolBar_->addWidget(button);
    buttons_.insert(name, button);
  }
  buttons_["AnnoToolButton"]->setCheckable(true);
  auto on = [this](const char* name, void (TProfileForm::*handler)()) {
    connect(buttons_[name], &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  on("SaveToolButton", &TProfileForm::SaveToolButtonClick);
  on("MeanToolButton", &TProfileForm::MeanToolButtonClick);
  on("AnnoToolButton", &TProfileForm::AnnoToolButtonClick);
  on("AllToolButton", &TProfileForm::AllToolButtonClick);
  on("AllMarkToolButton", &TProfileForm::AllMarkToolButtonClick);
  on("BackToolButton", &TProfileForm::BackToolButtonClick);
  on("ForwardToolButton", &TProfileForm::ForwardToolButtonClick);
  on("ForwardPlusToolButton", &TProfileForm::ForwardPlusToolButtonClick);
  on("BackMarkToolButton", &TProfileForm::BackMarkToolButtonClick);
  on("ForwardMarkToolButton", &TProfileForm::ForwardMarkToolButtonClick);
  on("ForwardMarkPlusToolButton", &TProfileForm::ForwardMarkPlusToolButtonClick);
  on("NoMarkToolButton", &TProfileForm::NoMarkToolButtonClick);
  auto* editAction = new QAction("DBedit", this);
  editAction->setObjectName("DBeditAction");
  editAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  editAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(editAction);
  connect(editAction, &QAction::triggered, this, [this] { DBeditActionExecute(); });
  connect(buttons_["EditToolButton"], &QToolButton::clicked, editAction, &QAction::trigger);
  // How "All" tells the stations apart.
  auto* colours = new QMenu(buttons_["AllToolButton"]);
  auto* group = new QActionGroup(colours);
  for (bool byDate : {false, true}) {
    QAction* action = colours->addAction(byDate ? "By date" : "By station order");
    action->setObjectName(byDate ? "ColourByDateAction" : "ColourByOrderAction");
    action->setCheckable(true);
    action->setChecked(byDate == colourByDate_);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, byDate] { SetColourByDate(byDate); });
  }
  buttons_["AllToolButton"]->setMenu(colours);
  buttons_["AllToolButton"]->setPopupMode(QToolButton::MenuButtonPopup);
  connect(buttons_["OptionsToolButton"], &QToolButton::clicked, this, [this] {
    if (services_.OpenSeriesSettings) services_.OpenSeriesSettings(nullptr);
  });
}

void TProfileForm::FormCreate() {
  allMode_ = false;
  const bool anyMarked = Context().CastSet.MarkedCount > 0;
  for (const char* name : kMarkedButtons) buttons_[name]->setEnabled(anyMarked);
  buttons_["NoMarkToolButton"]->setEnabled(false);
  // The point read-out: a callout in the right-bottom corner, unused until the mouse needs it.
  annotation_ = chart_->AddAnnotation();
  annotation_->SetPosition(TAnnotationPosition::RightBottom);
  annotation_->SetActive(false);
  annotation_->SetPointerPenColor(Qt::black);
  annotation_->SetPointerFillColor(Qt::yellow);
  annotation_->SetFillColor(Qt::yellow);
  annotation_->SetArrowColor(QColor(192, 192, 192));
  annotation_->SetArrowWidth(1);
}

void TProfileForm::FormActivate() {
  for (const auto& text : kToolButtons) {
    const QString hint = Tr(text.HintRu, text.HintEn);
    buttons_[text.Name]->setToolTip(hint);
    buttons_[text.Name]->setStatusTip(hint);
  }
  if (auto* byOrder = findChild<QAction*>("ColourByOrderAction")) byOrder->setText(Tr("Цвета по порядку станций", "Colours by station order"));
  if (auto* byDate = findChild<QAction*>("ColourByDateAction")) byDate->setText(Tr("Цвета по дате", "Colours by date"));
}

void TProfileForm::SetCaption() {
  if (state_.empty()) return;
  setWindowTitle(QString::fromStdString(VariableLabel(Context(), state_[0].VarCode, state_[0].AddIndex)));
}

void TProfileForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QWidget::changeEvent(event);
}

void TProfileForm::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

void TProfileForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  // The frame gives a new window 95 % of its height at the top; the width follows the
  // window's own rule, with room for the sub-window's borders.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // A window opened while another is maximized is shown maximized too; narrowing it would
  // leave a strip of a window.
  if (sub && !sub->isMaximized()) {
    const int borders = sub->width() - width();
    sub->resize(InitialWidth(state_.empty() ? 0 : state_[0].VarCode, kDesignHeight) + std::max(0, borders), sub->height());
    sub->move(sub->x(), 0);
  }
}

void TProfileForm::ShowCurrentStation() {
  if (selectingStation_ || state_.empty()) return;
  // The chart then shows one station's profile, so the kept mean no longer belongs to it:
  // saving must not write the mean file and the mean command must work again.
  state_[0].MeanMode = false;
  if (state_[0].Overlay)
    DrawCast();
  else
    Redraw();
}

void TProfileForm::LanguageChanged() {
  SetCaption();
  FormActivate();
  Redraw();
}

void TProfileForm::UpdateStationButtons(bool anyStation, bool anyMarked) {
  for (const char* name : {"BackToolButton", "ForwardToolButton", "ForwardPlusToolButton", "AllToolButton"})
    buttons_[name]->setEnabled(anyStation);
  for (const char* name : kMarkedButtons) buttons_[name]->setEnabled(anyMarked);
}

QImage TProfileForm::ChartImage() const { return chart_->RenderToImage(); }

void TProfileForm::DrawPicture(QPainter& painter, const QRect& area) { chart_->Draw(painter, area); }

QString TProfileForm::StatusText() const { return statusText_; }

QString TProfileForm::AnnotationText() const { return annotation_->Active() ? annotation_->Text() : QString(); }

}  // namespace zarnik
