// The settings dialog's rules without a window: applying each page, the Surfer-page spacing
// converters, widening and narrowing the map limits, deleting a data set and the
// interpolation-method settings.
#include <gtest/gtest.h>

#include <cmath>

#include "model/OptionsLogic.h"
#include "model/ZarnikContext.h"

namespace zarnik {
namespace {

TZarnikContext ContextWithDataSets(int count) {
  TZarnikContext context;
  for (int i = 0; i < count; ++i) {
    TCruiseItem item;
    item.StationsName = "/data/set" + std::to_string(i) + "/stations.txt";
    item.DirName = "/data/set" + std::to_string(i);
    item.DataExt = ".tab";
    context.Cruises.push_back(item);
  }
  return context;
}

TStationsPage PageOf(const TCruiseItem& item) {
  TStationsPage page;
  page.DataExt = item.DataExt;
  page.ZondSeparator = item.ZondSeparator;
  page.CoordView = item.CoordView;
  page.DateView = item.DateView;
  page.StationsDepth = item.StationsDepth;
  page.ZondDepth = item.ZondDepth;
  page.ZondDisabled = item.ZondDisabled;
  page.FirstZondDataName = item.FirstZondDataName;
  return page;
}

TEST(OptionsStationsPage, ExtensionGetsItsPoint) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case& c : {Case{"dat", ".dat"}, Case{".tab", ".tab"}, Case{"", ""}, Case{"..x", "..x"}}) {
    TZarnikContext context = ContextWithDataSets(1);
    TStationsPage page = PageOf(context.Cruises[0]);
    page.DataExt = c.typed;
    ApplyStationsPage(context, page, 0, context.Cruises[0].StationsName);
    EXPECT_EQ(context.DefaultCruise.DataExt, c.stored) << c.typed;
    EXPECT_EQ(context.Cruises[0].DataExt, c.stored) << c.typed;
  }
}

TEST(OptionsStationsPage, ReloadOnlyWhenAFileReadingValueChanged) {
  struct Case {
    const char* what;
    void (*change)(TStationsPage&, std::string& line);
    bool reload;
  };
  const Case cases[] = {
      {"nothing", [](TStationsPage&, std::string&) {}, false},
      {"coordinate format", [](TStationsPage& p, std::string&) { p.CoordView = cvDegDec; }, true},
      {"date format", [](TStationsPage& p, std::string&) { p.DateView = dvNone; }, true},
      {"extension", [](TStationsPage& p, std::string&) { p.DataExt = "dat"; }, true},
      {"separator", [](TStationsPage& p, std::string&) { p.ZondSeparator = "_"; }, true},
      {"sea depth", [](TStationsPage& p, std::string&) { p.StationsDepth = true; }, true},
      {"last depth", [](TStationsPage& p, std::string&) { p.ZondDepth = true; }, true},
      {"no cast numbers", [](TStationsPage& p, std::string&) { p.ZondDisabled = true; }, true},
      {"first cast", [](TStationsPage& p, std::string&) { p.FirstZondDataName = true; }, true},
      {"stations file", [](TStationsPage&, std::string& l) { l = "/data/other/st.txt"; }, true},
  };
  for (const Case& c : cases) {
    TZarnikContext context = ContextWithDataSets(2);
    context.ProgramState.FDataLoaded = true;
    TStationsPage page = PageOf(context.Cruises[1]);
    std::string line = context.Cruises[1].StationsName;
    c.change(page, line);
    ApplyStationsPage(context, page, 1, line);
    EXPECT_EQ(context.ProgramState.FDataLoaded, !c.reload) << c.what;
    EXPECT_EQ(context.Cruises[1].StationsName, line) << c.what;
    EXPECT_EQ(context.Cruises[0].DataExt, ".tab") << c.what << ": only the selected data set changes";
  }
}

TEST(OptionsStationsPage, WithoutSelectionOnlyDefaultsChange) {
  TZarnikContext context = ContextWithDataSets(1);
  context.ProgramState.FDataLoaded = true;
  TStationsPage page = PageOf(context.Cruises[0]);
  page.CoordView = cvDegMinSec;
  ApplyStationsPage(context, page, -1, "");
  EXPECT_EQ(context.DefaultCruise.CoordView, cvDegMinSec);
  EXPECT_EQ(context.Cruises[0].CoordView, cvDegMinDec);
  EXPECT_TRUE(context.ProgramState.FDataLoaded);
  EXPECT_EQ(context.Cruises[0].DirName, "/data/set0");
}

TDataFilesPage DataFilesPage() {
  TDataFilesPage page;
  page.ZColumn = "1";
  page.TColumn = "2";
  page.SColumn = "3";
  page.NRowOmitted = "0";
  page.AbsenceCode = "-88";
  return page;
}

TEST(OptionsDataFilesPage, GridRowsWithANameBecomeAdditionalColumns) {
  TZarnikContext context = ContextWithDataSets(2);
  context.ProgramState.FAddVarInfo.resize(5);
  TDataFilesPage page = DataFilesPage();
  page.AbsenceCode = "-99";
  page.SDisabled = true;
  page.AddRows = {{"O2", "4"}, {"", "5"}, {"NO3", "6"}};
  EXPECT_FALSE(ApplyDataFilesPage(context, page, 1));
  const TCruiseItem& cruise = context.Cruises[1];
  ASSERT_EQ(cruise.FAddData.size(), 2u);
  EXPECT_EQ(cruise.FAddData[0].Name, "O2");
  EXPECT_EQ(cruise.FAddData[0].Column, 4);
  EXPECT_EQ(cruise.FAddData[1].Name, "NO3");
  EXPECT_EQ(cruise.FAddData[1].Column, 6);
  ASSERT_EQ(context.ProgramState.FAddVarInfo.size(), 2u);
  EXPECT_EQ(context.ProgramState.FAddVarInfo[1].RusName, "NO3");
  EXPECT_TRUE(context.ProgramState.FAddVarInfo[1].EngName.empty());
  EXPECT_EQ(cruise.AbsenceCode, -99);
  EXPECT_TRUE(cruise.SDisabled);
  EXPECT_TRUE(context.Cruises[0].FAddData.empty());
}

TEST(OptionsDataFilesPage, BadNumberStopsAtItsFieldAndKeepsEarlierOnes) {
  struct Case {
    const char* what;
    void (*change)(TDataFilesPage&);
    const char* field;
  };
  const Case cases[] = {
      {"salinity column", [](TDataFilesPage& p) { p.SColumn = "x"; }, "Salinity"},
      {"column 0", [](TDataFilesPage& p) { p.TColumn = "0"; }, "Temperature"},
      {"absence code", [](TDataFilesPage& p) { p.AbsenceCode = "-8.8"; }, "Absence code"},
      {"row column", [](TDataFilesPage& p) { p.AddRows = {{"O2", "4"}, {"NO3", "six"}}; },
       "Additional parameters, NO3"},
  };
  for (const Case& c : cases) {
    TZarnikContext context = ContextWithDataSets(1);
    context.Cruises[0].FAddData = {{"Si", 7}};
    TDataFilesPage page = DataFilesPage();
    page.ZColumn = "9";
    c.change(page);
    const auto error = ApplyDataFilesPage(context, page, 0);
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->FieldEn, c.field) << c.what;
    EXPECT_EQ(context.Cruises[0].ZColumn, 9) << c.what << ": fields before the bad one stay applied";
    ASSERT_EQ(context.Cruises[0].FAddData.size(), 1u) << c.what;
    EXPECT_EQ(context.Cruises[0].FAddData[0].Name, "Si") << c.what;
    EXPECT_NE(FieldErrorMessage(*error, false).find(c.field), std::string::npos);
  }
}

TEST(OptionsCalcPage, StepAndSmoothingRules) {
  struct Case {
    TInterType type;
    const char* step;
    const char* points;
    double storedStep;
    int storedPoints;
  };
  const Case cases[] = {
      {itSpline, "0", "4", 1, 5},       {itSpline, "-3", "5", 1, 5},    {itReinRoss, "2.5", "1", 2.5, 1},
      {itNone, "0", "", 7, 9},          {itNone, "abc", " ", 7, 9},    {itSpline, " ", "0", 7, 1},
  };
  for (const Case& c : cases) {
    TProgramState state;
    state.InterStep = 7;
    state.SmoothPoints = 9;
    const auto error = ApplyCalcPage(state, {c.type, c.step, c.points});
    EXPECT_FALSE(error) << c.step;
    EXPECT_EQ(state.InterType, c.type);
    EXPECT_DOUBLE_EQ(state.InterStep, c.storedStep) << c.step;
    EXPECT_EQ(state.SmoothPoints, c.storedPoints) << c.points;
  }
  TProgramState state;
  const auto error = ApplyCalcPage(state, {itSpline, "1", "3.5"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->FieldEn, "Number of points");
  EXPECT_EQ(state.InterType, itSpline) << "the interpolation type was applied before the bad field";
}

TSurferPage ManualSurferPage() {
  TSurferPage page;
  page.DirName = "/opt/Surfer";
  page.MapAutoBorder = false;
  page.MinLat = "40";
  page.MaxLat = "46";
  page.MinLong = "30";
  page.MaxLong = "39";
  return page;
}

TEST(OptionsSurferPage, ManualMapLimitsAndTheirFallBacks) {
  struct Case {
    const char* what;
    const char *minLat, *maxLat, *minLong, *maxLong;
    bool manual;
    bool rechecked;
  };
  const Case cases[] = {
      {"valid", "40", "46", "30", "39", true, false},
      {"swapped", "46", "40", "39", "30", true, false},
      {"missing", "40", "", "30", "39", false, true},
      {"blank-led", " 40", "46", "30", "39", false, true},
      {"equal texts", "40", "40", "30", "39", false, true},
      {"equal values", "40", "40.0", "30", "39", false, false},
  };
  for (const Case& c : cases) {
    TSurferState surfer;
    TSurferPage page = ManualSurferPage();
    page.MinLat = c.minLat;
    page.MaxLat = c.maxLat;
    page.MinLong = c.minLong;
    page.MaxLong = c.maxLong;
    const auto result = ApplySurferPage(surfer, page);
    EXPECT_FALSE(result.Error) << c.what;
    EXPECT_EQ(surfer.MapBorderManual, c.manual) << c.what;
    EXPECT_EQ(result.MapAutoBorderRechecked, c.rechecked) << c.what;
    if (c.manual) {
      EXPECT_EQ(surfer.MinLat, 40);
      EXPECT_EQ(surfer.MaxLat, 46);
      EXPECT_EQ(surfer.MinLong, 30);
      EXPECT_EQ(surfer.MaxLong, 39);
    }
  }
}

TEST(OptionsSurferPage, ManualSpacingsAndBlankFile) {
  TSurferState surfer;
  TSurferPage page;
  page.XAutoMap = false;
  page.XDistDegreeMap = "-0.25";
  page.XAutoSect = false;
  page.XGridSect = "0";
  page.ZAutoSect = false;
  page.ZDistSect = "-10";
  page.BlankAuto = false;
  page.BlankFile = "";
  EXPECT_FALSE(ApplySurferPage(surfer, page).Error);
  EXPECT_TRUE(surfer.XGridManualMap);
  EXPECT_DOUBLE_EQ(surfer.XDistDegreeMap, 0.25);
  EXPECT_FALSE(surfer.YGridManualMap);
  EXPECT_FALSE(surfer.XGridManualSect) << "0 nodes falls back to automatic";
  EXPECT_TRUE(surfer.ZGridManualSect);
  EXPECT_DOUBLE_EQ(surfer.ZDistSect, 10);
  EXPECT_FALSE(surfer.UserBlankFile) << "a manual blank file needs a name";

  page.XGridSect = "25";
  page.BlankFile = "/tmp/area.bln";
  page.YAutoMap = false;
  page.YDistDegreeMap = "half";
  const auto result = ApplySurferPage(surfer, page);
  ASSERT_TRUE(result.Error);
  EXPECT_EQ(result.Error->FieldEn, "Map Y spacing, in degrees");
  EXPECT_FALSE(surfer.UserBlankFile) << "fields after the bad one stay as they were";
  page.YDistDegreeMap = "0.1";
  EXPECT_FALSE(ApplySurferPage(surfer, page).Error);
  EXPECT_EQ(surfer.XGridSect, 25);
  EXPECT_TRUE(surfer.UserBlankFile);
}

TSchemePage SchemePage(int selected) {
  TSchemePage page;
  page.Selected = selected;
  page.Size = "3";
  page.SeparateCruises = true;
  page.MinLat = "40";
  page.MaxLat = "46";
  page.MinLon = "30";
  page.MaxLon = "39";
  return page;
}

TEST(OptionsSchemePage, BoundsAreNormalizedOnlyWhenEdited) {
  struct Case {
    const char *minLat, *maxLat, *minLon, *maxLon;
    TLimits expected;
  };
  const Case cases[] = {
      {"45", "45", "30", "39", {45, 45.1, 30, 39}},
      {"46", "40", "39", "30", {40, 46, 30, 39}},
      {"-10", "10", "20", "20", {-10, 10, 20, 20.1}},
  };
  for (const Case& c : cases) {
    TZarnikContext context = ContextWithDataSets(1);
    context.ProgramState.FSchemeBoundsEdited = true;
    TSchemePage page = SchemePage(0);
    page.MinLat = c.minLat;
    page.MaxLat = c.maxLat;
    page.MinLon = c.minLon;
    page.MaxLon = c.maxLon;
    const auto result = ApplySchemePage(context, page);
    ASSERT_TRUE(result.Limits);
    EXPECT_DOUBLE_EQ(result.Limits->MinLat, c.expected.MinLat);
    EXPECT_DOUBLE_EQ(result.Limits->MaxLat, c.expected.MaxLat);
    EXPECT_DOUBLE_EQ(result.Limits->MinLon, c.expected.MinLon);
    EXPECT_DOUBLE_EQ(result.Limits->MaxLon, c.expected.MaxLon);
  }
  TZarnikContext context = ContextWithDataSets(1);
  EXPECT_FALSE(ApplySchemePage(context, SchemePage(0)).Limits) << "untouched bound edits leave the map alone";
}

TEST(OptionsSchemePage, SymbolSizeLabelsAndDistance) {
  TZarnikContext context = ContextWithDataSets(2);
  context.CastSet.Casts.resize(3);
  context.CurrentCastIndex = 1;
  TSchemePage page = SchemePage(1);
  page.StationsView = svDiamond;
  page.StationsColor = clRed;
  page.Size = "5";
  page.AllNumbers = false;
  page.NumberShow = nsLeft;
  page.DistType = dtMile;
  auto result = ApplySchemePage(context, page);
  EXPECT_TRUE(result.Applied);
  EXPECT_EQ(context.Cruises[1].StationsView, svDiamond);
  EXPECT_EQ(context.Cruises[1].StationsColor, clRed);
  EXPECT_EQ(context.Cruises[1].CastRazmer, 5);
  EXPECT_EQ(context.CastSymbolSize, 9) << "the first data set's size sets the symbol size";
  EXPECT_EQ(context.CastSet.Casts[1].NumberShow, nsLeft);
  EXPECT_EQ(context.CastSet.Casts[0].NumberShow, nsUp);
  EXPECT_EQ(context.ProgramState.DistType, dtMile);

  page.AllNumbers = true;
  page.NumberShow = nsNone;
  ApplySchemePage(context, page);
  for (const TCast& cast : context.CastSet.Casts) EXPECT_EQ(cast.NumberShow, nsNone);
  EXPECT_EQ(context.ProgramState.NumberShowType, nsNone);

  page.Size = "12";
  result = ApplySchemePage(context, page);
  ASSERT_TRUE(result.Error);
  EXPECT_EQ(result.Error->FieldEn, "Size");
  EXPECT_FALSE(ApplySchemePage(context, SchemePage(-1)).Applied);
}

TEST(OptionsSchemePage, SeparateCruisesTogglesTheLook) {
  TZarnikContext context = ContextWithDataSets(3);
  context.ProgramState.FCruisesMerged = true;
  TSchemePage page = SchemePage(0);
  page.SeparateCruises = true;
  ApplySchemePage(context, page);
  EXPECT_FALSE(context.ProgramState.FCruisesMerged);
  EXPECT_EQ(context.Cruises[2].StationsView, svSquare);
  EXPECT_EQ(context.Cruises[2].StationsColor, clBlue);
  page.SeparateCruises = false;
  ApplySchemePage(context, page);
  EXPECT_TRUE(context.ProgramState.FCruisesMerged);
  EXPECT_EQ(context.Cruises[2].StationsView, svCircle);
  EXPECT_EQ(context.Cruises[2].StationsColor, clBlack);
}

TEST(OptionsMapLimits, WideningAndNarrowing) {
  const TLimits wide = WidenLimits({40, 46, 30, 39}, 400, 300);
  EXPECT_DOUBLE_EQ(wide.MinLat, 38);
  EXPECT_DOUBLE_EQ(wide.MaxLat, 48);
  const double g = 2 / std::cos(43 * 3.141592653589793 / 180) * 400 / 300;
  EXPECT_NEAR(wide.MinLon, 30 - g, 1e-9);
  EXPECT_NEAR(wide.MaxLon, 39 + g, 1e-9);

  const TLimits polar = WidenLimits({80, 88, -179, 179}, 400, 300);
  EXPECT_DOUBLE_EQ(polar.MaxLat, 90);
  EXPECT_DOUBLE_EQ(polar.MinLon, -180);
  EXPECT_DOUBLE_EQ(polar.MaxLon, 180);

  const auto narrow = NarrowLimits({40, 50, 0, 100}, 400, 400);
  ASSERT_TRUE(narrow);
  EXPECT_DOUBLE_EQ(narrow->MinLat, 42);
  EXPECT_DOUBLE_EQ(narrow->MaxLat, 48);
  EXPECT_FALSE(NarrowLimits({40, 50, 10, 11}, 400, 400)) << "narrowing that crosses the longitudes does nothing";
  EXPECT_FALSE(NarrowLimits({40, 40, 10, 20}, 400, 400));
}

TEST(OptionsDataSets, DeletingNeedsASelectionAndASecondDataSet) {
  TZarnikContext context = ContextWithDataSets(3);
  context.ChosenStationsFiles = {"a", "b", "c"};
  EXPECT_FALSE(DeleteDataSet(context, -1));
  EXPECT_TRUE(DeleteDataSet(context, 1));
  ASSERT_EQ(context.Cruises.size(), 2u);
  EXPECT_EQ(context.Cruises[1].DirName, "/data/set2");
  EXPECT_EQ(context.ChosenStationsFiles, (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(DeleteDataSet(context, 0));
  EXPECT_FALSE(DeleteDataSet(context, 0)) << "the last data set stays";
  EXPECT_EQ(context.Cruises.size(), 1u);
}

TEST(OptionsSpacing, MapDegreesAndMiles) {
  auto update = MapDegreesTyped("0.5", 0.5);
  EXPECT_EQ(update.Miles, "15");
  EXPECT_EQ(update.AutoChecked, false);
  EXPECT_TRUE(update.Black);
  EXPECT_EQ(MapDegreesTyped("0.5", 0).Miles, "30") << "a map not laid out counts its cosine as 1";
  EXPECT_EQ(MapMilesTyped("15", 0.5).Degrees, "0.5");
  EXPECT_EQ(MapMilesTyped("30", 1).Degrees, "0.5");

  update = MapDegreesTyped("", 0.5);
  EXPECT_EQ(update.AutoChecked, true);
  EXPECT_EQ(update.Miles, "");
  EXPECT_FALSE(update.Degrees) << "an empty edit keeps its own text";
  update = MapMilesTyped(" 3", 0.5);
  EXPECT_EQ(update.AutoChecked, true);
  EXPECT_EQ(update.Miles, "");
  EXPECT_EQ(update.Degrees, "");
  update = MapDegreesTyped("-", 0.5);
  EXPECT_FALSE(update.AutoChecked) << "a text that is not yet a number changes nothing";
  EXPECT_FALSE(update.Miles);
}

TEST(OptionsSpacing, SectionNodesDegreesMiles) {
  TProgramState state;
  state.FSectionKind = 0;
  state.FSelMinLon = 30;
  state.FSelMaxLon = 39;
  const TSectionSpan span = SectionSpanOf(state, 0.5);
  EXPECT_DOUBLE_EQ(span.Span, 9);
  EXPECT_DOUBLE_EQ(span.Factor, 30);

  auto update = SectionNodesTyped("10", span);
  EXPECT_EQ(update.Degrees, "1");
  EXPECT_EQ(update.Miles, "30");
  EXPECT_EQ(update.AutoChecked, false);
  update = SectionDegreesTyped("0.5", span);
  EXPECT_EQ(update.Nodes, "19");
  EXPECT_EQ(update.Miles, "15");
  update = SectionMilesTyped("15", span);
  EXPECT_EQ(update.Nodes, "19");
  EXPECT_EQ(update.Degrees, "0.5");
  update = SectionNodesTyped("1", span);
  EXPECT_EQ(update.AutoChecked, true);
  EXPECT_EQ(update.Degrees, "");
  EXPECT_EQ(update.Miles, "");
  update = SectionDegreesTyped("0", span);
  EXPECT_EQ(update.AutoChecked, true);
  EXPECT_EQ(update.Nodes, "");

  state.FSectionKind = 2;
  state.FEastWest = false;
  state.FSelMinLat = 10;
  state.FSelMaxLat = 13;
  const TSectionSpan alongLatitude = SectionSpanOf(state, 0.5);
  EXPECT_EQ(SectionNodesTyped("4", alongLatitude).Miles, "60");

  state.FSectionKind = 4;
  const TSectionSpan time = SectionSpanOf(state, 0.5);
  update = SectionNodesTyped("5", time);
  EXPECT_EQ(update.Degrees, "") << "a time section has no spacing in degrees";
  EXPECT_FALSE(SectionDegreesTyped("1", time).AutoChecked);

  update = SectionZTyped(" 5");
  EXPECT_EQ(update.AutoChecked, true);
  EXPECT_EQ(update.Degrees, "");
  EXPECT_EQ(SectionZTyped("0").AutoChecked, true);
  EXPECT_EQ(SectionZTyped("25").AutoChecked, false);
}

TEST(InterMethodSettings, RadiiEnableTheSearchAndMethodsAreChecked) {
  TSurferState surfer;
  TInterMethodPage page{"InverseDistance", "triangulation", "2", "0", "1.5", "3", "2", "0"};
  auto result = ApplyInterMethod(surfer, page);
  EXPECT_TRUE(result.Applied);
  EXPECT_FALSE(result.Error);
  EXPECT_FALSE(surfer.SearchEnableMap) << "a radius of 0 disables the search";
  EXPECT_TRUE(surfer.SearchEnableSect);
  EXPECT_EQ(surfer.InterMethodMap, "InverseDistance");
  EXPECT_EQ(surfer.InterMethodSect, "Triangulation");
  EXPECT_EQ(surfer.SmoothPassMap, 2);
  EXPECT_DOUBLE_EQ(surfer.SearchRadXSect, 1.5);

  TSurferState untouched;
  page.SearchRadYSect = " ";
  EXPECT_FALSE(ApplyInterMethod(untouched, page).Applied);
  EXPECT_EQ(untouched.SmoothPassMap, 0);

  page.SearchRadYSect = "3";
  page.MethodMap = "Kriging\nSurfer.Quit";
  result = ApplyInterMethod(untouched, page);
  ASSERT_TRUE(result.Error);
  EXPECT_EQ(untouched.InterMethodMap, "Kriging");
  EXPECT_EQ(untouched.SmoothPassMap, 0);

  // The two methods beyond the original four, in any case; the error layer and blanking
  // distance of maps.
  TSurferState more;
  page.MethodMap = "mincurvature";
  page.MethodSect = "NATURALNEIGHBOR";
  page.KrigStdDevMap = true;
  page.BlankDistanceMap = "0.5";
  result = ApplyInterMethod(more, page);
  EXPECT_FALSE(result.Error);
  EXPECT_EQ(more.InterMethodMap, "MinCurvature");
  EXPECT_EQ(more.InterMethodSect, "NaturalNeighbor");
  EXPECT_TRUE(more.KrigStdDevMap);
  EXPECT_DOUBLE_EQ(more.BlankDistanceMap, 0.5);
  for (const char* bad : {"-1", "400", "near"}) {
    TSurferState kept = more;
    page.BlankDistanceMap = bad;
    result = ApplyInterMethod(kept, page);
    ASSERT_TRUE(result.Error) << bad;
    EXPECT_EQ(result.Error->FieldEn.rfind("Maps, blanking distance from stations", 0), 0u) << bad;
    EXPECT_DOUBLE_EQ(kept.BlankDistanceMap, 0.5) << bad;
  }
  page.BlankDistanceMap = "0";
  page.MethodSect = "Triangulation";

  page.MethodMap = "Kriging";
  page.SearchRadXSect = "wide";
  result = ApplyInterMethod(untouched, page);
  ASSERT_TRUE(result.Error);
  EXPECT_EQ(result.Error->FieldEn, "Transects, search radius X");
  EXPECT_EQ(untouched.SmoothPassMap, 2) << "fields before the bad one stay applied";
}

}  // namespace
}  // namespace zarnik
