// Files written for the user are replaced whole or not at all: a disk that fills up in the
// middle of a write leaves the old file as it was and no temporary behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "FileSizeLimit.h"
#include "common/TemporaryFile.h"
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

// Temporaries are new files made beside their target: never an existing name (a link planted
// there included), never the same name twice, and a folder that cannot take a file is named.
TEST(TemporaryFile, MadeNewBesideTheTarget) {
  const fs::path dir = fs::temp_directory_path() / "zarnik_temporary_file_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string target = (dir / "working.dat").string();
  std::string first, second, error;
  const int a = CreateTemporaryBeside(target, first, &error);
  const int b = CreateTemporaryBeside(target, second, &error);
  ASSERT_GE(a, 0) << error;
  ASSERT_GE(b, 0) << error;
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(target + ".tmp", 0), 0u) << first;
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(first)));
  EXPECT_EQ(fs::file_size(first), 0u);
  EXPECT_LT(CreateTemporaryBeside((dir / "absent" / "working.dat").string(), first, &error), 0);
  EXPECT_NE(error.find("absent/working.dat"), std::string::npos) << error;

  // A folder is built beside the folder it will replace, and the two trade places whole.
  const std::string bank = (dir / "bank").string();
  fs::create_directories(bank);
  std::ofstream(bank + "/old.db") << "old";
  std::string built;
  ASSERT_TRUE(CreateDirectoryBeside(bank, built, &error)) << error;
  std::ofstream(built + "/new.db") << "new";
  ASSERT_TRUE(SwapDirectoryInto(built, bank, &error)) << error;
  EXPECT_TRUE(fs::exists(bank + "/new.db"));
  EXPECT_FALSE(fs::exists(bank + "/old.db"));
  EXPECT_TRUE(fs::exists(built + "/old.db")) << "the old content waits under the built folder's name";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zarnik
