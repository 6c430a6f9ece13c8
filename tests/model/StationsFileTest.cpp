// Stations files and the cast-set driver.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <random>

#include "TempDirectory.h"
#include "common/UserInterfacePort.h"
#include "model/CastSetLoader.h"
#include "model/DayCount.h"
#include "model/StationsFile.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

using test::TempDirectory;

double Day(int year, int month, int day, int hour = 0, int minute = 0) {
  return *EncodeDate(year, month, day) + (hour * 60 + minute) / 1440.0;
}

TEST(ParseCoordinate, DigitGroupsAndTheSwitchToDecimalDegrees) {
  struct Case {
    const char* field;
    float stored;
    TCoordView viewAfter;
  };
  const Case cases[] = {
      {"44.30", 44.30f, cvDegMinDec},      {"44.50", 44.50f, cvDegMinDec},
      {"44.5083", 44.5083f, cvDegDec},     {"45°30'15", 45.3015f, cvDegMinDec},
      {"45°30.5'", 45.305f, cvDegMinDec},  {"-8.31.58", -8.3158f, cvDegMinDec},
      {"N44 30", 44.30f, cvDegMinDec},     {"W-033", -33.0f, cvDegMinDec},
      {"", 0.0f, cvDegMinDec},             {"44.60", 44.60f, cvDegMinDec},
      {"44.61", 44.61f, cvDegDec},
  };
  for (const auto& c : cases) {
    TCoordView view = cvDegMinDec;
    const auto value = ParseCoordinate(c.field, view);
    ASSERT_TRUE(value) << c.field;
    EXPECT_FLOAT_EQ(*value, c.stored) << c.field;
    EXPECT_EQ(view, c.viewAfter) << c.field;
  }
  TCoordView view = cvDegMinDec;
  EXPECT_FALSE(ParseCoordinate("4-5.30", view)) << "a sign inside the degrees does not convert";
}

TEST(ParseDate, OrdersSwapsAndTwoDigitYears) {
  struct Case {
    const char* field;
    TDateView viewBefore;
    double date;
    TDateView viewAfter;
  };
  const Case cases[] = {
      {"06.15.2005", dvMMDDYYYY, Day(2005, 6, 15), dvMMDDYYYY},
      {"15.06.05", dvMMDDYYYY, Day(2005, 6, 15), dvDDMMYYYY},
      {"15/06/2005", dvDDMMYYYY, Day(2005, 6, 15), dvDDMMYYYY},
      {"06.15.2005", dvDDMMYYYY, Day(2005, 6, 15), dvMMDDYYYY},
      {"01.02.19", dvMMDDYYYY, Day(2019, 1, 2), dvMMDDYYYY},
      {"01.02.20", dvMMDDYYYY, Day(1920, 1, 2), dvMMDDYYYY},
      {"01.02.120", dvMMDDYYYY, Day(120, 1, 2), dvMMDDYYYY},
  };
  for (const auto& c : cases) {
    TDateView view = c.viewBefore;
    const auto date = ParseDate(c.field, view);
    ASSERT_TRUE(date) << c.field;
    EXPECT_EQ(*date, c.date) << c.field;
    EXPECT_EQ(view, c.viewAfter) << c.field;
  }
  for (const char* bad : {"13.13.2005", "02.30.2005", "abc", "99999999999.1.1"}) {
    TDateView view = dvMMDDYYYY;
    EXPECT_FALSE(ParseDate(bad, view)) << bad;
  }
}

TEST(ParseTime, HoursMinutesAndOptionalSeconds) {
  EXPECT_NEAR(*ParseTime("10:30:00"), 10.5, 1e-6);
  EXPECT_NEAR(*ParseTime("10:30"), 10.5, 1e-6);
  EXPECT_NEAR(*ParseTime("22:22:36"), 22.376667, 1e-5);
  EXPECT_FALSE(ParseTime("1-0:30"));
}

class StationsFileTest : public ::testing::Test {
 protected:
  StationsFileTest() {
    context.Port = &port;
    context.ProgramState.FDataSource = dsDirectory;
    context.Cruises.resize(1);
    context.Cruises[0].DirName = dir.Path();
    context.Cruises[0].StationsName = dir.File("stations.dat");
  }
  void Stations(const std::string& text) { dir.Write("stations.dat", text); }
  void DataFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) dir.Write(name, "0 10 35\n");
  }
  const TCasts& Casts() const { return context.CastSet.Casts; }

  TempDirectory dir;
  RecordingPort port;
  TZarnikContext context;
};

TEST_F(StationsFileTest, ReadsNameCoordinatesDateAndTime) {
  Stations("12 1 44.30 33.45 06.15.2005 10:30:00\n12 2 44.40 33.50 06.15.2005 11:00\n");
  DataFiles({"12.dat", "12-2.dat"});
  ASSERT_TRUE(LoadCastSet(context));
  ASSERT_EQ(Casts().size(), 2u);
  EXPECT_EQ(Casts()[0].Name.Str(), "12");
  EXPECT_FLOAT_EQ(Casts()[0].Lat, 44.30f);
  EXPECT_FLOAT_EQ(Casts()[0].Lon, 33.45f);
  EXPECT_NEAR(Casts()[0].DateTime, Day(2005, 6, 15, 10, 30), 1e-6);
  EXPECT_EQ(Casts()[0].CruiseIndex, 0);
  EXPECT_EQ(context.Cruises[0].CoordView, cvDegMinDec);
  EXPECT_DOUBLE_EQ(context.CastSet.MinLat, 44.30f);
  EXPECT_DOUBLE_EQ(context.CastSet.MaxLon, 33.50f);
  EXPECT_EQ(context.CurrentCastIndex, 0);
  EXPECT_EQ(context.CurrentCast.Name.Str(), "12");
  EXPECT_EQ(port.statuses.front(), "1 stations are loaded");
}

TEST_F(StationsFileTest, CastDataFileNames) {
  struct Case {
    bool zondDisabled, firstZondDataName;
    const char* cast;
    const char* stem;
  };
  const Case cases[] = {
      {false, false, "1", "12"}, {false, false, "2", "12-2"}, {false, true, "1", "12-1"},
      {true, false, "", "12"},   {false, false, "01", "12-01"},
  };
  TCruiseItem cruise;
  for (const auto& c : cases) {
    cruise.ZondDisabled = c.zondDisabled;
    cruise.FirstZondDataName = c.firstZondDataName;
    EXPECT_EQ(CastDataStem(cruise, "12", c.cast), c.stem);
  }
}

TEST_F(StationsFileTest, StationsWithoutDataFilesAreSkippedUnlessStationsOnly) {
  // Line 3 is blank inside the file; the trailing blank lines are not stations at all.
  Stations("1 1 44.30 33.45 06.15.2005 10:30\n2 1 44.40 33.45 06.16.2005 10:30\n\n3 1 44.50 33.45 06.17.2005 10:30\n  \n\n");
  DataFiles({"1.dat", "3.dat"});
  LoadCastSet(context);
  ASSERT_EQ(Casts().size(), 2u);
  EXPECT_EQ(Casts()[1].Name.Str(), "3");

  context.ProgramState.StationsOnly = true;
  LoadCastSet(context);
  // The blank station has no date field, which ends dates for the rest of the file.
  ASSERT_EQ(Casts().size(), 4u);
  EXPECT_EQ(context.Cruises[0].DateView, dvNone);
  std::string order;
  for (const TCast& cast : Casts()) order += "[" + cast.Name.Str() + "]";
  EXPECT_EQ(order, "[][3][1][2]");
}

TEST_F(StationsFileTest, DatAndTabSwitchForGood) {
  Stations("12 1 44.30 33.45 06.15.2005 10:30\n13 1 44.30 33.45 06.15.2005 10:30\n");
  DataFiles({"12.tab", "13.tab"});
  LoadCastSet(context);
  EXPECT_EQ(Casts().size(), 2u);
  EXPECT_EQ(context.Cruises[0].DataExt, ".tab");

  context.Cruises[0].DataExt = ".txt";  // only .dat and .tab switch
  LoadCastSet(context);
  EXPECT_TRUE(Casts().empty());
}

TEST_F(StationsFileTest, FilesWrittenOnAnotherSystemAreFoundWithoutRegardToCase) {
  Stations("St12 1 44.30 33.45 06.15.2005 10:30\n");
  DataFiles({"ST12.DAT"});
  LoadCastSet(context);
  EXPECT_EQ(Casts().size(), 1u);
}

TEST_F(StationsFileTest, NotationSwitchesLastForTheRestOfTheFile) {
  context.Cruises[0].StationsDepth = true;
  context.Cruises[0].ZondDepth = true;
  // The first line has no date: the data set loses dates, so the second line's third and
  // fourth numbers are the depths. The second line's minutes switch to decimal degrees.
  Stations("1 1 44.30 33.45\n2 1 44.5083 33.45 2000 1500.5\n");
  DataFiles({"1.dat", "2.dat"});
  LoadCastSet(context);
  ASSERT_EQ(Casts().size(), 2u);
  EXPECT_EQ(context.Cruises[0].DateView, dvNone);
  EXPECT_EQ(context.Cruises[0].CoordView, cvDegDec);
  EXPECT_EQ(Casts()[1].StationDepth, 2000);
  EXPECT_EQ(Casts()[1].CastDepth, 1500.5f);
  EXPECT_EQ(Casts()[0].DateTime, 0);
}

TEST_F(StationsFileTest, UndecodableDateDropsDatesButKeepsReading) {
  context.Cruises[0].StationsDepth = true;
  Stations("1 1 44.30 33.45 13.13.2005 10:30 100\n2 1 44.30 33.45 250\n");
  DataFiles({"1.dat", "2.dat"});
  EXPECT_TRUE(LoadCastSet(context));
  ASSERT_EQ(Casts().size(), 2u);
  EXPECT_EQ(context.Cruises[0].DateView, dvNone);
  EXPECT_EQ(Casts()[0].DateTime, 0);
  EXPECT_EQ(Casts()[0].StationDepth, 100);
  EXPECT_EQ(Casts()[1].StationDepth, 250);
}

TEST_F(StationsFileTest, NonNumberEndsTheLoadNamingFileLineAndText) {
  context.Cruises[0].StationsDepth = true;
  Stations("1 1 44.30 33.45 06.15.2005 10:30 100\n2 1 44.30 33.45 06.14.2005 10:30 deep\n3 1 44.30 33.45 06.13.2005 10:30 50\n");
  DataFiles({"1.dat", "2.dat", "3.dat"});
  EXPECT_FALSE(LoadCastSet(context));
  ASSERT_EQ(port.messages.size(), 1u);
  const std::string expected = "File " + dir.File("stations.dat") + ", line 2: \"deep\" is not a valid number";
  EXPECT_EQ(port.messages[0].text, expected);
  EXPECT_EQ(port.messages[0].caption, "Info");
  ASSERT_EQ(Casts().size(), 1u) << "the stations read so far stay, the broken one does not";
  EXPECT_EQ(context.CurrentCastIndex, 0);
  EXPECT_DOUBLE_EQ(context.CastSet.MaxLat, 44.30f);
}

// A file that is there but cannot be read is not reported as missing: a folder in its place
// always, a file without read permission when the tests do not run as root (who reads it).
TEST_F(StationsFileTest, UnreadableStationsFileIsNotCalledMissing) {
  std::filesystem::create_directories(dir.File("folder.dat"));
  std::vector<std::pair<std::string, std::string>> cases = {
      {dir.File("folder.dat"), "Cannot read file " + dir.File("folder.dat") + " (a folder, not a file)"}};
  const std::string locked = dir.Write("locked.dat", "12 1 44.30 33.45\n");
  ::chmod(locked.c_str(), 0);
  if (::geteuid() != 0) cases.push_back({locked, "Cannot read file " + locked + " (Permission denied)"});
  for (const auto& [file, message] : cases) {
    port.messages.clear();
    context.Cruises[0].StationsName = file;
    EXPECT_FALSE(LoadCastSet(context));
    ASSERT_EQ(port.messages.size(), 1u) << file;
    EXPECT_EQ(port.messages[0].text, message);
  }
}

TEST_F(StationsFileTest, MissingStationsFileIsNamed) {
  context.ProgramState.RussianUse = true;
  context.CurrentCastIndex = 5;  // left from an earlier load
  context.Cruises[0].StationsName = dir.File("absent.dat");
  EXPECT_FALSE(LoadCastSet(context));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Не найден файл " + dir.File("absent.dat"));
  EXPECT_EQ(port.messages[0].caption, "Информация");
  EXPECT_EQ(context.CastSet.MinLat, 1000) << "the bounds of an empty set stay";
  EXPECT_EQ(context.CastSet.MaxLon, -1000);
  EXPECT_EQ(context.CurrentCastIndex, -1);
}

TEST_F(StationsFileTest, GarbageEmptyAndHugeFilesDoNotCrash) {
  DataFiles({"1.dat"});
  std::string garbage;
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>(random() % 256);
  const std::string inputs[] = {"", "\n\n\n", garbage, "1 1 " + std::string(1 << 20, '9') + " 33\n",
                                "1 1 44.30 33.45 06.15.2005\n", "1", "1 1 \xff\xfe 44 06.15.2005 10:30\n"};
  for (const std::string& input : inputs) {
    dir.WriteBytes("stations.dat", input);
    LoadCastSet(context);
    EXPECT_LE(Casts().size(), 1u);
  }
}

TEST_F(StationsFileTest, SeveralDataSetsSortIntoOneChronologicalOrder) {
  TempDirectory second("second");
  second.Write("stations.dat", "b1 1 10.0 10.0 06.14.2005 10:00\nb2 1 10.0 10.0 06.12.2005 10:00\n");
  second.Write("b1.dat", "0 1 1\n");
  second.Write("b2.dat", "0 1 1\n");
  context.Cruises.resize(2);
  context.Cruises[1].DirName = second.Path();
  context.Cruises[1].StationsName = second.File("stations.dat");
  Stations("a1 1 20.0 20.0 06.15.2005 10:00\na2 1 20.0 20.0 06.13.2005 10:00\na3 1 20.0 20.0 06.13.2005 10:00\n");
  DataFiles({"a1.dat", "a2.dat", "a3.dat"});
  LoadCastSet(context);
  std::string order;
  for (const TCast& cast : Casts()) order += cast.Name.Str() + " ";
  EXPECT_EQ(order, "b2 a2 a3 b1 a1 ");
  EXPECT_EQ(port.statuses.back(), "Map drawing ...");
  EXPECT_TRUE(context.CruiseTrackOffered);
  EXPECT_DOUBLE_EQ(context.CastSet.MinLat, 10.0);
  EXPECT_DOUBLE_EQ(context.CastSet.MaxLat, 20.0);
}

// The order the program defines: per data set, neighbour-swap passes until none swaps.
void ReferenceSort(TCasts& casts, size_t cruiseCount) {
  for (size_t k = 0; k < cruiseCount; ++k) {
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (size_t j = 0; j + 1 < casts.size(); ++j) {
        if (casts[j + 1].CruiseIndex == k && casts[j + 1].DateTime < casts[j].DateTime) {
          std::swap(casts[j], casts[j + 1]);
          swapped = true;
        }
      }
    }
  }
}

TEST(SortCastsByDate, AgreesWithNeighbourSwapPassesOnAnyArrangement) {
  std::mt19937 random(42);
  for (int round = 0; round < 300; ++round) {
    TZarnikContext context;
    context.Cruises.resize(1 + random() % 3);
    const size_t count = random() % 12;
    for (size_t i = 0; i < count; ++i) {
      TCast cast;
      cast.Name = std::to_string(i);
      cast.DateTime = static_cast<double>(random() % 5);
      cast.CruiseIndex = static_cast<std::uint16_t>(random() % context.Cruises.size());
      context.CastSet.Casts.push_back(cast);
    }
    TCasts expected = context.CastSet.Casts;
    ReferenceSort(expected, context.Cruises.size());
    SortCastsByDate(context);
    for (size_t i = 0; i < count; ++i) {
      ASSERT_EQ(context.CastSet.Casts[i].Name.Str(), expected[i].Name.Str()) << "round " << round;
    }
  }
}

TEST_F(StationsFileTest, ThousandStationsStayInLoadOrderWithoutCruiseTrack) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + " 1 44.30 33.45 06." + std::to_string(28 - i % 28) + ".2005 10:30\n";
  Stations(text);
  context.ProgramState.StationsOnly = true;
  context.ProgramState.FCruisePath = true;
  LoadCastSet(context);
  ASSERT_EQ(Casts().size(), 1000u);
  EXPECT_EQ(Casts()[0].Name.Str(), "0");
  EXPECT_EQ(Casts()[999].Name.Str(), "999");
  EXPECT_FALSE(context.CruiseTrackOffered);
  EXPECT_FALSE(context.ProgramState.FCruisePath);
}

TEST_F(StationsFileTest, AddingToThePersonalBankViewAppendsAndKeepsBounds) {
  context.ProgramState.FDataSource = dsKelvoImport;
  TCast existing;
  existing.Name = "bank";
  existing.Lat = -5;
  context.CastSet.Casts.push_back(existing);
  context.CastSet.MinLat = -5;
  context.CastSet.MaxLat = -5;
  context.Cruises.resize(2);
  context.Cruises[1] = context.Cruises[0];
  context.Cruises[0].StationsName = dir.File("not-read.dat");
  Stations("12 1 44.30 33.45 06.15.2005 10:30\n");
  DataFiles({"12.dat"});
  LoadCastSet(context);
  ASSERT_EQ(Casts().size(), 2u);
  EXPECT_EQ(Casts()[1].CruiseIndex, 1);
  EXPECT_EQ(context.ProgramState.FDataSource, dsPersonalBank);
  EXPECT_DOUBLE_EQ(context.CastSet.MinLat, -5);
  EXPECT_DOUBLE_EQ(context.CastSet.MaxLat, 44.30f);
}

TEST(LoadCastSet, DemoDataSet) {
  TZarnikContext context;
  context.ProgramState.FDataSource = dsDirectory;
  context.Cruises.resize(1);
  context.Cruises[0].DirName = ZARNIK_SOURCE_DIR "/data/Demo";
  context.Cruises[0].StationsName = ZARNIK_SOURCE_DIR "/data/Demo/stations.dat";
  ASSERT_TRUE(LoadCastSet(context));
  const TCasts& casts = context.CastSet.Casts;
  ASSERT_EQ(casts.size(), 124u);
  EXPECT_EQ(context.Cruises[0].CoordView, cvDegDec);
  EXPECT_EQ(casts[0].Name.Str(), "3");
  EXPECT_NEAR(casts[0].DateTime, Day(1993, 9, 23, 22, 22), 1e-6);
  EXPECT_NEAR(context.CastSet.MinLat, 36.20, 0.01);
  EXPECT_NEAR(context.CastSet.MinLon, -73.67, 0.01);
  for (size_t i = 1; i < casts.size(); ++i) EXPECT_LE(casts[i - 1].DateTime, casts[i].DateTime);

  // The same stations in degrees and decimal minutes stay in that notation.
  TZarnikContext minutes;
  minutes.ProgramState.FDataSource = dsDirectory;
  minutes.Cruises.resize(1);
  minutes.Cruises[0].DirName = ZARNIK_SOURCE_DIR "/data/Demo";
  minutes.Cruises[0].StationsName = ZARNIK_SOURCE_DIR "/data/Demo/stations_dmm.dat";
  ASSERT_TRUE(LoadCastSet(minutes));
  EXPECT_EQ(minutes.Cruises[0].CoordView, cvDegMinDec);
  EXPECT_FLOAT_EQ(minutes.CastSet.Casts[0].Lat, 36.5255f);
}

}  // namespace
}  // namespace zarnik
