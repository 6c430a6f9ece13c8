#include "formats/SeabirdCnvReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "formats/ExchangeFileReader.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

// Written from Sea-Bird's description of converted files: "*" lines from the instrument and the
// deck unit, "**" lines typed by the operator, "#" lines of the processing software, *END*,
// then one scan per line in columns of fixed width.
const char* const kCnv =
    "* Sea-Bird SBE 9 Data File:\n"
    "* FileName = C:\\data\\stn042.hex\n"
    "* NMEA Latitude = 36 52.50 N\n"
    "* NMEA Longitude = 008 31.80 W\n"
    "* NMEA UTC (Time) = Sep 23 1993  22:22:30\n"
    "** Station: 42\n"
    "** Cruise: RUCT40\n"
    "# nquan = 7\n"
    "# nvalues = 5\n"
    "# units = specified\n"
    "# name 0 = prDM: Pressure, Digiquartz [db]\n"
    "# name 1 = t090C: Temperature [ITS-90, deg C]\n"
    "# name 2 = sal00: Salinity, Practical [PSU]\n"
    "# name 3 = sbeox0Mm/Kg: Oxygen, SBE 43 [umol/kg]\n"
    "# name 4 = depSM: Depth [salt water, m]\n"
    "# name 5 = sigma-t00: Density [sigma-t, kg/m^3 ]\n"
    "# name 6 = flag:  0.000e+00\n"
    "# start_time = Sep 23 1993 22:20:00 [Instrument's time stamp, header]\n"
    "# bad_flag = -9.990e-29\n"
    "# file_type = ascii\n"
    "*END*\n"
    "      3.000    18.1000    36.2000    230.100      2.979    26.0000  0.000e+00\n"
    "      1.000    18.2000    36.1000    231.000      0.993    26.0000  0.000e+00\n"
    "      5.000    17.9000 -9.990e-29    229.500      4.965    26.0000  0.000e+00\n"
    "      7.000    17.0000    36.3000    228.000      6.951    26.0000 -9.990e-29\n";

TEST(SeabirdCnvReader, ConvertedFileGivesPositionTimeDepthsValuesAndMarkedScans) {
  TExchangeReadReport report;
  TFormatError error;
  ASSERT_TRUE(ReadSeabirdCnvText(kCnv, "stn042.cnv", report, error)) << error.Message(false);
  ASSERT_EQ(report.Casts.size(), 1u);
  const TExchangeCast& cast = report.Casts[0];
  EXPECT_EQ(cast.Station, "42");
  EXPECT_EQ(cast.Cruise, "RUCT40");
  EXPECT_NEAR(cast.Lat, 36 + 52.5 / 60, 1e-12);
  EXPECT_NEAR(cast.Lon, -(8 + 31.8 / 60), 1e-12);
  // The navigation time wins over the instrument's clock: 23 September 1993 is day 34235.
  EXPECT_NEAR(cast.DateTime, 34235 + (22 * 3600 + 22 * 60 + 30) / 86400.0, 1e-9);
  ASSERT_EQ(cast.Pressure, (std::vector<double>{1, 3, 5, 7}));
  EXPECT_DOUBLE_EQ(cast.Depth[3], DepthFromPressure(7, cast.Lat));
  ASSERT_EQ(cast.Parameters.size(), 3u);  // depth, density and the flag are no parameters
  EXPECT_EQ(cast.Parameters[0].Code, "Temp");
  EXPECT_EQ(cast.Parameters[0].Values, (std::vector<double>{18.2, 18.1, 17.9, 17.0}));
  EXPECT_EQ(cast.Parameters[1].Code, "PSal");
  EXPECT_TRUE(std::isnan(cast.Parameters[1].Values[2]));  // the bad flag value
  EXPECT_EQ(cast.Parameters[2].Code, "Oxygen");
  EXPECT_EQ(cast.Parameters[2].Unit, "umol/kg");
  // The last scan was marked bad by the processing; the others carry no flag.
  EXPECT_EQ(cast.Parameters[2].Flags, (std::vector<int>{efNone, efNone, efNone, efBad}));
}

TEST(SeabirdCnvReader, DepthColumnServesWhenNoPressureIsGivenAndTheNameGivesTheStation) {
  std::string text = kCnv;
  text.replace(text.find("prDM: Pressure, Digiquartz [db]"), 31, "scan: Scan Count");
  text.erase(text.find("** Station: 42\n"), 15);
  TExchangeReadReport report;
  TFormatError error;
  ASSERT_TRUE(ReadSeabirdCnvText(text, "/data/deep/stn042.cnv", report, error)) << error.Message(false);
  const TExchangeCast& cast = report.Casts.at(0);
  EXPECT_EQ(cast.Station, "stn042");
  EXPECT_TRUE(cast.Pressure.empty());
  EXPECT_EQ(cast.Depth, (std::vector<double>{0.993, 2.979, 4.965, 6.951}));
}

// The operator types the sea depth into a "**" header line when the deck unit asks for it;
// files spell the line in several ways. A value no ocean has, or one in other units, is not
// taken for the depth of the place.
TEST(SeabirdCnvReader, TypedSeaDepthLineGivesTheDepthOfThePlace) {
  struct Case {
    const char* line;
    double seaDepth;
  } cases[] = {
      {"** Depth (m): 87\n", 87},
      {"** Depth: 87\n", 87},
      {"** depth = 87.5 m\n", 87.5},
      {"** Water Depth (m): 4210\n", 4210},
      {"** Bottom depth: 130\n", 130},
      {"** Depth [m]: 87\n", 87},
      {"** Depth (m): 0\n", 0},
      {"** Depth (m): -87\n", 0},
      {"** Depth (m): 87000\n", 0},
      {"** Depth (ft): 87\n", 0},
      {"** Depth (m): unknown\n", 0},
      {"** Depth of CTD (m): 87\n", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = kCnv;
    text.insert(text.find("** Cruise"), c.line);
    TExchangeReadReport report;
    TFormatError error;
    ASSERT_TRUE(ReadSeabirdCnvText(text, "s.cnv", report, error)) << error.Message(false);
    ASSERT_EQ(report.Casts.size(), 1u);
    EXPECT_DOUBLE_EQ(report.Casts[0].SeaDepth, c.seaDepth);
  }
}

// Sea-Bird's processing marks a bad scan by writing bad_flag into the flag column (0 = good).
// Some groups write codes of their own there (a WOCE flag per sensor, "222"): those are no
// scan marks, and taking them for marks would throw away every value of the cast.
TEST(SeabirdCnvReader, OnlyTheBadFlagValueMarksAScan) {
  struct Case {
    const char* what;
    const char* lastFlag;  // flag column of the last scan
    const char* badFlagLine;
    int lastScan;          // expected flag of the last scan
    bool noted;            // a note says the column's codes were not taken as marks
  } cases[] = {
      {"bad_flag marks", "-9.990e-29", "# bad_flag = -9.990e-29\n", efBad, false},
      {"another bad_flag value marks", "-99.0", "# bad_flag = -99.0\n", efBad, false},
      {"Sea-Bird's mark without a bad_flag line", "-9.990e-29", "", efBad, false},
      {"codes of the group's own", "222", "# bad_flag = -9.990e-29\n", efNone, true},
  };
  for (const Case& c : cases) {
    std::string text = kCnv;
    text.replace(text.find("# bad_flag = -9.990e-29\n"), 24, c.badFlagLine);
    text.replace(text.rfind("-9.990e-29"), 10, c.lastFlag);
    TExchangeReadReport report;
    TFormatError error;
    ASSERT_TRUE(ReadSeabirdCnvText(text, "s.cnv", report, error)) << c.what << ": " << error.Message(false);
    ASSERT_EQ(report.Casts.size(), 1u) << c.what;
    const TExchangeParameter& temperature = report.Casts[0].Parameters.at(0);
    EXPECT_EQ(temperature.Flags, (std::vector<int>{efNone, efNone, efNone, c.lastScan})) << c.what;
    EXPECT_DOUBLE_EQ(temperature.Values.at(3), 17.0) << c.what;
    bool noted = false;
    for (const std::string& note : report.Notes) noted |= note.find("flag") != std::string::npos && note.find(c.lastFlag) != std::string::npos;
    EXPECT_EQ(noted, c.noted) << c.what;
  }
}

struct BadCnv {
  const char* what;
  std::string from, to;
  int line;
  const char* says;
};

TEST(SeabirdCnvReader, BadFilesAreRefusedNamingLineAndReason) {
  const std::string cnv = kCnv;
  const BadCnv cases[] = {
      {"no *END* line", "*END*\n", "", 21, "before the header's *END*"},
      {"cut inside a line", "228.000      6.951    26.0000 -9.990e-29\n", "228.0", 25, "cut short"},
      {"more columns than named", "# nquan = 7", "# nquan = 8", 21, "nquan"},
      {"no position", "* NMEA Latitude = 36 52.50 N\n", "", 0, "position"},
      {"latitude not degrees", "36 52.50 N", "36 72.50 N", 3, "latitude"},
      {"pressure in psi", "[db]", "[psi]", 0, "psi"},
      {"a value that is no number", "18.2000", "18.2x00", 23, "18.2x00"},
      {"columns numbered out of order", "# name 2 =", "# name 9 =", 13, "numbered"},
  };
  for (const BadCnv& c : cases) {
    std::string text = cnv;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    TExchangeReadReport report;
    TFormatError error;
    EXPECT_FALSE(ReadSeabirdCnvText(text, "s.cnv", report, error)) << c.what;
    EXPECT_EQ(error.Line, c.line) << c.what << ": " << error.Message(false);
    EXPECT_NE(error.Message(false).find(c.says), std::string::npos) << c.what << ": " << error.Message(false);
    EXPECT_TRUE(report.Casts.empty()) << c.what;
  }
  TExchangeReadReport report;
  TFormatError error;
  EXPECT_FALSE(ReadSeabirdCnvText(cnv.substr(0, cnv.find("# bad_flag")), "s.cnv", report, error));
  EXPECT_EQ(error.Line, 18);
  EXPECT_NE(error.English.find("cut short"), std::string::npos) << error.English;
}

TEST(ExchangeFileReader, KindsAreToldApartByContentAndName) {
  EXPECT_EQ(DetectExchangeFileKind("x.txt", "BOTTLE,2024"), TExchangeFileKind::WhpBottle);
  EXPECT_EQ(DetectExchangeFileKind("x", "CTD,2024"), TExchangeFileKind::WhpCtd);
  EXPECT_EQ(DetectExchangeFileKind("x", std::string("PK\x03\x04", 4)), TExchangeFileKind::WhpZip);
  EXPECT_EQ(DetectExchangeFileKind("x", std::string("CDF\x01", 4)), TExchangeFileKind::NetCdf);
  EXPECT_EQ(DetectExchangeFileKind("x", "\x89HDF\r\n\x1a\n"), TExchangeFileKind::NetCdf);
  EXPECT_EQ(DetectExchangeFileKind("a.CNV", "# nquan = 3"), TExchangeFileKind::SeabirdCnv);
  EXPECT_EQ(DetectExchangeFileKind("a.txt", "* Sea-Bird SBE"), TExchangeFileKind::SeabirdCnv);
  EXPECT_EQ(DetectExchangeFileKind("a.txt", "station,lat"), TExchangeFileKind::Unknown);
}

}  // namespace
}  // namespace zarnik
