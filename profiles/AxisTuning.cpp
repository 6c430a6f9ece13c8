#include "profiles/AxisTuning.h"

#include <cmath>

#include "common/NumberFormat.h"

namespace zarnik {

namespace {

constexpr TFieldCaption kMinimum{"Минимум", "Minimum", "Edit1"};
constexpr TFieldCaption kMaximum{"Максимум", "Maximum", "Edit2"};
constexpr TFieldCaption kInterval{"Интервал", "Interval", "Edit3"};
constexpr TFieldCaption kMinorTicks{"К-во делений", "Minor ticks amount", "Edit4"};
constexpr TFieldCaption kDigits{"К-во разрядов", "Digit amount", "Edit5"};

constexpr const char* kDefaultFormat = "###0.######";

bool Missing(const std::string& text) { return text.empty() || text == " "; }

bool IsTSDiagram(int code) { return code == 7 || code == 8; }

}  // namespace

int AxisElementIndex(TTunedAxis axis, int windowCode) {
  switch (axis) {
    case TTunedAxis::Top:
      return 1;
    case TTunedAxis::Bottom:
      return IsTSDiagram(windowCode) ? 1 : 2;
    case TTunedAxis::Left:
    case TTunedAxis::Extra:
      break;
  }
  return 0;
}

std::string LabelFormatForDigits(const std::string& digitsText) {
  if (digitsText.find_first_not_of(" \t") == std::string::npos) return kDefaultFormat;
  const auto digits = ParseInteger(digitsText);
  if (!digits || *digits <= 0) return kDefaultFormat;
  return "###0." + std::string(static_cast<size_t>(*digits), '0');
}

TAxisTuneResult ReadAxisTuning(const TAxisTuneText& text, bool russian) {
  TAxisTuneResult result;
  if (Missing(text.Minimum) || Missing(text.Maximum) || Missing(text.Interval) || Missing(text.MinorTicks))
    return result;
  result.Status = TAxisApply::Invalid;
  std::optional<TTuneError>& error = result.Error;
  const auto minimum = ParseTunedNumber(text.Minimum, kMinimum, russian, error);
  if (!minimum) return result;
  const auto maximum = ParseTunedNumber(text.Maximum, kMaximum, russian, error);
  if (!maximum) return result;
  if (*minimum > *maximum) {
    error = TunedValueOutOfRange(text.Maximum, kMaximum, russian, "меньше минимума", "is less than the minimum");
    return result;
  }
  const auto interval = ParseTunedNumber(text.Interval, kInterval, russian, error);
  if (!interval) return result;
  if (*interval < 0) {
    error = TunedValueOutOfRange(text.Interval, kInterval, russian, "не может быть отрицательным", "must not be negative");
    return result;
  }
  const auto ticks = ParseTunedInteger(text.MinorTicks, kMinorTicks, russian, error);
  if (!ticks) return result;
  if (*ticks < 0 || *ticks > 100) {
    error = TunedValueOutOfRange(text.MinorTicks, kMinorTicks, russian, "должно быть от 0 до 100", "must be from 0 to 100");
    return result;
  }
  if (text.Digits.find_first_not_of(" \t") != std::string::npos) {
    const auto digits = ParseTunedInteger(text.Digits, kDigits, russian, error);
    if (!digits) return result;
    if (*digits > 15) {
      error = TunedValueOutOfRange(text.Digits, kDigits, russian, "должно быть не больше 15", "must not exceed 15");
      return result;
    }
  }
  result.Status = TAxisApply::Ready;
  result.Numbers = {*minimum, *maximum, *interval, static_cast<int>(*ticks), LabelFormatForDigits(text.Digits)};
  return result;
}

TAxisLimitsChange AxisLimitsChange(bool autoChecked, bool manualBefore, bool axisAutomatic) {
  TAxisLimitsChange change;
  change.ManualLimits = !autoChecked;
  change.ReturnToAutomatic = autoChecked && manualBefore;
  change.SetLimits = !(autoChecked && axisAutomatic);
  return change;
}

}  // namespace zarnik
