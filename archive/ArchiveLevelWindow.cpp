#include "ArchiveLevelWindow.h"

#include <unordered_set>

#include "archive/DataModule1.h"
#include "model/Cast.h"

namespace zarnik {

bool TArchiveLevelWindow::Take(TDataModule1& module, const std::vector<TCast>& casts, long long castID,
                               std::vector<TArchiveLevel>& levels) {
  levels.clear();
  auto found = held_.find(castID);
  if (found == held_.end()) {
    // What was held belongs to another part of the walk.
    held_.clear();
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
    if (!module.QueryTSOfCasts(window)) return false;
    for (long long id : window) held_[id];  // a station without levels is held empty
    TArchiveQuery& query = module.DataQry;
    const int castColumn = query.FieldIndex("ID_Cast");
    const int presColumn = query.FieldIndex("Pres");
    const int tempColumn = query.FieldIndex("Temp");
    const int salColumn = query.FieldIndex("PSal");
    for (query.First(); !query.Eof(); query.Next()) {
      const auto id = static_cast<long long>(query.FieldNumber(castColumn));
      held_[id].push_back({query.FieldNumber(presColumn), query.FieldNumber(tempColumn), query.FieldNumber(salColumn)});
    }
    query.Clear();
    found = held_.find(castID);
    if (found == held_.end()) return true;
  }
  levels = std::move(found->second);
  held_.erase(found);
  return true;
}

}  // namespace zarnik
