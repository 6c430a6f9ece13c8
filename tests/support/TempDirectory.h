#pragma once
// A scratch directory per test, removed afterwards; files are written as the program's data
// files are (CR LF).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zarnik::test {

class TempDirectory {
 public:
  explicit TempDirectory(const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zarnik_test_") + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x");
    name += suffix;
    // Tests of one executable may run at the same time in separate processes (ctest -j).
    name += "_" + std::to_string(::getpid());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code code;
    std::filesystem::remove_all(path_, code);
  }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes the text as given, turning each "\n" into CR LF.
  std::string Write(const std::string& name, const std::string& text) const {
    std::string bytes;
    for (char c : text) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    std::ofstream out(File(name), std::ios::binary);
    out << bytes;
    return File(name);
  }
  std::string WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out << bytes;
    return File(name);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace zarnik::test
