#pragma once
// Scratch directories and small hand-made stations for the map and section tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/TextFile.h"
#include "model/ZarnikContext.h"

namespace zarnik::test {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zarnik_surfer_") + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x");
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDirectory() {
    std::error_code code;
    std::filesystem::remove_all(path_, code);
  }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream out(File(name), std::ios::binary);
    out << text;
    return File(name);
  }

 private:
  std::filesystem::path path_;
};

inline std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  ReadTextLines(path, lines);
  return lines;
}

// A context whose work directory and start-up directory are the scratch directory, with
// decimal-degree stations.
inline void PrepareContext(TZarnikContext& context, const ScratchDirectory& directory, UserInterfacePort& port) {
  context.Port = &port;
  context.StartDir = directory.Path();
  context.SurferState.DirName = directory.Path();
  context.Cruises.assign(1, TCruiseItem{});
  context.Cruises[0].CoordView = cvDegDec;
}

inline TCast Station(const std::string& name, float lat, float lon, double date = 34000) {
  TCast cast;
  cast.Name = name;
  cast.Lat = lat;
  cast.Lon = lon;
  cast.DateTime = date;
  return cast;
}

// Fills the level tables of the cast set as a load would: temperature, salinity and both.
inline void SetLevels(TZarnikContext& context, const std::vector<TDepthTS>& levels) {
  auto& set = context.CastSet;
  set.ClearLevels();
  for (const auto& level : levels) {
    set.TProfile.push_back({level.Depth, level.T});
    set.SProfile.push_back({level.Depth, level.S});
    set.TSProfile.push_back(level);
  }
}

}  // namespace zarnik::test
