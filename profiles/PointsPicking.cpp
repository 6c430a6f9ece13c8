#include "profiles/PointsPicking.h"

#include <cmath>
#include <vector>

#include "common/TextFile.h"

namespace zarnik {

namespace {
constexpr int kCodeTS = 7;
constexpr int kCodeTpotS = 8;
constexpr int kCodeXY = 47;
}  // namespace

bool TPointsPicking::EnsureOpen(const std::string& path, std::string* error) {
  if (fileOpen_) return true;
  if (!WriteTextFileAtomic(path, {}, error)) return false;
  fileOpen_ = true;
  return true;
}

bool TPointsPicking::Append(const std::string& path, const std::string& line, std::string* error) {
  return AppendTextLines(path, std::vector<std::string>{line}, error);
}

bool TPointsPicking::Pick(const std::string& path, const std::string& line, std::string* error) {
  return EnsureOpen(path, error) && Append(path, line, error);
}

bool ReadoutSetsPickedDepth(int windowCode, bool densityMode) {
  if (windowCode == kCodeTS || windowCode == kCodeTpotS) return true;
  if (windowCode == kCodeXY) return false;
  return !densityMode;
}

int BankDepthKey(double pickedDepth) { return static_cast<int>(std::lround(pickedDepth * 10)); }

std::optional<long long> BankLevelKey(const TPickedDepth& picked, bool pointsMode, int windowCode, bool densityMode,
                                      int castIndex) {
  if (!pointsMode || !ReadoutSetsPickedDepth(windowCode, densityMode)) return std::nullopt;
  if (picked.CastIndex < 0 || picked.CastIndex != castIndex) return std::nullopt;
  return BankDepthKey(picked.Depth);
}

}  // namespace zarnik
