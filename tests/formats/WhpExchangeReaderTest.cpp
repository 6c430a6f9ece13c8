#include "formats/WhpExchangeReader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "TempDirectory.h"
#include "formats/ExchangeFileReader.h"
#include "science/Marine.h"

namespace zarnik {
namespace {

// Written from the CCHDO description of the bottle format: station items on every line, one
// line per bottle, WOCE water-sample flags beside their parameters, fill -999.
const char* const kBottle =
    "BOTTLE,20240101ZARTEST\n"
    "# made for the reader's tests\n"
    "EXPOCODE,SECT_ID,STNNBR,CASTNO,SAMPNO,BTLNBR,BTLNBR_FLAG_W,DATE,TIME,LATITUDE,LONGITUDE,DEPTH,CTDPRS,CTDTMP,"
    "CTDSAL,CTDSAL_FLAG_W,SALNTY,SALNTY_FLAG_W,OXYGEN,OXYGEN_FLAG_W,NITRAT,NITRAT_FLAG_W,CFC-11,CFC-11_FLAG_W\n"
    ",,,,,,,,,,,METERS,DBAR,ITS-90,PSS-78,,PSS-78,,UMOL/KG,,UMOL/KG,,PMOL/KG,\n"
    "33RO20230101,A20,5,1,2,2,2,20230115,0930,36.5000,-52.2500,4500,1000.0,4.1000,34.9700,2,34.9750,3,250.1,2,20.5,2,"
    "-999,9\n"
    "33RO20230101,A20,7,2,1,1,2,20230116,2359,-10.2500,359.5000,-999,2000.0,3.0,35.0,2,-999.0,9,-999,9,-999,9,-999,9\n"
    "33RO20230101,A20,5,1,1,1,2,20230115,0930,36.5000,-52.2500,4500,10.0,20.5000,36.1000,2,-999,9,210.4,4,0.1,2,1.25,2\n"
    "END_DATA\n";

// Written from the description of the CTD format: the station in "NAME = value" lines counted
// by NUMBER_HEADERS (itself included), one profile per file.
const char* const kCtd =
    "CTD,20240101ZARTEST\n"
    "#CTD for the reader's tests\n"
    "NUMBER_HEADERS = 10\n"
    "EXPOCODE = 318M20130321\n"
    "SECT_ID = P02W\n"
    "STNNBR = 1\n"
    "CASTNO = 2\n"
    "DATE = 20130322\n"
    "TIME = 2205\n"
    "LATITUDE = 32.5068\n"
    "LONGITUDE = 133.0297\n"
    "DEPTH = 166\n"
    "CTDPRS,CTDPRS_FLAG_W,CTDTMP,CTDTMP_FLAG_W,CTDSAL,CTDSAL_FLAG_W,CTDOXY,CTDOXY_FLAG_W\n"
    "DBAR,,ITS-90,,PSS-78,,UMOL/KG,\n"
    "2.0,2,18.1234,2,34.5,2,230.0,2\n"
    "4.0,2,18.0,3,34.6,2,-999.0,9\n"
    "6.0,2,17.5,2,34.7,4,229.0,2\n"
    "4.0,2,17.9,2,34.65,2,228.0,2\n"
    "END_DATA\n";

const TExchangeParameter* Find(const TExchangeCast& cast, const std::string& code) {
  for (const auto& parameter : cast.Parameters) {
    if (parameter.Code == code) return &parameter;
  }
  return nullptr;
}

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i])) {
      EXPECT_TRUE(std::isnan(actual[i])) << "level " << i;
    } else {
      EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "level " << i;
    }
  }
}

TEST(WhpExchangeReader, BottleFileGivesEachCastWithPositionsDatesDepthsValuesAndFlags) {
  TExchangeReadReport report;
  TFormatError error;
  ASSERT_TRUE(ReadWhpExchangeText(kBottle, "a_hy1.csv", report, error)) << error.Message(false);
  ASSERT_EQ(report.Casts.size(), 2u);

  const TExchangeCast& first = report.Casts[0];
  EXPECT_EQ(first.Cruise, "33RO20230101");
  EXPECT_EQ(first.Ship, "33RO");
  EXPECT_EQ(first.Station, "5");
  EXPECT_EQ(first.CastNumber, 1);
  EXPECT_DOUBLE_EQ(first.Lat, 36.5);
  EXPECT_DOUBLE_EQ(first.Lon, -52.25);
  // 15 January 2023 is day 44941 after 30 December 1899; 09:30 is 570 minutes.
  EXPECT_NEAR(first.DateTime, 44941 + 570.0 / 1440, 1e-9);
  EXPECT_DOUBLE_EQ(first.SeaDepth, 4500);
  // The bottles come out of order in the file; the cast is sorted by pressure.
  ExpectValues(first.Pressure, {10.0, 1000.0});
  ASSERT_EQ(first.Depth.size(), 2u);
  EXPECT_DOUBLE_EQ(first.Depth[1], DepthFromPressure(1000, 36.5));
  EXPECT_NEAR(first.Depth[1], 990, 1.0);  // about 0.99 m per decibar in the upper kilometre
  EXPECT_LT(first.Depth[0], 10.0);

  const TExchangeParameter* temp = Find(first, "Temp");
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->Name, "CTDTMP");
  EXPECT_EQ(temp->Unit, "ITS-90");
  ExpectValues(temp->Values, {20.5, 4.1});
  EXPECT_TRUE(temp->Flags.empty());
  // Bottle salinity keeps the code; the CTD's salinity gets one of its own.
  const TExchangeParameter* salinity = Find(first, "PSal");
  ASSERT_NE(salinity, nullptr);
  EXPECT_EQ(salinity->Name, "SALNTY");
  ExpectValues(salinity->Values, {NAN, 34.975});
  EXPECT_EQ(salinity->Flags, (std::vector<int>{9, 3}));
  const TExchangeParameter* ctdSalinity = Find(first, "CTDSal");
  ASSERT_NE(ctdSalinity, nullptr);
  ExpectValues(ctdSalinity->Values, {36.1, 34.97});
  const TExchangeParameter* oxygen = Find(first, "Oxygen");
  ASSERT_NE(oxygen, nullptr);
  ExpectValues(oxygen->Values, {210.4, 250.1});
  EXPECT_EQ(oxygen->Flags, (std::vector<int>{4, 2}));
  ASSERT_NE(Find(first, "Nitrate"), nullptr);
  const TExchangeParameter* cfc = Find(first, "CFC_11");
  ASSERT_NE(cfc, nullptr);
  ExpectValues(cfc->Values, {1.25, NAN});
  EXPECT_EQ(cfc->Flags, (std::vector<int>{2, 9}));

  const TExchangeCast& second = report.Casts[1];
  EXPECT_EQ(second.Station, "7");
  EXPECT_EQ(second.CastNumber, 2);
  EXPECT_DOUBLE_EQ(second.Lon, -0.5);  // 359.5 east
  EXPECT_DOUBLE_EQ(second.Lat, -10.25);
  EXPECT_NEAR(second.DateTime, 44942 + 1439.0 / 1440, 1e-9);
  EXPECT_EQ(second.SeaDepth, 0);
  // Parameters without a single value at this cast are not carried.
  EXPECT_EQ(Find(second, "Oxygen"), nullptr);
  ASSERT_NE(Find(second, "Temp"), nullptr);
  EXPECT_FALSE(report.Notes.empty());
}

TEST(WhpExchangeReader, CtdFileTakesItsStationFromTheHeaderAndLeavesOutARepeatedPressure) {
  TExchangeReadReport report;
  TFormatError error;
  ASSERT_TRUE(ReadWhpExchangeText(kCtd, "x_ct1.csv", report, error)) << error.Message(false);
  ASSERT_EQ(report.Casts.size(), 1u);
  const TExchangeCast& cast = report.Casts[0];
  EXPECT_EQ(cast.Cruise, "318M20130321");
  EXPECT_EQ(cast.Station, "1");
  EXPECT_EQ(cast.CastNumber, 2);
  EXPECT_DOUBLE_EQ(cast.Lat, 32.5068);
  EXPECT_DOUBLE_EQ(cast.Lon, 133.0297);
  EXPECT_NEAR(cast.DateTime, 41355 + (22 * 60 + 5) / 1440.0, 1e-9);  // 22 March 2013
  EXPECT_DOUBLE_EQ(cast.SeaDepth, 166);
  ExpectValues(cast.Pressure, {2, 4, 6});
  ExpectValues(Find(cast, "Temp")->Values, {18.1234, 18.0, 17.5});
  EXPECT_EQ(Find(cast, "Temp")->Flags, (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(Find(cast, "PSal")->Flags, (std::vector<int>{2, 2, 4}));
  ExpectValues(Find(cast, "Oxygen")->Values, {230.0, NAN, 229.0});
  ASSERT_EQ(report.Skipped.size(), 1u);
  EXPECT_NE(report.Skipped[0].find("line 18"), std::string::npos) << report.Skipped[0];
}

TEST(WhpExchangeReader, UnknownUnitOfAParameterLeavesOnlyThatColumnOut) {
  std::string text = kCtd;
  text.replace(text.find("UMOL/KG"), 7, "FURLONGS");
  TExchangeReadReport report;
  TFormatError error;
  ASSERT_TRUE(ReadWhpExchangeText(text, "x_ct1.csv", report, error)) << error.Message(false);
  EXPECT_EQ(Find(report.Casts.at(0), "Oxygen"), nullptr);
  ASSERT_NE(Find(report.Casts.at(0), "Temp"), nullptr);
  ASSERT_FALSE(report.Skipped.empty());
  EXPECT_NE(report.Skipped[0].find("FURLONGS"), std::string::npos);
}

struct BadCase {
  const char* what;
  std::string text;
  int line;
  const char* says;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(WhpExchangeReader, BadFilesAreRefusedNamingLineAndReasonAndAddNothing) {
  const std::string ctd = kCtd;
  const std::string bottle = kBottle;
  const BadCase cases[] = {
      {"cut before END_DATA", ctd.substr(0, ctd.find("6.0,2")), 16, "END_DATA"},
      {"cut inside the header", ctd.substr(0, ctd.find("CTDPRS,")), 12, "parameter line"},
      {"no pressure column", Replace(ctd, "CTDPRS,CTDPRS_FLAG_W", "CTDX,CTDX_FLAG_W"), 13, "CTDPRS"},
      {"no latitude in a bottle file", Replace(bottle, ",LATITUDE,", ",LATITUDX,"), 3, "LATITUDE"},
      {"no latitude header in a CTD file", Replace(Replace(ctd, "LATITUDE = 32.5068\n", ""), "= 10", "= 9"), 12,
       "LATITUDE"},
      {"pressure in an unknown unit", Replace(ctd, "DBAR,", "PSI,"), 14, "PSI"},
      {"WOCE and IGOSS flags together", Replace(ctd, "CTDSAL_FLAG_W", "CTDSAL_FLAG_I"), 13, "mixed flag"},
      {"a flag outside the WOCE scale", Replace(ctd, "34.6,2", "34.6,0"), 16, "WOCE"},
      {"a line with a field missing", Replace(ctd, "34.7,4,229.0,2", "34.7,4,229.0"), 17, "fields"},
      {"a date that does not exist", Replace(ctd, "20130322", "20130230"), 8, "date"},
      {"a time that is no clock time", Replace(ctd, "TIME = 2205", "TIME = 2275"), 9, "time"},
      {"latitude beyond the pole", Replace(ctd, "32.5068", "92.5"), 10, "latitude"},
      {"a header count that disagrees", Replace(ctd, "= 10", "= 11"), 13, "NUMBER_HEADERS"},
      {"not an exchange file", "hello\n" + ctd, 1, "BOTTLE or CTD"},
      {"an empty file", "", 0, "empty"},
  };
  for (const BadCase& c : cases) {
    TExchangeReadReport report;
    report.Skipped.push_back("kept");
    TFormatError error;
    EXPECT_FALSE(ReadWhpExchangeText(c.text, "f.csv", report, error)) << c.what;
    EXPECT_EQ(error.File, "f.csv") << c.what;
    EXPECT_EQ(error.Line, c.line) << c.what << ": " << error.Message(false);
    EXPECT_NE(error.Message(false).find(c.says), std::string::npos) << c.what << ": " << error.Message(false);
    EXPECT_FALSE(error.Russian.empty()) << c.what;
    EXPECT_TRUE(report.Casts.empty()) << c.what;
    EXPECT_EQ(report.Skipped.size(), 1u) << c.what;
  }
}

TEST(WhpExchangeReader, IgossFlagsAloneAreTakenInWoceTerms) {
  std::string text = kCtd;
  for (const char* name : {"CTDPRS", "CTDTMP", "CTDSAL", "CTDOXY"}) {
    text = Replace(text, std::string(name) + "_FLAG_W", std::string(name) + "_FLAG_I");
  }
  // IGOSS 1 good, 3 probably bad, 4 bad.
  text = Replace(text, "18.0,3", "18.0,4");
  text = Replace(text, "17.5,2", "17.5,3");
  text = Replace(text, "18.1234,2", "18.1234,1");
  TExchangeReadReport report;
  TFormatError error;
  ASSERT_TRUE(ReadWhpExchangeText(text, "x_ct1.csv", report, error)) << error.Message(false);
  EXPECT_EQ(Find(report.Casts.at(0), "Temp")->Flags, (std::vector<int>{efGood, efBad, efQuestionable}));
}

void AddToZip(zip_t* archive, const std::string& name, const std::string& text) {
  void* copy = std::malloc(text.size());
  std::memcpy(copy, text.data(), text.size());
  zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1);
  ASSERT_NE(source, nullptr);
  ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
}

std::string MakeZip(const test::TempDirectory& dir, const std::vector<std::pair<std::string, std::string>>& members) {
  const std::string path = dir.File("ct.zip");
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(archive, nullptr);
  for (const auto& [name, text] : members) AddToZip(archive, name, text);
  EXPECT_EQ(zip_close(archive), 0);
  return path;
}

TEST(WhpExchangeReader, ZipOfCtdFilesGivesEveryCastOrNoneWhenAMemberIsBad) {
  test::TempDirectory dir;
  const std::string second = Replace(Replace(kCtd, "STNNBR = 1", "STNNBR = 2"), "32.5068", "33.0");
  const std::string good = MakeZip(dir, {{"a_00001_00002_ct1.csv", kCtd}, {"a_00002_00002_ct1.csv", second},
                                         {"README.txt", "notes"}});
  TExchangeReadReport report;
  TFormatError error;
  ASSERT_TRUE(ReadExchangeFile(good, report, error)) << error.Message(false);
  ASSERT_EQ(report.Casts.size(), 2u);
  EXPECT_EQ(report.Casts[1].Station, "2");
  EXPECT_DOUBLE_EQ(report.Casts[1].Lat, 33.0);
  EXPECT_NE(report.Casts[1].SourceFile.find("a_00002_00002_ct1.csv"), std::string::npos);

  const std::string bad = MakeZip(dir, {{"a_ct1.csv", kCtd}, {"b_ct1.csv", std::string(kCtd).substr(0, 300)}});
  TExchangeReadReport refused;
  EXPECT_FALSE(ReadExchangeFile(bad, refused, error));
  EXPECT_NE(error.File.find("b_ct1.csv"), std::string::npos) << error.Message(false);
  EXPECT_TRUE(refused.Casts.empty());

  const std::string notZip = dir.WriteBytes("broken.zip", std::string("PK\x03\x04", 4) + "garbage");
  EXPECT_FALSE(ReadExchangeFile(notZip, refused, error));
  EXPECT_NE(error.English.find("zip"), std::string::npos);
}

}  // namespace
}  // namespace zarnik
