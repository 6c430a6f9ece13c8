#pragma once
// The loaded stations and the level arrays of the one cast loaded last.
#include <vector>

#include "model/Cast.h"

namespace zarnik {

struct TCastSet {
  TCasts Casts;
  std::vector<TDepthValue> TProfile;
  std::vector<TDepthValue> SProfile;
  std::vector<TDepthTS> TSProfile;
  std::vector<TDepthUV> StreamProfile;
  std::vector<std::vector<TDepthValue>> AddProfiles;
  std::vector<std::vector<TDepthSigmaValue>> AddSigmaProfiles;
  // Bounds of the stored Lat and Lon, in stored notation.
  double MinLat = 1000;
  double MinLon = 1000;
  double MaxLat = -1000;
  double MaxLon = -1000;
  double SpanLat = 0;
  double SpanLon = 0;
  int MarkedCount = 0;

  void ResetBounds() {
    MinLat = 1000;
    MinLon = 1000;
    MaxLat = -1000;
    MaxLon = -1000;
  }
  void ClearLevels() {
    TProfile.clear();
    SProfile.clear();
    TSProfile.clear();
    StreamProfile.clear();
    AddProfiles.clear();
    AddSigmaProfiles.clear();
  }
};

}  // namespace zarnik
