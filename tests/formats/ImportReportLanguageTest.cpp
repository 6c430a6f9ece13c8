// The import report in the interface language: every line the readers and the store add to
// it (columns and levels left out, notes) follows the user's choice, not only the headings.
#include <gtest/gtest.h>

#include <sstream>

#include "TempDirectory.h"
#include "formats/ImportRun.h"
#include "formats/ReaderText.h"
#include "formats/SeabirdCnvReader.h"

namespace zarnik {
namespace {

// A converted Sea-Bird cast with something for the report at every turn: a secondary
// temperature in a unit the reader does not know, no time in the header, a flag code that is
// no Sea-Bird mark, a scan above the surface and one at a pressure already read.
const char* const kCnv =
    "* Sea-Bird SBE 9 Data File:\n"
    "* NMEA Latitude = 36 52.50 N\n"
    "* NMEA Longitude = 008 31.80 W\n"
    "** Station: 42\n"
    "# nquan = 5\n"
    "# name 0 = prDM: Pressure, Digiquartz [db]\n"
    "# name 1 = t090C: Temperature [ITS-90, deg C]\n"
    "# name 2 = t190C: Temperature, 2 [deg F]\n"
    "# name 3 = sal00: Salinity, Practical [PSU]\n"
    "# name 4 = flag:  0.000e+00\n"
    "# bad_flag = -9.990e-29\n"
    "*END*\n"
    "     -1.000    18.3000    65.0000    36.0000  0.000e+00\n"
    "      1.000    18.2000    64.8000    36.1000  0.000e+00\n"
    "      1.000    18.2000    64.8000    36.1000  0.000e+00\n"
    "      3.000    18.1000    64.6000    36.2000  2.220e+02\n";

// A bottle file with a salinity unit the reader does not know, a column of text where numbers
// belong, two bottles at one pressure, a questionable value and oxygen per volume (converted).
const char* const kBottle =
    "BOTTLE,20261213ZARTEST\n"
    "EXPOCODE,SECT_ID,STNNBR,CASTNO,SAMPNO,DATE,TIME,LATITUDE,LONGITUDE,DEPTH,CTDPRS,CTDTMP,SALNTY,CTDSAL,"
    "CTDSAL_FLAG_W,OXYGEN,OXYGEN_FLAG_W,NOTE\n"
    ",,,,,,,,,METERS,DBAR,ITS-90,PPT,PSS-78,,ML/L,,\n"
    "06OX19900101,A1,1,1,1,19900110,1200,50.0,-20.0,4200,10.0,5.0,35.0,35.0,2,5.0,2,12\n"
    "06OX19900101,A1,1,1,2,19900110,1200,50.0,-20.0,4200,10.0,5.0,35.0,35.0,2,5.0,2,xx\n"
    "06OX19900101,A1,1,1,3,19900110,1200,50.0,-20.0,4200,500.0,4.0,34.9,34.9,3,4.0,2,12\n"
    "END_DATA\n";

bool HasCyrillic(const std::string& line) {
  // UTF-8 Cyrillic letters begin with the bytes D0 or D1.
  for (char c : line)
    if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1) return true;
  return false;
}

// Words of the English report texts that no Russian one, file names or column names contain.
bool HasEnglishWords(const std::string& line) {
  for (const char* word : {"left out", "line ", "unit ", " not ", "level", "cast", "the ", "value", "Depth computed",
                           "oxygen", "written", "holds", "flag column", "header"}) {
    if (line.find(word) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(ImportReportLanguage, EveryLineOfTheReportIsInTheChosenLanguage) {
  struct Case {
    const char* file;
    const char* text;
    size_t atLeast;  // lines under "Left out" and "Notes" together that the fixture must give
  } cases[] = {
      // unit, no time, flag codes, negative pressure, repeated pressure, pressure note
      {"st42.cnv", kCnv, 6},
      // unit, text column, repeated pressure, pressure note, oxygen note, flagged values
      {"a1_hy1.csv", kBottle, 6},
  };
  for (const Case& c : cases) {
    for (bool russian : {false, true}) {
      SCOPED_TRACE(std::string(c.file) + (russian ? " ru" : " en"));
      test::TempDirectory dir;
      TImportRequest request;
      request.Files = {dir.Write(c.file, c.text)};
      request.Directory = dir.File("out");
      request.Russian = russian;
      TImportReport report;
      ASSERT_TRUE(RunImport(request, nullptr, nullptr, report)) << report.English;
      EXPECT_GE(report.Skipped.size() + report.Notes.size(), c.atLeast);
      const std::string text = ImportReportText(report, russian);
      for (const std::string& line : Lines(text)) {
        if (russian) {
          EXPECT_TRUE(HasCyrillic(line)) << line;
          EXPECT_FALSE(HasEnglishWords(line)) << line;
        } else {
          EXPECT_FALSE(HasCyrillic(line)) << line;
        }
      }
    }
  }
}

// The same file read in both languages says the same things: as many lines, each naming the
// same file lines.
TEST(ImportReportLanguage, BothLanguagesReportTheSameLeftOutItems) {
  TExchangeReadReport english, russian;
  TFormatError error;
  ASSERT_TRUE(ReadSeabirdCnvText(kCnv, "st42.cnv", english, error, false)) << error.Message(false);
  ASSERT_TRUE(ReadSeabirdCnvText(kCnv, "st42.cnv", russian, error, true)) << error.Message(false);
  ASSERT_EQ(english.Skipped.size(), russian.Skipped.size());
  ASSERT_EQ(english.Notes.size(), russian.Notes.size());
  for (size_t i = 0; i < english.Skipped.size(); ++i) {
    EXPECT_NE(english.Skipped[i], russian.Skipped[i]);
    EXPECT_EQ(english.Skipped[i].substr(0, 9), "st42.cnv:");
    EXPECT_EQ(russian.Skipped[i].substr(0, 9), "st42.cnv:");
  }
}

// Counts agree with their nouns: "1 level" in English, and the three Russian forms.
TEST(ImportReportLanguage, CountsAgreeWithTheirNouns) {
  EXPECT_EQ(Counted(1, "level", "levels"), "1 level");
  for (long long n : {0, 2, 11, 21}) EXPECT_EQ(Counted(n, "level", "levels"), std::to_string(n) + " levels");
  const struct {
    long long n;
    const char* noun;
  } russian[] = {{1, "значение"}, {21, "значение"}, {101, "значение"}, {2, "значения"}, {4, "значения"},
                 {22, "значения"}, {0, "значений"}, {5, "значений"}, {11, "значений"}, {12, "значений"},
                 {14, "значений"}, {111, "значений"}, {112, "значений"}, {25, "значений"}};
  for (const auto& c : russian)
    EXPECT_EQ(CountedRu(c.n, "значение", "значения", "значений"), std::to_string(c.n) + " " + c.noun);
}

}  // namespace
}  // namespace zarnik
