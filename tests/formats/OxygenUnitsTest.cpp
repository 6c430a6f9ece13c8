#include "formats/OxygenUnits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TempDirectory.h"
#include "formats/ExchangeFileReader.h"
#include "formats/ImportRun.h"

namespace zarnik {
namespace {

const std::string kPerVolume = std::string(ZARNIK_TEST_DATA) + "/formats/oxygen_mll_hy1.csv";
const std::string kPerMass = std::string(ZARNIK_TEST_DATA) + "/formats/oxygen_umolkg_hy1.csv";

// Expected values from published check values of the equation of state (UNESCO 1983: density
// 1027.67547 kg/m3 at S 35, 5 deg C; 1023.34306 at 25 deg C; 1028.10633 at 0 deg C, all at
// the surface) and 44.6596 umol/ml; 1 ml/l in deep water of potential density ~1027.85
// gives ~43.45 umol/kg, while the in situ density at 4000 dbar (~1046) would give ~42.7.
TEST(OxygenUnits, PerVolumeUnitsAgainstCheckValues) {
  struct Case {
    double Value;
    const char* Unit;
    double S, T, P, Expected, Tolerance;
  } cases[] = {
      {1, "ml/l", 35, 5, 0, 44.6596 / 1.02767547, 1e-4},
      {1, "ML/L", 35, 25, 0, 44.6596 / 1.02334306, 1e-4},
      {1, "ml l-1", 35, 0, 0, 44.6596 / 1.02810633, 1e-4},
      {1, "ml/l", 34.7, 1.5, 4000, 43.45, 0.02},
      {31.9988, "mg/l", 35, 5, 0, 1000 / 1.02767547, 1e-3},
      {100, "umol/l", 35, 5, 0, 100 / 1.02767547, 1e-4},
      {100, "µmol/l", 35, 5, 0, 100 / 1.02767547, 1e-4},
      // Spellings of the same units in other files' headers and attributes.
      {1, " Millilitres/litre\t", 35, 5, 0, 44.6596 / 1.02767547, 1e-4},
      {100, "micromoles/L", 35, 5, 0, 100 / 1.02767547, 1e-4},
      {100, "micro mol l-1", 35, 5, 0, 100 / 1.02767547, 1e-4},
      {100, "mmol m-3", 35, 5, 0, 100 / 1.02767547, 1e-4},
      {31.9988, "MG L-1", 35, 5, 0, 1000 / 1.02767547, 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Unit) + " at T " + std::to_string(c.T) + " p " + std::to_string(c.P));
    EXPECT_TRUE(IsOxygenPerVolumeUnit(c.Unit));
    EXPECT_NEAR(OxygenPerKilogram(c.Value, c.Unit, c.S, c.T, c.P), c.Expected, c.Tolerance);
  }
  for (const char* unit : {"UMOL/KG", "umol/kg", "µmol kg-1", "micromoles/kg", "%", "ml", ""}) {
    EXPECT_FALSE(IsOxygenPerVolumeUnit(unit)) << unit;
    EXPECT_TRUE(std::isnan(OxygenPerKilogram(1, unit, 35, 5, 0))) << unit;
  }
}

// One file per unit: the per-volume file's oxygen is converted level by level with its own
// temperature and salinity, the per-mass file's is left as it was.
TEST(OxygenUnits, TwoFilesEndInOneUnit) {
  TExchangeReadReport read;
  TFormatError error;
  ASSERT_TRUE(ReadExchangeFile(kPerVolume, read, error)) << error.Message(false);
  ASSERT_TRUE(ReadExchangeFile(kPerMass, read, error)) << error.Message(false);
  ASSERT_EQ(read.Casts.size(), 5u);
  std::vector<std::string> notes;
  ConvertOxygenToPerKilogram(read.Casts, notes, false);
  std::vector<double> oxygen;
  for (const TExchangeCast& cast : read.Casts)
    for (const TExchangeParameter& parameter : cast.Parameters)
      if (parameter.Code == "Oxygen") {
        EXPECT_EQ(parameter.Unit, "UMOL/KG");
        ASSERT_EQ(parameter.Values.size(), 1u);
        oxygen.push_back(parameter.Values[0]);
      }
  ASSERT_EQ(oxygen.size(), 5u);
  EXPECT_NEAR(oxygen[0], 217.2845, 1e-3);     // 5 ml/l at S 35, 5 deg C
  EXPECT_NEAR(oxygen[1], 196.3840, 1e-3);     // 4.5 ml/l at S 35, 25 deg C
  EXPECT_NEAR(oxygen[2], 6 * 43.45, 0.12);    // 6 ml/l at 4000 dbar
  EXPECT_NEAR(oxygen[3], 86.8774, 1e-3);      // 2 ml/l without T and S: S 35, 0 deg C
  EXPECT_DOUBLE_EQ(oxygen[4], 217.3);         // given per mass
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("oxygen_mll_hy1.csv"), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("OXYGEN [ML/L]: 4 values"), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find("1 value without the level's temperature or salinity"), std::string::npos) << notes[0];

  // A second pass finds nothing left per volume.
  ConvertOxygenToPerKilogram(read.Casts, notes, false);
  EXPECT_EQ(notes.size(), 1u);
}

// The import says what it converted, in the user's language.
TEST(OxygenUnits, ImportReportNamesTheConversion) {
  for (const bool russian : {false, true}) {
    test::TempDirectory dir;
    TImportRequest request;
    request.Files = {kPerMass, kPerVolume};
    request.Directory = dir.Path() + "/set";
    request.Russian = russian;
    TImportReport report;
    ASSERT_TRUE(RunImport(request, {}, {}, report)) << report.English;
    const std::string text = ImportReportText(report, russian);
    EXPECT_NE(text.find(russian ? "кислород переведён в мкмоль/кг" : "oxygen converted to umol/kg"), std::string::npos) << text;
    EXPECT_EQ(text.find("oxygen_umolkg_hy1.csv:"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zarnik
