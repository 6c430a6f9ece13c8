// The model's own operations: station names, coordinates, captions, date ranges, palette and
// the defaults of new data sets.
#include <gtest/gtest.h>

#include "model/CastCaption.h"
#include "model/CastCoordinates.h"
#include "model/DataSetDefaults.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

double Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return *EncodeDate(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

TEST(CastName, KeepsAtMostTwelveCharactersCountingCyrillicAsOne) {
  TCast cast;
  cast.Name = "ABCDEFGHIJKLMNOP";
  EXPECT_EQ(cast.Name.Str(), "ABCDEFGHIJKL");
  cast.Name = "Станция№12345678";
  EXPECT_EQ(cast.Name.Str(), "Станция№1234");
  EXPECT_EQ(cast.Name.Length(), 12);
  EXPECT_TRUE(cast.Name == "Станция№1234");
  EXPECT_FALSE("Станция№12345" == cast.Name);
  cast.Name = "";
  EXPECT_TRUE(cast.Name.Empty());
  TCast copy = cast;
  copy.Name = "7";
  EXPECT_TRUE(cast.Name.Empty()) << "a copy of a station is independent";
}

TEST(DayCount, EpochAndCalendar) {
  EXPECT_EQ(*EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(*EncodeDate(1900, 3, 1), 61);
  EXPECT_EQ(*EncodeDate(2005, 6, 15), 38518);
  EXPECT_FALSE(EncodeDate(2005, 2, 29));
  EXPECT_TRUE(EncodeDate(2004, 2, 29));
  EXPECT_FALSE(EncodeDate(2005, 13, 1));
  EXPECT_FALSE(EncodeDate(0, 1, 1));
  const TCalendarDate date = DecodeDate(38518.75);
  EXPECT_EQ(date.Year, 2005);
  EXPECT_EQ(date.Month, 6);
  EXPECT_EQ(date.Day, 15);
  EXPECT_EQ(DecodeTime(38518.75).Hour, 18);
}

struct CoordinateCase {
  double stored;
  TCoordView view;
  double degrees;
};

TEST(CastCoordinates, ConvertEachNotationSymmetrically) {
  const CoordinateCase cases[] = {
      {45.30, cvDegMinDec, 45.5},   {-45.30, cvDegMinDec, -45.5},     {45.3015, cvDegMinSec, 45.504167},
      {-45.3015, cvDegMinSec, -45.504167}, {45.5083, cvDegDec, 45.5083}, {0.30, cvDegMinDec, 0.5},
  };
  // Coordinates are stored in single precision: 45.3015 is kept as 45.30149841, about 0.02"
  // short, so the tolerance is that of the stored value.
  for (const auto& c : cases) {
    EXPECT_NEAR(DecimalDegrees(static_cast<float>(c.stored), c.view), c.degrees, 1e-5) << c.stored;
  }
  TZarnikContext context;
  context.Cruises.resize(2);
  context.Cruises[1].CoordView = cvDegMinSec;
  TCast cast;
  cast.Lat = 45.3015f;
  cast.Lon = -45.30f;
  cast.CruiseIndex = 1;
  EXPECT_NEAR(CastLatitude(context, cast), 45.504167, 1e-5);
  cast.CruiseIndex = 0;
  EXPECT_NEAR(CastLongitude(context, cast), -45.5, 1e-5);
}

TEST(DataSetColor, PaletteRepeatsEveryTen) {
  EXPECT_EQ(DataSetColor(0), clBlack);
  EXPECT_EQ(DataSetColor(1), 0x808000u);
  EXPECT_EQ(DataSetColor(3), 0x000080u);
  EXPECT_EQ(DataSetColor(13), DataSetColor(3));
  EXPECT_EQ(DataSetColor(9), 0x00FFFFu);
}

TEST(DataSetDefaults, NewDataSetTakesDefaultsPathAndPalette) {
  TZarnikContext context;
  context.ProgramState.FDataSource = dsDirectory;
  context.DefaultCruise.CastRazmer = 4;
  context.DefaultCruise.CoordView = cvDegDec;
  ResetModelForDataSet(context, "/data/a/stations.dat", true);
  context.Cruises.emplace_back();
  context.Cruises[0].FAddData.push_back({"O2", 4});
  DefaultCruiseOptions(context);
  const TCruiseItem& first = context.Cruises[0];
  EXPECT_EQ(first.StationsName, "/data/a/stations.dat");
  EXPECT_EQ(first.DirName, "/data/a");
  EXPECT_EQ(first.CoordView, cvDegDec);
  EXPECT_EQ(first.StationsView, svCircle);
  EXPECT_EQ(first.StationsColor, clBlack);
  EXPECT_TRUE(first.FAddData.empty());
  EXPECT_EQ(context.CastSymbolSize, 12);
}

TEST(DataSetDefaults, SecondDataSetWithTheColourOfTheFirstMovesOn) {
  TZarnikContext context;
  context.ProgramState.FDataSource = dsDirectory;
  ResetModelForDataSet(context, "/a/stations.dat", true);
  context.Cruises.emplace_back();
  DefaultCruiseOptions(context);
  context.Cruises[0].StationsColor = clTeal;  // changed in the settings dialog
  ResetModelForDataSet(context, "/b/stations.dat", false);
  context.Cruises.emplace_back();
  DefaultCruiseOptions(context);
  EXPECT_EQ(context.Cruises[1].StationsView, svSquare);
  EXPECT_EQ(context.Cruises[1].StationsColor, clBlue);
  EXPECT_EQ(context.Cruises[1].DirName, "/b");

  context.ProgramState.FCruisesMerged = true;
  ResetModelForDataSet(context, "/c/stations.dat", false);
  context.Cruises.emplace_back();
  DefaultCruiseOptions(context);
  EXPECT_EQ(context.Cruises[2].StationsView, svCircle);
  EXPECT_EQ(context.Cruises[2].StationsColor, clBlack);
}

class CaptionTest : public ::testing::Test {
 protected:
  CaptionTest() {
    context.ProgramState.FDataSource = dsDirectory;
    context.Cruises.resize(1);
    cast.Name = "12";
    cast.Lat = 45.3f;
    cast.Lon = 37.25f;
  }
  TZarnikContext context;
  TCast cast;
};

TEST_F(CaptionTest, DirectoryStationInBothLanguages) {
  cast.DateTime = Day(2005, 6, 15, 10, 30);
  EXPECT_EQ(CastCaption(context, cast), "№ 12    45°30'.00 N  37°25'.00 E,  15 June 2005  10:30");
  context.ProgramState.RussianUse = true;
  EXPECT_EQ(CastCaption(context, cast), "№ 12    45°30'.00 N  37°25'.00 E,  15 июня 2005 г.  10:30");
}

TEST_F(CaptionTest, CoordinateNotationsAndHemispheres) {
  struct Case {
    TCoordView view;
    float lat, lon;
    const char* text;
  };
  const Case cases[] = {
      {cvDegMinDec, 45.3f, 37.25f, "45°30'.00 N  37°25'.00 E"},
      {cvDegMinSec, 45.3015f, 137.2530f, "45°30'.15\" S 137°25'.30\" W"},
      {cvDegDec, 5.5083f, -8.5263f, " 5°.5083 N   8°.5263 W"},
  };
  for (const auto& c : cases) {
    context.Cruises[0].CoordView = c.view;
    cast.Lat = c.view == cvDegMinSec ? -c.lat : c.lat;
    cast.Lon = c.view == cvDegMinSec ? -c.lon : c.lon;
    EXPECT_EQ(CastCoordinateText(context, cast), c.text);
  }
}

TEST_F(CaptionTest, DateRoundsToTheNearestMinute) {
  struct Case {
    double dateTime;
    const char* text;
  };
  const Case cases[] = {
      {Day(2005, 6, 15, 12, 59, 40), "15 June 2005  13:00"},
      {Day(2005, 12, 31, 23, 59, 40), "1 Jan 2006  0:00"},
      {Day(2005, 6, 15, 12, 5, 10), "15 June 2005  12:05"},
      {Day(2005, 6, 15, 12, 4, 30), "15 June 2005  12:04"},  // half a minute goes to the even one
      {Day(2005, 6, 15, 12, 5, 30), "15 June 2005  12:06"},
  };
  for (const auto& c : cases) {
    cast.DateTime = c.dateTime;
    EXPECT_EQ(CastDateText(context, cast), c.text);
  }
}

TEST_F(CaptionTest, NoDatesEndsTheCaptionAfterTheComma) {
  context.Cruises[0].DateView = dvNone;
  cast.DateTime = Day(2005, 6, 15);
  const std::string caption = CastCaption(context, cast);
  EXPECT_EQ(caption.substr(caption.size() - 3), ",  ");
  EXPECT_EQ(DateRangeText(context, Day(2005, 6, 15), Day(2005, 6, 1)), "");
}

TEST_F(CaptionTest, ArchiveHeadNamesIdStationAndCruise) {
  context.ProgramState.FDataSource = dsArchive;
  context.Cruises[0].CruiseName() = "RUCT40";
  context.Cruises[0].CoordView = cvDegDec;
  cast.CastID = 4711;
  cast.Lat = 36.5f;
  cast.Lon = -8.25f;
  EXPECT_EQ(CastCaption(context, cast).substr(0, 38), "ID 4711 (Station 12 Cruise RUCT40)    ");
  cast.Name = "";
  EXPECT_EQ(CastCaption(context, cast).substr(0, 27), "ID 4711 (Cruise RUCT40)    ");
}

TEST(DateRangeText, OneAndSeveralDataSets) {
  TZarnikContext context;
  context.Cruises.resize(1);
  struct Case {
    bool russian;
    double from, to;
    const char* text;
  };
  const Case single[] = {
      {false, Day(1993, 9, 23), Day(1993, 10, 25), " (23 Sep-25 Oct 1993)"},
      {true, Day(1993, 9, 23), Day(1993, 10, 25), " (23 сентября-25 октября 1993 г.)"},
      {false, Day(1993, 9, 23), Day(1993, 9, 25), " (23-25 Sep 1993)"},
      {true, Day(1992, 12, 30), Day(1993, 1, 2), " (30 декабря 1992 г.-2 января 1993 г.)"},
      {false, Day(1992, 12, 30), Day(1993, 1, 2), " (30 Dec 1992-2 Jan 1993)"},
  };
  for (const auto& c : single) {
    context.ProgramState.RussianUse = c.russian;
    EXPECT_EQ(DateRangeText(context, c.to, c.from), c.text);
  }
  context.Cruises.resize(2);
  context.ProgramState.RussianUse = true;
  EXPECT_EQ(DateRangeText(context, Day(1993, 9, 25), Day(1993, 9, 23)), " (23 сентября 1993 г.-25 сентября 1993 г.)");
  context.ProgramState.RussianUse = false;
  EXPECT_EQ(DateRangeText(context, Day(1993, 9, 25), Day(1993, 9, 23)), " (23 Sep 1993-25 Sep 1993)");
}

TEST(ZarnikContext, StartValues) {
  TZarnikContext context;
  EXPECT_EQ(context.CurrentCastIndex, -1);
  EXPECT_EQ(context.ProgramState.FDataSource, dsArchive);
  EXPECT_EQ(context.ProgramState.Stream2col, 5);
  EXPECT_EQ(context.ProgramState.FGridStepY, 20);
  EXPECT_EQ(context.DefaultCruise.StationsName, "stations.dat");
  EXPECT_EQ(context.DefaultCruise.AbsenceCode, -88);
  EXPECT_DOUBLE_EQ(context.WorldMap.MinLat, -78.570361);
  EXPECT_EQ(context.MonthNamesEn[3], "March");
  EXPECT_EQ(context.MonthNamesRu[12], "декабря");
  EXPECT_EQ(context.MapListFileName, "Par\\charts.geo");
  EXPECT_EQ(context.CastSet.MinLat, 1000);
  EXPECT_EQ(context.CastSet.MaxLon, -1000);
}

}  // namespace
}  // namespace zarnik
