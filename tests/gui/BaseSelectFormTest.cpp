// The default edition on an archive: the selection dialog picks the cruise by name and by a
// space-time query, and the frame shows its stations.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <QMouseEvent>
#include <QTest>

#include "FrameFixture.h"
#include "archive/ArchiveSession.h"
#include "common/NumberFormat.h"
#include "gui/ArchiveEditionLink.h"
#include "archive/ArchiveLoader.h"
#include "archive/ArchiveWriter.h"
#include <QApplication>

#include "gui/BaseSelectForm.h"
#include "gui/SchemeForm.h"
#include "stationmap/SchemeView.h"
#include "model/CastFile.h"
#include "model/ZarnikContext.h"

namespace zarnik::testing {
namespace {

class ArchiveEditionTest : public FrameTest {
 protected:
  // An archive of one cruise is loaded at start; one of two waits for the user's selection.
  TBaseSelectForm* StartOnArchive(bool twoCruises = false) {
    std::string error;
    std::vector<TArchiveCruiseSource> cruises = {{CopyDemo() + "/stations.dat", "A03", "RUCT", "Atlantic"}};
    if (twoCruises) cruises.push_back({CopyDemo() + "/stations.dat", "A05", "RUCT", "Atlantic"});
    EXPECT_TRUE(WriteArchiveFromDataSets(Path("arch.sqlite"), cruises, {{"O2", "Oxygen", "umol/kg", 4}},
                                         {{"A03", "3", 8.3, "Temp", 3}}, &error))
        << error;
    WriteFile("Zarnik.ini", "\r\n" + Path("arch.sqlite") + "\r\n0\r\n\r\n");
    Start({});
    return frame->findChild<TBaseSelectForm*>("BaseSelectForm");
  }
  template <typename T>
  T* Control(TBaseSelectForm* form, const char* name) {
    T* control = form->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
};

TEST_F(ArchiveEditionTest, CruiseByNameLoadsItsStations) {
  TBaseSelectForm* form = StartOnArchive();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(port.messages.empty());
  frame->OpenDirectoryItemClick();  // "Select data"
  EXPECT_TRUE(form->isVisible());

  auto* cruises = Control<QListWidget>(form, "CruiseByNameCheckListBox");
  ASSERT_EQ(cruises->count(), 1);
  EXPECT_EQ(cruises->item(0)->text(), "A03");
  cruises->item(0)->setCheckState(Qt::Checked);
  Control<QPushButton>(form, "ApplyButton")->click();

  const TZarnikContext& context = Context();
  ASSERT_EQ(context.CastSet.Casts.size(), 3u);
  ASSERT_EQ(context.Cruises.size(), 1u);
  EXPECT_EQ(context.Cruises[0].CruiseName(), "A03");
  EXPECT_TRUE(context.ProgramState.FDataLoaded);
  EXPECT_EQ(context.CurrentCastIndex, 0);
  ASSERT_EQ(context.ProgramState.FAddVarInfo.size(), 1u);
  EXPECT_EQ(context.ProgramState.FAddVarInfo[0].EngName, "O2");
  EXPECT_FALSE(form->isVisible());  // the frame closes the dialog once stations are loaded
  EXPECT_TRUE(port.messages.empty());
  // The archive's parameter is offered in the Profiles menu only after the load found it.
  QStringList profileItems;
  for (QAction* item : frame->Menu("ProfileMenuItem")->actions()) profileItems << WithoutMnemonic(item->text());
  EXPECT_TRUE(profileItems.contains("O2")) << profileItems.join(", ").toStdString();

  // A station's profile comes from the archive, and its flagged level is found.
  TCast first = Context().CastSet.Casts[0];
  ASSERT_TRUE(LoadCast(Context(), first));
  EXPECT_FALSE(Context().CastSet.TSProfile.empty());
  EXPECT_FALSE(Context().CastSet.AddProfiles.at(0).empty());
}

TEST_F(ArchiveEditionTest, SpaceTimeQueryFillsTheSelectedList) {
  TBaseSelectForm* form = StartOnArchive();
  ASSERT_NE(form, nullptr);
  Control<QTabWidget>(form, "SelectPageControl")->setCurrentIndex(3);
  Control<QLineEdit>(form, "LatFromEdit")->setText("40");  // the wrong way round
  Control<QLineEdit>(form, "LatToEdit")->setText("30");
  Control<QLineEdit>(form, "LongFromEdit")->setText("-10");
  Control<QLineEdit>(form, "LongToEdit")->setText("-5");
  Control<QPushButton>(form, "ApplyButton")->click();
  EXPECT_EQ(Context().ProgramState.FSelectMode, 2);
  EXPECT_EQ(Context().CastSet.Casts.size(), 3u);
  auto* selected = Control<QListWidget>(form, "SelectedCruiseCheckListBox");
  ASSERT_EQ(selected->count(), 1);
  EXPECT_EQ(selected->item(0)->checkState(), Qt::Checked);

  // An area without stations: the frame says so and nothing is loaded.
  Control<QLineEdit>(form, "LatToEdit")->setText("10");
  Control<QLineEdit>(form, "LatFromEdit")->setText("0");
  Control<QPushButton>(form, "ApplyButton")->click();
  EXPECT_TRUE(Context().CastSet.Casts.empty());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "There are no data with these query criteria");
}

// A click on an item's check box, as the user makes it.
void ClickBox(QListWidget* list, int row) {
  const QRect item = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(item.left() + 8, item.center().y()));
}

TEST_F(ArchiveEditionTest, TickingTheBoxesIsEnoughToRunTheQuery) {
  TBaseSelectForm* form = StartOnArchive();
  ASSERT_NE(form, nullptr);
  frame->show();
  frame->OpenDirectoryItemClick();
  Control<QTabWidget>(form, "SelectPageControl")->setCurrentIndex(1);  // cruise by year
  QApplication::processEvents();
  auto* years = Control<QListWidget>(form, "YearCheckListBox");
  ASSERT_GE(years->count(), 1);
  ClickBox(years, 0);
  ASSERT_EQ(years->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(years->currentRow(), 0);  // the ticked year is the current one
  auto* selected = Control<QListWidget>(form, "SelectedCruiseCheckListBox");
  ASSERT_EQ(selected->count(), 1);
  EXPECT_EQ(selected->item(0)->text(), "A03");
  ClickBox(selected, 0);
  ASSERT_EQ(selected->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(selected->currentRow(), 0);

  Control<QPushButton>(form, "ApplyButton")->click();
  EXPECT_EQ(Context().ProgramState.FSelectMode, 1);
  ASSERT_EQ(Context().CastSet.Casts.size(), 3u);
  EXPECT_EQ(Context().Cruises[0].CruiseName(), "A03");
}

TEST_F(ArchiveEditionTest, AreaDraggedOnTheMapGoesToTheSpaceTimeQuery) {
  TBaseSelectForm* form = StartOnArchive(true);
  ASSERT_NE(form, nullptr);
  frame->show();
  QApplication::processEvents();
  TSchemeForm* map = frame->SchemeForm();
  ASSERT_TRUE(Context().ProgramState.FMapShown);
  // Right button with Alt from the upper right to the lower left of a box on the map.
  const QPoint from(map->width() * 3 / 4, map->height() / 4), to(map->width() / 4, map->height() * 3 / 4);
  const auto send = [map](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), map->mapToGlobal(QPointF(at)), button, buttons, Qt::AltModifier);
    QApplication::sendEvent(map, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);

  const struct {
    const char* edit;
    double value;
  } area[] = {{"LatFromEdit", map->YToLat(to.y())},
              {"LatToEdit", map->YToLat(from.y())},
              {"LongFromEdit", map->XToLon(to.x())},
              {"LongToEdit", map->XToLon(from.x())}};
  for (const auto& bound : area) {
    const std::string text = Control<QLineEdit>(form, bound.edit)->text().toStdString();
    ASSERT_TRUE(ParseDouble(text).has_value()) << bound.edit << " " << text;
    // Written in the general number form of fifteen digits.
    EXPECT_NEAR(*ParseDouble(text), bound.value, 1e-9) << bound.edit;
  }
  EXPECT_LT(map->YToLat(to.y()), map->YToLat(from.y()));

  // The query takes the dragged area, as typed bounds would be taken.
  Control<QTabWidget>(form, "SelectPageControl")->setCurrentIndex(3);
  Control<QPushButton>(form, "ApplyButton")->click();
  EXPECT_EQ(Context().ProgramState.FSelectMode, 2);
  const TQueryRec& rec = frame->ArchiveLink()->ArchiveSession()->Selection.QueryRec;
  EXPECT_NEAR(*ParseDouble(rec.LatFrom), map->YToLat(to.y()), 1e-9);
  EXPECT_NEAR(*ParseDouble(rec.LonTo), map->XToLon(from.x()), 1e-9);
}

TEST_F(ArchiveEditionTest, EmptyMapIsFittedToTheShownFrame) {
  ASSERT_NE(StartOnArchive(true), nullptr);
  // Before the frame was shown its client area had a placeholder size; once shown the
  // archive's region fills the map without stretching one axis.
  frame->show();
  QApplication::processEvents();
  QApplication::processEvents();
  const TSchemeView& view = frame->SchemeForm()->View();
  ASSERT_GT(view.Height, 0);
  const double aspect = double(view.Width) / view.Height;
  const double limitsAspect = (view.FMaxLon - view.FMinLon) * view.FCosMidLat / (view.FMaxLat - view.FMinLat);
  EXPECT_NEAR(limitsAspect, aspect, 0.02 * aspect) << view.Width << "x" << view.Height;
  EXPECT_LE(view.FMinLat, 32);
  EXPECT_GE(view.FMaxLat, 47);
}

}  // namespace
}  // namespace zarnik::testing
