// A parameter whose levels share one flag keeps it once (SameFlag) instead of once per level.
// Every store and writer must treat it exactly as the same flags spelled out level by level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "TempDirectory.h"
#include "common/TextFile.h"
#include "formats/CfNetcdfReader.h"
#include "formats/CfNetcdfWriter.h"
#include "formats/DataSetImport.h"
#include "formats/FormatError.h"
#include "formats/WhpExchangeWriter.h"

namespace zarnik {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

// The same cast twice: flags spelled out per level, or kept once.
TExchangeCast Cast(int flag, bool once) {
  TExchangeCast cast;
  cast.Cruise = "33RO20230101";
  cast.Station = "7";
  cast.Lat = 36.5;
  cast.Lon = -52.25;
  cast.DateTime = 44941 + 570.0 / 1440;
  cast.Depth = {9.93, 500.5, 990.26};
  cast.Parameters.push_back({"Temp", "CTDTMP", "ITS-90", {20.5, 10.25, 4.1}, {}});
  cast.Parameters.push_back({"Oxygen", "OXYGEN", "UMOL/KG", {210.4, 230.0, 250.1}, {}});
  for (TExchangeParameter& parameter : cast.Parameters) {
    if (once) parameter.SameFlag = flag;
    else parameter.Flags.assign(cast.Depth.size(), flag);
  }
  return cast;
}

std::map<std::string, std::string> FilesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(entry.path().string(), bytes));
    files[fs::relative(entry.path(), root).string()] = bytes;
  }
  return files;
}

TEST(SameFlag, StoredAndWrittenAsTheFlagsSpelledOut) {
  for (int flag : {static_cast<int>(efGood), static_cast<int>(efQuestionable), static_cast<int>(efBad)}) {
    SCOPED_TRACE(flag);
    const TExchangeCast spelled = Cast(flag, false), once = Cast(flag, true);
    EXPECT_EQ(once.Parameters[0].LevelFlags(), spelled.Parameters[0].Flags);

    EXPECT_EQ(WhpBottleText({once}, "20260101ZAR"), WhpBottleText({spelled}, "20260101ZAR"));
    EXPECT_EQ(WhpCtdText(once, "20260101ZAR"), WhpCtdText(spelled, "20260101ZAR"));

    TempDirectory dir;
    std::string error;
    ASSERT_TRUE(WriteCfNetcdfFile(dir.File("once.nc"), {once}, error)) << error;
    const TExchangeReadReport back = ReadCfNetcdfFile(dir.File("once.nc"), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(back.Casts.size(), 1u);
    ASSERT_EQ(back.Casts[0].Parameters.size(), 2u);
    for (const TExchangeParameter& parameter : back.Casts[0].Parameters)
      EXPECT_EQ(parameter.LevelFlags(), spelled.Parameters[0].Flags) << parameter.Code;

    // A directory data set keeps good values only: a bad or questionable flag kept once must
    // leave every level out, as the same flags spelled out do.
    TImportResult spelledResult, onceResult;
    TFormatError formatError;
    ASSERT_TRUE(WriteExchangeDataSets(dir.File("spelled"), {spelled}, spelledResult, formatError));
    ASSERT_TRUE(WriteExchangeDataSets(dir.File("once"), {once}, onceResult, formatError));
    EXPECT_EQ(onceResult.Levels, spelledResult.Levels);
    EXPECT_EQ(onceResult.Notes, spelledResult.Notes);
    // The settings file names its own folder; every other byte is the same.
    std::map<std::string, std::string> onceFiles = FilesUnder(dir.File("once"));
    for (auto& [name, bytes] : onceFiles)
      for (size_t at; (at = bytes.find("/once/")) != std::string::npos;) bytes.replace(at, 6, "/spelled/");
    EXPECT_EQ(onceFiles, FilesUnder(dir.File("spelled")));
  }
}

}  // namespace
}  // namespace zarnik
