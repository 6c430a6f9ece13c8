#pragma once
// A value a tuning dialog cannot apply: the control it came from and the message to show.
#include <optional>
#include <string>

namespace zarnik {

struct TTuneError {
  std::string Control;  // object name of the edit, so the dialog can put the focus there
  std::string Message;  // in the interface language, naming the field by its caption
};

// A caption pair of a field, as the dialog shows it.
struct TFieldCaption {
  const char* Russian;
  const char* English;
  const char* Control;
};

// The number typed in a field, or the message naming the field. Blanks around the number are
// allowed; the decimal separator is always the point.
std::optional<double> ParseTunedNumber(const std::string& text, const TFieldCaption& field, bool russian,
                                       std::optional<TTuneError>& error);
std::optional<long long> ParseTunedInteger(const std::string& text, const TFieldCaption& field, bool russian,
                                           std::optional<TTuneError>& error);
// The message for a value that is a number but out of the field's range.
TTuneError TunedValueOutOfRange(const std::string& text, const TFieldCaption& field, bool russian,
                                const char* russianRule, const char* englishRule);

}  // namespace zarnik
