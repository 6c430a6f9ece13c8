#pragma once
// The levels of the stations a walk over the selection is about to visit. Each station's own
// statement would cost a round trip to a server per station and per level table; one
// statement here fetches the levels of a window of the stations that follow in the cast set,
// from the level table or from one parameter's table, and the walk takes them from there.
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Cast.h"

namespace zarnik {

class TDataModule1;
class TArchiveQuery;

class TArchiveLevelWindow {
 public:
  // Stations per statement: a few hundred keep the round trips rare, and even stations of
  // thousands of levels far below the field limit of one result.
  static constexpr std::size_t kStations = 200;

  // The temperature and salinity levels of `castID` (by pressure, as the station's own
  // statement orders them). A station not held is fetched with the stations that follow it
  // in `casts`. Each station is handed out once: a second visit reads the archive again.
  // A station with several rows of one pressure is read again by its own statement: which of
  // them comes first, the one the loaders keep, is what that statement gives, and a statement
  // over many stations may order them otherwise (a server's plan that sorts rather than read
  // the index does). False when a statement failed.
  bool Take(TDataModule1& module, const std::vector<TCast>& casts, long long castID, std::vector<TDepthTS>& levels);
  // The same for the levels of the parameter `code` (its own table), rows as the station's
  // own statement gives them. Each parameter has a window of its own, so the walk's stations
  // line up with the level table's window and each table costs one statement per window.
  bool TakeParam(TDataModule1& module, const std::vector<TCast>& casts, long long castID, const std::string& code,
                 std::vector<TDepthValue>& levels);
  void Clear() {
    held_.clear();
    heldParams_.clear();
  }
  // Statements run so far, of every table.
  long long Statements() const { return statements_; }

 private:
  template <typename Level, typename Fetch, typename FetchOne, typename ReadRow>
  bool TakeFrom(std::unordered_map<long long, std::vector<Level>>& held, const std::vector<TCast>& casts,
                long long castID, std::vector<Level>& levels, Fetch fetch, FetchOne fetchOne, ReadRow readRow,
                TArchiveQuery& query);

  std::unordered_map<long long, std::vector<TDepthTS>> held_;
  std::map<std::string, std::unordered_map<long long, std::vector<TDepthValue>>> heldParams_;
  long long statements_ = 0;
};

}  // namespace zarnik
