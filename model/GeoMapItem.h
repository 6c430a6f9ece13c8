#pragma once
// One background map of the station map.
#include <string>
#include <vector>

#include "model/Enumerations.h"

namespace zarnik {

struct TGeoMapItem {
  std::string MapName;  // relative paths are taken from the start-up directory
  TMapGeoFile FileType = gfBLN;
  bool Disabled = false;
  bool AlwaysEnabled = false;
  // The area the file covers, degrees.
  double MinLong = 0;
  double MaxLong = 0;
  double MinLat = 0;
  double MaxLat = 0;
  bool ShelfFill = false;
};
using TGeoMaps = std::vector<TGeoMapItem>;

}  // namespace zarnik
