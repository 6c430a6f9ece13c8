#include "ScriptLexer.h"

#include <cctype>

#include "common/NumberFormat.h"

namespace zarnik::scripter {

namespace {

bool IdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '\'') break;
    Token token;
    if (c == '"') {
      // Two quotes inside a literal stand for one.
      std::string text;
      size_t j = i + 1;
      bool closed = false;
      while (j < line.size()) {
        if (line[j] == '"') {
          if (j + 1 < line.size() && line[j + 1] == '"') {
            text.push_back('"');
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        text.push_back(line[j++]);
      }
      if (!closed) {
        error = "unclosed string";
        return false;
      }
      token.kind = Token::Kind::Text;
      token.text = std::move(text);
      i = j + 1;
    } else if (Digit(c) || (c == '.' && i + 1 < line.size() && Digit(line[i + 1]) &&
                            (tokens.empty() || tokens.back().kind == Token::Kind::Symbol))) {
      size_t j = i;
      while (j < line.size() && (Digit(line[j]) || line[j] == '.')) ++j;
      if (j < line.size() && (line[j] == 'e' || line[j] == 'E')) {
        size_t k = j + 1;
        if (k < line.size() && (line[k] == '+' || line[k] == '-')) ++k;
        if (k < line.size() && Digit(line[k])) {
          j = k;
          while (j < line.size() && Digit(line[j])) ++j;
        }
      }
      std::string text(line.substr(i, j - i));
      auto value = ParseDouble(text);
      if (!value) {
        error = "bad number " + text;
        return false;
      }
      token.kind = Token::Kind::Number;
      token.text = text;
      token.number = *value;
      i = j;
    } else if (IdentifierStart(c)) {
      size_t j = i;
      while (j < line.size() && IdentifierChar(line[j])) ++j;
      token.kind = Token::Kind::Identifier;
      token.text = std::string(line.substr(i, j - i));
      for (char ch : token.text) token.lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
      i = j;
      // "Rem" starts a comment like the quote does.
      if (token.lower == "rem" && tokens.empty()) break;
    } else {
      static const char* kPairs[] = {":=", "<>", "<=", ">="};
      token.kind = Token::Kind::Symbol;
      for (const char* pair : kPairs) {
        if (line.substr(i, 2) == pair) token.text = pair;
      }
      if (token.text.empty()) {
        if (std::string_view("()., =+-*/&^\\<>:").find(c) == std::string_view::npos) {
          error = std::string("unexpected character '") + c + "'";
          return false;
        }
        token.text = std::string(1, c);
      }
      i += token.text.size();
    }
    tokens.push_back(std::move(token));
  }
  Token end;
  end.kind = Token::Kind::End;
  tokens.push_back(end);
  return true;
}

}  // namespace zarnik::scripter
