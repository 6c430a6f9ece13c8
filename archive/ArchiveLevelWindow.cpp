#include "ArchiveLevelWindow.h"

#include <unordered_set>

#include "archive/DataModule1.h"

namespace zarnik {

template <typename Level, typename Fetch, typename FetchOne, typename ReadRow>
bool TArchiveLevelWindow::TakeFrom(std::unordered_map<long long, std::vector<Level>>& held,
                                   const std::vector<TCast>& casts, long long castID, std::vector<Level>& levels,
                                   Fetch fetch, FetchOne fetchOne, ReadRow readRow, TArchiveQuery& query) {
  levels.clear();
  auto found = held.find(castID);
  if (found == held.end()) {
    // What was held belongs to another part of the walk.
    held.clear();
    std::vector<long long> window{castID};
    std::unordered_set<long long> chosen{castID};
    size_t start = casts.size();
    for (size_t i = 0; i < casts.size(); ++i) {
      if (casts[i].CastID == castID) {
        start = i + 1;
        break;
      }
    }
    for (size_t i = start; i < casts.size() && window.size() < kStations; ++i) {
      if (chosen.insert(casts[i].CastID).second) window.push_back(casts[i].CastID);
    }
    ++statements_;
    if (!fetch(window)) return false;
    for (long long id : window) held[id];  // a station without levels is held empty
    // The rows come by station, then pressure: the columns are the station, the pressure
    // and the values, by position (a server names its columns in lower case), as in the
    // station's own statement.
    for (query.First(); !query.Eof(); query.Next()) {
      held[static_cast<long long>(query.FieldNumber(0))].push_back(readRow(query));
    }
    query.Clear();
    found = held.find(castID);
    if (found == held.end()) return true;
  }
  levels = std::move(found->second);
  held.erase(found);
  // The rows are by pressure, so a repeated one is next to its twin.
  for (size_t i = 1; i < levels.size(); ++i) {
    if (levels[i].Depth != levels[i - 1].Depth) continue;
    levels.clear();
    ++statements_;
    if (!fetchOne(castID)) return false;
    for (query.First(); !query.Eof(); query.Next()) levels.push_back(readRow(query));
    query.Clear();
    break;
  }
  return true;
}

bool TArchiveLevelWindow::Take(TDataModule1& module, const std::vector<TCast>& casts, long long castID,
                               std::vector<TDepthTS>& levels) {
  return TakeFrom(
      held_, casts, castID, levels, [&](const std::vector<long long>& window) { return module.QueryTSOfCasts(window); },
      [&](long long id) { return module.QueryTS(id); },
      [](const TArchiveQuery& query) {
        return TDepthTS{query.FieldNumber(1), query.FieldNumber(2), query.FieldNumber(3)};
      },
      module.DataQry);
}

bool TArchiveLevelWindow::TakeParam(TDataModule1& module, const std::vector<TCast>& casts, long long castID,
                                    const std::string& code, std::vector<TDepthValue>& levels) {
  return TakeFrom(
      heldParams_[code], casts, castID, levels,
      [&](const std::vector<long long>& window) { return module.QueryParamOfCasts(window, code); },
      [&](long long id) { return module.QueryParam(id, code); },
      [](const TArchiveQuery& query) { return TDepthValue{query.FieldNumber(1), query.FieldNumber(2)}; },
      module.DataQry);
}

}  // namespace zarnik
