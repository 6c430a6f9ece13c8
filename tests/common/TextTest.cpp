#include <gtest/gtest.h>

#include <filesystem>

#include "common/FieldSplitter.h"
#include "common/Paths.h"
#include "common/TextCodec.h"
#include "common/TextFile.h"

namespace zarnik {
namespace {

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> out;
  int position = 1;
  bool end = false;
  for (int guard = 0; guard < 100; ++guard) {
    std::string field = SplitField(line, position, end);
    if (end) break;
    out.push_back(field);
  }
  return out;
}

TEST(SplitField, FollowsTheSeparatorRules) {
  using V = std::vector<std::string>;
  struct Case {
    const char* line;
    V fields;
  } cases[] = {
      {"a,,b", {"a", "", "b"}},
      {"a  ,b", {"a", "", "b"}},
      {"a\t\tb", {"a", "b"}},
      {"  a   b  ", {"a", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a"}},
      {"", {}},
      {"   ", {}},
      {"12.5\t-3,4", {"12.5", "-3", "4"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Fields(c.line), c.fields) << c.line;
}

TEST(TextCodec, RoundTripsCyrillicThroughCp1251) {
  std::string text = "Станция №5 ёЁ";
  std::string bytes = Utf8ToCp1251(text);
  EXPECT_EQ(bytes.size(), Utf8Length(text));
  EXPECT_EQ(Cp1251ToUtf8(bytes), text);
  EXPECT_EQ(DecodeFileText(bytes), text);  // cp1251 bytes are not valid UTF-8
  EXPECT_EQ(DecodeFileText(text), text);   // UTF-8 files are taken as they are
  EXPECT_EQ(Utf8ToCp1251("漢"), "?");
  EXPECT_EQ(Utf8ToUpper("ст. abc ё"), "СТ. ABC Ё");
  EXPECT_EQ(Utf8Left("Станция", 3), "Ста");
  EXPECT_EQ(Utf8ToCp1251(std::string("\xC3", 1)), "?");  // truncated sequence
}

TEST(TextFile, WritesCp1251WithCrLfAndReadsBothLineEnds) {
  auto dir = std::filesystem::temp_directory_path() / "zarnik_textfile_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "out.txt").string();
  ASSERT_TRUE(WriteTextFileAtomic(path, {"Ст. 1", "", "x"}));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "\xD1\xF2. 1\r\n\r\nx\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(path, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"Ст. 1", "", "x"}));
  EXPECT_EQ(SplitLines("a\nb\r\nc"), (std::vector<std::string>{"a", "b", "c"}));
  std::string error;
  EXPECT_FALSE(ReadTextLines((dir / "missing.txt").string(), lines, &error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
  // A write into a directory that does not exist fails and leaves nothing behind.
  EXPECT_FALSE(WriteTextFileAtomic((dir / "no" / "such.txt").string(), {"x"}, &error));
  std::filesystem::remove_all(dir);
}

TEST(Paths, JoinsBackslashNamesAndFindsFilesWithoutCase) {
  EXPECT_EQ(JoinPath("/work/surfer", "\\Points.dat"), "/work/surfer/Points.dat");
  EXPECT_EQ(JoinPath("/work/", "Par\\World.bln"), "/work/Par/World.bln");
  EXPECT_EQ(JoinPath("", "a.txt"), "a.txt");
  EXPECT_EQ(StemOf("/a/b/12.dat"), "12");
  EXPECT_EQ(ExtensionOf("/a/b.c/12"), "");
  EXPECT_EQ(ChangeExtension("/a/set.rce", "_add.txt"), "/a/set_add.txt");
  auto dir = std::filesystem::temp_directory_path() / "zarnik_paths_test";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(WriteTextFileAtomic((dir / "STATIONS.DAT").string(), {"x"}));
  EXPECT_EQ(FindFileNoCase((dir / "stations.dat").string()), (dir / "STATIONS.DAT").string());
  EXPECT_EQ(FindFileNoCase((dir / "none.dat").string()), (dir / "none.dat").string());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zarnik
