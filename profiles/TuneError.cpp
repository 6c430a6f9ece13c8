#include "profiles/TuneError.h"

#include "common/NumberFormat.h"

namespace zarnik {

namespace {

// "Field: 'text' - rule" in Russian, "Field: 'text' rule" in English, for the field's control.
TTuneError Rejected(const std::string& text, const TFieldCaption& field, bool russian, const char* russianRule,
                    const char* englishRule) {
  const std::string quoted = "'" + text + "'";
  return {field.Control, russian ? std::string(field.Russian) + ": " + quoted + " - " + russianRule
                                 : std::string(field.English) + ": " + quoted + " " + englishRule};
}

}  // namespace

std::optional<double> ParseTunedNumber(const std::string& text, const TFieldCaption& field, bool russian,
                                       std::optional<TTuneError>& error) {
  const auto value = ParseDouble(text);
  if (!value) error = Rejected(text, field, russian, "недопустимое число", "is not a valid floating point value");
  return value;
}

std::optional<long long> ParseTunedInteger(const std::string& text, const TFieldCaption& field, bool russian,
                                           std::optional<TTuneError>& error) {
  const auto value = ParseInteger(text);
  if (!value) error = Rejected(text, field, russian, "недопустимое целое число", "is not a valid integer value");
  return value;
}

TTuneError TunedValueOutOfRange(const std::string& text, const TFieldCaption& field, bool russian,
                                const char* russianRule, const char* englishRule) {
  return Rejected(text, field, russian, russianRule, englishRule);
}

}  // namespace zarnik
