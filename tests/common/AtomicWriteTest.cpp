// Files written for the user are replaced whole or not at all: a disk that fills up in the
// middle of a write leaves the old file as it was and no temporary behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FileSizeLimit.h"
#include "common/TextFile.h"

namespace zarnik {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(AtomicWrite, FullDiskInTheMiddleKeepsTheOldFile) {
  const fs::path dir = fs::temp_directory_path() / "zarnik_atomic_write_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "stations.dat").string();
  // Far more than the limit below and than stdio's buffer, so the failure comes mid-file.
  const std::vector<std::string> lines(5000, "1  44.30  33.50  06.15.1993  12.30");
  const std::string bytes(200000, 'x');

  struct Case {
    const char* name;
    std::function<bool(std::string*)> write;
  };
  const Case cases[] = {
      {"WriteTextFileAtomic", [&](std::string* error) { return WriteTextFileAtomic(path, lines, error); }},
      {"WriteBytesAtomic", [&](std::string* error) { return WriteBytesAtomic(path, bytes, error); }},
      {"TextFileWriter", [&](std::string* error) {
         TextFileWriter writer;
         for (const auto& line : lines) writer.Line(line);
         return writer.Commit(path, error);
       }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytesAtomic(path, "old\r\n"));
    std::string error;
    bool written = true;
    {
      test::FileSizeLimit fullDisk(16384);
      written = c.write(&error);
    }
    EXPECT_FALSE(written) << c.name;
    EXPECT_NE(error.find("stations.dat"), std::string::npos) << c.name << ": " << error;
    std::string kept;
    ASSERT_TRUE(ReadFileBytes(path, kept));
    EXPECT_EQ(kept, "old\r\n") << c.name;
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"stations.dat"}) << c.name << ": a temporary was left";

    // With room on the disk the same write replaces the file.
    ASSERT_TRUE(c.write(&error)) << c.name << ": " << error;
    ASSERT_TRUE(ReadFileBytes(path, kept));
    EXPECT_GT(kept.size(), 16384u) << c.name;
  }
  fs::remove_all(dir);
}

TEST(AtomicWrite, AppendCutShortLeavesTheFileAsItWas) {
  const fs::path dir = fs::temp_directory_path() / "zarnik_append_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "Points.dat").string();
  ASSERT_TRUE(WriteBytesAtomic(path, "old\r\n"));
  const std::vector<std::string> lines(5000, "44.30 33.50 100 3 station");
  std::string error;
  bool appended = true;
  {
    test::FileSizeLimit fullDisk(16384);
    appended = AppendTextLines(path, lines, &error);
  }
  EXPECT_FALSE(appended);
  EXPECT_NE(error.find("Points.dat"), std::string::npos) << error;
  std::string kept;
  ASSERT_TRUE(ReadFileBytes(path, kept));
  EXPECT_EQ(kept, "old\r\n");

  ASSERT_TRUE(AppendTextLines(path, {"new"}, &error)) << error;
  ASSERT_TRUE(ReadFileBytes(path, kept));
  EXPECT_EQ(kept, "old\r\nnew\r\n");
  fs::remove_all(dir);
}

// Someone who may write into the folder plants links under every temporary name the old
// scheme could pick (the target, ".tmp" and a number below 100000). The write must neither
// go through a link nor leave a link in the target's place.
TEST(AtomicWrite, PlantedLinksAtTemporaryNamesAreNotFollowed) {
  const fs::path dir = fs::temp_directory_path() / "zarnik_planted_links_test";
  fs::remove_all(dir);
  fs::create_directories(dir / "trap");
  const std::string victim = (dir / "victim.txt").string();
  ASSERT_TRUE(WriteBytesAtomic(victim, "precious\r\n"));
  const std::string path = (dir / "trap" / "working.dat").string();
  for (int n = 0; n < 100000; ++n) fs::create_symlink(victim, path + ".tmp" + std::to_string(n));
  std::string error;
  ASSERT_TRUE(WriteBytesAtomic(path, "new\r\n", &error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(victim, bytes));
  EXPECT_EQ(bytes, "precious\r\n");
  EXPECT_FALSE(fs::is_symlink(path));
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "new\r\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zarnik
