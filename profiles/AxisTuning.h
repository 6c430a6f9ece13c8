#pragma once
// What the axis dialog of a profile window changes, decided without a window: which window
// element records hand-set limits, the typed numbers and the label format.
#include <optional>
#include <string>

#include "profiles/TuneError.h"

namespace zarnik {

enum class TTunedAxis { Left, Top, Bottom, Extra };

// The element whose ManualLimits belongs to the axis: the left and the extra axes to the window
// element 0, the top axis to 1, the bottom axis to 2 (to 1 in a T-S diagram, whose only
// horizontal axis is the bottom one).
int AxisElementIndex(TTunedAxis axis, int windowCode);

// The texts of the dialog's controls when Apply is pressed.
struct TAxisTuneText {
  std::string Minimum;     // Edit1
  std::string Maximum;     // Edit2
  std::string Interval;    // Edit3
  std::string MinorTicks;  // Edit4
  std::string Digits;      // Edit5
};

struct TAxisTuneNumbers {
  double Minimum = 0;
  double Maximum = 0;
  double Increment = 0;
  int MinorTickCount = 0;
  std::string LabelFormat;
};

enum class TAxisApply { Ignored, Invalid, Ready };

struct TAxisTuneResult {
  TAxisApply Status = TAxisApply::Ignored;
  TAxisTuneNumbers Numbers;
  std::optional<TTuneError> Error;
};

// Apply is ignored while one of the first four edits is empty or a single blank. Every number
// is read before anything changes, so a bad field stops Apply at that field with nothing
// applied: limits in the wrong order, a negative interval or tick count are refused too.
TAxisTuneResult ReadAxisTuning(const TAxisTuneText& text, bool russian);

// "###0." followed by `digits` zeros; no digits, or a count that is not positive, keeps
// "###0.######".
std::string LabelFormatForDigits(const std::string& digitsText);

// What becomes of the axis' limits on Apply.
struct TAxisLimitsChange {
  bool SetLimits = true;          // the typed limits become the axis' limits
  bool ReturnToAutomatic = false; // back to automatic limits with 10-pixel offsets
  bool ManualLimits = false;      // the element's flag afterwards
};
// `autoChecked`: the "Limits auto" box; `manualBefore`: the element's flag before Apply;
// `axisAutomatic`: the axis scaled itself before Apply. An axis that scaled itself and stays
// automatic keeps doing so: freezing it at the limits shown would stop a depth axis from
// following the next station.
TAxisLimitsChange AxisLimitsChange(bool autoChecked, bool manualBefore, bool axisAutomatic);

}  // namespace zarnik
