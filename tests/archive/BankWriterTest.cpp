// Banks written from the demonstration data set read back through the bank modules.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "../common/FileSizeLimit.h"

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

// Writes a personal bank from the demonstration stations as cruise A03 of ship RUCT, with one
// mark, "2", on station 10 at 10.5 m. It then opens the bank through the Kelvo module and checks
// that the casts, the coordinates and the mark all come back.
TEST(BankWriter, PersonalBankRoundTrip) {
  TempDirectory dir;
  std::string error;
  TBankWriteStats stats;
  ASSERT_TRUE(WriteKelvoBank(dir.Path(), {{kDemoStations, "A03", "RUCT", ""}}, {{"10", 10.5, "", "2"}}, &error, &stats))
      << error;
  // The demonstration file yields 124 casts holding 2835 levels between them; the same cast count
  // is read back at 50 and, for the institute bank, at 83.
  EXPECT_EQ(stats.Casts, 124);
  EXPECT_EQ(stats.Levels, 2835);
  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  TKelvoDataModule module(port);
  ASSERT_TRUE(module.Open(dir.Path()));
  TSelectionState selection;
  // The cruise is selected by ship, cruise and a trailing number joined with "_". This is why the
  // writer refuses names that contain "_", as the last test checks.
  selection.CruiseByName.Items = {{"RUCT_A03_1", true}};
  LoadKelvoCastSet(context, module, selection);
  ASSERT_EQ(context.CastSet.Casts.size(), 124u);
  const TCast& first = context.CastSet.Casts[0];
  // Station 3 at 36.8758 N, 8.5263 W, stored as degrees and decimal minutes.
  EXPECT_NEAR(first.Lat, 36.5255, 1e-4);
  // CastLatitude turns the stored form into decimal degrees: 36.5255 is 36° 52.55′, and 36 + 52.55
  // / 60 = 36.8758. The western longitude comes back negative.
  EXPECT_NEAR(CastLatitude(context, first), 36.8758, 1e-4);
  EXPECT_NEAR(CastLongitude(context, first), -8.5263, 1e-4);
  TCast station10;
  // Picks station 10 by name; if none matched, station10 would stay default-constructed.
  for (const TCast& cast : context.CastSet.Casts) {
    if (cast.Name == "10") station10 = cast;
  }
  // Set so the mark written at 10.5 m takes effect on load. The temperature at that depth is kept,
  // but the salinity level is expected to be gone.
  context.ProgramState.FBlankQCOnly = true;
  LoadKelvoLevels(context, module, station10);
  ASSERT_FALSE(context.CastSet.TProfile.empty());
  EXPECT_DOUBLE_EQ(context.CastSet.TProfile[0].Depth, 10.5);
  EXPECT_DOUBLE_EQ(context.CastSet.TProfile[0].Value, 22.0769);
  EXPECT_NE(context.CastSet.SProfile.at(0).Depth, 10.5);  // QC 2 blanks the salinity
  // Neither the write nor the two loads may put any message on the port.
  EXPECT_TRUE(port.messages.empty());
}

// An institute bank first gets a mark at 11 m, a depth station 10 does not have. That write must
// fail with the reason. A mark at 493 m is then written and must be found as the only O2 flag of
// the station.
TEST(BankWriter, InstituteBankRoundTripAndUnknownMarks) {
  TempDirectory dir;
  std::string error;
  const std::vector<TArchiveParameterSource> parameters = {{"O2", "Oxygen", "", 4}};
  EXPECT_FALSE(WriteTeskBank(dir.File("bad"), {{kDemoStations, "A03", "RUCT", ""}}, parameters,
                             {{"10", 11, "O2", "3"}}, &error));
  // The failed write goes to a separate "bad" folder, so the second write starts from an empty
  // directory.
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
  // DataQry is queried again before the walk below, so that it holds the casts of the cruise.
  ASSERT_TRUE(module.QueryCastsOfCruise("RUCT", "A03"));
  // Cast id of the station named "10", found by walking every cast row; it stays 0 if no row
  // matches.
  long long station10 = 0;
  for (module.DataQry.First(); !module.DataQry.Eof(); module.DataQry.Next()) {
    if (module.StationNameField() == "10") station10 = module.CastIdField();
  }
  // One row is expected: the single O2 mark written above, at 493 m.
  ASSERT_TRUE(module.QueryFlags(station10, "O2"));
  ASSERT_EQ(module.DataQry.RecordCount(), 1);
  module.DataQry.First();
  EXPECT_EQ(module.DepthValue(), 493);
  // The full name comes from the parameter source given to the writer, not from the data file.
  EXPECT_EQ(module.ParamFullName("O2"), "Oxygen");
}


// What the code under test writes to standard error while it runs.
class StandardErrorCapture {
 public:
  // Flushes stdio, keeps a duplicate of descriptor 2, and points descriptor 2 at a freshly
  // truncated file. Finish undoes this, so each capture is ended by exactly one call to Finish.
  explicit StandardErrorCapture(std::string path) : path_(std::move(path)) {
    // Text already buffered for standard error goes to the real stream, not into the capture.
    std::fflush(stderr);
    // The saved descriptor is what Finish puts back onto 2.
    saved_ = ::dup(2);
    // O_TRUNC empties a file left by an earlier run; mode 0600 limits it to the owner.
    const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    ::close(file);
  }
  // Restores descriptor 2, then returns everything written during the capture and deletes the
  // file.
  std::string Finish() {
    // Flushed before the descriptor is switched back, so stdio output from the capture lands in
    // the file.
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    std::ifstream in(path_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path_);
    return text;
  }

 private:
  std::string path_;
  // Stays -1 until the constructor duplicates descriptor 2.
  int saved_ = -1;
};

// Maps each entry name in the folder, without descending, to its bytes; subfolders map to
// "(folder)". Because the map is ordered, two snapshots compare equal only when they hold the same
// names with the same contents.
std::map<std::string, std::string> FolderContent(const std::string& folder) {
  std::map<std::string, std::string> content;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_directory()) {
      content[entry.path().filename().string()] = "(folder)";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    content[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
  }
  return content;
}

// A rebuild that runs out of disk half-way leaves the old bank whole: no table of the new
// build beside tables of the old one, and no half-built folder next to it.
TEST(BankWriter, RebuildCutShortKeepsTheOldBankWhole) {
  struct Case {
    const char* name;
    const char* stationTable;  // written first, and the only table the cruise name changes
    const char* largeTable;    // written next; the limit falls inside it
    // Takes the bank folder and the cruise name, which is used for both cruise and ship.
    std::function<bool(const std::string&, const std::string& cruise, std::string*)> write;
  };
  const Case cases[] = {
      {"personal", "Cast.db", "TS.db",
       [](const std::string& bank, const std::string& cruise, std::string* error) {
         return WriteKelvoBank(bank, {{kDemoStations, cruise, cruise, ""}}, {}, error);
       }},
      {"institute", "WorkCast.db", "WorkChemTSData.db",
       [](const std::string& bank, const std::string& cruise, std::string* error) {
         return WriteTeskBank(bank, {{kDemoStations, cruise, cruise, ""}}, {{"O2", "Oxygen", "", 4}}, {}, error);
       }},
  };
  for (const Case& c : cases) {
    TempDirectory dir(c.name);
    const std::string bank = dir.File("bank");
    std::string error;
    // The first build, as cruise OLD, is the bank the cut-short rebuild must leave intact.
    ASSERT_TRUE(c.write(bank, "OLD", &error)) << c.name << ": " << error;
    // A file that is not a table; both the failed and the successful rebuild must keep it.
    std::ofstream(bank + "/notes.txt") << "kept with the bank";
    const auto before = FolderContent(bank);
    // Room for the station table, which is written first, plus 1 KiB. For example, a 10000-byte
    // Cast.db gives a limit of 11024 bytes.
    const size_t limit = before.at(c.stationTable).size() + 1024;
    // The large table must exceed the limit by over 4 KiB, so the cap is sure to fall inside it.
    ASSERT_GT(before.at(c.largeTable).size(), limit + 4096) << c.name;
    bool written = true;
    StandardErrorCapture standardError(std::filesystem::temp_directory_path() / "zarnik_bank_stderr.txt");
    {
      // The size limit holds only within this block; the successful rebuild below runs without it.
      FileSizeLimit fullDisk(limit);
      written = c.write(bank, "NEW", &error);
    }
    // Descriptor 2 is restored before any check runs, so failure output is not swallowed.
    const std::string noise = standardError.Finish();
    EXPECT_FALSE(written) << c.name;
    EXPECT_NE(error.find("File too large"), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(noise, "") << c.name << ": pxlib talked on standard error";
    // Every file of the old bank, including notes.txt, must be byte for byte as before.
    EXPECT_EQ(FolderContent(bank), before) << c.name << ": the old bank was changed";
    // Only "bank" may remain in the temporary folder, so no staging folder is left behind.
    EXPECT_EQ(FolderContent(dir.Path()).size(), 1u) << c.name << ": something was left beside the bank";

    // With room on the disk the rebuild replaces every table and keeps the other files.
    ASSERT_TRUE(c.write(bank, "NEW", &error)) << c.name << ": " << error;
    const auto after = FolderContent(bank);
    // The rebuild writes the same set of tables, and notes.txt stays, so the count is unchanged.
    EXPECT_EQ(after.size(), before.size()) << c.name;
    EXPECT_EQ(after.at("notes.txt"), "kept with the bank") << c.name;
    // The station table holds the cruise name, so OLD versus NEW must make its bytes differ.
    EXPECT_NE(after.at(c.stationTable), before.at(c.stationTable)) << c.name;
    EXPECT_EQ(FolderContent(dir.Path()).size(), 1u) << c.name;
  }
}

// A name the bank's cruise list could not split back, or one wider than its field, is refused
// before anything is written, with the reason.
TEST(BankWriter, CruiseNamesTheBankCannotHoldAreRefused) {
  struct Case {
    bool personal;
    const char* ship;
    const char* cruise;
    const char* reason;
  };
  // Personal banks refuse "_" in names, cruise names over 20 characters and ship names over 10.
  // Institute banks refuse "-". The Cyrillic ship name has 19 characters, and "A03 the very long
  // cruise" has 24.
  const Case cases[] = {
      {true, "RUCT", "A_03", "cruise name \"A_03\" contains \"_\""},
      {true, "RU_CT", "A03", "ship name \"RU_CT\" contains \"_\""},
      {true, "RUCT", "A03 the very long cruise", "is longer than 20 characters"},
      {true, "Академик Вернадский", "A03", "ship name \"Академик Вернадский\" is longer than 10 characters"},
      {false, "RUCT", "A-03", "cruise name \"A-03\" contains \"-\""},
      {false, "Akademik-Vernadsky", "A03", "ship name \"Akademik-Vernadsky\" contains \"-\""},
  };
  for (const Case& c : cases) {
    TempDirectory dir;
    const std::string bank = dir.File("bank");
    std::string error;
    const std::vector<TArchiveCruiseSource> sources = {{kDemoStations, c.cruise, c.ship, ""}};
    const bool written = c.personal ? WriteKelvoBank(bank, sources, {}, &error)
                                    : WriteTeskBank(bank, sources, {}, {}, &error);
    EXPECT_FALSE(written) << c.cruise;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A refused name leaves no bank folder at all.
    EXPECT_FALSE(std::filesystem::exists(bank)) << c.cruise;
  }
}

}  // namespace
}  // namespace zarnik::test
