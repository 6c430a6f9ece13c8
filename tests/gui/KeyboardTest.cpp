// The keyboard paths through the frame: Alt+letter mnemonics of the menus in both languages,
// the shortcuts, and Tab, Enter and Escape in the dialogs.
#include <QActionGroup>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <map>
#include <QRegularExpression>

#include "FrameFixture.h"
#include "gui/CustomGridForm.h"
#include "gui/MenuMnemonics.h"
#include "gui/OceanCalcForm.h"
#include "gui/OptionsForm.h"
#include "gui/SchemeForm.h"

namespace zarnik::testing {
namespace {

// The character after a single "&" (upper case), or none.
QChar Mnemonic(const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return {};
}

// Every caption of the menu and its submenus, level by level: no letter twice on one level.
// Hidden items (those of the other editions) take no letter: Alt+letter never reaches them.
void ExpectUniqueMnemonics(QMenu* menu, const std::string& where, bool everyItem) {
  std::map<QChar, QString> taken;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QChar letter = Mnemonic(action->text());
    if (letter.isNull()) {
      EXPECT_FALSE(everyItem) << where << ": no mnemonic in \"" << action->text().toStdString() << "\"";
      continue;
    }
    const auto [at, fresh] = taken.emplace(letter, action->text());
    EXPECT_TRUE(fresh) << where << ": \"" << action->text().toStdString() << "\" and \""
                       << at->second.toStdString() << "\" share " << QString(letter).toStdString();
    if (action->menu()) ExpectUniqueMnemonics(action->menu(), where + " > " + action->text().toStdString(), everyItem);
  }
}

class KeyboardTest : public FrameTest {
 protected:
  void StartShown(std::vector<std::string> arguments = {"Zarnik"}) {
    Start(std::move(arguments));
    frame->show();
    QApplication::setActiveWindow(frame.get());
    QApplication::processEvents();
  }
};

TEST_F(KeyboardTest, EveryMenuLevelHasItsOwnLetterInBothLanguages) {
  CopyDemo();
  StartShown();
  frame->LastDataSetItemClick();  // the analysis menus are full once a data set is open
  for (bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "English");
    russian ? frame->RussianItemClick() : frame->EnglishItemClick();
    std::map<QChar, QString> top;
    for (QAction* menu : frame->menuBar()->actions()) {
      const QChar letter = Mnemonic(menu->text());
      ASSERT_FALSE(letter.isNull()) << menu->text().toStdString();
      EXPECT_TRUE(top.emplace(letter, menu->text()).second) << menu->text().toStdString();
      // The fixed menus have a letter on every item; those built from the catalogue as far
      // as the letters of their captions go.
      const QString name = menu->menu()->objectName();
      const bool built = name == "ProfileMenuItem" || name == "SectionMenuItem" || name == "MapMenuItem";
      ExpectUniqueMnemonics(menu->menu(), WithoutMnemonic(menu->text()).toStdString(), !built);
    }
  }
  // The archive editions' File menu: their open command's captions among the items they show.
  for (const char* name : {"LastDataSetItem", "FileOpenItem", "StationsOnlyItem", "AddDirectoryItem", "AddFileItem",
                           "LoadFileItem", "FileSaveItem"})
    frame->Item(name)->setVisible(false);
  for (QAction* category : frame->Item("HydroChoiceItem")->actionGroup()->actions()) category->setVisible(false);
  for (const char* name : {"BaseOpenItem", "ServerOpenItem"}) frame->Item(name)->setVisible(true);
  for (const char* caption : {"Se&lect data", "&Load last selection", "&Загрузить данные", "Загрузить последнюю в&ыборку"}) {
    const bool russian = QString::fromUtf8(caption).contains(QRegularExpression("[а-я]"));
    russian ? frame->RussianItemClick() : frame->EnglishItemClick();
    frame->Item("OpenDirectoryItem")->setText(QString::fromUtf8(caption));
    ExpectUniqueMnemonics(frame->Menu("FileMenuItem"), caption, true);
  }
}

TEST_F(KeyboardTest, AltLetterOpensTheMenuAndTheItemLetterRunsIt) {
  CopyDemo();
  struct Case {
    bool russian;
    int menuKey;  // the upper-case letter, as Qt names keys
    int itemKey;
  };
  // File > Demo dataset: Alt+F, D in English; Alt+Ф, Д in Russian.
  for (const Case& c : {Case{false, Qt::Key_F, Qt::Key_D}, Case{true, 0x0424, 0x0414}}) {
    SCOPED_TRACE(c.russian);
    StartShown();
    c.russian ? frame->RussianItemClick() : frame->EnglishItemClick();
    QTest::sendKeyEvent(QTest::Click, frame.get(), static_cast<Qt::Key>(c.menuKey), QString(QChar(c.menuKey)).toLower(),
                        Qt::AltModifier);
    QApplication::processEvents();
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(popup, frame->Menu("FileMenuItem"));
    // The letter as the keyboard layout types it (a Cyrillic key carries its Cyrillic text).
    QTest::sendKeyEvent(QTest::Click, popup, static_cast<Qt::Key>(c.itemKey), QString(QChar(c.itemKey)).toLower(),
                        Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Context().CastSet.Casts.size(), 3u);
    frame.reset();
  }
}

TEST_F(KeyboardTest, ShortcutsRunTheirCommandsAndShowBesideTheItems) {
  CopyDemo();
  StartShown();
  frame->LastDataSetItemClick();
  struct Case {
    const char* item;
    QKeySequence keys;
  };
  const Case cases[] = {
      {"OpenDirectoryItem", QKeySequence(Qt::CTRL | Qt::Key_D)}, {"FileOpenItem", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"ManualItem", QKeySequence(Qt::Key_F1)},                  {"ZoomInItem", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {"ZoomOutItem", QKeySequence(Qt::CTRL | Qt::Key_Minus)},   {"InitialScaleItem", QKeySequence(Qt::CTRL | Qt::Key_0)},
      {"MeasureItem", QKeySequence(Qt::CTRL | Qt::Key_M)},       {"AllItem", QKeySequence(Qt::Key_F9)},
      {"FileExitItem", QKeySequence(Qt::CTRL | Qt::Key_Q)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = frame->Item(c.item);
    // The menu shows the action's first shortcut beside it.
    EXPECT_EQ(item->shortcut(), c.keys);
    // Pressing it runs the item, wherever the focus is in the frame (the command itself is
    // answered here: the file dialog by an empty answer, the manual by a recording hook).
    item->disconnect();
    QSignalSpy triggered(item, &QAction::triggered);
    const QKeyCombination combination = c.keys[0];
    QTest::keyClick(frame->SchemeForm(), combination.key(), combination.keyboardModifiers());
    EXPECT_EQ(triggered.count(), 1);
  }
}

TEST_F(KeyboardTest, DialogsTakeEnterAsTheirMainButtonAndEscapeAsCloseWithoutChanges) {
  CopyDemo();
  StartShown();
  frame->LastDataSetItemClick();
  TProgramState& state = Context().ProgramState;

  // The distance grid: a typed spacing is applied by Enter, forgotten by Escape.
  TCustomGridForm* grid = frame->CustomGridForm();
  QLineEdit* stepEdit = grid->StepLongEdit;
  const double before = state.FGridStepX;
  grid->show();
  QApplication::setActiveWindow(grid);
  stepEdit->setFocus();
  stepEdit->selectAll();
  QTest::keyClicks(stepEdit, "35");
  QTest::keyClick(stepEdit, Qt::Key_Escape);
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(state.FGridStepX, before);
  grid->show();
  QApplication::setActiveWindow(grid);
  stepEdit->setFocus();
  stepEdit->selectAll();
  QTest::keyClicks(stepEdit, "35");
  QTest::keyClick(stepEdit, Qt::Key_Return);
  EXPECT_EQ(state.FGridStepX, 35);
  grid->hide();

  // Every dialog the frame owns: Tab from its first field reaches the main button, Enter
  // presses it, Escape closes the dialog.
  const std::vector<QDialog*> dialogs = {grid, frame->OceanCalcForm(), frame->OptionsForm()};
  for (QDialog* dialog : dialogs) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    QPushButton* main = nullptr;
    // The declared default; a button that had the focus before is a default only for a while.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->isDefault() && (!main || button->objectName() == "ApplyButton")) main = button;
    ASSERT_NE(main, nullptr);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QWidget* first = dialog->nextInFocusChain();
    while (first && !(first->focusPolicy() & Qt::TabFocus)) first = first->nextInFocusChain();
    ASSERT_NE(first, nullptr);
    first->setFocus();
    bool reached = false;
    std::string path;  // where the focus went, for the message when the button is never reached
    for (int i = 0; i < 200 && !reached; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached = QApplication::focusWidget() == main;
      if (i < 40 && QApplication::focusWidget())
        path += " " + std::string(QApplication::focusWidget()->metaObject()->className()) + ":" +
                QApplication::focusWidget()->objectName().toStdString();
    }
    EXPECT_TRUE(reached) << path;
    // Enter in a field presses the main button.
    if (auto* field = dialog->findChild<QLineEdit*>(); field && field->isVisible()) {
      QSignalSpy pressed(main, &QPushButton::clicked);
      field->setFocus();
      QTest::keyClick(field, Qt::Key_Return);
      EXPECT_EQ(pressed.count(), 1);
    }
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
  }
}

}  // namespace
}  // namespace zarnik::testing
