#pragma once
// What the user set on stations that a reload of the same data sets must not take away: the
// marks with their order, the label placements and the current station. A station is known
// again by its data set's stations file, its data file (or archive cast) and its place among
// stations that share both, since a reload may sort the stations into another order and
// corrected date or coordinate formats change the dates and positions read.
#include <cstdint>
#include <map>
#include <string>

#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;

struct TStationMemory {
  struct TKept {
    bool Marked = false;
    std::uint8_t MarkOrder = 0;
    TNumberShowType NumberShow = nsUp;
  };
  std::map<std::string, TKept> Stations;
  // Empty when no station was current.
  std::string CurrentKey;
};

TStationMemory RememberStations(const TZarnikContext& context);
// Gives the stations found again what they had, recounts the marks and makes the station
// that was current current again. Returns false when that station is gone; the current
// station is then left as the load made it.
bool RestoreStations(TZarnikContext& context, const TStationMemory& memory);

}  // namespace zarnik
