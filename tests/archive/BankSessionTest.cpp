// The shipped demonstration banks through the selection lists, the cruise information and
// the model's own driver and per-station loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDirectory.h"

#include "archive/BankSession.h"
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

}  // namespace
}  // namespace zarnik::test
