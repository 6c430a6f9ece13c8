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

bool TPointsPicking::Pick(const std::string& path, const std::string& line, std::string* error) {
  if (!fileOpen_) {
    if (!WriteTextFileAtomic(path, {}, error)) return false;
    fileOpen_ = true;
  }
  return AppendTextLines(path, std::vector<std::string>{line}, error);
}

bool ReadoutSetsPickedDepth(int windowCode, bool densityMode) {
  if (windowCode == kCodeTS || windowCode == kCodeTpotS) return true;
  if (windowCode == kCodeXY) return false;
  return !densityMode;
}

int BankDepthKey(double pickedDepth) { return static_cast<int>(std::lround(pickedDepth * 10)); }

}  // namespace zarnik
