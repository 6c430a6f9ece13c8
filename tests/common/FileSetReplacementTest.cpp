// Files that belong together are replaced together: a write that fails part-way through the set,
// a file that cannot take its place, or a folder standing where a file should go leaves every
// old file as it was and no temporary behind; a complete set replaces the old one whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "FileSizeLimit.h"
#include "TempDirectory.h"
#include "common/FileSetReplacement.h"
#include "common/TextFile.h"
#include "common/TextFileStream.h"

namespace zarnik {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Contents(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string bytes;
    if (entry.is_regular_file()) ReadFileBytes(entry.path().string(), bytes);
    files[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : bytes;
  }
  return files;
}

TEST(FileSetReplacement, AFailureAnywhereLeavesTheOldSetWhole) {
  test::TempDirectory directory;
  const std::string data = directory.File("working.dat");
  const std::string levels = directory.File("RedGreen.lvl");
  const std::string script = directory.File("zarnik5.bas");
  const std::string outline = directory.File("Bottom.bln");
  const std::string big(200000, '7');

  struct Case {
    const char* name;
    // Builds the new set; false when the failure already shows while writing it.
    std::function<bool(TFileSetReplacement&, std::string*)> build;
    bool folderForScript = false;  // a folder stands where the script goes
  };
  const Case cases[] = {
      {"a full disk while the second file is written",
       [&](TFileSetReplacement& set, std::string* error) {
         if (!set.Write(data, "new data\r\n", error)) return false;
         test::FileSizeLimit fullDisk(65536);
         return set.Write(levels, big, error);
       }},
      {"a full disk while a streamed file is written",
       [&](TFileSetReplacement& set, std::string* error) {
         if (!set.Write(script, "new script\r\n", error)) return false;
         TextFileStream stream;
         if (!stream.Open(data, error)) return false;
         test::FileSizeLimit fullDisk(65536);
         for (int i = 0; i < 20000; ++i) stream.Line("   1.00000   -2.00000   3.0000000000");
         return set.Adopt(stream, error);
       }},
      {"the third file cannot take its place",
       [&](TFileSetReplacement& set, std::string* error) {
         if (!set.Write(data, "new data\r\n", error) || !set.Write(levels, "new levels\r\n", error)) return false;
         set.Remove(outline);
         if (!set.Write(script, "new script\r\n", error)) return false;
         // Somebody takes the script's temporary away before the commit.
         fs::remove(set.Current(script));
         return true;
       }},
      {"a folder stands where the last file goes",
       [&](TFileSetReplacement& set, std::string* error) {
         return set.Write(data, "new data\r\n", error) && set.Write(levels, "new levels\r\n", error) &&
                set.Write(script, "new script\r\n", error);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(script);
    ASSERT_TRUE(WriteBytesAtomic(data, "old data\r\n"));
    ASSERT_TRUE(WriteBytesAtomic(levels, "old levels\r\n"));
    ASSERT_TRUE(WriteBytesAtomic(outline, "old outline\r\n"));
    if (c.folderForScript) {
      fs::create_directory(script);
      fs::create_directory(script + "/inside");
    } else {
      ASSERT_TRUE(WriteBytesAtomic(script, "old script\r\n"));
    }
    const auto before = Contents(directory.Path());

    std::string error;
    bool replaced = false;
    {
      TFileSetReplacement set;
      replaced = c.build(set, &error) && set.Commit(&error);
    }
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(directory.Path()), before) << "old set changed or temporaries left (" << error << ")";
  }
}

TEST(FileSetReplacement, ACompleteSetReplacesTheOldOneAndDropsWhatItDoesNotHave) {
  test::TempDirectory directory;
  ASSERT_TRUE(WriteBytesAtomic(directory.File("working.dat"), "old data\r\n"));
  ASSERT_TRUE(WriteBytesAtomic(directory.File("Equator.bln"), "old band\r\n"));
  ASSERT_TRUE(WriteBytesAtomic(directory.File("Points.dat"), "not in the set\r\n"));

  TFileSetReplacement set;
  ASSERT_TRUE(set.Write(directory.File("working.dat"), "first try\r\n"));
  ASSERT_TRUE(set.Write(directory.File("working.dat"), "new data\r\n"));
  TextFileStream stream;
  ASSERT_TRUE(stream.Open(directory.File("SectN.txt")));
  stream.Line("7");
  ASSERT_TRUE(set.Adopt(stream));
  set.Remove(directory.File("Equator.bln"));
  set.Remove(directory.File("RedGreen.lvl"));  // absent before, absent after
  // Until the commit the new content is read from where it waits; the old file is unchanged.
  std::string waiting;
  ASSERT_TRUE(ReadFileBytes(set.Current(directory.File("working.dat")), waiting));
  EXPECT_EQ(waiting, "new data\r\n");
  EXPECT_EQ(set.Current(directory.File("Points.dat")), directory.File("Points.dat"));
  EXPECT_EQ(Contents(directory.Path()).at("working.dat"), "old data\r\n");

  std::string error;
  ASSERT_TRUE(set.Commit(&error)) << error;
  const std::map<std::string, std::string> expected = {
      {"working.dat", "new data\r\n"}, {"SectN.txt", "7\r\n"}, {"Points.dat", "not in the set\r\n"}};
  EXPECT_EQ(Contents(directory.Path()), expected);
}

}  // namespace
}  // namespace zarnik
