#pragma once
// Picking profile points into the points file of the map run: the first pick after a close
// starts the file afresh, later picks from any profile window append to it.
#include <optional>
#include <string>

namespace zarnik {

class TPointsPicking {
 public:
  // `fileOpen` is the program-wide flag telling whether the file is being collected.
  explicit TPointsPicking(bool& fileOpen) : fileOpen_(fileOpen) {}

  // Starts the file empty at `path` unless it is being collected already. A file that cannot
  // be created leaves the flag clear, so the next pick tries again; false with `error` then.
  bool EnsureOpen(const std::string& path, std::string* error = nullptr);
  // Appends one picked point; false with `error` when the line cannot be written.
  bool Append(const std::string& path, const std::string& line, std::string* error = nullptr);
  // Both: a pick that has its point.
  bool Pick(const std::string& path, const std::string& line, std::string* error = nullptr);

  // The point tool was toggled, a profile window closes or the picked points were mapped.
  void Close() { fileOpen_ = false; }
  bool IsOpen() const { return fileOpen_; }

 private:
  bool& fileOpen_;
};

// Whether a point read-out remembers its depth for the source-data windows: only when the
// vertical axis shows depth (depth mode) or the points carry it (a T-S diagram). An X-Y
// diagram and density mode leave the last depth, and the bank is then positioned by station.
bool ReadoutSetsPickedDepth(int windowCode, bool densityMode);

// The bank's level key of a depth: tenths of a metre.
int BankDepthKey(double pickedDepth);

// The depth a read-out remembered, shared by every profile window, with the station it was
// read on.
struct TPickedDepth {
  float Depth = 0;
  int CastIndex = -1;
};

// The level key the personal bank's window is positioned on for the station `castIndex`: only
// with the point tool on, in a window whose read-outs remember depths, and when the depth was
// read on that very station; otherwise the window is positioned by station alone.
std::optional<long long> BankLevelKey(const TPickedDepth& picked, bool pointsMode, int windowCode, bool densityMode,
                                      int castIndex);

}  // namespace zarnik
