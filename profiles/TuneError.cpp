#include "profiles/TuneError.h"

#include "common/NumberFormat.h"

namespace zarnik {

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TTuneError Make(const TFieldCaption& field, std::string message) { return {field.Control, std::move(message)}; }

}  // namespace

std::optional<double> ParseTunedNumber(const std::string& text, const TFieldCaption& field, bool russian,
                                       std::optional<TTuneError>& error) {
  const auto value = ParseDouble(text);
  if (!value) {
    error = Make(field, russian ? std::string(field.Russian) + ": " + Quoted(text) + " - недопустимое число"
                                : std::string(field.English) + ": " + Quoted(text) + " is not a valid floating point value");
  }
  return value;
}

std::optional<long long> ParseTunedInteger(const std::string& text, const TFieldCaption& field, bool russian,
                                           std::optional<TTuneError>& error) {
  const auto value = ParseInteger(text);
  if (!value) {
    error = Make(field, russian ? std::string(field.Russian) + ": " + Quoted(text) + " - недопустимое целое число"
                                : std::string(field.English) + ": " + Quoted(text) + " is not a valid integer value");
  }
  return value;
}

TTuneError TunedValueOutOfRange(const std::string& text, const TFieldCaption& field, bool russian,
                                const char* russianRule, const char* englishRule) {
  return Make(field, russian ? std::string(field.Russian) + ": " + Quoted(text) + " - " + russianRule
                             : std::string(field.English) + ": " + Quoted(text) + " " + englishRule);
}

}  // namespace zarnik
