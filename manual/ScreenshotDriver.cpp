// Makes the pictures of the user manual from the program itself. Usage:
//   zarnik5-screenshots DATA_DIR OUTPUT_DIR en|ru
// DATA_DIR holds Par/ and Demo/ (the repository's data/); every picture is written as
// OUTPUT_DIR/<name>-<language>.png. Each modal dialog the frame opens is shown, painted and
// saved instead of waiting for the user, so a command that opens one is enough to picture it.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QToolTip>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>

#include "gui/CustomGridForm.h"
#include "gui/FileDialogs.h"
#include "gui/MainForm.h"
#include "gui/MenuMnemonics.h"
#include "gui/OptionsForm.h"
#include "gui/ProfileWindowHook.h"
#include "gui/RunDialogHooks.h"
#include "gui/SchemeForm.h"

namespace {

using zarnik::TMainForm;

QString gOutput;
QString gLanguage;
int gFailures = 0;

void Settle(int rounds = 6) {
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

void Save(const QImage& image, const QString& name) {
  const QString path = gOutput + "/" + name + "-" + gLanguage + ".png";
  if (image.isNull() || !image.save(path)) {
    std::fprintf(stderr, "screenshots: could not save %s\n", qPrintable(path));
    ++gFailures;
    return;
  }
  std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
}

void Shoot(QWidget* widget, const QString& name) {
  Settle();
  Save(widget->grab().toImage(), name);
}

// The file dialogs answer from a list prepared by the scene; nothing waits for a person.
class AnsweringDialogs : public zarnik::FileDialogs {
 public:
  std::string AskOpenFile(const std::string&, const std::string&, const std::string&) override { return Next(); }
  std::string AskSaveFile(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return Next();
  }
  std::string AskDirectory(const std::string&, const std::string&) override { return Next(); }
  QStringList answers;

 private:
  std::string Next() { return answers.isEmpty() ? std::string() : answers.takeFirst().toStdString(); }
};

QAction* FindItem(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (zarnik::WithoutMnemonic(action->text()) == caption) return action;
    if (action->menu())
      if (QAction* found = FindItem(action->menu(), caption)) return found;
  }
  return nullptr;
}

// The frame with an open menu (and an open submenu) painted over it, as the user sees it.
void ShootMenu(TMainForm& frame, const QString& menuName, const QString& submenuCaption, const QString& name) {
  QMenu* menu = frame.Menu(menuName);
  const QRect titleRect = frame.menuBar()->actionGeometry(menu->menuAction());
  menu->popup(frame.menuBar()->mapToGlobal(titleRect.bottomLeft()));
  Settle();
  QImage image = frame.grab().toImage();
  QPainter painter(&image);
  const QPoint menuAt = frame.mapFromGlobal(menu->pos());
  painter.drawImage(menuAt, menu->grab().toImage());
  QMenu* sub = nullptr;
  if (!submenuCaption.isEmpty()) {
    if (QAction* entry = FindItem(menu, submenuCaption); entry && entry->menu()) {
      sub = entry->menu();
      const QRect entryRect = menu->actionGeometry(entry);
      sub->popup(menu->mapToGlobal(entryRect.topRight()));
      Settle();
      painter.drawImage(frame.mapFromGlobal(sub->pos()), sub->grab().toImage());
    }
  }
  painter.end();
  Save(image, name);
  if (sub) sub->hide();
  menu->hide();
  Settle();
}

QString Tr(const char* english, const char* russian) { return QString::fromUtf8(gLanguage == "ru" ? russian : english); }

void WriteStartupFile(const QString& dir, const QString& archive) {
  QFile file(dir + "/Zarnik.ini");
  if (!file.open(QIODevice::WriteOnly)) return;
  const QString text = "\r\n" + archive + "\r\n" + (gLanguage == "ru" ? "1" : "0") + "\r\n\r\n1\r\n";
  file.write(text.toUtf8());
}

struct Frame {
  std::unique_ptr<TMainForm> form;
  AnsweringDialogs dialogs;
  TMainForm* pointer = nullptr;
  std::function<void(QDialog&)> onModal;
};

void StartFrame(Frame& frame, const QString& runtime, const std::vector<std::string>& arguments) {
  zarnik::TMainFormOptions options;
  options.Arguments = arguments;
  options.StartDir = runtime.toStdString();
  options.ProgramDir = QCoreApplication::applicationDirPath().toStdString();
  options.ChangeProcessDirectory = true;
  options.Dialogs = &frame.dialogs;
  zarnik::InstallProfileWindowHooks(options.Hooks, [&frame] { return frame.pointer; }, &frame.dialogs);
  zarnik::InstallRunDialogHooks(options.Hooks, [&frame] { return frame.pointer; });
  options.ExecModal = [&frame](QDialog& dialog) {
    dialog.show();
    Settle();
    if (frame.onModal) frame.onModal(dialog);
    dialog.hide();
    return static_cast<int>(QDialog::Rejected);
  };
  frame.form = std::make_unique<TMainForm>(std::move(options));
  frame.pointer = frame.form.get();
  frame.form->resize(1180, 780);
  frame.form->move(0, 0);
  frame.form->show();
  Settle(10);
}

// The window a command opened last (the active one may still be the map while it lays out).
QMdiSubWindow* ActiveWindow(TMainForm& frame) {
  const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList(QMdiArea::CreationOrder);
  return windows.isEmpty() || windows.last() == frame.SchemeWindow() ? nullptr : windows.last();
}

void DirectoryEdition(const QString& runtime) {
  WriteStartupFile(runtime, "");
  QFile::remove(runtime + "/Zarnik.rce");
  Frame frame;
  StartFrame(frame, runtime, {"Zarnik"});
  TMainForm& form = *frame.form;
  Shoot(&form, "start-directory");

  form.LastDataSetItemClick();
  Settle(10);
  Shoot(&form, "frame-map");
  ShootMenu(form, "FileMenuItem", {}, "menu-file");
  ShootMenu(form, "SchemeMenuItem", {}, "menu-stations");
  ShootMenu(form, "WindowMenuItem", {}, "menu-windows");

  zarnik::TSchemeForm* map = form.SchemeForm();
  // Stations 30 to 60 marked: the subject of the multi-station commands below.
  for (int i = 30; i <= 60; ++i) map->ToggleMark(i);
  map->SelectStationByIndex(45);
  Settle();
  Shoot(&form, "map-marked");

  // Profile windows: the first item of the Profiles menu (temperature), a T-S diagram.
  ShootMenu(form, "ProfileMenuItem", {}, "menu-profiles");
  if (QAction* item = FindItem(form.Menu("ProfileMenuItem"), Tr("Temperature", "Температура"))) item->trigger();
  Settle(10);
  if (QMdiSubWindow* window = ActiveWindow(form)) {
    window->resize(560, 620);
    Shoot(window, "profile-temperature");
  }
  if (QAction* item = FindItem(form.Menu("ProfileMenuItem"), Tr("T-S plot", "T,S-кривая"))) item->trigger();
  Settle(10);
  if (QMdiSubWindow* window = ActiveWindow(form)) {
    window->resize(720, 560);
    if (auto* all = window->widget()->findChild<QToolButton*>("AllMarkToolButton")) all->click();
    Settle(10);
    Shoot(window, "profile-ts");
    // The profile window's settings dialog (modal: pictured by the modal hook).
    frame.onModal = [](QDialog& dialog) { Shoot(&dialog, "dialog-profile-settings"); };
    if (auto* options = window->widget()->findChild<QToolButton*>("OptionsToolButton")) options->click();
    frame.onModal = nullptr;
  }
  form.CloseAllItemClick();
  Settle();

  // The settings dialog, each of its pages (and the second page of its data page).
  frame.onModal = [](QDialog& dialog) {
    auto* options = dynamic_cast<zarnik::TOptionsForm*>(&dialog);
    if (!options) return Shoot(&dialog, "dialog-settings");
    const char* names[] = {"data", "calculations", "surfer", "stations-map"};
    for (int i = 0; i < options->OptionsPageControl->count() && i < 4; ++i) {
      options->OptionsPageControl->setCurrentIndex(i);
      Shoot(&dialog, QString("dialog-settings-") + names[i]);
    }
    options->OptionsPageControl->setCurrentIndex(0);
    options->DataPageControl->setCurrentIndex(1);
    Shoot(&dialog, "dialog-settings-data-files");
    options->DataPageControl->setCurrentIndex(0);
  };
  form.Item("OptionsItem")->trigger();
  frame.onModal = nullptr;

  // Map and section dialogs, X-Y, calculator, About, processing log, custom grid.
  frame.onModal = [](QDialog& dialog) {
    // The calculator is pictured with the results of its sample.
    if (dialog.objectName() == "OceanCalcForm")
      for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault()) button->click();
    Shoot(&dialog, "dialog-" + dialog.objectName());
  };
  ShootMenu(form, "MapMenuItem", {}, "menu-maps");
  if (QAction* item = FindItem(form.Menu("MapMenuItem"), Tr("Temperature", "Температура"))) item->trigger();
  ShootMenu(form, "SectionMenuItem", {}, "menu-sections");
  if (QAction* item = FindItem(form.Menu("SectionMenuItem"), Tr("Temperature", "Температура"))) item->trigger();
  if (QAction* item = FindItem(form.Menu("ProfileMenuItem"), Tr("XY scatter", "XY-диаграмма"))) item->trigger();
  form.Item("CalcItem")->trigger();
  form.Item("AboutItem")->trigger();
  form.Item("CustomGridItem")->trigger();
  Settle();
  if (QDialog* grid = form.CustomGridForm(); grid && grid->isVisible()) {
    Shoot(grid, "dialog-CustomGridForm");
    grid->hide();
  }
  frame.onModal = nullptr;
  form.close();
  Settle();
}

void ArchiveEdition(const QString& runtime) {
  WriteStartupFile(runtime, runtime + "/Demo/archive.sqlite");
  Frame frame;
  StartFrame(frame, runtime, {});
  TMainForm& form = *frame.form;
  Settle(10);
  Shoot(&form, "frame-archive-start");
  // The archive's stations know their cruise and sea depth: the tool tip shows them all.
  zarnik::TSchemeForm* map = form.SchemeForm();
  // The tool tip of a station, drawn over the map where the pointer rests.
  form.SchemeForm()->SelectStationByIndex(40);
  const QPoint station = map->CurrentCirclePixel();
  QHelpEvent help(QEvent::ToolTip, station, map->mapToGlobal(station));
  QApplication::sendEvent(map, &help);
  // The tip may fade in.
  Settle(40);
  QImage withTip = form.grab().toImage();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QTipLabel") && top->isVisible()) {
      QPainter painter(&withTip);
      painter.drawImage(form.mapFromGlobal(top->pos()), top->grab().toImage());
    }
  }
  Save(withTip, "map-tooltip");
  QToolTip::hideText();

  ShootMenu(form, "FileMenuItem", {}, "menu-file-archive");
  form.OpenDirectoryItemClick();
  Settle(10);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "BaseSelectForm" && top->isVisible()) {
      auto* pages = top->findChild<QTabWidget*>();
      const char* names[] = {"by-name", "by-year", "by-ship", "space-time", "parameters"};
      for (int i = 0; pages && i < pages->count() && i < 5; ++i) {
        pages->setCurrentIndex(i);
        Shoot(top, QString("dialog-select-") + names[i]);
      }
      if (pages) pages->setCurrentIndex(0);
      top->hide();
    }
  form.close();
  Settle();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName("Zarnik 5");
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
  if (argc != 4) {
    std::fprintf(stderr, "usage: zarnik5-screenshots DATA_DIR OUTPUT_DIR en|ru\n");
    return 2;
  }
  const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  gOutput = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  gLanguage = QString::fromLocal8Bit(argv[3]);
  QDir().mkpath(gOutput);
  // A runtime folder of its own, so that the session files of the runs stay out of data/.
  // The map's caption shows the folder's name, so it is a plain one, made afresh.
  const QString runtime = QDir::tempPath() + "/zarnik5";
  QDir(runtime).removeRecursively();
  if (!QDir().mkpath(runtime + "/Demo")) return 1;
  QFile::link(data + "/Par", runtime + "/Par");
  for (const QString& name : QDir(data + "/Demo").entryList(QDir::Files))
    QFile::copy(data + "/Demo/" + name, runtime + "/Demo/" + name);
  QDir().mkpath(runtime + "/Surfer");
  DirectoryEdition(runtime);
  ArchiveEdition(runtime);
  QDir(runtime).removeRecursively();
  return gFailures == 0 ? 0 : 1;
}
