// Banks written from the demonstration data set read back through the bank modules.
#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "archive/BankWriter.h"
#include "archive/KelvoDataModule.h"
#include "archive/KelvoLoader.h"
#include "archive/SelectionState.h"
#include "archive/TeskBODDataModule.h"
#include "archive/TeskLoader.h"
#include "common/UserInterfacePort.h"
#include "model/CastCoordinates.h"
#include "model/ZarnikContext.h"

namespace zarnik::test {
namespace {

const std::string kDemoStations = std::string(ZARNIK_SOURCE_DIR) + "/data/Demo/stations.dat";

TEST(BankWriter, PersonalBankRoundTrip) {
  TempDirectory dir;
  std::string error;
  TBankWriteStats stats;
  ASSERT_TRUE(WriteKelvoBank(dir.Path(), {{kDemoStations, "A03", "RUCT", ""}}, {{"10", 10.5, "", "2"}}, &error, &stats))
      << error;
  EXPECT_EQ(stats.Casts, 124);
  EXPECT_EQ(stats.Levels, 2835);
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  TKelvoDataModule module(port);
  ASSERT_TRUE(module.Open(dir.Path()));
  TSelectionState selection;
  selection.CruiseByName.Items = {{"RUCT_A03_1", true}};
  LoadKelvoCastSet(context, module, selection);
  ASSERT_EQ(context.CastSet.Casts.size(), 124u);
  const TCast& first = context.CastSet.Casts[0];
  // Station 3 at 36.8758 N, 8.5263 W, stored as degrees and decimal minutes.
  EXPECT_NEAR(first.Lat, 36.5255, 1e-4);
  EXPECT_NEAR(CastLatitude(context, first), 36.8758, 1e-4);
  EXPECT_NEAR(CastLongitude(context, first), -8.5263, 1e-4);
  TCast station10;
  for (const TCast& cast : context.CastSet.Casts) {
    if (cast.Name == "10") station10 = cast;
  }
  context.ProgramState.FBlankQCOnly = true;
  LoadKelvoLevels(context, module, station10);
  ASSERT_FALSE(context.CastSet.TProfile.empty());
  EXPECT_DOUBLE_EQ(context.CastSet.TProfile[0].Depth, 10.5);
  EXPECT_DOUBLE_EQ(context.CastSet.TProfile[0].Value, 22.0769);
  EXPECT_NE(context.CastSet.SProfile.at(0).Depth, 10.5);  // QC 2 blanks the salinity
  EXPECT_TRUE(port.messages.empty());
}

TEST(BankWriter, InstituteBankRoundTripAndUnknownMarks) {
  TempDirectory dir;
  std::string error;
  const std::vector<TArchiveParameterSource> parameters = {{"O2", "Oxygen", "", 4}};
  EXPECT_FALSE(WriteTeskBank(dir.File("bad"), {{kDemoStations, "A03", "RUCT", ""}}, parameters,
                             {{"10", 11, "O2", "3"}}, &error));
  EXPECT_NE(error.find("no such level"), std::string::npos);
  ASSERT_TRUE(WriteTeskBank(dir.Path(), {{kDemoStations, "A03", "RUCT", ""}}, parameters, {{"10", 493, "O2", "4"}},
                            &error))
      << error;
  RecordingPort port;
  TTeskBODDataModule module(port);
  ASSERT_TRUE(module.Open(dir.Path()));
  ASSERT_TRUE(module.QueryCastsOfCruise("RUCT", "A03"));
  EXPECT_EQ(module.DataQry.RecordCount(), 124);
  ASSERT_TRUE(module.QueryParamCounts("RUCT", "A03"));
  EXPECT_EQ(module.ParamsQry.RecordCount(), 3);  // O2, Salinity, Temperature
  module.DataQry.First();
  ASSERT_TRUE(module.QueryCastsOfCruise("RUCT", "A03"));
  long long station10 = 0;
  for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
    if (module.StationNameField() == "10") station10 = module.CastIdField();
  }
  ASSERT_TRUE(module.QueryFlags(station10, "O2"));
  ASSERT_EQ(module.DataQry.RecordCount(), 1);
  module.DataQry.First();
  EXPECT_EQ(module.DepthValue(), 493);
  EXPECT_EQ(module.ParamFullName("O2"), "Oxygen");
}

}  // namespace
}  // namespace zarnik::test
