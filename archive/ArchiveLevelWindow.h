#pragma once
// The temperature and salinity levels of the stations a walk over the selection is about to
// visit. Each station's own statement would cost a round trip to a server per station; one
// statement here fetches the levels of a window of the stations that follow in the cast set,
// and the walk takes them from there.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace zarnik {

class TDataModule1;
struct TCast;

struct TArchiveLevel {
  double Pres = 0;
  double Temp = 0;
  double PSal = 0;
};

class TArchiveLevelWindow {
 public:
  // Stations per statement: a few hundred keep the round trips rare, and even stations of
  // thousands of levels far below the field limit of one result.
  static constexpr std::size_t kStations = 200;

  // The levels of `castID` (by pressure, as the station's own statement orders them). A
  // station not held is fetched with the stations that follow it in `casts`. Each station is
  // handed out once: a second visit reads the archive again. False when the statement failed.
  bool Take(TDataModule1& module, const std::vector<TCast>& casts, long long castID, std::vector<TArchiveLevel>& levels);
  void Clear() { held_.clear(); }
  // Statements run so far.
  long long Statements() const { return statements_; }

 private:
  std::unordered_map<long long, std::vector<TArchiveLevel>> held_;
  long long statements_ = 0;
};

}  // namespace zarnik
