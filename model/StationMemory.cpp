#include "model/StationMemory.h"

#include <vector>

#include "common/NumberFormat.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

std::string BaseKey(const TZarnikContext& context, const TCast& cast) {
  std::string key = cast.CruiseIndex < context.Cruises.size() ? context.Cruises[cast.CruiseIndex].StationsName : "";
  key += '\n';
  if (cast.FileStemIndex >= 0 && static_cast<size_t>(cast.FileStemIndex) < context.CastDataStems.size())
    key += context.CastDataStems[static_cast<size_t>(cast.FileStemIndex)];
  else
    key += cast.Name.View();
  key += '\n';
  key += FormatInteger(cast.CastID);
  return key;
}

// One key per station, in Casts order; stations sharing a base key are told apart by their
// count among them, which the load order of one file keeps.
std::vector<std::string> Keys(const TZarnikContext& context) {
  std::map<std::string, int> seen;
  std::vector<std::string> keys;
  keys.reserve(context.CastSet.Casts.size());
  for (const TCast& cast : context.CastSet.Casts) {
    std::string key = BaseKey(context, cast);
    const int count = seen[key]++;
    keys.push_back(key + '\n' + FormatInteger(count));
  }
  return keys;
}

}  // namespace

TStationMemory RememberStations(const TZarnikContext& context) {
  TStationMemory memory;
  const std::vector<std::string> keys = Keys(context);
  const auto& casts = context.CastSet.Casts;
  for (size_t i = 0; i < casts.size(); ++i)
    memory.Stations[keys[i]] = {casts[i].Marked, casts[i].MarkOrder, casts[i].NumberShow};
  if (context.CurrentCastIndex >= 0 && static_cast<size_t>(context.CurrentCastIndex) < casts.size())
    memory.CurrentKey = keys[static_cast<size_t>(context.CurrentCastIndex)];
  return memory;
}

bool RestoreStations(TZarnikContext& context, const TStationMemory& memory) {
  const std::vector<std::string> keys = Keys(context);
  auto& casts = context.CastSet.Casts;
  int marked = 0;
  int current = -1;
  for (size_t i = 0; i < casts.size(); ++i) {
    if (!memory.CurrentKey.empty() && keys[i] == memory.CurrentKey) current = static_cast<int>(i);
    const auto found = memory.Stations.find(keys[i]);
    if (found == memory.Stations.end()) continue;
    casts[i].Marked = found->second.Marked;
    casts[i].MarkOrder = found->second.MarkOrder;
    casts[i].NumberShow = found->second.NumberShow;
    marked += casts[i].Marked ? 1 : 0;
  }
  context.CastSet.MarkedCount = marked;
  if (current < 0) return false;
  context.CurrentCastIndex = current;
  context.CurrentCast = casts[static_cast<size_t>(current)];
  return true;
}

}  // namespace zarnik
