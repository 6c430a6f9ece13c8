// The station map inside the frame as a user meets it: one current station after marking by
// rectangle, the cruise track only where it is offered, windows that stay usable after every
// arrangement, reloads that keep the marks, one window of all variables, the status line
// after start-up and the language of a settings file.
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ProfileWindowFixture.h"
#include "gui/OptionsForm.h"
#include "gui/SchemeForm.h"
#include "model/CastCaption.h"
#include "model/CastCoordinates.h"

namespace zarnik::testing {
namespace {

class FrameMapTest : public ProfileWindowTest {
 protected:
  QPoint StationPixel(int index) {
    const TCast& cast = Context().CastSet.Casts[static_cast<size_t>(index)];
    TSchemeForm* map = frame->SchemeForm();
    return {map->LonToX(CastLongitude(Context(), cast)), map->LatToY(CastLatitude(Context(), cast))};
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* map = frame->SchemeForm();
    QMouseEvent event(type, QPointF(at), map->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(map, &event);
  }
  void DoubleClick(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
  }
  std::vector<TProfileForm*> Profiles() const {
    std::vector<TProfileForm*> forms;
    for (QMdiSubWindow* window : frame->MdiArea()->subWindowList())
      if (auto* form = qobject_cast<TProfileForm*>(window->widget())) forms.push_back(form);
    return forms;
  }
  // 1 when a mile across the map is as long as a mile along it.
  double Proportion() const {
    const TSchemeForm& map = *frame->SchemeForm();
    const double aspect = static_cast<double>(map.width()) / map.height();
    return (map.MaxLon() - map.MinLon()) * map.CosMidLat() / (map.MaxLat() - map.MinLat()) / aspect;
  }
};

TEST_F(FrameMapTest, MarkingByRectangleMakesOneStationCurrentEverywhere) {
  StartOnDemo();
  ASSERT_EQ(Context().CastSet.Casts.size(), 3u);
  ASSERT_EQ(Context().CurrentCastIndex, 0);
  EXPECT_EQ(frame->SchemeForm()->CurrentCirclePixel(), StationPixel(0)) << "the loaded map shows its current station";
  // Stations 1 and 2 lie south-west of station 0: a right drag around them marks them.
  const QPoint a = StationPixel(1), b = StationPixel(2);
  const QPoint from(std::min(a.x(), b.x()) - 4, std::min(a.y(), b.y()) - 4);
  const QPoint to(std::max(a.x(), b.x()) + 4, std::max(a.y(), b.y()) + 4);
  ASSERT_FALSE(QRect(from, to).contains(StationPixel(0)));
  Mouse(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
  ASSERT_EQ(Context().CastSet.MarkedCount, 2);

  // The map's circle, the index, the copy the profiles read and the status line: station 2.
  EXPECT_EQ(Context().CurrentCastIndex, 2);
  EXPECT_EQ(Context().CurrentCast.Name, Context().CastSet.Casts[2].Name);
  EXPECT_EQ(frame->SchemeForm()->CurrentCirclePixel(), StationPixel(2));
  frame->RefreshStatusLine();
  EXPECT_TRUE(frame->StatusText().startsWith(QString::fromStdString(CastCaption(Context(), Context().CastSet.Casts[2]))))
      << frame->StatusText().toStdString();
}

TEST_F(FrameMapTest, CruiseTrackIsNotOfferedForAThousandStations) {
  StartOnDemo();
  QAction* track = frame->Item("CruisePathItem");
  QToolButton* button = frame->ToolButton("CruisePathSpeedButton");
  ASSERT_TRUE(track->isVisible() && track->isEnabled());
  track->trigger();
  ASSERT_TRUE(Context().ProgramState.FCruisePath);

  std::string stations;
  for (int i = 0; i < 1000; ++i)
    stations += "S" + std::to_string(i) + " 1 40." + std::to_string(i % 100) + " 10." + std::to_string(i / 10) +
                " 01.0" + std::to_string(1 + i % 9) + ".2000 00:00:00\r\n";
  WriteFile("big.dat", stations);
  dialogs.answers = {Path("big.dat")};
  frame->StationsOnlyItemClick();
  QApplication::processEvents();
  ASSERT_EQ(Context().CastSet.Casts.size(), 1000u);
  EXPECT_FALSE(Context().ProgramState.FCruisePath);
  EXPECT_FALSE(track->isVisible());
  EXPECT_FALSE(track->isEnabled());
  EXPECT_FALSE(track->isChecked()) << "the switch shows on while the track is off";
  EXPECT_FALSE(button->isVisible());

  // A small data set offers it again, switched off.
  frame->LastDataSetItemClick();
  QApplication::processEvents();
  EXPECT_TRUE(track->isVisible());
  EXPECT_TRUE(track->isEnabled());
  EXPECT_FALSE(track->isChecked());
  EXPECT_TRUE(button->isVisible());
}

TEST_F(FrameMapTest, WindowsStayUsableAfterEveryArrangementAndResize) {
  StartOnDemo();
  OpenFromMenu(0);
  OpenFromMenu(1);
  QMdiArea* area = frame->MdiArea();
  for (const char* command : {"WindowCascadeItem", "WindowTileItem", "WindowTileItem2", "WindowCascadeItem"}) {
    frame->Item(command)->trigger();
    QApplication::processEvents();
    const QSize client = area->viewport()->size();
    // Three windows tiled take a third each; cascaded, each keeps most of the area.
    const double share = std::string(command) == "WindowCascadeItem" ? 0.6 : 0.33;
    for (QMdiSubWindow* window : area->subWindowList()) {
      if (!window->isVisible()) continue;
      EXPECT_GE(window->width(), share * client.width()) << command << " " << window->windowTitle().toStdString();
      EXPECT_GE(window->height(), share * client.height()) << command << " " << window->windowTitle().toStdString();
    }
    EXPECT_NEAR(Proportion(), 1, 1e-9) << command;
  }
  frame->resize(1300, 560);
  QApplication::processEvents();
  EXPECT_NEAR(Proportion(), 1, 1e-9) << "after the frame was resized";
  // Back to the first shape: the limits do not grow with every change of shape.
  frame->Item("WindowTileItem2")->trigger();
  QApplication::processEvents();
  const double span = frame->SchemeForm()->MaxLat() - frame->SchemeForm()->MinLat();
  frame->resize(900, 700);
  QApplication::processEvents();
  frame->resize(1300, 560);
  QApplication::processEvents();
  EXPECT_NEAR(frame->SchemeForm()->MaxLat() - frame->SchemeForm()->MinLat(), span, 1e-9);
}

TEST_F(FrameMapTest, ProfileOpenedOverAMaximizedMapFillsTheArea) {
  StartOnDemo();
  frame->SchemeWindow()->showMaximized();
  QApplication::processEvents();
  TProfileForm& profile = OpenFromMenu(0);
  auto* window = qobject_cast<QMdiSubWindow*>(profile.parentWidget());
  ASSERT_NE(window, nullptr);
  const QSize client = frame->MdiArea()->viewport()->size();
  EXPECT_EQ(window->size(), client);
  EXPECT_TRUE(window->isMaximized());
}

TEST_F(FrameMapTest, ApplyingTheSettingsKeepsTheMarksAndTheCurrentStation) {
  StartOnDemo();
  frame->SchemeForm()->ToggleMark(1);
  frame->SchemeForm()->SelectStationByIndex(2);
  const std::string current = Context().CastSet.Casts[2].Name.Str();
  struct Change {
    const char* what;
    QCheckBox* TOptionsForm::*box;
    QWidget* TOptionsForm::*page;
  } changes[] = {{"a data-set setting, which reads the stations again", &TOptionsForm::ZondDepthCheckBox,
                  &TOptionsForm::DataTabSheet},
                 {"a display option", &TOptionsForm::DrawSpeedCheckBox, &TOptionsForm::SchemeTabSheet}};
  for (const Change& change : changes) {
    bool applied = false;
    onModal = [&](QDialog& dialog) {
      auto* options = qobject_cast<TOptionsForm*>(&dialog);
      if (!options) return;
      options->show();
      options->OptionsPageControl->setCurrentWidget(options->*change.page);
      (options->*change.box)->toggle();
      options->ApplyButton->click();
      applied = true;
    };
    frame->Item("OptionsItem")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(applied) << change.what;
    ASSERT_EQ(Context().CastSet.Casts.size(), 3u) << change.what;
    EXPECT_TRUE(Context().CastSet.Casts[1].Marked) << change.what;
    EXPECT_EQ(Context().CastSet.MarkedCount, 1) << change.what;
    ASSERT_GE(Context().CurrentCastIndex, 0) << change.what;
    EXPECT_EQ(Context().CastSet.Casts[static_cast<size_t>(Context().CurrentCastIndex)].Name.Str(), current) << change.what;
    EXPECT_EQ(Context().CurrentCast.Name.Str(), current) << change.what;
    EXPECT_EQ(frame->SchemeForm()->CurrentCirclePixel(), StationPixel(Context().CurrentCastIndex)) << change.what;
    EXPECT_TRUE(frame->Item("ForwardMarkItem")->isEnabled()) << change.what;
  }
}

TEST_F(FrameMapTest, DoubleClickBringsBackTheOpenWindowOfAllVariables) {
  StartOnDemo();
  DoubleClick(StationPixel(1));
  ASSERT_EQ(Profiles().size(), 1u);
  EXPECT_EQ(Profiles()[0]->VarCode(), 46);
  OpenFromMenu(0);  // another window comes in front of it
  DoubleClick(StationPixel(2));
  const auto profiles = Profiles();
  EXPECT_EQ(profiles.size(), 2u);
  const int allVariables = std::count_if(profiles.begin(), profiles.end(), [](TProfileForm* f) { return f->VarCode() == 46; });
  EXPECT_EQ(allVariables, 1);
  QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(qobject_cast<TProfileForm*>(active->widget())->VarCode(), 46);
  EXPECT_EQ(Context().CurrentCastIndex, 2);
}

TEST_F(FrameMapTest, StatusLineLeavesTheLoadingTextOnceTheArchiveMapIsDrawn) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(ZARNIK_SOURCE_DIR) / "data" / "Demo" / "archive.sqlite", Path("archive.sqlite"));
  WriteFile("Zarnik.ini", "\r\n" + Path("archive.sqlite") + "\r\n0\r\n\r\n");
  Start({});
  frame->show();
  QApplication::processEvents();
  ASSERT_TRUE(frame->StartupCompleted());
  ASSERT_NE(std::find(port.statuses.begin(), port.statuses.end(), "Map is loading"), port.statuses.end());
  EXPECT_EQ(port.statuses.back(), "");
}

// Opening a settings file loads its data sets with the first station current, so that a
// profile window opened next draws it, as the status line and the map say.
TEST_F(FrameMapTest, ASettingsFileOpensWithItsFirstStationCurrent) {
  StartOnDemo();
  frame->SchemeForm()->SelectStationByIndex(3);
  dialogs.answers = {Path("saved.rce")};
  frame->FileSaveItemClick();
  dialogs.answers = {Path("saved.rce")};
  frame->LoadFileItemClick();
  QApplication::processEvents();
  ASSERT_FALSE(Context().CastSet.Casts.empty());
  EXPECT_EQ(Context().CurrentCastIndex, 0);
  EXPECT_EQ(Context().CurrentCast.Name.Str(), Context().CastSet.Casts[0].Name.Str());
  TProfileForm& profile = OpenFromMenu(0);
  EXPECT_GT(profile.Chart()->SeriesCount(), 0);
}

TEST_F(FrameMapTest, SettingsFileOfTheOtherLanguageKeepsTheUsersLanguage) {
  StartOnDemo();
  dialogs.answers = {Path("other.rce")};
  frame->FileSaveItemClick();
  std::string settings = ReadFile("other.rce");
  const size_t at = settings.find("RussianUse=False");
  ASSERT_NE(at, std::string::npos);
  settings.replace(at, 16, "RussianUse=True");
  WriteFile("other.rce", settings);

  dialogs.answers = {Path("other.rce")};
  frame->LoadFileItemClick();
  QApplication::processEvents();
  EXPECT_FALSE(Context().ProgramState.RussianUse);
  EXPECT_EQ(Text("FileOpenItem").toStdString(), "Open stations file");
  frame->RefreshStatusLine();
  const QString status = frame->StatusText();
  EXPECT_FALSE(std::any_of(status.begin(), status.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; }))
      << status.toStdString();
  frame->close();
  EXPECT_NE(ReadFile("Zarnik.ini").find("\r\n0\r\n"), std::string::npos) << ReadFile("Zarnik.ini");
}

}  // namespace
}  // namespace zarnik::testing
