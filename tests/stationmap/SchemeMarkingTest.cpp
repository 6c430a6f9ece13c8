#include "stationmap/SchemeMarking.h"

#include <gtest/gtest.h>

#include "model/ZarnikContext.h"
#include "stationmap/BackgroundLayers.h"
#include "stationmap/SchemeView.h"

namespace zarnik {
namespace {

// Five stations in decimal degrees on a 100 x 100 pixel map of 40..50 N, 10..20 E
// (10 pixels a degree): pixels (20,80), (40,60), (60,40), (80,20), (85,15).
class SchemeMarkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TCruiseItem cruise;
    cruise.CoordView = cvDegDec;
    cruise.CastRazmer = 3;
    context.Cruises.push_back(cruise);
    double positions[][2] = {{42, 12}, {44, 14}, {46, 16}, {48, 18}, {48.5, 18.5}};
    double day = 34000;
    for (auto [lat, lon] : positions) {
      TCast cast;
      cast.Lat = static_cast<float>(lat);
      cast.Lon = static_cast<float>(lon);
      cast.DateTime = day++;
      context.CastSet.Casts.push_back(cast);
    }
    view.Resize(100, 100);
    view.FMinLon = 10, view.FMaxLon = 20, view.FMinLat = 40, view.FMaxLat = 50;
    view.ResetView();
  }

  int Marked() const {
    int n = 0;
    for (const auto& c : context.CastSet.Casts) n += c.Marked;
    return n;
  }

  TZarnikContext context;
  TSchemeView view;
};

TEST_F(SchemeMarkingTest, ToggleMarkRemembersTheOrderAndFlipsBack) {
  ToggleMark(context, 3);
  ToggleMark(context, 1);
  EXPECT_EQ(context.CastSet.MarkedCount, 2);
  EXPECT_EQ(context.CastSet.Casts[3].MarkOrder, 1);
  EXPECT_EQ(context.CastSet.Casts[1].MarkOrder, 2);
  ToggleMark(context, 3);
  EXPECT_FALSE(context.CastSet.Casts[3].Marked);
  EXPECT_EQ(context.CastSet.MarkedCount, 1);
  ToggleMark(context, 99);  // out of range: nothing
  EXPECT_EQ(context.CastSet.MarkedCount, 1);
}

TEST_F(SchemeMarkingTest, StationUnderThePointer) {
  struct Case {
    int x, y, station;
  } cases[] = {{40, 60, 1}, {42, 62, 1}, {38, 58, 1}, {45, 60, -1}, {40, 65, -1}, {0, 0, -1},
               // (80,20) and (85,15) are both within reach of (83,17): the first in order wins.
               {83, 17, 3}};
  for (auto c : cases) EXPECT_EQ(StationAt(context, view, c.x, c.y), c.station) << c.x << "," << c.y;
}

TEST_F(SchemeMarkingTest, HighLatitudeStationsAreAsWideAsTheyAreTall) {
  // At 70° a degree of longitude is a third as long on the screen; a click within the
  // symbol's 3-pixel radius east of it still finds the station.
  view.FMinLat = 65, view.FMaxLat = 75, view.FMinLon = 0, view.FMaxLon = 29.238;
  view.ResetView();
  context.CastSet.Casts[0].Lat = 70;
  context.CastSet.Casts[0].Lon = 10;
  int x = view.LonToX(10), y = view.LatToY(70);
  EXPECT_EQ(StationAt(context, view, x + 2, y), 0);
  EXPECT_EQ(StationAt(context, view, x + 5, y), -1);
}

TEST_F(SchemeMarkingTest, RectangleMarksOnlyInsideAndMakesTheLastOneCurrent) {
  MakeCurrent(context, 0);
  context.CastSet.Casts[2].MarkOrder = 7;
  context.CastSet.Casts[2].Marked = true;
  EXPECT_EQ(MarkInRect(context, view, {30, 10, 90, 65}), 4);
  EXPECT_EQ(Marked(), 4);
  EXPECT_FALSE(context.CastSet.Casts[0].Marked);
  EXPECT_EQ(context.CastSet.MarkedCount, 4);
  // Index and copy name the same station, the last one marked.
  EXPECT_EQ(context.CurrentCastIndex, 4);
  EXPECT_EQ(context.CurrentCast.Lat, 48.5f);
  EXPECT_EQ(context.CastSet.Casts[2].MarkOrder, 7);
  EXPECT_EQ(context.ProgramState.FSelMinDate, 34001);
  EXPECT_EQ(context.ProgramState.FSelMaxDate, 34004);

  UnmarkInRect(context, view, {70, 10, 90, 30});
  EXPECT_EQ(context.CastSet.MarkedCount, 2);
  EXPECT_EQ(context.ProgramState.FSelMaxDate, 34002);
}

TEST_F(SchemeMarkingTest, EmptyRectangleStillRecountsTheMarks) {
  context.CastSet.Casts[4].Marked = true;
  context.CastSet.MarkedCount = 3;  // stale
  MakeCurrent(context, 1);
  EXPECT_EQ(MarkInRect(context, view, {0, 0, 10, 10}), -1);
  EXPECT_EQ(context.CastSet.MarkedCount, 1);
  EXPECT_EQ(context.CurrentCastIndex, 1);  // nothing was marked, nothing changes
  EXPECT_EQ(context.CurrentCast.Lat, 44.0f);
}

TEST_F(SchemeMarkingTest, LabelsSwitchInTheRectangle) {
  context.CastSet.Casts[1].NumberShow = nsNone;
  context.CastSet.Casts[2].NumberShow = nsRight;
  ToggleLabelsInRect(context, view, {30, 30, 70, 70});
  EXPECT_EQ(context.CastSet.Casts[1].NumberShow, nsUp);
  EXPECT_EQ(context.CastSet.Casts[2].NumberShow, nsNone);
  EXPECT_EQ(context.CastSet.Casts[0].NumberShow, nsUp);
}

TEST_F(SchemeMarkingTest, MarkAllVisibleFollowsTheZoomedView) {
  context.CastSet.Casts[0].Marked = true;
  context.CastSet.Casts[0].MarkOrder = 1;
  view.ZoomToRect(30, 30, 70, 70);  // 43..47 N, 13..17 E
  view.TakeVisibleBounds();
  MarkAllVisible(context, view);
  EXPECT_FALSE(context.CastSet.Casts[0].Marked);
  EXPECT_EQ(context.CastSet.Casts[0].MarkOrder, 0);
  EXPECT_TRUE(context.CastSet.Casts[1].Marked);
  EXPECT_TRUE(context.CastSet.Casts[2].Marked);
  EXPECT_EQ(context.CastSet.MarkedCount, 2);

  UnmarkAll(context);
  EXPECT_EQ(Marked(), 0);
  EXPECT_EQ(context.CastSet.MarkedCount, 0);
}

TEST_F(SchemeMarkingTest, SteppingWrapsAround) {
  struct Case {
    int current, direction;
    bool marked;
    int next;
  } cases[] = {{4, 1, false, 0}, {0, -1, false, 4}, {-1, -1, false, 4}, {-1, 1, false, 0}, {2, 1, false, 3},
               {0, 1, true, -1}};
  for (auto c : cases) {
    context.CurrentCastIndex = c.current;
    EXPECT_EQ(NextStationIndex(context, c.direction, c.marked), c.next) << c.current << " " << c.direction;
  }
  context.CastSet.Casts[1].Marked = true;
  context.CastSet.Casts[3].Marked = true;
  context.CurrentCastIndex = 3;
  EXPECT_EQ(NextStationIndex(context, 1, true), 1);
  EXPECT_EQ(NextStationIndex(context, -1, true), 1);
  context.CurrentCastIndex = 1;
  EXPECT_EQ(NextStationIndex(context, 1, true), 3);
  // The only marked station steps onto itself.
  context.CastSet.Casts[3].Marked = false;
  EXPECT_EQ(NextStationIndex(context, 1, true), 1);

  MakeCurrent(context, 2);
  EXPECT_EQ(context.CurrentCastIndex, 2);
  EXPECT_EQ(context.CurrentCast.Lon, 16.0f);
}

TEST_F(SchemeMarkingTest, MarkedStationsTextInBothLanguages) {
  context.Cruises[0].DateView = dvNone;  // no dates: no range
  ToggleMark(context, 0);
  ToggleMark(context, 1);
  EXPECT_EQ(MarkedStationsText(context), "Stations marked: 2");
  context.ProgramState.RussianUse = true;
  EXPECT_EQ(MarkedStationsText(context), "Отмечено станций: 2");
}

TEST(BackgroundLayersTest, VisibilityOfAMapItem) {
  TGeoMapItem item;
  item.MinLong = 10, item.MaxLong = 20, item.MinLat = 40, item.MaxLat = 50;
  struct Case {
    double maxLon, minLon, maxLat, minLat;
    bool visible;
  } cases[] = {{15, 12, 45, 42, true},   {30, 0, 60, 30, true},   {25, 18, 55, 48, true},
               {9, 0, 45, 42, false},    {15, 12, 39, 30, false}, {20, 20, 40, 40, true}};
  for (auto c : cases)
    EXPECT_EQ(MapItemVisible(item, c.maxLon, c.minLon, c.maxLat, c.minLat), c.visible)
        << c.minLon << ".." << c.maxLon << " " << c.minLat << ".." << c.maxLat;
  item.AlwaysEnabled = true;
  EXPECT_TRUE(MapItemDrawn(item, 9, 0, 45, 42));
  item.Disabled = true;
  EXPECT_FALSE(MapItemDrawn(item, 15, 12, 45, 42));
}

TEST(BackgroundLayersTest, PassesInOrderAndOnlyCoastAndContoursOnLargeMaps) {
  TZarnikContext context;
  auto item = [](const char* name) {
    TGeoMapItem i;
    i.MapName = name;
    i.MinLong = -180, i.MaxLong = 180, i.MinLat = -80, i.MaxLat = 85;
    return i;
  };
  context.GeoMapList1 = {item("land")};
  context.GeoMapList2 = {item("contours")};
  context.GeoMapList3 = {item("lakes")};
  context.GeoMapList4 = {item("deep")};
  context.GeoMapList5 = {item("shelf")};

  auto names = [&](double maxLat, double minLat) {
    std::vector<std::string> result;
    for (const auto& step : BackgroundSteps(context, 20, 10, maxLat, minLat)) result.push_back(step.Item->MapName);
    return result;
  };
  // The seams of the world coast are covered on every map, also without a land map of the
  // first list (at world scale, or when that list is empty).
  EXPECT_EQ(names(60, 30), (std::vector<std::string>{"Par\\World.bln", "Par\\Zapl.bln", "contours"}));
  EXPECT_EQ(names(50, 30), (std::vector<std::string>{"Par\\World.bln", "Par\\Zapl.bln", "land", "deep", "shelf",
                                                     "land", "Par\\Zapl.bln", "lakes", "contours"}));
  auto steps = BackgroundSteps(context, 20, 10, 50, 30);
  EXPECT_EQ(steps[1].Style, TLayerStyle::Lines);
  EXPECT_EQ(steps[1].LineColor, LandColor);
  EXPECT_EQ(steps[2].Style, TLayerStyle::AreaFill);
  EXPECT_EQ(steps[2].FillColor, clWhite);
  EXPECT_TRUE(steps[3].CollectLabels);
  EXPECT_EQ(steps[5].FillColor, LandColor);
  EXPECT_EQ(steps[8].Style, TLayerStyle::Lines);
  EXPECT_TRUE(steps[8].CollectLabels);

  context.GeoMapList1[0].ShelfFill = true;
  context.GeoMapList5[0].Disabled = true;
  context.GeoMapList5[0].AlwaysEnabled = true;
  steps = BackgroundSteps(context, 20, 10, 50, 30);
  EXPECT_EQ(steps[2].FillColor, ShelfColor);
  EXPECT_EQ(steps.size(), 8u);
}

}  // namespace
}  // namespace zarnik
