#pragma once
// Splits one statement of the script into tokens.
#include <string>
#include <string_view>
#include <vector>

namespace zarnik::scripter {

struct Token {
  enum class Kind { Identifier, Number, Text, Symbol, End };
  Kind kind = Kind::End;
  std::string text;   // identifier as written, symbol, or the literal's content
  std::string lower;  // identifier in lower case
  double number = 0;
};

// Returns false with `error` for an unclosed string or a character the language does not
// have. A quote (') outside a string starts a comment.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error);

}  // namespace zarnik::scripter
