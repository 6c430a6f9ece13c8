// The language pass of the frame and the windows that follow it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "FrameFixture.h"
#include "gui/AboutBox.h"

namespace zarnik::testing {
namespace {

std::vector<std::string> Captions(const QMenu* menu) {
  std::vector<std::string> captions;
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) captions.push_back(WithoutMnemonic(action->text()).toStdString());
  return captions;
}

std::string Hint(TMainForm& frame, const char* button) {
  return frame.ToolButton(button)->toolTip().toStdString();
}

TEST_F(FrameTest, LanguagePassRenamesEveryMenuEvenWhileTheAnalysisMenusAreClosed) {
  WriteFile("Zarnik.ini", "\r\n\r\n1\r\n\r\n");
  Start();
  EXPECT_TRUE(frame->Item("RussianItem")->isChecked());
  EXPECT_EQ(frame->windowTitle().toStdString(), "Зарник 5");
  EXPECT_EQ(WithoutMnemonic(frame->Menu("FileMenuItem")->title()).toStdString(), "Файл");
  EXPECT_EQ(WithoutMnemonic(frame->Menu("SchemeMenuItem")->title()).toStdString(), "Схема");
  EXPECT_EQ(Text("LastDataSetItem").toStdString(), "Демонстрационный набор данных");
  EXPECT_EQ(Text("OpenDirectoryItem").toStdString(), "Открыть директорию с данными");
  EXPECT_EQ(Text("HydroStreamOtherChoiceItem").toStdString(), "Гидрология + Течения + Разное");
  EXPECT_EQ(Hint(*frame, "OpenDirToolButton"), "Открыть  директорию с данными и stations.dat");
  EXPECT_EQ(Hint(*frame, "LoadToolButton"), "Загрузить файл c настройками");
  ASSERT_FALSE(frame->Menu("ProfileMenuItem")->menuAction()->isEnabled());
  EXPECT_EQ(Captions(frame->Menu("ProfileMenuItem")).front(), "Температура");

  frame->Item("EnglishItem")->trigger();
  EXPECT_FALSE(Context().ProgramState.RussianUse);
  EXPECT_TRUE(frame->Item("EnglishItem")->isChecked());
  EXPECT_FALSE(frame->Item("RussianItem")->isChecked());
  EXPECT_EQ(frame->windowTitle().toStdString(), "Zarnik 5");
  const std::pair<const char*, const char*> menus[] = {
      {"FileMenuItem", "File"},      {"SchemeMenuItem", "Stations"}, {"ProfileMenuItem", "Profiles"},
      {"SectionMenuItem", "Sections"}, {"MapMenuItem", "Maps"},     {"WindowMenuItem", "Windows"},
      {"HelpMenuItem", "Help"}};
  for (const auto& [menu, caption] : menus) EXPECT_EQ(WithoutMnemonic(frame->Menu(menu)->title()).toStdString(), caption);
  const std::pair<const char*, const char*> items[] = {
      {"LastDataSetItem", "Demo dataset"},    {"FileOpenItem", "Open stations file"},
      {"HydroChoiceItem", "Hydrology"},        {"HydroChemChoiceItem", "Hydrology + Chemistry"},
      {"FileExitItem", "Exit"},                {"MarkItem", "Mark station"},
      {"WindowTileItem", "Tile horisontally"}, {"FaultStaItem", "Stations processed"},
      {"AboutItem", "About"},                  {"EnglishItem", "English"},
      {"RussianItem", "Russian"},              {"BaseOpenItem", "Open base"}};
  for (const auto& [item, caption] : items) EXPECT_EQ(Text(item).toStdString(), caption) << item;
  EXPECT_EQ(Hint(*frame, "MarkToolButton"), "Mark/Unmark station");
  EXPECT_EQ(Captions(frame->Menu("ProfileMenuItem")).front(), "Temperature");
  EXPECT_EQ(WithoutMnemonic(frame->Menu("LanguageMenuItem")->title()).toStdString(), "Language");
}

TEST_F(FrameTest, OpenAndWorldScaleCaptionsDependOnTheDataSource) {
  struct Case {
    std::vector<std::string> arguments;
    bool russian;
    const char* openItem;
    const char* worldItem;
    const char* worldHint;
  };
  const Case cases[] = {
      {{"Zarnik"}, true, "Открыть директорию с данными", "Масштаб Мирового океана", "Масштаб Мирового океана"},
      {{"Zarnik"}, false, "Open folder with data", "World scale", "World Ocean scale"},
      {{"OSKOR"}, true, "Загрузить данные", "Масштаб всего бассейна", "Масштаб Мирового океана"},
      {{"OSKOR"}, false, "Select data", "World scale", "Basin scale"},
      {{"OSKORQC", "qc.mdb"}, true, "Загрузить последнюю выборку", "Масштаб всего бассейна", "Масштаб Мирового океана"},
      {{"OSKORQC", "qc.mdb"}, false, "Load last selection", "World scale", "Basin scale"},
  };
  TFrameHooks hooks;
  hooks.OpenArchive = [](const std::string&) { return true; };
  WriteFile("arch.mdb", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + (c.russian ? " ru" : " en"));
    WriteFile("Zarnik.ini", "\r\n" + Path("arch.mdb") + "\r\n" + (c.russian ? "1" : "0") + "\r\n\r\n");
    Start(c.arguments, hooks);
    EXPECT_EQ(Text("OpenDirectoryItem").toStdString(), c.openItem);
    EXPECT_EQ(Hint(*frame, "OpenDirToolButton"), c.openItem == std::string("Открыть директорию с данными")
                                                      ? "Открыть  директорию с данными и stations.dat"
                                                  : c.openItem == std::string("Open folder with data")
                                                      ? "Open directory with data and stations.dat"
                                                      : c.openItem);
    EXPECT_EQ(Text("WorldScaleItem").toStdString(), c.worldItem);
    EXPECT_EQ(Hint(*frame, "WorldScaleSpeedButton"), c.worldHint);
    frame.reset();
  }
}

TEST_F(FrameTest, SavedSessionRenamesTheLastDataSetItemAtTheNextPass) {
  Start();
  EXPECT_EQ(Text("LastDataSetItem").toStdString(), "Demo dataset");
  WriteFile("Zarnik.rce", "[Program state]\r\n");
  EXPECT_EQ(Text("LastDataSetItem").toStdString(), "Demo dataset");
  frame->RussianItemClick();
  EXPECT_EQ(Text("LastDataSetItem").toStdString(), "Данные последнего сеанса работы");
  frame->EnglishItemClick();
  EXPECT_EQ(Text("LastDataSetItem").toStdString(), "Last session dataset");
}

// A profile window as the frame sees it, counting what it is asked to do.
class FakeProfileWindow : public QWidget, public TProfileWindowLink {
 public:
  explicit FakeProfileWindow(int code) : code(code) { setObjectName("ProfileWindow"); }
  void ShowCurrentStation() override { ++shown; }
  void LanguageChanged() override { ++renamed; }
  void UpdateStationButtons(bool, bool) override {}
  QImage ChartImage() const override { return {}; }
  int VarCode() const override { return code; }
  int code;
  int shown = 0;
  int renamed = 0;
};

TEST_F(FrameTest, ProfileWindowsOpenFromTheMenuAndFollowLanguageAndStations) {
  CopyDemo();
  std::vector<FakeProfileWindow*> windows;
  TFrameHooks hooks;
  hooks.CreateProfileWindow = [&]() -> QWidget* {
    windows.push_back(new FakeProfileWindow(Context().ProgramState.FVarCode));
    return windows.back();
  };
  Start({"Zarnik"}, hooks);
  frame->show();
  frame->LastDataSetItemClick();
  EXPECT_FALSE(frame->Item("CloseAllItem")->isEnabled());
  // Temperature from the top of the menu, then the first item of the Density submenu.
  QMenu* profiles = frame->Menu("ProfileMenuItem");
  profiles->actions().front()->trigger();
  QMenu* density = nullptr;
  for (QAction* action : profiles->actions())
    if (action->menu()) {
      density = action->menu();
      break;
    }
  ASSERT_NE(density, nullptr);
  density->actions().front()->trigger();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0]->code, 0);
  EXPECT_EQ(windows[1]->code, 2);
  EXPECT_TRUE(frame->Item("CloseAllItem")->isEnabled());

  frame->RussianItemClick();
  EXPECT_EQ(windows[0]->renamed, 1);
  EXPECT_EQ(windows[1]->renamed, 1);
  // Stepping shows the new station in every window.
  frame->Item("ForwardItem")->trigger();
  EXPECT_EQ(windows[0]->shown, 1);
  EXPECT_EQ(windows[1]->shown, 1);

  QPointer<QWidget> first = windows[0];
  frame->CloseAllItemClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_FALSE(frame->Item("CloseAllItem")->isEnabled());
  // Opening a data set closes the profile windows too.
  profiles->actions().front()->trigger();
  QPointer<QWidget> third = windows[2];
  frame->LastDataSetItemClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(third.isNull());
}

TEST_F(FrameTest, ParametersNotProvidedAreReportedInsteadOfOpened) {
  int opened = 0;
  TFrameHooks hooks;
  hooks.CreateProfileWindow = [&]() -> QWidget* {
    ++opened;
    return new QWidget;
  };
  WriteFile("Zarnik.ini", "\r\n\r\n1\r\n\r\n");
  Start({"Zarnik"}, hooks);
  frame->ProfileMenuClick(12);
  EXPECT_EQ(opened, 0);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Данный параметр пока не доступен ");
  EXPECT_EQ(port.messages[0].caption, "Информация");
  EXPECT_EQ(Context().ProgramState.FVarCode, 12);
  frame->ProfileMenuClick(-1);  // a submenu's own tag
  EXPECT_EQ(Context().ProgramState.FVarCode, 12);
  frame->ProfileMenuClick(103);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Context().ProgramState.FVarCode, 43);
  EXPECT_EQ(Context().ProgramState.FAddVarIndex, 3);
}

TEST(AboutBox, TextsFollowTheInterfaceLanguageWhenShown) {
  bool russian = true;
  TAboutBox box([&] { return russian; });
  box.show();
  EXPECT_EQ(box.windowTitle().toStdString(), "О программе");
  EXPECT_EQ(box.Version->text().toStdString(), "Версия  5.1");
  box.hide();
  russian = false;
  box.show();
  EXPECT_EQ(box.windowTitle().toStdString(), "About...");
  EXPECT_EQ(box.ProductName->text().toStdString(), "ZARNIK - tool for processing");
  EXPECT_EQ(box.Comments->text().toStdString(), "oceanographic data");
  EXPECT_EQ(box.Version->text().toStdString(), "Version  5.1");
}

}  // namespace
}  // namespace zarnik::testing
