#pragma once
// The loop every archive and bank loader shares: one station per row of a cast query, one
// data set per key met, the status count and the station limits of a load run.
#include <functional>
#include <string>

#include "archive/ArchiveLoader.h"
#include "model/Cast.h"

namespace zarnik {

class TArchiveQuery;

struct TCastRowSource {
  std::function<std::string()> Key;                       // the data set key of the current row
  std::function<void(const std::string& key)> AddCruise;  // a new data set for a key
  std::function<TCast()> ReadCast;                        // the station of the current row
};

// The selection-too-large box; every data set and station loaded so far is dropped.
void RefuseTooLarge(TZarnikContext& context, int count);

void LoadCastRows(TZarnikContext& context, TArchiveQuery& query, TArchiveLoadRun& run, const TCastRowSource& source);

}  // namespace zarnik
