// Settings files, map list files and the processing log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "../common/FileSizeLimit.h"
#include "TempDirectory.h"
#include "common/TextFile.h"
#include "common/UserInterfacePort.h"
#include "model/MapLists.h"
#include "model/ProcessingLog.h"
#include "model/PropertyFile.h"
#include "model/PropertyTables.h"
#include "model/Settings.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

using test::TempDirectory;

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  ReadTextLines(path, lines);
  return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every published property of every object written as the settings file would write it.
template <typename Object>
std::vector<std::string> Published(const Object& object, const TPropertyTable<Object>& table) {
  std::vector<std::string> values;
  for (const auto& property : table) values.push_back(std::string(property.Name) + "=" + property.Write(object));
  return values;
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    saved.Port = &port;
    loaded.Port = &port;
  }
  // A model whose saved properties all differ from their start values.
  void FillTwoDataSets() {
    TProgramState& state = saved.ProgramState;
    state.RussianUse = true;
    state.StationsOnly = true;
    state.NumberShowType = nsDown;
    state.StreamDataType = sdtDDff;
    state.Zcol = 2, state.Tcol = 3, state.Scol = 4, state.Stream1col = 6, state.Stream2col = 7;
    state.DistType = dtKm;
    state.DrawSpeed = true;
    state.InterType = itSpline;
    state.InterStep = 2.5;
    state.RMSshow = state.MinMaxShow = true;
    state.SmoothPoints = 5;
    state.VarMode = vmHydroChem;
    TSurferState& surfer = saved.SurferState;
    surfer.DirName = "/opt/Surfer 8";
    surfer.WorkDatName = "w.dat";
    surfer.BlankFile = "/tmp/б.bln";
    surfer.InterMethodMap = "RadialBasis";
    surfer.InterMethodSect = "NaturalNeighbor";
    surfer.KrigStdDevMap = true;
    surfer.BlankDistanceMap = 0.75;
    surfer.UserBlankFile = surfer.XGridManualSect = surfer.ZGridManualSect = true;
    surfer.XGridManualMap = surfer.YGridManualMap = surfer.VectorBlack = surfer.HideNumberStations = true;
    surfer.SmoothPassMap = 2, surfer.SmoothPassSect = 3, surfer.XGridSect = 77;
    surfer.ZDistSect = 12.5, surfer.XDistDegreeMap = 0.1, surfer.YDistDegreeMap = 1.0 / 3;
    surfer.SearchEnableMap = surfer.SearchEnableSect = true;
    surfer.SearchRadXMap = 2, surfer.SearchRadYMap = 2.25, surfer.SearchRadXSect = 1e-6, surfer.SearchRadYSect = 1e20;
    surfer.MapBorderManual = true;
    surfer.MinLong = -73.5, surfer.MaxLong = -8.25, surfer.MinLat = 36.2, surfer.MaxLat = 38.4;

    saved.Cruises.resize(2);
    for (int i = 0; i < 2; ++i) {
      TCruiseItem& cruise = saved.Cruises[static_cast<size_t>(i)];
      cruise.DirName = i == 0 ? "/data/Demo" : "/data/Станции 2";
      cruise.StationsName = cruise.DirName + "/stations.dat";
      cruise.DataExt = ".tab";
      cruise.ZondSeparator = "_";
      cruise.AbsenceCode = -99 - i;
      cruise.StationsView = i == 0 ? svDiamond : svTriangle;
      cruise.CoordView = i == 0 ? cvDegDec : cvDegMinSec;
      cruise.DateView = i == 0 ? dvNone : dvDDMMYYYY;
      cruise.StationsColor = i == 0 ? clTeal : 0x00123456;
      cruise.StationsDepth = cruise.ZondDepth = cruise.ZondDisabled = cruise.FirstZondDataName = true;
      cruise.CastRazmer = static_cast<std::uint8_t>(5 + i);
      cruise.NRowOmitted = 2, cruise.ZColumn = 4, cruise.TColumn = 5, cruise.SColumn = 6;
      cruise.TDisabled = cruise.SDisabled = true;
    }
    saved.Cruises[0].FAddData = {{"O2", 4}, {"Фосфаты", 7}};
  }

  TempDirectory dir;
  RecordingPort port;
  TZarnikContext saved;
  TZarnikContext loaded;
};

TEST_F(SettingsTest, TwoDataSetsRoundTrip) {
  FillTwoDataSets();
  const std::string file = dir.File("Cruise1.rce");
  ASSERT_TRUE(SaveSettings(saved, file));
  EXPECT_EQ(saved.ProgramState.NumberOfCruises, 2);

  const auto lines = Lines(file);
  EXPECT_EQ(lines[0], "[Program state]");
  EXPECT_EQ(lines[1], "RussianUse=True");
  EXPECT_TRUE(Contains(lines, "[1]"));
  EXPECT_TRUE(Contains(lines, "[2]"));
  EXPECT_TRUE(Contains(lines, "DirName=/data/Demo"));
  EXPECT_TRUE(Contains(lines, "DirName=/data/Станции 2"));
  EXPECT_TRUE(Contains(lines, "StationsColor=clTeal"));
  EXPECT_TRUE(Contains(lines, "StationsColor=$00123456"));
  EXPECT_TRUE(Contains(lines, "CoordView=cvDegMinSec"));
  EXPECT_TRUE(Contains(lines, "InterStep=2.5"));
  EXPECT_TRUE(Contains(lines, "InterMethodSect=NaturalNeighbor"));
  EXPECT_TRUE(Contains(lines, "KrigStdDevMap=True"));
  EXPECT_TRUE(Contains(lines, "BlankDistanceMap=0.75"));
  EXPECT_FALSE(Contains(lines, "WorkGridName=working")) << "not saved";
  EXPECT_EQ(Lines(dir.File("Cruise1_add.txt")),
            (std::vector<std::string>{"2", "O2", "4", "Фосфаты", "7", "0"}));

  std::vector<std::pair<std::string, bool>> resets;
  TVarMode category = vmHydro;
  bool updated = false;
  TSettingsLoadSteps steps;
  steps.ResetForDataSet = [&](const std::string& name, bool fresh) { resets.emplace_back(name, fresh); };
  steps.SelectCategory = [&](TVarMode mode) { category = mode; };
  steps.UpdateCastSet = [&] { updated = true; };
  ASSERT_TRUE(LoadSettings(loaded, file, steps));
  EXPECT_TRUE(port.messages.empty());
  // The file was written in Russian; the reader keeps its own (English) interface.
  EXPECT_FALSE(loaded.ProgramState.RussianUse);
  loaded.ProgramState.RussianUse = saved.ProgramState.RussianUse;
  EXPECT_EQ(Published(loaded.ProgramState, ProgramStateProperties()),
            Published(saved.ProgramState, ProgramStateProperties()));
  // WorkGridName, XGridMap, YGridMap and ZGridSect are not saved, so compare the saved keys.
  saved.SurferState.WorkGridName = loaded.SurferState.WorkGridName;
  EXPECT_EQ(Published(loaded.SurferState, SurferStateProperties()),
            Published(saved.SurferState, SurferStateProperties()));
  ASSERT_EQ(loaded.Cruises.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Published(loaded.Cruises[i], CruiseItemProperties()), Published(saved.Cruises[i], CruiseItemProperties()));
  }
  ASSERT_EQ(loaded.Cruises[0].FAddData.size(), 2u);
  EXPECT_EQ(loaded.Cruises[0].FAddData[1].Name, "Фосфаты");
  EXPECT_EQ(loaded.Cruises[0].FAddData[1].Column, 7);
  EXPECT_TRUE(loaded.Cruises[1].FAddData.empty());
  EXPECT_EQ(resets, (std::vector<std::pair<std::string, bool>>{{"/data/Demo/stations.dat", true},
                                                               {"/data/Станции 2/stations.dat", false}}));
  EXPECT_EQ(category, vmHydroChem);
  EXPECT_TRUE(updated);
}

TEST_F(SettingsTest, SavingKeepsOtherKeysAndDropsNothingOnFailure) {
  FillTwoDataSets();
  const std::string file = dir.Write("z.rce", "[Mine]\nKeep=1\n[Program state]\nRussianUse=False\nExtra=x\n");
  ASSERT_TRUE(SaveSettings(saved, file));
  const auto lines = Lines(file);
  EXPECT_TRUE(Contains(lines, "Keep=1"));
  EXPECT_TRUE(Contains(lines, "Extra=x"));
  EXPECT_TRUE(Contains(lines, "RussianUse=True"));

  EXPECT_FALSE(SaveSettings(saved, dir.File("no/such/dir/z.rce")));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Не удалось записать файл " + dir.File("no/such/dir/z.rce"));
}

// The settings file and its companion describe the same data sets: a disk that fills up while
// either is written keeps both old files, never a new one beside an old one.
TEST_F(SettingsTest, FullDiskKeepsTheOldPairOfFiles) {
  FillTwoDataSets();
  const std::string file = dir.File("z.rce");
  const std::string companion = dir.File("z_add.txt");
  ASSERT_TRUE(SaveSettings(saved, file));
  std::string oldSettings, oldCompanion;
  ASSERT_TRUE(ReadFileBytes(file, oldSettings));
  ASSERT_TRUE(ReadFileBytes(companion, oldCompanion));
  const size_t limit = oldSettings.size() + 2000;

  struct Case {
    const char* name;
    std::function<void(TZarnikContext&)> grow;
  };
  const Case cases[] = {
      {"companion too large", [](TZarnikContext& c) { c.Cruises[0].FAddData.assign(3000, {"Кислород", 5}); }},
      {"settings too large", [](TZarnikContext& c) { c.Cruises.resize(300, c.Cruises[1]); }},
  };
  for (const auto& c : cases) {
    TZarnikContext changed;
    changed.Port = &port;
    changed.ProgramState = saved.ProgramState;
    changed.Cruises = saved.Cruises;
    c.grow(changed);
    port.messages.clear();
    bool written = true;
    {
      test::FileSizeLimit fullDisk(limit);
      written = SaveSettings(changed, file);
    }
    EXPECT_FALSE(written) << c.name;
    EXPECT_EQ(port.messages.size(), 1u) << c.name;
    std::string settingsNow, companionNow;
    ASSERT_TRUE(ReadFileBytes(file, settingsNow));
    ASSERT_TRUE(ReadFileBytes(companion, companionNow));
    EXPECT_EQ(settingsNow, oldSettings) << c.name;
    EXPECT_EQ(companionNow, oldCompanion) << c.name;
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 2u) << c.name << ": a temporary was left";
  }
}

TEST_F(SettingsTest, ValueNamingNoMemberShowsDataErrorAndKeepsTheValue) {
  const std::string file = dir.Write("bad.rce",
                                     "[Program state]\nNumberOfCruises=1\nVarMode=vmHydroOther\nZcol=abc\n"
                                     "[1]\nCoordView=cvDegrees\nDateView=dvNone\nStationsColor=clNoSuch\n");
  dir.Write("bad_add.txt", "0\n");
  TVarMode category = vmHydro;
  TSettingsLoadSteps steps;
  steps.SelectCategory = [&](TVarMode mode) { category = mode; };
  ASSERT_TRUE(LoadSettings(loaded, file, steps));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text,
            "ZarnikWin\n\n ***** DATA ERROR ***** \nFile: " + file + "\nSection: 1\nKey: CoordView\nValue: cvDegrees");
  EXPECT_EQ(port.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(loaded.Cruises[0].CoordView, cvDegMinDec);
  EXPECT_EQ(loaded.Cruises[0].DateView, dvNone) << "the rest of the file is still read";
  EXPECT_EQ(loaded.Cruises[0].StationsColor, clBlack) << "an unreadable colour keeps the value";
  EXPECT_EQ(loaded.ProgramState.Zcol, 1) << "an unreadable integer keeps the value";
  EXPECT_EQ(category, vmHydroOther);
}

// Numbers outside what a setting can mean and work-file names that leave the work directory
// are refused with the Data Error message naming the key; the object keeps its value.
TEST_F(SettingsTest, ValuesASettingCannotTakeAreRefusedByName) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* why;  // empty: the value is taken
  };
  const char* kRange = "Allowed values: ";
  const char* kFolder = "A work file name cannot contain a folder";
  const Case cases[] = {
      {"Program state", "Zcol", "2147483647", kRange},
      {"Program state", "Zcol", "20000000", kRange},
      {"Program state", "Tcol", "-1", kRange},
      {"Program state", "Stream2col", "255", ""},
      {"Program state", "InterStep", "-1", kRange},
      {"Program state", "InterStep", "100001", kRange},
      {"Program state", "SmoothPoints", "2147483647", kRange},
      {"Surfer state", "SmoothPassMap", "-1", kRange},
      {"Surfer state", "SmoothPassSect", "100000000", kRange},
      {"Surfer state", "XGridSect", "2000000000", kRange},
      {"Surfer state", "ZDistSect", "-5", kRange},
      {"Surfer state", "XDistDegreeMap", "-0.5", kRange},
      {"Surfer state", "MaxLat", "1e308", kRange},
      {"Surfer state", "WorkDatName", "../victim.txt", kFolder},
      {"Surfer state", "WorkDatName", "/etc/victim.txt", kFolder},
      {"Surfer state", "WorkDatName", "sub\\working.dat", kFolder},
      {"Surfer state", "WorkDatName", "..", kFolder},
      {"Surfer state", "WorkDatName", "w2.dat", ""},
      {"Surfer state", "BlankFile", "../../outline.bln", kFolder},
      {"Surfer state", "BlankFile", "/data/../etc/outline.bln", kFolder},
      {"Surfer state", "BlankFile", "/data/coast.bln", ""},
      {"Surfer state", "BlankFile", "coast.bln", ""},
      {"1", "ZColumn", "0", kRange},
      {"1", "SColumn", "300", kRange},
      {"1", "CastRazmer", "200", kRange},
  };
  for (const Case& c : cases) {
    TZarnikContext context;
    RecordingPort messages;
    context.Port = &messages;
    const std::string line = std::string(c.key) + "=" + c.value + "\n";
    const bool program = std::string(c.section) == "Program state";
    const std::string file =
        dir.Write("range.rce", "[Program state]\nNumberOfCruises=1\n" + (program ? line : "[" + std::string(c.section) +
                                                                                           "]\n" + line));
    dir.Write("range_add.txt", "0\n");
    ASSERT_TRUE(LoadSettings(context, file)) << c.key << "=" << c.value;
    TZarnikContext fresh;
    fresh.ProgramState.NumberOfCruises = 1;
    const TCruiseItem freshCruise;
    const bool unchanged =
        Published(context.ProgramState, ProgramStateProperties()) ==
            Published(fresh.ProgramState, ProgramStateProperties()) &&
        Published(context.SurferState, SurferStateProperties()) == Published(fresh.SurferState, SurferStateProperties()) &&
        Published(context.Cruises.at(0), CruiseItemProperties()) == Published(freshCruise, CruiseItemProperties());
    if (*c.why == 0) {
      EXPECT_TRUE(messages.messages.empty()) << c.key << "=" << c.value << ": " << messages.messages[0].text;
      EXPECT_FALSE(unchanged) << c.key << "=" << c.value << " was not taken";
      continue;
    }
    ASSERT_EQ(messages.messages.size(), 1u) << c.key << "=" << c.value;
    const std::string& text = messages.messages[0].text;
    EXPECT_NE(text.find(std::string("\nSection: ") + c.section + "\nKey: " + c.key + "\nValue: " + c.value + "\n" +
                        c.why),
              std::string::npos)
        << text;
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(unchanged) << c.key << "=" << c.value << " changed the model";
  }
}

TEST_F(SettingsTest, WithoutWindowsTheCategoryIsAppliedBeforeTheCompanionIsRead) {
  const std::string file = dir.Write("chem.rce", "[Program state]\nNumberOfCruises=1\nVarMode=vmChem\n[1]\nDataExt=.dat\n");
  dir.Write("chem_add.txt", "1\nO2\n9\n");
  ASSERT_TRUE(LoadSettings(loaded, file));
  EXPECT_TRUE(loaded.VarInfo[0].Absent) << "the chemistry category has no temperature";
  EXPECT_TRUE(loaded.Cruises[0].TDisabled);
  ASSERT_EQ(loaded.Cruises[0].FAddData.size(), 1u) << "the companion's columns come last";
  EXPECT_EQ(loaded.Cruises[0].FAddData[0].Column, 9);
}

TEST_F(SettingsTest, MissingOrBrokenCompanionIsReportedAfterTheSettingsAreRead) {
  EXPECT_FALSE(LoadSettings(loaded, dir.File("absent.rce")));
  EXPECT_TRUE(port.messages.empty()) << "a missing settings file is ignored";

  const std::string file = dir.Write("s.rce", "[Program state]\nNumberOfCruises=2\nSmoothPoints=7\n[1]\nDataExt=.txt\n");
  EXPECT_FALSE(LoadSettings(loaded, file));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "File " + dir.File("s_add.txt") + " not found");
  EXPECT_EQ(loaded.ProgramState.SmoothPoints, 7);
  EXPECT_EQ(loaded.Cruises[0].DataExt, ".txt");

  struct Case {
    const char* companion;
    const char* message;
    size_t firstDataSetItems;
  };
  const Case cases[] = {
      {"1\nO2\n4\n", "ends early (line 4)", 1},
      {"1\nO2\nfour\n0\n", "line 3: \"four\" is not a valid number", 0},
      {"", "ends early (line 1)", 0},
      // A column no cast data file has would make the cast reader allocate that many columns.
      {"1\nO2\n2147483647\n", "line 3: \"2147483647\" is out of range", 0},
      {"1\nO2\n0\n", "line 3: \"0\" is out of range", 0},
      {"2000000000\n", "line 1: \"2000000000\" is out of range", 0},
  };
  for (const auto& c : cases) {
    port.messages.clear();
    dir.Write("s_add.txt", c.companion);
    EXPECT_FALSE(LoadSettings(loaded, file));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find(c.message), std::string::npos) << port.messages[0].text;
    EXPECT_EQ(loaded.Cruises[0].FAddData.size(), c.firstDataSetItems);
  }
}

TEST_F(SettingsTest, GarbageSettingsFilesDoNotCrash) {
  std::string garbage;
  for (int i = 0; i < 4000; ++i) garbage += static_cast<char>((i * 131) % 256);
  const std::string inputs[] = {garbage, "[Program state]\nNumberOfCruises=999999999\n",
                                "[Program state]\nNumberOfCruises=-3\n", "[", "=\n[]\n==\n"};
  for (const std::string& input : inputs) {
    TZarnikContext context;
    context.Port = &port;
    dir.WriteBytes("g.rce", input);
    LoadSettings(context, dir.File("g.rce"));
    EXPECT_LE(context.Cruises.size(), 65536u);
    EXPECT_GE(context.ProgramState.NumberOfCruises, 0);
  }
}

TEST(PropertyKey, PrefixJoinsWithOnePoint) {
  EXPECT_EQ(PropertyKey("", "Zcol"), "Zcol");
  EXPECT_EQ(PropertyKey("Font", "Size"), "Font.Size");
  EXPECT_EQ(PropertyKey("Font.", "Size"), "Font.Size");
}

class MapListTest : public ::testing::Test {
 protected:
  MapListTest() { context.Port = &port; }
  static std::string Item(const std::string& name, const std::string& minLong = "-180") {
    return name + "\n1\n0\n0\n1\n" + minLong + "\n180\n-78.570361\n85\n";
  }
  TempDirectory dir;
  RecordingPort port;
  TZarnikContext context;
};

TEST_F(MapListTest, ReadsFiveListsInAnyNumberNotation) {
  const std::string file = dir.Write("charts.geo", "2\n" + Item("Par\\isobaths_0200.bln", "-1.80000000000000E+0002") +
                                                       Item("Par\\isobaths_0500.bln") + "0\n1\n" +
                                                       Item("b.bmp") + "0\n0\n");
  ASSERT_TRUE(LoadMapLists(context, file));
  ASSERT_EQ(context.GeoMapList1.size(), 2u);
  EXPECT_EQ(context.GeoMapList1[0].MapName, "Par\\isobaths_0200.bln");
  EXPECT_EQ(context.GeoMapList1[0].MinLong, -180);
  EXPECT_EQ(context.GeoMapList1[1].MinLong, -180);
  EXPECT_TRUE(context.GeoMapList1[0].ShelfFill);
  EXPECT_TRUE(context.GeoMapList1[0].AlwaysEnabled);
  EXPECT_FALSE(context.GeoMapList1[0].Disabled);
  EXPECT_DOUBLE_EQ(context.GeoMapList1[0].MinLat, -78.570361);
  EXPECT_TRUE(context.GeoMapList2.empty());
  EXPECT_EQ(context.GeoMapList3.size(), 1u);
  EXPECT_TRUE(context.GeoMapList5.empty());

  dir.Write("empty.geo", "0\n0\n0\n0\n0\n");
  ASSERT_TRUE(LoadMapLists(context, dir.File("empty.geo")));
  EXPECT_TRUE(context.GeoMapList1.empty());
  EXPECT_TRUE(context.GeoMapList3.empty());
}

TEST_F(MapListTest, ErrorsNameFileAndLineAndKeepWhatWasRead) {
  struct Case {
    std::string text;
    std::string message;
    size_t firstListSize;
  };
  const Case cases[] = {
      {"1\n" + Item("a.bln") + "1\n" + Item("b.bln", "west"), "line 17: \"west\" is not a valid number", 1},
      {"1\n" + Item("a.bln") + "2\n" + Item("b.bln"), "ends early (line 21)", 1},
      {"1\na.bln\n1\n7\n", "line 4: \"7\" is out of range", 1},
      {"many\n", "line 1: \"many\" is not a valid number", 0},
      {"999999999999\n", "ends early (line 2)", 1},
  };
  for (const auto& c : cases) {
    port.messages.clear();
    context.GeoMapList1.clear();
    const std::string file = dir.Write("m.geo", c.text);
    EXPECT_FALSE(LoadMapLists(context, file));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind("File " + file, 0), 0u) << port.messages[0].text;
    EXPECT_NE(port.messages[0].text.find(c.message), std::string::npos) << port.messages[0].text;
    EXPECT_EQ(context.GeoMapList1.size(), c.firstListSize);
  }
  EXPECT_FALSE(LoadMapLists(context, dir.File("none.geo")));
}

TEST(MapList, ShippedChartsListNamesExistingFiles) {
  TZarnikContext context;
  RecordingPort port;
  context.Port = &port;
  ASSERT_TRUE(LoadMapLists(context, ZARNIK_SOURCE_DIR "/data/Par/charts.geo"));
  size_t items = 0;
  for (const TGeoMaps* list : {&context.GeoMapList1, &context.GeoMapList2, &context.GeoMapList3,
                               &context.GeoMapList4, &context.GeoMapList5}) {
    for (const TGeoMapItem& item : *list) {
      ++items;
      std::string path = item.MapName;
      std::replace(path.begin(), path.end(), '\\', '/');
      EXPECT_TRUE(std::filesystem::exists(std::string(ZARNIK_SOURCE_DIR "/data/") + path)) << item.MapName;
    }
  }
  EXPECT_GE(items, 4u);
}

TEST(ProcessingLog, RewriteAddAndTotal) {
  TempDirectory dir;
  TZarnikContext context;
  context.StartDir = dir.Path();
  {
    TProcessingLog log(context);
    EXPECT_EQ(log.Path(), dir.File("Missed.txt"));
    dir.Write("Missed.txt", "old run\n");
    ASSERT_TRUE(log.Rewrite());
    EXPECT_TRUE(Lines(log.Path()).empty());
    log.Add("Ст.12  : недостаточно данных (1)");
    log.Add("Ст.13  : недостаточно данных (0)");
    ASSERT_TRUE(log.Close("Всего:   из 3 станций принято в расчет 1"));
    log.Add("St.14  : not enough data (2)");  // written when the log goes away
  }
  std::string bytes;
  ReadFileBytes(dir.File("Missed.txt"), bytes);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\xD1\xF2.12 ", 6)) << "cp1251";
  EXPECT_EQ(Lines(dir.File("Missed.txt")),
            (std::vector<std::string>{"Ст.12  : недостаточно данных (1)", "Ст.13  : недостаточно данных (0)", "",
                                      "Всего:   из 3 станций принято в расчет 1", "St.14  : not enough data (2)"}));
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

// A start-up folder where no file can be made (a program installed read-only; here /sys, read
// only even for root) keeps the log in the user's data location instead of failing every run.
TEST(ProcessingLog, UnwritableStartFolderMovesTheLogToTheUserDataLocation) {
  const std::string unwritable = "/sys";
  if (!std::filesystem::is_directory(unwritable) || ::access(unwritable.c_str(), F_OK) != 0) GTEST_SKIP();
  TempDirectory dir;
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
  TZarnikContext context;
  context.StartDir = unwritable;
  {
    TProcessingLog log(context);
    EXPECT_TRUE(log.Relocated());
    EXPECT_EQ(log.Path(), dir.File("zarnik5/Missed.txt"));
    ASSERT_TRUE(log.Rewrite());
    log.Add("St.12  : not enough data (1)");
    ASSERT_TRUE(log.Close("Total: 1 of 3"));
  }
  EXPECT_EQ(Lines(dir.File("zarnik5/Missed.txt")),
            (std::vector<std::string>{"St.12  : not enough data (1)", "", "Total: 1 of 3"}));
  bool relocated = true;
  EXPECT_EQ(ProcessingLogPath(dir.Path(), &relocated), dir.File("Missed.txt")) << "a writable folder keeps its log";
  EXPECT_FALSE(relocated);
  if (before) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace zarnik
