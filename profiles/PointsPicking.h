#pragma once
// Picking profile points into the points file of the map run: the first pick after a close
// starts the file afresh, later picks from any profile window append to it.
#include <string>

namespace zarnik {

class TPointsPicking {
 public:
  // `fileOpen` is the program-wide flag telling whether the file is being collected.
  explicit TPointsPicking(bool& fileOpen) : fileOpen_(fileOpen) {}

  // Appends `line` to the file at `path`, creating it empty first when it is not open. A file
  // that cannot be created leaves the flag clear, so the next pick tries again; false with
  // `error` then and when the line cannot be appended.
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

}  // namespace zarnik
