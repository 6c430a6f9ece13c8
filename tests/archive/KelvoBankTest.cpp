// The personal Paradox bank on banks the tests write with pxlib: tables read under their
// full names, tenths and ten-thousandths, quality codes, hh.mm times and the driver branch.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../common/FileSizeLimit.h"
#include "TempDirectory.h"
#include "archive/BankSession.h"
#include "archive/KelvoDataModule.h"
#include "archive/CastRowLoader.h"
#include "archive/KelvoLoader.h"
#include "archive/ParadoxTable.h"
#include "archive/SelectionState.h"
#include "common/UserInterfacePort.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"

namespace zarnik::test {
namespace {

using T = TParadoxType;
// A default TSqlValue holds std::monostate, which the Paradox writer stores as a null field, as
// the second row below shows.
const TSqlValue N{};

TEST(ParadoxTable, RoundTripOfEveryTypeWithNullsAndCyrillic) {
  TempDirectory dir;
  TParadoxTable table;
  table.Fields = {{"Name", T::Alpha, 8}, {"Day", T::Date}, {"Count", T::Short}, {"Id", T::Long},
                  {"Value", T::Number}, {"At", T::Time}};
  // EncodeDate gives a value that is dereferenced, so it is taken to succeed for this valid date.
  const double day = *EncodeDate(2005, 6, 15);
  table.Rows = {{std::string("Мир"), day, 7LL, 123456LL, -1.25, 0.5},
                {N, N, N, N, N, N},
                {std::string("much too long"), day + 1, -3LL, -9LL, 0.0, 0.0}};
  // The third row tests limits: its name is longer than the 8-character Alpha field, and its
  // number and time are zero.
  std::string error;
  ASSERT_TRUE(WriteParadoxTable(dir.File("t.db"), table, &error)) << error;
  TParadoxTable read;
  ASSERT_TRUE(ReadParadoxTable(dir.File("t.db"), read, &error)) << error;
  ASSERT_EQ(read.Fields.size(), 6u);
  EXPECT_EQ(read.Fields[4].Name, "Value");
  ASSERT_EQ(read.Rows.size(), 3u);
  EXPECT_EQ(read.Rows[0], table.Rows[0]);
  for (const TSqlValue& value : read.Rows[1]) EXPECT_TRUE(std::holds_alternative<std::monostate>(value));
  EXPECT_EQ(std::get<std::string>(read.Rows[2][0]), "much too");  // cut to the field
  EXPECT_EQ(std::get<long long>(read.Rows[2][2]), -3);
  // A zero number is a value, not a null.
  EXPECT_EQ(std::get<double>(read.Rows[2][4]), 0.0);
}

// The write into a directory that does not exist must fail. The 12 plain bytes left in t.db are
// not a table, so reading them is refused with the file's name in the error.
TEST(ParadoxTable, AFailedWriteKeepsTheOldFile) {
  TempDirectory dir;
  const std::string bytes = "old contents";
  dir.WriteBytes("t.db", bytes);
  TParadoxTable table;
  table.Fields = {{"A", T::Alpha, 4}};
  EXPECT_FALSE(WriteParadoxTable(dir.File("missing/t.db"), table));
  std::string error;
  TParadoxTable read;
  EXPECT_FALSE(ReadParadoxTable(dir.File("t.db"), read, &error));
  EXPECT_NE(error.find("t.db"), std::string::npos);
}

// pxlib never comes back from opening some tables it cannot read; they are refused first.
TEST(ParadoxTable, TablesThatPxlibCannotOpenAreRefused) {
  // Each case describes one byte written into a good one-row table, and an optional truncation,
  // that must make the reader refuse the file.
  struct Case {
    const char* damage;
    std::streamoff offset;
    char value;
    const char* reason;
    std::uintmax_t cutTo = 0;  // the file's length after the damage, when it is cut off
  };
  const Case cases[] = {
      {"a key behind the marker of newer headers", 0x5c, 1, "password-protected"},
      {"the first data block naming itself as the next", 2048, 1, "chain of data blocks"},
      {"more field descriptions than the header holds", 0x22, 0x10, "header is damaged"},
      {"the file cut off in the head of its first data block", 2048, 0, "chain of data blocks", 2050},
      {"a version without the second header part behind its marker", 0x39, 14, "header is damaged"},
      {"a record count far beyond the file", 9, 0x60, "more records than the file holds"},
  };
  // Each case starts from a fresh, valid table and first proves it reads. The refusal can then
  // only come from that case's damage.
  for (const auto& c : cases) {
    TempDirectory dir;
    const std::string path = dir.File("TS.db");
    TParadoxTable table;
    table.Fields = {{"Name", T::Alpha, 8}};
    table.Rows = {{std::string("A03")}};
    ASSERT_TRUE(WriteParadoxTable(path, table));
    TParadoxTable read;
    std::string error;
    ASSERT_TRUE(ReadParadoxTable(path, read, &error)) << error;
    {
      // Opening with both in and out keeps the existing contents; out alone would truncate the
      // file before the single byte is written.
      std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(c.offset);
      file.put(c.value);
    }
    // In the cut-off case the data block starts at 2048, so a length of 2050 leaves only two bytes
    // of it.
    if (c.cutTo) std::filesystem::resize_file(path, c.cutTo);
    EXPECT_FALSE(ReadParadoxTable(path, read, &error)) << c.damage;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.damage << ": " << error;
  }
}

// A bank edit is written over the bank's own table: a disk that fills up in the middle keeps
// the table as it was.
TEST(ParadoxTable, FullDiskInTheMiddleKeepsTheOldTable) {
  TempDirectory dir;
  const std::string path = dir.File("Cast.db");
  TParadoxTable table;
  table.Fields = {{"Name", T::Alpha, 40}, {"Value", T::Number}};
  table.Rows = {{std::string("old"), 1.0}};
  ASSERT_TRUE(WriteParadoxTable(path, table));
  // The exact bytes of the one-row table, compared below with what is on disk after the failed
  // write.
  std::string oldBytes;
  {
    std::ifstream in(path, std::ios::binary);
    oldBytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // 5000 more rows make the new table far larger than the old size plus 16384, so the write cannot
  // finish under the limit.
  for (int i = 0; i < 5000; ++i) table.Rows.push_back({std::string("station ") + std::to_string(i), i * 0.5});
  bool written = true;
  {
    // The limit object lives only for this block, so the reads after it are not held back by it.
    FileSizeLimit fullDisk(oldBytes.size() + 16384);
    written = WriteParadoxTable(path, table);
  }
  EXPECT_FALSE(written);
  std::string nowBytes;
  {
    std::ifstream in(path, std::ios::binary);
    nowBytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(nowBytes, oldBytes);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1u) << "a temporary was left";
}

// A personal bank: two stages of one cruise and one of another ship.
class KelvoBank : public ::testing::Test {
 protected:
  // Writes the four tables of a bank into dir. Cast.db holds three casts of ship KN, cruise 15
  // (two in stage 1 on 15 and 16 June, one in stage 2 sixty days later), and one of AK in 1998.
  // TS.db holds six level rows of cast 1.
  void SetUp() override {
    context.Port = &port;
    const double june15 = *EncodeDate(2005, 6, 15);
    TParadoxTable cast;
    cast.Fields = {{"Ship", T::Alpha, 10}, {"Cruise", T::Alpha, 10}, {"Stage", T::Alpha, 5}, {"CastNo", T::Long},
                   {"Date", T::Date},     {"Time", T::Number},     {"Lat", T::Number},    {"Long", T::Number},
                   {"Depth", T::Number},  {"Station", T::Alpha, 12}, {"Year", T::Short},  {"Month", T::Short}};
    // Times are hh.mm: 13.30 is 13:30 and 0.05 is 00:05. The second cast has a null Depth, which
    // the loader turns into -88.
    cast.Rows = {{std::string("KN"), std::string("15"), std::string("1"), 1LL, june15, 13.30, 44.30, 33.45, 120.0,
                  std::string("St1"), 2005LL, 6LL},
                 {std::string("KN"), std::string("15"), std::string("1"), 2LL, june15 + 1, 0.05, 44.40, 33.50, N,
                  std::string("St2"), 2005LL, 6LL},
                 {std::string("KN"), std::string("15"), std::string("2"), 3LL, june15 + 60, 9.0, 43.10, 31.20, 80.0,
                  std::string("St3"), 2005LL, 8LL},
                 {std::string("AK"), std::string("7"), std::string("1"), 4LL, *EncodeDate(1998, 3, 2), 12.0, 45.0,
                  36.0, 50.0, std::string("A1"), 1998LL, 3LL}};
    TParadoxTable ts;
    ts.Fields = {{"CastNo", T::Long}, {"Depth", T::Long}, {"T", T::Long}, {"S", T::Long}, {"QC", T::Alpha, 1}};
    // Depth is in tenths of a metre and T and S in ten-thousandths: 105 is 10.5 m, 123456 is
    // 12.3456 and 182000 is 18.2. QC holds one quality code per row, or null.
    ts.Rows = {{1LL, 0LL, 150000LL, 180000LL, N},
               {1LL, 105LL, 123456LL, 182000LL, std::string("2")},
               {1LL, 105LL, 100000LL, 100000LL, N},  // repeated depth
               {1LL, 200LL, 110000LL, 183000LL, std::string("5")},
               {1LL, 300LL, 100000LL, N, std::string("6")},
               {1LL, 400LL, 90000LL, 184000LL, std::string("3")}};
    TParadoxTable ships;
    ships.Fields = {{"Code", T::Alpha, 10}, {"Ship", T::Alpha, 30}};
    ships.Rows = {{std::string("KN"), std::string("Knipovich")}, {std::string("AK"), std::string("Akvanavt")}};
    TParadoxTable cruises;
    // The field name with spaces tests that fields are read under their full names.
    cruises.Fields = {{"CODE", T::Alpha, 10}, {"Cruise", T::Alpha, 10}, {"Stage", T::Alpha, 5}, {"MIN OF Date", T::Date}};
    cruises.Rows = {{std::string("KN"), std::string("15"), std::string("1"), june15},
                    {std::string("KN"), std::string("15"), std::string("2"), june15 + 60},
                    {std::string("AK"), std::string("7"), std::string("1"), *EncodeDate(1998, 3, 2)}};
    std::string error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("Cast.db"), cast, &error)) << error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("TS.db"), ts, &error)) << error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("ID_Ship.db"), ships, &error)) << error;
    ASSERT_TRUE(WriteParadoxTable(dir.File("Cruise.db"), cruises, &error)) << error;
  }

  TempDirectory dir{"'bank"};  // a quote in the bank's path must not break the statements
  RecordingPort port;
  TZarnikContext context;
  TKelvoDataModule module{port};
  TSelectionState selection;
};

// The missing table must be named in the one message. A table of 4096 junk bytes must be named as
// well, and a query after the failed opening reports "Bad Query".
TEST_F(KelvoBank, MissingOrDamagedTablesAreNamed) {
  std::filesystem::remove(dir.File("Cruise.db"));
  EXPECT_FALSE(module.Open(dir.Path()));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("Cruise.db"), std::string::npos);
  dir.WriteBytes("Cruise.db", std::string(4096, 'x'));
  EXPECT_FALSE(module.Open(dir.Path()));
  EXPECT_NE(port.messages.at(1).text.find("Cruise.db"), std::string::npos);
  EXPECT_FALSE(module.QueryCruiseNames());
  EXPECT_EQ(port.messages.back().text, "Bad Query");
}

// The copy is used again while the tables are the ones it was made from. A table only
// touched changes nothing; an older backup restored with its time stamps (cp -p), older
// than the copy, is read again.
TEST_F(KelvoBank, SecondOpeningReusesTheCopyUntilATableChanges) {
  namespace fs = std::filesystem;
  std::string backup;
  {
    TParadoxTable ts;
    ts.Fields = {{"CastNo", T::Long}, {"Depth", T::Long}, {"T", T::Long}, {"S", T::Long}, {"QC", T::Alpha, 1}};
    ts.Rows = {{1LL, 0LL, 140000LL, 181000LL, N}, {1LL, 100LL, 130000LL, 182000LL, N}};
    ASSERT_TRUE(WriteParadoxTable(dir.File("TS.backup"), ts));
    fs::last_write_time(dir.File("TS.backup"), fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  // Runs the level query for cast 1 and gives its row count, which tells from which TS table the
  // copy was made: six rows for the fixture's table, two for the backup.
  auto levels = [&] {
    EXPECT_TRUE(module.QueryLevels(1));
    return module.DataQry.RecordCount();
  };
  // The first opening imports the tables into a copy. The second finds them unchanged and reuses
  // it.
  ASSERT_TRUE(module.Open(dir.Path()));
  EXPECT_TRUE(module.OpenInfo().Imported);
  ASSERT_TRUE(module.Open(dir.Path()));
  EXPECT_FALSE(module.OpenInfo().Imported);

  // Only the time stamp of TS.db moves, two seconds past the copy's, and the copy is still reused.
  fs::last_write_time(dir.File("TS.db"), fs::last_write_time(module.OpenInfo().CachePath) + std::chrono::seconds(2));
  ASSERT_TRUE(module.Open(dir.Path()));
  EXPECT_FALSE(module.OpenInfo().Imported);
  EXPECT_EQ(levels(), 6);

  fs::copy_file(dir.File("TS.backup"), dir.File("TS.db"), fs::copy_options::overwrite_existing);
  fs::last_write_time(dir.File("TS.db"), fs::last_write_time(dir.File("TS.backup")));
  // The restored table is older than the copy, so its reimport cannot come from the table being
  // newer than the copy.
  ASSERT_LT(fs::last_write_time(dir.File("TS.db")), fs::last_write_time(module.OpenInfo().CachePath));
  ASSERT_TRUE(module.Open(dir.Path()));
  EXPECT_TRUE(module.OpenInfo().Imported);
  EXPECT_EQ(levels(), 2);
}

// The bank lists its years in no particular order (here 2005 before 1998); the year list
// runs from the earliest to the latest, and so does the default range.
TEST_F(KelvoBank, YearListRunsFromTheEarliestToTheLatestYear) {
  // Opens the bank through a TBankSession, whose selection the bank lists fill.
  TBankSession session(port);
  context.ProgramState.FDataSource = dsPersonalBank;
  ASSERT_TRUE(session.Kelvo.Open(dir.Path()));
  PopulateBankLists(context, session);
  // Cast.db holds the years 2005 and 1998, so the list has two entries with 1998 first.
  ASSERT_EQ(session.Selection.Years.Items.size(), 2u);
  EXPECT_EQ(session.Selection.Years.Items[0].Text, "1998");
  EXPECT_EQ(session.Selection.YearFromEdit, "1998");
  EXPECT_EQ(session.Selection.YearToEdit, "2005");
}

TEST_F(KelvoBank, ListsAndCruiseInformation) {
  ASSERT_TRUE(module.Open(dir.Path()));
  ASSERT_TRUE(module.QueryCruiseNames());
  // Three rows, one per ship, cruise and stage in Cruise.db; KN has two of them, and 1998 has only
  // AK's.
  EXPECT_EQ(module.DataQry.RecordCount(), 3);
  ASSERT_TRUE(module.QueryCruisesOfShip("KN"));
  EXPECT_EQ(module.DataQry.RecordCount(), 2);
  module.DataQry.First();
  EXPECT_EQ(module.DataQry.FieldText("Stage"), "1");  // ordered by the stage's first date
  ASSERT_TRUE(module.QueryCruisesOfYear("1998"));
  EXPECT_EQ(module.DataQry.RecordCount(), 1);
  ASSERT_TRUE(module.QueryCruiseInfo("KN", "15", "1"));
  // The dates come from cast 1 (15 June) and cast 2 (16 June) of stage 1, shown as dd.mm.yyyy, and
  // the count is those two casts.
  EXPECT_EQ(module.CruiseInfo.FirstDate, "15.06.2005");
  EXPECT_EQ(module.CruiseInfo.LastDate, "16.06.2005");
  EXPECT_EQ(module.CruiseInfo.Count, "2");
  EXPECT_TRUE(port.messages.empty());
}

// Loads the same stage twice into one run, so both loads go to one data set. The status counts all
// 4 casts of the run against the 2 that this query found.
TEST_F(KelvoBank, StationsWithHoursMinutesAndKeysContinuingAcrossQueries) {
  ASSERT_TRUE(module.Open(dir.Path()));
  TArchiveLoadRun run;
  ASSERT_TRUE(module.QueryCastsOfCruise("KN", "15", "1"));
  LoadKelvoCasts(context, module, selection, run);
  ASSERT_TRUE(module.QueryCastsOfCruise("KN", "15", "1"));
  LoadKelvoCasts(context, module, selection, run);
  ASSERT_EQ(context.Cruises.size(), 1u);  // the same key goes on in the same data set
  // The data set is named from ship, cruise and stage joined by underscores.
  EXPECT_EQ(context.Cruises[0].CruiseName(), "KN_15_1");
  EXPECT_EQ(context.Cruises[0].CoordView, cvDegMinDec);
  ASSERT_EQ(context.CastSet.Casts.size(), 4u);
  const TCast& first = context.CastSet.Casts[0];
  // 13.30 in the bank is 13 h 30 min, so 13.5 hours are added to the day.
  EXPECT_DOUBLE_EQ(first.DateTime, *EncodeDate(2005, 6, 15) + 13.5 / 24);
  EXPECT_DOUBLE_EQ(context.CastSet.Casts[1].DateTime, *EncodeDate(2005, 6, 16) + (5.0 / 60) / 24);
  EXPECT_FLOAT_EQ(first.Lat, 44.30f);  // stored notation, not converted
  EXPECT_EQ(context.CastSet.Casts[1].StationDepth, -88);
  EXPECT_EQ(port.statuses.back(), "4 casts are loaded of 2");
}

// Each case loads cast 1's levels again, with quality blanking off and then on.
TEST_F(KelvoBank, LevelsFromTenthsAndTenThousandthsWithQualityCodes) {
  ASSERT_TRUE(module.Open(dir.Path()));
  TCast cast;
  cast.CastID = 1;
  struct Case {
    bool qcOnly;
    std::vector<double> temperatureDepths;
    std::vector<double> salinityDepths;
  };
  const Case cases[] = {
      // Without blanking every non-null value stays; the repeated 10.5 m row is dropped.
      {false, {0, 10.5, 20, 30, 40}, {0, 10.5, 20, 40}},
      // QC 2 drops S, 5 drops T, 6 drops S, 3 drops both.
      {true, {0, 10.5, 30}, {0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qcOnly);
    context.ProgramState.FBlankQCOnly = c.qcOnly;
    LoadKelvoLevels(context, module, cast);
    std::vector<double> t, s;
    for (const auto& level : context.CastSet.TProfile) t.push_back(level.Depth);
    for (const auto& level : context.CastSet.SProfile) s.push_back(level.Depth);
    EXPECT_EQ(t, c.temperatureDepths);
    EXPECT_EQ(s, c.salinityDepths);
  }
  // With blanking off, the level at 10.5 m comes from the first of its two rows: 123456 and 182000
  // in ten-thousandths, not the repeat's 100000.
  context.ProgramState.FBlankQCOnly = false;
  LoadKelvoLevels(context, module, cast);
  ASSERT_GE(context.CastSet.TSProfile.size(), 2u);
  EXPECT_DOUBLE_EQ(context.CastSet.TSProfile[1].Depth, 10.5);
  EXPECT_DOUBLE_EQ(context.CastSet.TSProfile[1].T, 12.3456);
  EXPECT_DOUBLE_EQ(context.CastSet.TSProfile[1].S, 18.2);
}

// Each code is written as the only row of TS.db, and the bank is opened again so that the copy is
// made from this table.
TEST_F(KelvoBank, QualityCodesOneByOne) {
  // Each code against what it blanks: temperature, salinity.
  const struct {
    const char* qc;
    bool keepsT;
    bool keepsS;
  } cases[] = {{"1", false, true}, {"2", true, false}, {"3", false, false}, {"4", false, false},
               {"5", false, true}, {"6", true, false}, {"7", true, true},   {"", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qc);
    TParadoxTable ts;
    ts.Fields = {{"CastNo", T::Long}, {"Depth", T::Long}, {"T", T::Long}, {"S", T::Long}, {"QC", T::Alpha, 1}};
    // An empty code text stands for a null QC field.
    ts.Rows = {{1LL, 10LL, 100000LL, 350000LL, *c.qc ? TSqlValue(std::string(c.qc)) : N}};
    ASSERT_TRUE(WriteParadoxTable(dir.File("TS.db"), ts));
    ASSERT_TRUE(module.Open(dir.Path()));
    context.ProgramState.FBlankQCOnly = true;
    TCast cast;
    cast.CastID = 1;
    LoadKelvoLevels(context, module, cast);
    EXPECT_EQ(context.CastSet.TProfile.size(), c.keepsT ? 1u : 0u);
    EXPECT_EQ(context.CastSet.SProfile.size(), c.keepsS ? 1u : 0u);
  }
}

// Select mode 0 loads the ticked cruise names: KN_15_2 and AK_7_1 have one cast each.
TEST_F(KelvoBank, DriverBySelectedItemsAndBySpaceTime) {
  ASSERT_TRUE(module.Open(dir.Path()));
  context.ProgramState.FDataSource = dsPersonalBank;
  context.ProgramState.FSelectMode = 0;
  selection.CruiseByName.Items = {{"KN_15_2", true}, {"AK_7_1", true}};
  LoadKelvoCastSet(context, module, selection);
  EXPECT_EQ(context.Cruises.size(), 2u);
  EXPECT_EQ(context.CastSet.Casts.size(), 2u);

  // Select mode 2 is space-time. Only casts 1 and 2 lie at 44.30 and 44.40 with longitudes 33.45
  // and 33.50 in a June from 2000 to 2010. Cast 3 is in August at 43.10, and the AK cast is in
  // 1998.
  context.ProgramState.FSelectMode = 2;
  selection.QueryRec.LatFrom = "44";
  selection.QueryRec.LatTo = "45";
  selection.QueryRec.LonFrom = "30";
  selection.QueryRec.LonTo = "34";
  selection.QueryRec.YearFrom = "2000";
  selection.QueryRec.YearTo = "2010";
  selection.Months = {};
  selection.Months[5] = true;  // June
  LoadKelvoCastSet(context, module, selection);
  EXPECT_EQ(context.CastSet.Casts.size(), 2u);
  // The space-time load puts the cruise it found into the selected list.
  ASSERT_EQ(selection.SelectedCruises.Items.size(), 1u);
  EXPECT_EQ(selection.SelectedCruises.Items[0].Text, "KN_15_1");

  selection.AreaByRegions = true;  // the banks have no region list
  LoadKelvoCastSet(context, module, selection);
  EXPECT_TRUE(context.CastSet.Casts.empty());
  EXPECT_TRUE(port.messages.empty());
}

// Months are indices 0 to 11 but months 1 to 12 in the text. With all twelve ticked, a single
// bound replaces twelve equalities.
TEST(KelvoTexts, MonthsTextAndHoursMinutes) {
  std::array<bool, 12> months{};
  months.fill(true);
  EXPECT_EQ(KelvoMonthsText(months), "Cst.\"Month\"<=12");
  months = {};
  months[2] = months[4] = true;
  EXPECT_EQ(KelvoMonthsText(months), "( Cst.\"Month\"=3 or Cst.\"Month\"=5)");
  EXPECT_DOUBLE_EQ(HoursMinutesToDays(13.30), 13.5 / 24);
  // 23.59 is 23 h 59 min, so the minutes part is divided by 60 before the hours are turned into
  // days.
  EXPECT_DOUBLE_EQ(HoursMinutesToDays(23.59), (23 + 59.0 / 60) / 24);
}

}  // namespace
}  // namespace zarnik::test
