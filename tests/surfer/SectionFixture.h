#pragma once
// A small cruise held in memory: stations with their levels, loaded through the archive
// loader hook so that the section run reads them as it reads an archive. The work files go
// to a scratch directory removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TextFile.h"
#include "model/DayCount.h"
#include "model/ZarnikContext.h"
#include "surfer/SectionRun.h"

namespace zarnik::test {

struct TStationFixture {
  std::string Name;
  double Lat = 0;
  double Lon = 0;
  double Day = 0;  // days after 1 June 2000
  std::vector<double> Depths;
  std::vector<double> T;
  std::vector<double> S;
  double StationDepth = 0;
};

// Levels every `step` metres from 0 to `last` with a linear temperature and salinity.
inline TStationFixture Station(const std::string& name, double lat, double lon, double last, double step,
                               double surfaceT, double tPerMetre = -0.01, double surfaceS = 35,
                               double sPerMetre = 0.001) {
  TStationFixture station;
  station.Name = name;
  station.Lat = lat;
  station.Lon = lon;
  for (double z = 0; z <= last + 1e-9; z += step) {
    station.Depths.push_back(z);
    station.T.push_back(surfaceT + tPerMetre * z);
    station.S.push_back(surfaceS + sPerMetre * z);
  }
  station.StationDepth = last + 50;
  return station;
}

class SectionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zarnik_sections_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Surfer");
    context.StartDir = root_.string();
    context.SurferState.DirName = (root_ / "Surfer").string();
    context.Port = &port;
    auto& state = context.ProgramState;
    state.FDataSource = dsArchive;
    state.FLayerType = 1;
    state.FLayerTop = 0;
    state.FLayerBottom = 100;
    state.FSectionEdgesFilled = true;
    TCruiseItem cruise;
    cruise.CoordView = cvDegDec;
    context.Cruises.assign(1, cruise);
    context.ArchiveLoaders.LoadCast = [this](TZarnikContext& target, TCast& cast) {
      const TStationFixture& station = stations[cast.CastID];
      auto& set = target.CastSet;
      set.ClearLevels();
      for (size_t i = 0; i < station.Depths.size(); ++i) {
        set.TProfile.push_back({station.Depths[i], station.T[i]});
        set.SProfile.push_back({station.Depths[i], station.S[i]});
        set.TSProfile.push_back({station.Depths[i], station.T[i], station.S[i]});
      }
    };
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Puts the stations in the cast set; all marked (in list order) unless `marked` is false.
  void Load(std::vector<TStationFixture> list, bool marked = true) {
    stations = std::move(list);
    auto& casts = context.CastSet.Casts;
    casts.clear();
    const double start = *EncodeDate(2000, 6, 1);
    for (size_t i = 0; i < stations.size(); ++i) {
      TCast cast;
      cast.Name = stations[i].Name;
      cast.Lat = static_cast<float>(stations[i].Lat);
      cast.Lon = static_cast<float>(stations[i].Lon);
      cast.DateTime = start + stations[i].Day;
      cast.StationDepth = static_cast<float>(stations[i].StationDepth);
      cast.CastID = static_cast<int>(i);
      cast.Marked = marked;
      casts.push_back(cast);
    }
    context.CastSet.MarkedCount = marked ? static_cast<int>(casts.size()) : 0;
  }

  // Marks stations by index in the order given, as one-by-one marking does.
  void MarkInOrder(const std::vector<size_t>& order) {
    int count = 0;
    for (auto& cast : context.CastSet.Casts) {
      cast.Marked = false;
      cast.MarkOrder = 0;
    }
    for (size_t index : order) {
      context.CastSet.Casts[index].Marked = true;
      context.CastSet.Casts[index].MarkOrder = static_cast<std::uint8_t>(++count);
    }
    context.CastSet.MarkedCount = count;
  }

  std::string WorkFile(const std::string& name) const { return (root_ / "Surfer" / name).string(); }
  std::string Root() const { return root_.string(); }

  std::vector<std::string> Lines(const std::string& path) const {
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    return lines;
  }

  TSectionRunOptions Options() const {
    TSectionRunOptions options;
    options.StartScripter = false;
    return options;
  }

  TZarnikContext context;
  RecordingPort port;
  std::vector<TStationFixture> stations;

 private:
  std::filesystem::path root_;
};

}  // namespace zarnik::test
