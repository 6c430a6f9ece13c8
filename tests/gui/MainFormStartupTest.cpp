// Start-up and exit of the frame: the start-up file, the editions, the title window.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <filesystem>

#include "FrameFixture.h"
#include "gui/Edition.h"
#include "gui/SchemeForm.h"

namespace zarnik::testing {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

TEST_F(FrameTest, StartupFileLanguageLineIsReadAndWrittenBackAsOneOrZero) {
  struct Case {
    const char* line3;
    bool russian;
    const char* written;
  };
  for (const Case& c : {Case{"1", true, "1"}, Case{"2", false, "0"}, Case{"0", false, "0"},
                        Case{"x", false, "0"}, Case{"", false, "0"}}) {
    SCOPED_TRACE(c.line3);
    // Line 1 in cp1251 ("Сурфер") must come back byte for byte.
    WriteFile("Zarnik.ini", std::string("/opt/\xD1\xF3\xF0\xF4\xE5\xF0\r\n/data/arch.mdb\r\n") + c.line3 +
                                "\r\n/usr/bin/mdb-viewer\r\n");
    Start();
    EXPECT_EQ(Context().ProgramState.RussianUse, c.russian);
    EXPECT_EQ(Context().SurferState.DirName, "/opt/Сурфер");
    EXPECT_EQ(Context().ArchiveFileName, "/data/arch.mdb");
    EXPECT_EQ(Context().AccessProgramPath, "/usr/bin/mdb-viewer");
    frame->close();
    EXPECT_EQ(Lines(ReadFile("Zarnik.ini")),
              (std::vector<std::string>{"/opt/\xD1\xF3\xF0\xF4\xE5\xF0", "/data/arch.mdb", c.written,
                                        "/usr/bin/mdb-viewer", "1"}));
    frame.reset();
  }
}

TEST_F(FrameTest, StartupFileKeepsTheChoiceOfIsopycnalsForNewTSDiagrams) {
  struct Case {
    const char* file;
    bool isopycnals;
  };
  // Four lines (an older start-up file) and anything but "0" leave them on.
  for (const Case& c : {Case{"\r\n\r\n0\r\n\r\n", true}, Case{"\r\n\r\n0\r\n\r\n0\r\n", false},
                        Case{"\r\n\r\n0\r\n\r\n1\r\n", true}, Case{"\r\n\r\n0\r\n\r\nx\r\n", true}}) {
    SCOPED_TRACE(c.file);
    WriteFile("Zarnik.ini", c.file);
    Start();
    EXPECT_EQ(frame->ProfileDefaults().TSIsopycnals, c.isopycnals);
    // The user's choice in this run is what the next run reads.
    frame->ProfileDefaults().TSIsopycnals = !c.isopycnals;
    frame->close();
    EXPECT_EQ(Lines(ReadFile("Zarnik.ini")).at(4), c.isopycnals ? "0" : "1");
    frame.reset();
  }
}

TEST_F(FrameTest, WithoutStartupFileTheSurferDirectoryIsTheProgramsOwnAndTheLogStartsEmpty) {
  WriteFile("Missed.txt", "old log line\r\n");
  Start();
  EXPECT_EQ(Context().SurferState.DirName, dir + "/Surfer");
  EXPECT_FALSE(Context().ProgramState.RussianUse);
  EXPECT_TRUE(Exists("Missed.txt"));
  EXPECT_EQ(ReadFile("Missed.txt"), "");
  // An empty first line falls back the same way.
  frame.reset();
  WriteFile("Zarnik.ini", "\r\n\r\n1\r\n\r\n");
  Start();
  EXPECT_EQ(Context().SurferState.DirName, dir + "/Surfer");
  EXPECT_TRUE(Context().ProgramState.RussianUse);
}

TEST(EditionFromArguments, KeywordsSelectTheDataSourceCaseSensitively) {
  struct Case {
    std::vector<std::string> arguments;
    int dataSource;
    bool ts;
  };
  const Case cases[] = {
      {{}, 1, false},         {{"Zarnik"}, 0, false},  {{"zarnik"}, 1, false}, {{"OSKOR"}, 1, false},
      {{"OSKORQC", "a.mdb"}, 2, false}, {{"Kelvo", "/bank"}, 3, false}, {{"TESKBOD"}, 5, false},
      {{"MORVATH"}, 6, false}, {{"ts"}, 1, true},     {{"kelvo"}, 1, false},
  };
  for (const Case& c : cases) {
    const TEdition edition = EditionFromArguments(c.arguments);
    EXPECT_EQ(edition.DataSource, c.dataSource) << (c.arguments.empty() ? "" : c.arguments[0]);
    EXPECT_EQ(edition.TsAnalysis, c.ts);
  }
}

// What each edition offers in the File menu and the tool bar.
TEST_F(FrameTest, EditionsHideTheirItemsAndButtons) {
  struct Case {
    std::vector<std::string> arguments;
    int dataSource;
    const char* caption;
    std::vector<const char*> hiddenItems;
    std::vector<const char*> shownItems;
    std::vector<const char*> hiddenButtons;
  };
  const std::vector<const char*> allKindZero = {"LastDataSetItem", "OpenDirectoryItem", "FileOpenItem",
                                                "StationsOnlyItem", "AddDirectoryItem", "AddFileItem",
                                                "LoadFileItem", "FileSaveItem", "HydroChoiceItem",
                                                "ChemChoiceItem", "OtherChoiceItem"};
  const Case cases[] = {
      {{"Zarnik"}, 0, "Zarnik 5", {"BaseOpenItem"}, allKindZero, {}},
      {{"OSKOR"},
       1,
       "Oskor Zarnik",
       {"LastDataSetItem", "FileOpenItem", "StationsOnlyItem", "AddDirectoryItem", "AddFileItem",
        "LoadFileItem", "FileSaveItem", "HydroChoiceItem", "OtherChoiceItem"},
       {"BaseOpenItem", "OpenDirectoryItem", "EditSchemeItem"},
       {"OpenFileToolButton", "LoadToolButton", "SaveToolButton", "EditSpeedButton"}},
      {{"OSKORQC", "qc.mdb"},
       2,
       "Oskor Zarnik",
       {"BaseOpenItem", "LastDataSetItem", "FileOpenItem", "AddFileItem", "HydroChoiceItem"},
       {"OpenDirectoryItem"},
       {"OpenFileToolButton", "LoadToolButton", "SaveToolButton", "EditSpeedButton"}},
  };
  TFrameHooks hooks;
  hooks.OpenArchive = [](const std::string&) { return true; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    WriteFile("arch.mdb", "");
    WriteFile("Zarnik.ini", "\r\n" + Path("arch.mdb") + "\r\n0\r\n\r\n");
    Start(c.arguments, hooks);
    ASSERT_TRUE(frame->StartupCompleted());
    EXPECT_EQ(Context().ProgramState.FDataSource, c.dataSource);
    EXPECT_EQ(frame->windowTitle().toStdString(), c.caption);
    for (const char* name : c.hiddenItems) EXPECT_FALSE(frame->Item(name)->isVisible()) << name;
    for (const char* name : c.shownItems) EXPECT_TRUE(frame->Item(name)->isVisible()) << name;
    for (const char* name : c.hiddenButtons) {
      frame->show();
      EXPECT_FALSE(frame->ToolButton(name)->isVisible()) << name;
    }
    frame.reset();
  }
}

TEST_F(FrameTest, QualityControlEditionOpensTheArchiveOfTheSecondArgument) {
  std::vector<std::string> opened;
  TFrameHooks hooks;
  hooks.OpenArchive = [&](const std::string& file) {
    opened.push_back(file);
    return true;
  };
  WriteFile("Zarnik.ini", "\r\n/elsewhere/ini.mdb\r\n0\r\n\r\n");
  Start({"OSKORQC", "/archives/qc.mdb"}, hooks);
  EXPECT_EQ(opened, std::vector<std::string>{"/archives/qc.mdb"});
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(FrameTest, DefaultEditionAsksForAMissingArchiveAndReportsItCannotConnect) {
  dialogs.answers = {Path("chosen.mdb")};
  Start({});
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].rfind("open:Select OSKOR mdb file|", 0), 0u);
  // The filter shows SQLite archives, such as the demonstration archive, next to Access files.
  for (const char* pattern : {"*.mdb", "*.accdb", "*.sqlite"})
    EXPECT_NE(dialogs.asked[0].find(pattern), std::string::npos) << pattern;
  EXPECT_EQ(Context().ArchiveFileName, Path("chosen.mdb"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Can't connect to the database\nfile not found");
  EXPECT_EQ(port.messages[0].kind, MessageKind::Error);
  // The module exists unconnected, so the map replaces the title window.
  EXPECT_TRUE(frame->StartupCompleted());
  EXPECT_TRUE(Context().ProgramState.FMapShown);
  EXPECT_EQ(frame->TitleWindow(), nullptr);
}

TEST_F(FrameTest, CancellingTheArchiveChoiceEndsStartupWithoutLanguagePass) {
  WriteFile("Zarnik.ini", "\r\n\r\n1\r\n\r\n");
  Start({"OSKOR"});
  EXPECT_FALSE(frame->StartupCompleted());
  // The pass never ran: the menus keep their design-time names.
  EXPECT_EQ(frame->Item("FileExitItem")->text(), "FileExitItem");
}

TEST_F(FrameTest, PersonalBankWritesTheRestartFileOnlyWhenAnotherDirectoryIsChosen) {
  namespace fs = std::filesystem;
  std::vector<std::string> banks;
  TFrameHooks hooks;
  hooks.OpenBank = [&](const std::string& bank) {
    banks.push_back(bank);
    return true;
  };
  fs::create_directories(Path("bank"));
  WriteFile("bank/cast.db", "");
  Start({"Kelvo", Path("bank")}, hooks);
  EXPECT_FALSE(Exists("KelvoZarnik.sh"));
  EXPECT_EQ(banks.back(), Path("bank"));
  EXPECT_EQ(Context().ProgramState.FDataSource, 3);
  EXPECT_FALSE(frame->Item("AddDirectoryItem")->isVisible());
  EXPECT_TRUE(frame->Item("AddFileItem")->isVisible());
  EXPECT_TRUE(frame->Item("HydroChoiceItem")->isVisible());
  EXPECT_FALSE(frame->Item("ChemChoiceItem")->isVisible());
  frame.reset();

  dialogs.answers = {Path("chosen")};
  Start({"Kelvo", Path("empty")}, hooks);
  // The restart script starts this program on the chosen bank.
  EXPECT_EQ(ReadFile("KelvoZarnik.sh"), "#!/bin/sh\n'" + QCoreApplication::applicationFilePath().toStdString() +
                                            "' Kelvo '" + Path("chosen") + "' &\nexit\n");
  EXPECT_NE(fs::status(Path("KelvoZarnik.sh")).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(banks.back(), Path("chosen"));
  frame.reset();

  fs::remove(Path("KelvoZarnik.sh"));
  Start({"Kelvo", Path("empty")}, hooks);  // the user cancels the directory question
  EXPECT_FALSE(frame->StartupCompleted());
  EXPECT_FALSE(Exists("KelvoZarnik.sh"));
}

TEST_F(FrameTest, BankEditionWithoutItsDataModuleEndsTheProgram) {
  Start({"TESKBOD"});
  EXPECT_FALSE(frame->StartupCompleted());
}

TEST_F(FrameTest, TitleWindowFillsTheClientAreaUntilClosingBegins) {
  Start();
  frame->show();
  QApplication::processEvents();
  ASSERT_NE(frame->TitleWindow(), nullptr);
  frame->resize(700, 500);
  QApplication::processEvents();
  EXPECT_EQ(frame->TitleWindow()->geometry(), QRect(QPoint(0, 0), frame->MdiArea()->viewport()->size()));
  const QRect before = frame->TitleWindow()->geometry();
  Context().ProgramState.FClosing = true;
  frame->resize(1000, 800);
  QApplication::processEvents();
  EXPECT_EQ(frame->TitleWindow()->geometry(), before);
}

}  // namespace
}  // namespace zarnik::testing

namespace zarnik::testing {
namespace {

TEST_F(FrameTest, FirstStartOnAnArchiveOfOneCruiseShowsItOnAFittedMapWithAHint) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(ZARNIK_SOURCE_DIR) / "data" / "Demo" / "archive.sqlite", Path("archive.sqlite"));
  for (bool russian : {false, true}) {
    SCOPED_TRACE(russian);
    WriteFile("Zarnik.ini", "\r\n" + Path("archive.sqlite") + "\r\n" + (russian ? "1" : "0") + "\r\n\r\n");
    Start({});
    frame->show();
    QApplication::processEvents();
    // The demonstration cruise, all 124 stations of it.
    const TCastSet& set = Context().CastSet;
    ASSERT_EQ(set.Casts.size(), 124u);
    EXPECT_TRUE(port.messages.empty());
    const TSchemeForm& map = *frame->SchemeForm();
    EXPECT_LE(map.MinLon(), set.MinLon);
    EXPECT_GE(map.MaxLon(), set.MaxLon);
    EXPECT_LE(map.MinLat(), set.MinLat);
    EXPECT_GE(map.MaxLat(), set.MaxLat);
    // Fitted to the cruise, not the fixed region of the edition: no more than twice its span.
    EXPECT_LT(map.MaxLon() - map.MinLon(), 2 * (set.MaxLon - set.MinLon) + 5);
    EXPECT_TRUE(frame->Menu("ProfileMenuItem")->menuAction()->isEnabled());
    EXPECT_EQ(frame->HintText().toStdString(),
              russian ? "Другие данные: Файл > Загрузить данные (Ctrl+D)" : "Other data: File > Select data (Ctrl+D)");
    // Once the user goes to the selection dialog the hint has served.
    frame->OpenDirectoryItemClick();
    EXPECT_TRUE(frame->HintText().isEmpty());
    frame.reset();
  }
}

TEST_F(FrameTest, DirectoryEditionHintsAtTheFileMenuUntilDataAreOpen) {
  CopyDemo();
  Start();
  frame->show();
  EXPECT_EQ(frame->HintText().toStdString(),
            "To begin: File > Demo dataset, or Open folder with data (Ctrl+D)");
  frame->RussianItemClick();
  EXPECT_EQ(frame->HintText().toStdString(),
            "Начало: Файл > Демонстрационный набор данных или Открыть директорию с данными (Ctrl+D)");
  frame->LastDataSetItemClick();
  EXPECT_TRUE(frame->HintText().isEmpty());
}

TEST_F(FrameTest, StartHintNamesTheFileItemsAsTheMenuShowsThem) {
  // With a saved session the first File item reopens it instead of the demonstration data, and
  // the hint has to send the user to the item that is really there.
  WriteFile("Zarnik.rce", "");
  struct Case {
    bool russian;
    const char* hint;
  };
  for (const Case& c : {Case{false, "To begin: File > Last session dataset, or Open folder with data (Ctrl+D)"},
                        Case{true, "Начало: Файл > Данные последнего сеанса работы или Открыть директорию с данными (Ctrl+D)"}}) {
    SCOPED_TRACE(c.hint);
    WriteFile("Zarnik.ini", std::string("\r\n\r\n") + (c.russian ? "1" : "0") + "\r\n");
    Start();
    frame->show();
    EXPECT_EQ(frame->HintText().toStdString(), c.hint);
    const QString first = frame->Item("LastDataSetItem")->text().remove('&');
    const QString open = frame->Item("OpenDirectoryItem")->text().remove('&');
    EXPECT_TRUE(frame->HintText().contains(first)) << first.toStdString();
    EXPECT_TRUE(frame->HintText().contains(open)) << open.toStdString();
    frame.reset();
  }
}

TEST_F(FrameTest, UserManualItemIsShownAndOpensTheManualOfTheInterfaceLanguage) {
  std::vector<std::string> opened;
  TFrameHooks hooks;
  hooks.ShowManual = [&opened](const std::string& path) { opened.push_back(path); };
  Start({"Zarnik"}, hooks);
  EXPECT_TRUE(frame->Item("ManualItem")->isVisible());
  frame->Item("ManualItem")->trigger();
  frame->RussianItemClick();
  frame->Item("ManualItem")->trigger();
  EXPECT_EQ(opened, (std::vector<std::string>{dir + "/Help/en/index.html", dir + "/Help/ru/index.html"}));
  // Without the hook a missing manual is reported, not silently ignored.
  frame.reset();
  Start({"Zarnik"});
  frame->Item("ManualItem")->trigger();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find(dir + "/Help/en/index.html"), std::string::npos);
}

}  // namespace
}  // namespace zarnik::testing
