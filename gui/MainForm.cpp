#include "MainForm.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "common/Paths.h"
#include "gui/AboutBox.h"
#include "gui/CustomGridForm.h"
#include "gui/ArchiveEditionLink.h"
#include "gui/EditForm.h"
#include "gui/FileDialogs.h"
#include "gui/FrameIcons.h"
#include "gui/ImportDialog.h"
#include "gui/QtUserInterfacePort.h"
#include "gui/SchemeForm.h"
#include "gui/TitleForm.h"

namespace zarnik {

TMainForm::TMainForm(TMainFormOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  setObjectName("MainForm");
  setWindowIcon(ProgramIcon());
  if (options_.Port) {
    port_ = options_.Port;
  } else {
    auto port = std::make_unique<QtUserInterfacePort>(this);
    port->SetStatusBar(statusBar());
    port->SetLogViewer([this](const std::string& log) { ShowProcessingLog(log); });
    port->SetLanguage([this] { return context_.ProgramState.RussianUse; });
    port_ = port.get();
    ownPort_ = std::move(port);
  }
  if (options_.Dialogs) {
    dialogs_ = options_.Dialogs;
  } else {
    ownDialogs_ = std::make_unique<QtFileDialogs>(this);
    dialogs_ = ownDialogs_.get();
  }
  context_.Port = port_;
  archiveLink_ = std::make_unique<TArchiveEditionLink>(*this);
  archiveLink_->InstallHooks(options_.Hooks);

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("MdiArea");
  mdiArea_->setBackground(QColor(128, 136, 146));
  mdiArea_->viewport()->installEventFilter(this);
  setCentralWidget(mdiArea_);
  statusBar()->setObjectName("StatusBar");
  statusBar()->setSizeGripEnabled(true);
  hintLabel_ = new QLabel(this);
  hintLabel_->setObjectName("HintLabel");
  // Set off from the station description on its left, in the colour of a hint.
  hintLabel_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  hintLabel_->setStyleSheet("QLabel { color: #1f4e79; padding: 0 6px; }");
  hintLabel_->setVisible(false);
  statusBar()->addPermanentWidget(hintLabel_);

  CreateMenus();
  CreateToolBars();
  resize(1100, 760);

  FormCreate();
  CreateWindows();
  TitleFormCreate();
}

TMainForm::~TMainForm() = default;

QAction* TMainForm::Item(const QString& name) const { return items_.value(name, nullptr); }

QToolButton* TMainForm::ToolButton(const QString& name) const {
  // Only the frame's own bars: profile windows name their buttons the same way.
  for (QToolBar* bar : {toolBar_, stationToolPanel_})
    if (auto* button = bar ? bar->findChild<QToolButton*>(name) : nullptr) return button;
  return nullptr;
}

QMenu* TMainForm::Menu(const QString& name) const { return menus_.value(name, nullptr); }

QString TMainForm::StatusText() const { return statusBar()->currentMessage(); }

QString TMainForm::HintText() const { return hintLabel_->isVisible() ? hintLabel_->text() : QString(); }

void TMainForm::ShowHint(THint hint) {
  hint_ = hint;
  const bool russian = context_.ProgramState.RussianUse;
  auto pick = [russian](const char* ru, const char* en) { return QString::fromUtf8(russian ? ru : en); };
  // The hint names the File items by their captions of the moment: the first item reads
  // "Last session dataset" or "Demo dataset" by whether a session was saved, and the open
  // item's caption depends on the edition.
  auto caption = [this](const char* name) {
    const QAction* item = Item(name);
    return item ? QString(item->text()).remove('&') : QString();
  };
  auto withShortcut = [this, &caption](const char* name) {
    const QAction* item = Item(name);
    const QString keys = item ? item->shortcut().toString(QKeySequence::PortableText) : QString();
    return keys.isEmpty() ? caption(name) : caption(name) + " (" + keys + ")";
  };
  QString text;
  switch (hint) {
    case THint::None: break;
    case THint::OpenData:
      text = pick("Начало: Файл > ", "To begin: File > ") + caption("LastDataSetItem") + pick(" или ", ", or ") +
             withShortcut("OpenDirectoryItem");
      break;
    case THint::SelectData:
      text = pick("Выбор данных: Файл > ", "To choose data: File > ") + withShortcut("OpenDirectoryItem");
      break;
    case THint::OtherData:
      text = pick("Другие данные: Файл > ", "Other data: File > ") + withShortcut("OpenDirectoryItem");
      break;
  }
  hintLabel_->setText(text);
  hintLabel_->setVisible(!text.isEmpty());
}

std::string TMainForm::ManualPath() const {
  return JoinPath(context_.StartDir, context_.ProgramState.RussianUse ? "Help/ru/index.html" : "Help/en/index.html");
}

void TMainForm::ManualItemClick() {
  const std::string manual = ManualPath();
  if (options_.Hooks.ShowManual) {
    options_.Hooks.ShowManual(manual);
    return;
  }
  if (!FileExists(manual) || !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(manual))))
    ShowInfo("Не удалось открыть руководство пользователя " + manual, "Cannot open the user manual " + manual);
}

QAction* TMainForm::AddItem(const QString& name, QMenu* menu, std::function<void()> handler) {
  auto* action = new QAction(this);
  action->setObjectName(name);
  // Captions come from the language pass; until then the item shows its own name.
  action->setText(name);
  if (handler) connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  if (menu) menu->addAction(action);
  items_.insert(name, action);
  return action;
}

void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();
  auto menu = [&](const QString& name) {
    QMenu* m = bar->addMenu(name);
    m->setObjectName(name);
    menus_.insert(name, m);
    return m;
  };
  QMenu* file = menu("FileMenuItem");
  QMenu* scheme = menu("SchemeMenuItem");
  // The analysis menus are filled from the catalogue by the language pass.
  menu("ProfileMenuItem");
  menu("SectionMenuItem");
  menu("MapMenuItem");
  QMenu* windows = menu("WindowMenuItem");
  QMenu* help = menu("HelpMenuItem");
  QMenu* language = menu("LanguageMenuItem");
  language->setTitle("&Language");

  // File.
  AddItem("BaseOpenItem", file, [this] { BaseOpenItemClick(); })->setText("Open &base");
  AddItem("ServerOpenItem", file, [this] { ServerOpenItemClick(); })->setText("&Open base on a server...");
  AddItem("LastDataSetItem", file, [this] { LastDataSetItemClick(); });
  AddItem("OpenDirectoryItem", file, [this] { OpenDirectoryItemClick(); })
      ->setIcon(FrameIcon(FrameIconKind::OpenDirectory));
  QAction* open = AddItem("FileOpenItem", file, [this] { FileOpenItemClick(); });
  open->setIcon(FrameIcon(FrameIconKind::OpenFile));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  AddItem("StationsOnlyItem", file, [this] { StationsOnlyItemClick(); });
  AddItem("AddDirectoryItem", file, [this] { AddDirectoryItemClick(); });
  AddItem("AddFileItem", file, [this] { AddFileItemClick(); });
  AddItem("ImportItem", file, [this] { ImportItemClick(); });
  file->addSeparator();
  AddItem("LoadFileItem", file, [this] { LoadFileItemClick(); })
      ->setIcon(FrameIcon(FrameIconKind::LoadSettings));
  AddItem("FileSaveItem", file, [this] { FileSaveItemClick(); })
      ->setIcon(FrameIcon(FrameIconKind::Save));
  AddItem("ExportItem", file, [this] { ExportItemClick(); });
  file->addSeparator();
  AddItem("OptionsItem", file, [this] {
    if (options_.Hooks.ShowSettingsDialog) options_.Hooks.ShowSettingsDialog(false);
  })->setIcon(FrameIcon(FrameIconKind::Options));
  file->addSeparator();
  categoryGroup_ = new QActionGroup(this);
  categoryGroup_->setExclusive(true);
  const std::pair<const char*, TVarMode> categories[] = {
      {"HydroChoiceItem", vmHydro},       {"HydroChemChoiceItem", vmHydroChem},
      {"HydroStreamOtherChoiceItem", vmHydroStream}, {"HydroOtherChoiceItem", vmHydroOther},
      {"ChemChoiceItem", vmChem},         {"BioChoiceItem", vmBio},
      {"EcoChoiceItem", vmEco},           {"StreamChoiceItem", vmStream},
      {"OtherChoiceItem", vmOther}};
  for (const auto& [name, mode] : categories) {
    QAction* item = AddItem(name, file, [this, mode = mode] { CategoryItemClick(mode); });
    item->setCheckable(true);
    item->setProperty("zarnikVarMode", static_cast<int>(mode));
    categoryGroup_->addAction(item);
  }
  file->addSeparator();
  AddItem("FileExitItem", file, [this] { close(); });

  // Scheme.
  AddItem("AllItem", scheme, [this] {
    if (schemeForm_ && context_.ProgramState.FDataLoaded) schemeForm_->MarkAllVisible();
  })->setIcon(FrameIcon(FrameIconKind::MarkAll));
  AddItem("NoAllItem", scheme, [this] {
    if (schemeForm_ && context_.ProgramState.FDataLoaded) schemeForm_->UnmarkAll();
  })->setIcon(FrameIcon(FrameIconKind::UnmarkAll));
  AddItem("ForwardItem", scheme, [this] {
    if (schemeForm_ && !context_.CastSet.Casts.empty()) schemeForm_->StepStation(1);
  })->setIcon(FrameIcon(FrameIconKind::Forward));
  AddItem("BackItem", scheme, [this] {
    if (schemeForm_ && !context_.CastSet.Casts.empty()) schemeForm_->StepStation(-1);
  })->setIcon(FrameIcon(FrameIconKind::Back));
  AddItem("MarkItem", scheme, [this] {
    if (schemeForm_ && context_.CurrentCastIndex >= 0) schemeForm_->ToggleMark(context_.CurrentCastIndex);
  })->setIcon(FrameIcon(FrameIconKind::Mark));
  AddItem("ForwardMarkItem", scheme, [this] {
    if (schemeForm_ && context_.CastSet.MarkedCount > 0) schemeForm_->StepMarkedStation(1);
  })->setIcon(FrameIcon(FrameIconKind::ForwardMarked));
  AddItem("BackMarkItem", scheme, [this] {
    if (schemeForm_ && context_.CastSet.MarkedCount > 0) schemeForm_->StepMarkedStation(-1);
  })->setIcon(FrameIcon(FrameIconKind::BackMarked));
  scheme->addSeparator();
  AddItem("SchemeOptionsItem", scheme, [this] {
    if (options_.Hooks.ShowSettingsDialog) options_.Hooks.ShowSettingsDialog(true);
  });
  QAction* measure = AddItem("MeasureItem", scheme, [this] {
    if (schemeForm_) schemeForm_->ToggleMeasuring();
  });
  measure->setCheckable(true);
  measure->setIcon(FrameIcon(FrameIconKind::Measure));
  auto toggle = [this](const QString& name, bool TProgramState::*flag, FrameIconKind icon, bool withIcon) {
    QAction* item = AddItem(name, nullptr, nullptr);
    item->setCheckable(true);
    item->setChecked(context_.ProgramState.*flag);
    if (withIcon) item->setIcon(FrameIcon(icon));
    connect(item, &QAction::toggled, this, [this, flag](bool on) {
      context_.ProgramState.*flag = on;
      if (schemeForm_) schemeForm_->update();
    });
    return item;
  };
  context_.ProgramState.FCoordGrid = true;
  scheme->addAction(toggle("CastNumberItem", &TProgramState::FCastNumbers, FrameIconKind::CastNumbers, true));
  scheme->addAction(toggle("LastDepthShowItem", &TProgramState::FCastDepthShow, FrameIconKind::CastNumbers, false));
  scheme->addAction(toggle("CoordItem", &TProgramState::FCoordGrid, FrameIconKind::CoordGrid, true));
  QAction* track = AddItem("CruisePathItem", scheme, nullptr);
  track->setCheckable(true);
  track->setIcon(FrameIcon(FrameIconKind::CruisePath));
  connect(track, &QAction::triggered, this, [this] { CruisePathItemClick(); });
  AddItem("EditSchemeItem", scheme, [this] { EditSchemeItemClick(); })
      ->setIcon(FrameIcon(FrameIconKind::Edit));
  scheme->addSeparator();
  AddItem("ZoomOutItem", scheme, [this] { if (schemeForm_) schemeForm_->ZoomOut(); })
      ->setIcon(FrameIcon(FrameIconKind::ZoomOut));
  AddItem("ZoomInItem", scheme, [this] { if (schemeForm_) schemeForm_->ZoomIn(); });
  AddItem("WorldScaleItem", scheme, [this] { if (schemeForm_) schemeForm_->WorldScale(); })
      ->setIcon(FrameIcon(FrameIconKind::WorldScale));
  AddItem("InitialScaleItem", scheme, [this] { if (schemeForm_) schemeForm_->InitialScale(); })
      ->setIcon(FrameIcon(FrameIconKind::InitialScale));
  scheme->addSeparator();
  AddItem("CustomGridItem", scheme, [this] {
    // The grid dialog stays open beside the map while the user tries spacings.
    customGridForm_->show();
    customGridForm_->raise();
    customGridForm_->activateWindow();
  });

  // Windows.
  AddItem("WindowCascadeItem", windows, [this] { WindowCascade(); });
  AddItem("WindowTileItem", windows, [this] { WindowTileHorizontally(); });
  AddItem("WindowTileItem2", windows, [this] { WindowTileVertically(); });
  windows->addSeparator();
  QAction* copy = AddItem("CopyWindowItem", windows, [this] { CopyWindowItemClick(); });
  copy->setIcon(FrameIcon(FrameIconKind::Copy));
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // Beside the copy: both take the active window's picture, this one drawn anew at a chosen size.
  AddItem("ExportPictureItem", windows, [this] { ExportPictureItemClick(); })->setEnabled(false);
  AddItem("CloseAllItem", windows, [this] { CloseAllItemClick(); })->setEnabled(false);
  windows->addSeparator();
  AddItem("FaultStaItem", windows, [this] { FaultStaItemClick(); });
  AddItem("CalcItem", windows, [this] {
    if (options_.Hooks.ShowCalculator) options_.Hooks.ShowCalculator();
  });

  // Help.
  AddItem("ManualItem", help, [this] { ManualItemClick(); });
  AddItem("AboutItem", help, [this] { AboutItemClick(); });

  // Language: the two captions never change.
  languageGroup_ = new QActionGroup(this);
  AddItem("EnglishItem", language, [this] { EnglishItemClick(); })->setText("&English");
  AddItem("RussianItem", language, [this] { RussianItemClick(); })->setText("&Russian");
  for (const char* name : {"EnglishItem", "RussianItem"}) {
    Item(name)->setCheckable(true);
    languageGroup_->addAction(Item(name));
  }

  // Menus whose commands need a data set start disabled.
  for (const char* name : {"SchemeMenuItem", "ProfileMenuItem", "SectionMenuItem", "MapMenuItem",
                           "WindowMenuItem"})
    menus_[name]->menuAction()->setEnabled(false);
  for (const char* name : {"CopyWindowItem", "FileSaveItem", "OptionsItem", "ExportItem", "ExportPictureItem"}) Item(name)->setEnabled(false);
}

void TMainForm::CreateToolBars() {
  auto addButton = [this](QToolBar* bar, const QString& buttonName, const QString& itemName) {
    auto* button = new QToolButton(bar);
    button->setObjectName(buttonName);
    button->setDefaultAction(Item(itemName));
    button->setAutoRaise(true);
    buttons_.insert(buttonName, bar->addWidget(button));
  };
  toolBar_ = addToolBar("ToolBar");
  toolBar_->setObjectName("ToolBar");
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->setMovable(false);
  addButton(toolBar_, "OpenDirToolButton", "OpenDirectoryItem");
  addButton(toolBar_, "OpenFileToolButton", "FileOpenItem");
  toolBar_->addSeparator();
  addButton(toolBar_, "LoadToolButton", "LoadFileItem");
  addButton(toolBar_, "SaveToolButton", "FileSaveItem");
  toolBar_->addSeparator();
  addButton(toolBar_, "CopyToolButton", "CopyWindowItem");
  addButton(toolBar_, "OptionsToolButton", "OptionsItem");

  stationToolPanel_ = addToolBar("StationToolPanel");
  stationToolPanel_->setObjectName("StationToolPanel");
  stationToolPanel_->setIconSize(QSize(24, 24));
  stationToolPanel_->setMovable(false);
  addButton(stationToolPanel_, "MeasureSpeedButton", "MeasureItem");
  addButton(stationToolPanel_, "CastNumberSpeedButton", "CastNumberItem");
  addButton(stationToolPanel_, "CoordSpeedButton", "CoordItem");
  addButton(stationToolPanel_, "CruisePathSpeedButton", "CruisePathItem");
  addButton(stationToolPanel_, "EditSpeedButton", "EditSchemeItem");
  stationToolPanel_->addSeparator();
  addButton(stationToolPanel_, "ZoomOutSpeedButton", "ZoomOutItem");
  addButton(stationToolPanel_, "WorldScaleSpeedButton", "WorldScaleItem");
  addButton(stationToolPanel_, "InitScaleSpeedButton", "InitialScaleItem");
  stationToolPanel_->addSeparator();
  addButton(stationToolPanel_, "AllToolButton", "AllItem");
  addButton(stationToolPanel_, "NoAllToolButton", "NoAllItem");
  stationToolPanel_->addSeparator();
  addButton(stationToolPanel_, "BackToolButton", "BackItem");
  addButton(stationToolPanel_, "ForwardToolButton", "ForwardItem");
  addButton(stationToolPanel_, "MarkToolButton", "MarkItem");
  addButton(stationToolPanel_, "BackMarkToolButton", "BackMarkItem");
  addButton(stationToolPanel_, "ForwardMarkToolButton", "ForwardMarkItem");
  stationToolPanel_->setVisible(false);
}

void TMainForm::AssignShortcuts() {
  Item("BackItem")->setShortcut(QKeySequence(Qt::Key_Left));
  Item("ForwardItem")->setShortcut(QKeySequence(Qt::Key_Right));
  Item("BackMarkItem")->setShortcut(QKeySequence(Qt::Key_PageUp));
  Item("ForwardMarkItem")->setShortcut(QKeySequence(Qt::Key_PageDown));
  Item("MarkItem")->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  Item("AllItem")->setShortcut(QKeySequence(Qt::Key_F9));
  Item("NoAllItem")->setShortcut(QKeySequence(Qt::Key_F10));
  // The usual keys of desktop programs, shown beside their items.
  Item("OpenDirectoryItem")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  Item("FileExitItem")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  Item("ManualItem")->setShortcut(QKeySequence(Qt::Key_F1));
  Item("ZoomInItem")->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  Item("ZoomOutItem")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  Item("InitialScaleItem")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  Item("MeasureItem")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
}

int TMainForm::ExecModal(QDialog& dialog) {
  if (options_.ExecModal) return options_.ExecModal(dialog);
  return dialog.exec();
}

void TMainForm::ShowInfo(const std::string& russian, const std::string& english) {
  port_->ShowMessage(context_.Text(russian, english), context_.Text("Информация", "Info"),
                     MessageKind::Information);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Closing is always allowed; resizing stops once it has begun.
  context_.ProgramState.FClosing = true;
  FormClose();
  event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mdiArea_->viewport() && event->type() == QEvent::Resize) FormResize();
  // The map lives as long as the frame; its window cannot be closed on its own.
  if (watched == schemeWindow_ && event->type() == QEvent::Close && !context_.ProgramState.FClosing) {
    event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
    statusBar()->showMessage(stationLine_);
    return true;
  }
  return QMainWindow::event(event);
}

void TMainForm::FormResize() {
  if (context_.ProgramState.FClosing) return;
  const QSize client = mdiArea_->viewport()->size();
  if (context_.ProgramState.FMapShown && schemeWindow_) {
    if (clientSize_.width() > 0 && clientSize_.height() > 0) {
      const double kx = double(client.width()) / clientSize_.width();
      const double ky = double(client.height()) / clientSize_.height();
      schemeWindow_->resize(qRound(schemeWindow_->width() * kx), qRound(schemeWindow_->height() * ky));
    }
    clientSize_ = client;
    schemeForm_->ResetView();
    schemeForm_->update();
    if (initialFitPending_ && isVisible()) {
      initialFitPending_ = false;
      // The map window takes its new size through its own layout, after this event.
      QTimer::singleShot(0, this, [this] {
        if (context_.CastSet.Casts.empty() && !context_.ProgramState.FZoomed) FitInitialRegion();
      });
    }
  } else if (titleWindow_) {
    titleWindow_->setGeometry(QRect(QPoint(0, 0), client));
    clientSize_ = client;
  }
}

void TMainForm::WindowCascade() {
  // The area's own cascade gives every window its size hint, which leaves the map a strip.
  // Here all windows take one size, each a title bar lower and further right than the one
  // under it; with many windows the step shrinks so that none gets smaller than two thirds
  // of the area.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder))
    if (window->isVisible() && !window->isMinimized()) windows << window;
  if (windows.isEmpty()) return;
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  if (active && windows.removeOne(active)) windows << active;
  const QSize client = mdiArea_->viewport()->size();
  const int count = windows.size();
  int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front());
  if (step <= 0) step = 24;
  if (count > 1) step = std::min(step, std::min(client.width(), client.height()) / 3 / (count - 1));
  const QSize size(client.width() - step * (count - 1), client.height() - step * (count - 1));
  for (int i = 0; i < count; ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(QRect(QPoint(i * step, i * step), size));
    windows[i]->raise();
  }
  mdiArea_->setActiveSubWindow(windows.back());
}

void TMainForm::WindowTileHorizontally() {
  // One window above the other, each as wide as the client area.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    if (window->isVisible() && !window->isMinimized()) windows << window;
  if (windows.isEmpty()) return;
  const QSize client = mdiArea_->viewport()->size();
  const int height = client.height() / windows.size();
  for (int i = 0; i < windows.size(); ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(0, i * height, client.width(), height);
  }
}

void TMainForm::WindowTileVertically() {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : mdiArea_->subWindowList())
    if (window->isVisible() && !window->isMinimized()) windows << window;
  if (windows.isEmpty()) return;
  const QSize client = mdiArea_->viewport()->size();
  const int width = client.width() / windows.size();
  for (int i = 0; i < windows.size(); ++i) {
    windows[i]->showNormal();
    windows[i]->setGeometry(i * width, 0, width, client.height());
  }
}

}  // namespace zarnik
