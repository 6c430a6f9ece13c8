// The shipped demonstration banks through the selection lists, the cruise information and
// the model's own driver and per-station loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDirectory.h"

#include "archive/BankSession.h"
#include "archive/ParadoxTable.h"
#include "common/UserInterfacePort.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/ZarnikContext.h"

namespace zarnik::test {
namespace {

const std::string kDemo = std::string(ZARNIK_SOURCE_DIR) + "/data/Demo/";

class DemoBanks : public ::testing::Test {
 protected:
  void Start(int kind) {
    context.Port = &port;
    context.ProgramState.FDataSource = static_cast<std::uint8_t>(kind);
    InstallBankLoaders(context, session);
    // A copy, so the bank's cache is not written into the shipped folder.
    const std::string bank = kind == dsPersonalBank ? "KelvoBank" : "TeskBank";
    std::filesystem::copy(kDemo + bank, dir.File(bank));
    if (kind == dsPersonalBank) {
      ASSERT_TRUE(session.Kelvo.Open(dir.File(bank)));
    } else {
      ASSERT_TRUE(session.Tesk.Open(dir.File(bank)));
    }
    PopulateBankLists(context, session);
  }
  TempDirectory dir;
  RecordingPort port;
  TZarnikContext context;
  TBankSession session{port};
};

TEST_F(DemoBanks, PersonalBankFromListsToAProfile) {
  Start(dsPersonalBank);
  TSelectionState& selection = session.Selection;
  ASSERT_EQ(selection.CruiseByName.Items.size(), 1u);
  EXPECT_EQ(selection.CruiseByName.Items[0].Text, "RUCT_A03_1");
  EXPECT_EQ(selection.Ships.Items.at(0).Text, "RUCT_RUCT");
  EXPECT_EQ(selection.YearFromEdit, "1993");
  EXPECT_EQ(selection.LatToEdit, "47.5");
  EXPECT_EQ(BankCruiseInfo(context, session, "RUCT_A03_1"),
            (std::vector<std::string>{"Cruise:  RUCT-A03", "From:  23.09.1993", "To:     25.10.1993", "Stations: 124",
                                      ""}));
  selection.Ships.ItemIndex = 0;
  BankShipsClick(context, session);
  ASSERT_EQ(selection.SelectedCruises.Items.size(), 1u);
  EXPECT_EQ(selection.Info.back(), "Cruises:  1");

  context.ProgramState.FSelectMode = 1;
  selection.SelectedCruises.Items[0].Checked = true;
  ASSERT_TRUE(LoadCastSet(context));
  ASSERT_EQ(context.CastSet.Casts.size(), 124u);
  EXPECT_EQ(context.Cruises.at(0).CoordView, cvDegMinDec);
  TCast cast = context.CastSet.Casts[0];
  ASSERT_TRUE(LoadCast(context, cast));
  EXPECT_FALSE(context.CastSet.TSProfile.empty());
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(DemoBanks, InstituteBankInBothEditions) {
  Start(dsInstituteBank);
  TSelectionState& selection = session.Selection;
  EXPECT_EQ(selection.CruiseByName.Items.at(0).Text, "RUCT-A03");
  EXPECT_EQ(selection.ArchiveParamCodes, (std::vector<std::string>{"O2", "PO4", "SiO3", "NO2", "NO2_NO3"}));
  const auto info = BankCruiseInfo(context, session, "RUCT-A03");
  EXPECT_EQ(info.at(3), "Stations: 124");
  // Two stations have no oxygen value at all.
  EXPECT_NE(std::find(info.begin(), info.end(), "O2 - 122"), info.end());
  EXPECT_EQ(info.back(), "Temperature - 124");

  context.ProgramState.FSelectMode = 0;
  selection.CruiseByName.ItemIndex = 0;  // focused, not ticked
  ASSERT_TRUE(LoadCastSet(context));
  EXPECT_EQ(context.CastSet.Casts.size(), 124u);
  EXPECT_EQ(selection.ArchiveParamFlags, (std::vector<bool>{true, true, true, true, true}));

  context.ProgramState.FDataSource = dsTimeSeriesBank;
  PopulateBankLists(context, session);
  EXPECT_EQ(selection.CruiseByName.Items.at(0).Text, "A03-RUCT");
  EXPECT_EQ(selection.LongFromEdit, "-72");
  selection.Years.ItemIndex = 0;
  BankYearsClick(context, session);
  ASSERT_EQ(selection.SelectedCruises.Items.size(), 1u);
  EXPECT_EQ(selection.SelectedCruises.Items[0].Text, "A03-RUCT");
  EXPECT_TRUE(port.messages.empty());
}

// A bank made by another tool may hold names with the character that joins ship, cruise and
// stage in the list; such an item would split wrongly and load nothing, so it is not listed
// and the user is told which names were left out.
TEST(BankLists, CruiseNamesHoldingTheSeparatorAreLeftOutAndNamed) {
  struct Case {
    int kind;
    const char* bank;
    const char* table;
    size_t cruiseField;
    const char* badCruise;
    const char* listedItem;
    const char* leftOutItem;
  };
  const Case cases[] = {
      {dsPersonalBank, "KelvoBank", "Cast.db", 1, "A_03", "RUCT_A03_1", "RUCT_A_03_1"},
      {dsInstituteBank, "TeskBank", "WorkCast.db", 1, "A-03", "RUCT-A03", "RUCT-A-03"},
  };
  for (const Case& c : cases) {
    TempDirectory dir(c.bank);
    std::filesystem::copy(kDemo + c.bank, dir.File(c.bank));
    const std::string tablePath = dir.File(std::string(c.bank) + "/" + c.table);
    TParadoxTable table;
    std::string error;
    ASSERT_TRUE(ReadParadoxTable(tablePath, table, &error)) << error;
    for (size_t row = 0; row < table.Rows.size(); row += 2) table.Rows[row][c.cruiseField] = std::string(c.badCruise);
    ASSERT_TRUE(WriteParadoxTable(tablePath, table, &error)) << error;

    RecordingPort port;
    TZarnikContext context;
    context.Port = &port;
    context.ProgramState.FDataSource = static_cast<std::uint8_t>(c.kind);
    TBankSession session{port};
    if (c.kind == dsPersonalBank) {
      ASSERT_TRUE(session.Kelvo.Open(dir.File(c.bank)));
    } else {
      ASSERT_TRUE(session.Tesk.Open(dir.File(c.bank)));
    }
    PopulateBankLists(context, session);
    std::vector<std::string> listed;
    for (const auto& item : session.Selection.CruiseByName.Items) listed.push_back(item.Text);
    EXPECT_EQ(listed, std::vector<std::string>{c.listedItem}) << c.bank;
    ASSERT_EQ(port.messages.size(), 1u) << c.bank;
    EXPECT_NE(port.messages[0].text.find(std::string("cannot be loaded and are not listed:\n") + c.leftOutItem),
              std::string::npos)
        << port.messages[0].text;
  }
}

}  // namespace
}  // namespace zarnik::test
