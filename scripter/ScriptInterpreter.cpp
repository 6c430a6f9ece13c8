/*
 * Runs a line-based script with Sub Main, Dim and Set statements. Run joins continued lines, skips
 * comments and Rem, and tracks the Sub Main block. It hands each statement inside that block to
 * Execute, collects errors as messages, and stops on a fatal one. Execute and Evaluate tokenize
 * one statement into tokens_ and parse it by recursive descent, with position_ as the cursor,
 * evaluating as they parse. Names resolve to object members, variables_, built-in functions and
 * the host's constants and CreateObject.
 */
#include "ScriptInterpreter.h"

#include <cmath>

#include "common/NumberFormat.h"

namespace zarnik::scripter {

std::string ScriptMessage::Format(const std::string& scriptName) const {
  std::string where = scriptName;
  if (line > 0) where += ", line " + std::to_string(line);
  std::string result = where + ": " + text;
  if (!statement.empty()) result += ": " + statement;
  return result;
}

namespace {

std::string Trimmed(std::string_view text) {
  // A string that is all whitespace gives an empty result.
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

// Lower-cased first words of a statement, for the block keywords.
std::vector<std::string> LeadingWords(const std::string& statement, size_t count) {
  // Stops as soon as `count` words are gathered. With count 2, "Sub   Main()" gives sub and
  // main().
  std::vector<std::string> words;
  std::string word;
  for (char c : statement) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word), word.clear();
      if (words.size() == count) return words;
    } else {
      word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  if (!word.empty() && words.size() < count) words.push_back(word);
  return words;
}

}  // namespace

bool ScriptInterpreter::Run(const std::vector<std::string>& lines) {
  bool inMain = false;
  bool sawMain = false;
  for (size_t index = 0; index < lines.size(); ++index) {
    int lineNumber = static_cast<int>(index + 1);
    // A statement is trimmed and not empty by the time LeadingWords runs, so words always has a
    // first entry.
    std::string statement = Trimmed(lines[index]);
    // A line ending in " _" goes on in the next line.
    while (statement.size() >= 2 && statement.back() == '_' && statement[statement.size() - 2] == ' ' &&
           index + 1 < lines.size()) {
      // Only the underscore is dropped; the space before it stays. For example, "a = 1 + _"
      // followed by "2" becomes "a = 1 + 2".
      statement.pop_back();
      statement += Trimmed(lines[++index]);
    }
    if (statement.empty() || statement[0] == '\'') continue;
    std::vector<std::string> words = LeadingWords(statement, 2);
    if (words[0] == "rem") continue;
    if (words[0] == "sub" && words.size() == 2) {
      // This accepts Sub Main, Sub Main() and Sub Main(args). Other Sub lines are skipped, and
      // their bodies fall under the outside-Main message.
      if (words[1] == "main" || words[1].rfind("main(", 0) == 0) {
        inMain = sawMain = true;
        continue;
      }
    }
    if (words[0] == "end" && words.size() == 2 && words[1] == "sub") {
      // The first End Sub after Sub Main ends the run; later lines are never read. An End Sub
      // closing another Sub is skipped.
      if (inMain) break;
      continue;
    }
    if (words[0] == "option") continue;  // Option Explicit and the like change nothing here
    if (!inMain) {
      // Statements outside Sub Main are reported without failing the run.
      messages_.push_back({lineNumber, statement, "statement outside Sub Main is not executed", false});
      continue;
    }
    try {
      Execute(statement);
    } catch (const ScriptError& error) {
      // A non-fatal error is recorded and the run goes on with the next line.
      messages_.push_back({lineNumber, statement, error.message, error.fatal});
      if (error.fatal) return false;
    }
  }
  if (!sawMain) {
    messages_.push_back({0, "", "the script has no Sub Main", true});
    return false;
  }
  return true;
}

std::optional<Value> ScriptInterpreter::Variable(const std::string& name) const {
  std::string lower;
  // Variables are stored under lower-cased names, so lookups ignore case.
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  auto found = variables_.find(lower);
  if (found == variables_.end()) return std::nullopt;
  return found->second;
}

Value ScriptInterpreter::Evaluate(std::string_view expression) {
  std::string error;
  // tokens_, position_ and depth_ are reused for every statement, so they are reset before each
  // parse.
  if (!Tokenize(expression, tokens_, error)) throw ScriptError{error};
  position_ = 0;
  depth_ = 0;
  Value value = ParseExpression();
  if (Peek().kind != Token::Kind::End) throw ScriptError{"unexpected \"" + Peek().text + "\""};
  return value;
}

void ScriptInterpreter::Execute(std::string_view statement) {
  std::string error;
  if (!Tokenize(statement, tokens_, error)) throw ScriptError{error};
  position_ = 0;
  depth_ = 0;
  ExecuteTokens();
}

const Token& ScriptInterpreter::Peek(size_t ahead) const {
  // Reading past the end keeps returning the last token, so lookahead never runs off the vector;
  // tokens_ must not be empty.
  size_t index = std::min(position_ + ahead, tokens_.size() - 1);
  return tokens_[index];
}

bool ScriptInterpreter::IsSymbol(const char* symbol, size_t ahead) const {
  const Token& token = Peek(ahead);
  return token.kind == Token::Kind::Symbol && token.text == symbol;
}

void ScriptInterpreter::Expect(const char* symbol) {
  if (!IsSymbol(symbol)) {
    std::string found = Peek().kind == Token::Kind::End ? "the end of the line" : "\"" + Peek().text + "\"";
    throw ScriptError{std::string("\"") + symbol + "\" expected, found " + found};
  }
  ++position_;
}

std::string ScriptInterpreter::ExpectIdentifier() {
  if (Peek().kind != Token::Kind::Identifier) throw ScriptError{"name expected"};
  return tokens_[position_++].lower;
}

void ScriptInterpreter::ExecuteTokens() {
  const Token& first = Peek();
  if (first.kind != Token::Kind::Identifier) throw ScriptError{"unknown statement"};
  // Dim takes a comma-separated list of names, each with an optional As type. Dim a, b As String
  // gives a an empty value and b "". Dim on an existing name resets it.
  if (first.lower == "dim") {
    ++position_;
    while (true) {
      std::string name = ExpectIdentifier();
      std::string type;
      if (Peek().kind == Token::Kind::Identifier && Peek().lower == "as") {
        ++position_;
        type = ExpectIdentifier();
      }
      if (type == "string") variables_[name] = Value::Text("");
      else if (type == "boolean") variables_[name] = Value::Boolean(false);
      else if (type == "object" || type == "variant" || type.empty()) variables_[name] = Value();
      else if (type == "double" || type == "single" || type == "integer" || type == "long") variables_[name] = Value::Number(0);
      else throw ScriptError{"unknown type " + type};
      if (!IsSymbol(",")) break;
      ++position_;
    }
    if (Peek().kind != Token::Kind::End) throw ScriptError{"unexpected \"" + Peek().text + "\""};
    return;
  }
  // With Set, the keyword is skipped and what follows must be an assignment.
  bool isSet = first.lower == "set";
  if (isSet) ++position_;
  // ParseTail resolves every part before the last one and leaves the last one open, so it can be
  // either assigned or called.
  Tail tail = ParseTail();
  if (IsSymbol("=")) {
    ++position_;
    Value value = ParseExpression();
    if (Peek().kind != Token::Kind::End) throw ScriptError{"unexpected \"" + Peek().text + "\""};
    Assign(tail, value, isSet);
    return;
  }
  if (isSet) throw ScriptError{"\"=\" expected after Set"};
  if (Peek().kind != Token::Kind::End) {
    // A call without parentheses: Name arg1, Name:=arg2 ...
    if (tail.parentheses) throw ScriptError{"unexpected \"" + Peek().text + "\""};
    // The rest of the line is the argument list, as in "Doc.Save "a.png", Type:=2". A call already
    // written with parentheses cannot take more.
    tail.arguments = ParseArguments(true);
    tail.parentheses = false;
  }
  // A lone name with no base, no parentheses and no arguments has no effect, so it is rejected.
  if (!tail.hasBase && !tail.parentheses && tail.arguments.empty()) {
    // A bare name on its own line does nothing in the script language; it is most likely a
    // mistyped statement.
    throw ScriptError{"unknown statement"};
  }
  Resolve(tail);
}

// For doc.PageSetup.Width the loop resolves doc and then doc.PageSetup through Member. It returns
// Width with that object as its base.
ScriptInterpreter::Tail ScriptInterpreter::ParseTail() {
  Tail tail;
  if (Peek().kind != Token::Kind::Identifier) throw ScriptError{"name expected"};
  tail.written = Peek().text;
  tail.name = tokens_[position_++].lower;
  if (IsSymbol("(")) {
    tail.arguments = ParseArguments(false);
    tail.parentheses = true;
  }
  while (IsSymbol(".")) {
    Value base = Resolve(tail);
    ++position_;
    Tail next;
    next.hasBase = true;
    next.base = std::move(base);
    if (Peek().kind != Token::Kind::Identifier) throw ScriptError{"member name expected after \".\""};
    next.written = Peek().text;
    next.name = tokens_[position_++].lower;
    if (IsSymbol("(")) {
      next.arguments = ParseArguments(false);
      next.parentheses = true;
    }
    tail = std::move(next);
  }
  return tail;
}

std::vector<Argument> ScriptInterpreter::ParseArguments(bool untilEnd) {
  std::vector<Argument> arguments;
  if (!untilEnd) Expect("(");
  auto atClose = [&] { return untilEnd ? Peek().kind == Token::Kind::End : IsSymbol(")"); };
  if (!atClose()) {
    while (true) {
      Argument argument;
      // A name followed by := starts a named argument; otherwise the argument is positional.
      if (Peek().kind == Token::Kind::Identifier && IsSymbol(":=", 1)) {
        argument.name = Peek().lower;
        position_ += 2;
      }
      argument.value = ParseExpression();
      arguments.push_back(std::move(argument));
      if (!IsSymbol(",")) break;
      ++position_;
    }
  }
  // Without parentheses, the arguments must run to the end of the line.
  if (!untilEnd) Expect(")");
  else if (Peek().kind != Token::Kind::End) throw ScriptError{"unexpected \"" + Peek().text + "\""};
  return arguments;
}

Value ScriptInterpreter::Resolve(const Tail& tail) {
  // A member is looked up on the base object, which must hold an object.
  if (tail.hasBase) return tail.base.ToObject()->Member(tail.name, tail.arguments, tail.parentheses);
  auto variable = variables_.find(tail.name);
  if (variable != variables_.end()) {
    // A variable followed by parentheses is treated as a collection: docs(1) becomes docs.Item(1).
    if (!tail.parentheses) return variable->second;
    // Collection(…) is the collection's item.
    return variable->second.ToObject()->Member("item", tail.arguments, true);
  }
  bool found = false;
  // Variables come first, so a variable named Abs hides the built-in.
  Value result = Builtin(tail.name, tail.arguments, found);
  if (found) return result;
  // True, False, Nothing and the host's constants are matched only when written without
  // parentheses.
  if (!tail.parentheses) {
    if (tail.name == "true") return Value::Boolean(true);
    if (tail.name == "false") return Value::Boolean(false);
    if (tail.name == "nothing") return Value::Object(nullptr);
    if (auto constant = host_.Constant(tail.name)) return *constant;
  }
  throw ScriptError{"unknown name " + tail.written};
}

void ScriptInterpreter::Assign(const Tail& tail, const Value& value, bool isSet) {
  // Set takes only objects, and a plain assignment takes only non-objects. A call form such as
  // x(1) cannot be assigned.
  if (isSet && value.kind != Value::Kind::Object) throw ScriptError{"Set needs an object, found " + value.Describe()};
  if (!isSet && value.kind == Value::Kind::Object) throw ScriptError{"an object is assigned only with Set"};
  if (tail.parentheses) throw ScriptError{"cannot assign to " + tail.written + "(...)"};
  if (tail.hasBase) {
    tail.base.ToObject()->SetMember(tail.name, value);
    return;
  }
  // The literals and the host's constants are read-only.
  if (tail.name == "true" || tail.name == "false" || host_.Constant(tail.name)) {
    throw ScriptError{"cannot assign to " + tail.written};
  }
  // String and Boolean variables keep their kind and convert the new value. After Dim s As String,
  // s = 5 stores "5".
  auto existing = variables_.find(tail.name);
  // A String variable keeps holding texts, as the language converts on assignment.
  if (existing != variables_.end() && existing->second.kind == Value::Kind::Text && value.kind != Value::Kind::Text) {
    existing->second = Value::Text(value.ToText());
    return;
  }
  if (existing != variables_.end() && existing->second.kind == Value::Kind::Boolean) {
    existing->second = Value::Boolean(value.ToBool());
    return;
  }
  // Any other variable takes the new value and its kind, and an unknown name becomes a new
  // variable.
  variables_[tail.name] = value;
}

Value ScriptInterpreter::Builtin(const std::string& name, const std::vector<Argument>& arguments, bool& found) {
  found = true;
  // Reads a positional argument as a number and rejects named ones.
  auto number = [&](size_t index) {
    if (index >= arguments.size()) throw ScriptError{name + ": argument missing"};
    if (!arguments[index].name.empty()) throw ScriptError{name + ": takes no named arguments"};
    return arguments[index].value.ToNumber();
  };
  if (name == "createobject") {
    if (arguments.size() != 1) throw ScriptError{"CreateObject takes one argument"};
    return host_.CreateObject(arguments[0].value.ToText());
  }
  if (name == "round") {
    // The language rounds halves to the even neighbour.
    double digits = arguments.size() > 1 ? number(1) : 0;
    // Digits defaults to 0. Round(2.5) gives 2, and Round(0.125, 2) rounds 12.5 to 12, giving
    // 0.12.
    double scale = std::pow(10.0, digits);
    return Value::Number(RoundHalfEven(number(0) * scale) / scale);
  }
  if (name == "abs") return Value::Number(std::fabs(number(0)));
  if (name == "sqr") return Value::Number(std::sqrt(number(0)));
  // Int floors and Fix truncates, so Int(-2.5) is -3 and Fix(-2.5) is -2.
  if (name == "int") return Value::Number(std::floor(number(0)));
  if (name == "fix") return Value::Number(std::trunc(number(0)));
  if (name == "cdbl") return Value::Number(number(0));
  if (name == "cstr") {
    if (arguments.size() != 1) throw ScriptError{"CStr takes one argument"};
    return Value::Text(arguments[0].value.ToText());
  }
  found = false;
  return Value();
}

namespace {

struct Nesting {
  int& depth;
  // The constructor undoes its own increment before throwing, because the destructor does not run
  // when a constructor throws.
  explicit Nesting(int& d) : depth(d) {
    if (++depth > 200) {
      --depth;
      throw ScriptError{"expression nested too deeply"};
    }
  }
  ~Nesting() { --depth; }
};

}  // namespace

Value ScriptInterpreter::ParseExpression() {
  // Parenthesised sub-expressions re-enter here, so each level counts toward the 200 limit.
  Nesting nesting(depth_);
  return ParseConcatenation();
}

// Precedence runs from lowest to highest: &, then + and -, then *, / and \, then unary signs, then
// ^. Each level loops left to right.
Value ScriptInterpreter::ParseConcatenation() {
  Value left = ParseAdditive();
  while (IsSymbol("&")) {
    ++position_;
    Value right = ParseAdditive();
    // & always joins texts and converts numbers with ToText.
    left = Value::Text(left.ToText() + right.ToText());
  }
  return left;
}

Value ScriptInterpreter::ParseAdditive() {
  Value left = ParseMultiplicative();
  while (IsSymbol("+") || IsSymbol("-")) {
    bool plus = IsSymbol("+");
    ++position_;
    Value right = ParseMultiplicative();
    // + joins two texts; any other mix is added or subtracted as numbers through ToNumber.
    if (plus && left.kind == Value::Kind::Text && right.kind == Value::Kind::Text) {
      left = Value::Text(left.text + right.text);
    } else {
      left = Value::Number(plus ? left.ToNumber() + right.ToNumber() : left.ToNumber() - right.ToNumber());
    }
  }
  return left;
}

Value ScriptInterpreter::ParseMultiplicative() {
  Value left = ParseUnary();
  while (IsSymbol("*") || IsSymbol("/") || IsSymbol("\\")) {
    std::string op = Peek().text;
    ++position_;
    double right = ParseUnary().ToNumber();
    double value = left.ToNumber();
    if (op == "*") {
      left = Value::Number(value * right);
    } else {
      if (right == 0) throw ScriptError{"division by zero"};
      left = Value::Number(op == "/" ? value / right : std::trunc(RoundHalfEven(value) / RoundHalfEven(right)));
    }
  }
  return left;
}

Value ScriptInterpreter::ParseUnary() {
  // Counted here as well, because a chain such as - - - x recurses without passing through
  // ParseExpression.
  Nesting nesting(depth_);
  if (IsSymbol("-")) {
    ++position_;
    return Value::Number(-ParseUnary().ToNumber());
  }
  if (IsSymbol("+")) {
    ++position_;
    return Value::Number(ParseUnary().ToNumber());
  }
  return ParsePower();
}

Value ScriptInterpreter::ParsePower() {
  Value left = ParsePrimary();
  while (IsSymbol("^")) {
    ++position_;
    // Unary signs bind looser than ^, so -2^2 is -4. The exponent is a primary, so 2^-1 is
    // rejected at the minus. Chains group to the left: 2^3^2 is 64.
    double exponent = ParsePrimary().ToNumber();
    left = Value::Number(std::pow(left.ToNumber(), exponent));
  }
  return left;
}

Value ScriptInterpreter::ParsePrimary() {
  const Token& token = Peek();
  switch (token.kind) {
    case Token::Kind::Number:
      ++position_;
      return Value::Number(token.number);
    case Token::Kind::Text:
      ++position_;
      return Value::Text(token.text);
    case Token::Kind::Identifier:
      // An identifier starts a tail, which here is always resolved to a value.
      return Resolve(ParseTail());
    case Token::Kind::Symbol:
      if (token.text == "(") {
        ++position_;
        Value inner = ParseExpression();
        Expect(")");
        return inner;
      }
      throw ScriptError{"unexpected \"" + token.text + "\""};
    case Token::Kind::End:
      break;
  }
  // Reached when the line ends where a value is needed, as in "x =".
  throw ScriptError{"expression expected"};
}

}  // namespace zarnik::scripter
