#pragma once
// Executes the statements of a script's Sub Main one line at a time: Dim, Set, assignments
// to variables and properties, and calls with positional and named arguments.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scripter/ScriptLexer.h"
#include "scripter/ScriptValue.h"

namespace zarnik::scripter {

struct ScriptMessage {
  int line = 0;           // 1-based line of the script; 0 for the script as a whole
  std::string statement;  // the line's text
  std::string text;
  bool fatal = false;
  std::string Format(const std::string& scriptName) const;
};

// What the interpreter cannot know by itself: the objects CreateObject makes and the named
// constants of the object library.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual Value CreateObject(const std::string& progId) = 0;
  virtual std::optional<Value> Constant(const std::string& lowerName) const = 0;
};

class ScriptInterpreter {
 public:
  explicit ScriptInterpreter(ScriptHost& host) : host_(host) {}

  // Runs Sub Main of the script. Returns false when a fatal error stopped it; the other
  // problems are in Messages() with their line numbers and the run went on after them.
  bool Run(const std::vector<std::string>& lines);
  const std::vector<ScriptMessage>& Messages() const { return messages_; }

  // Evaluates one expression with the current variables (throws ScriptError).
  Value Evaluate(std::string_view expression);
  // Executes one statement (throws ScriptError).
  void Execute(std::string_view statement);
  std::optional<Value> Variable(const std::string& name) const;

 private:
  struct Tail {
    bool hasBase = false;
    Value base;
    std::string name;  // lower case
    std::string written;
    std::vector<Argument> arguments;
    bool parentheses = false;
  };

  void ExecuteTokens();
  const Token& Peek(size_t ahead = 0) const;
  bool IsSymbol(const char* symbol, size_t ahead = 0) const;
  void Expect(const char* symbol);
  std::string ExpectIdentifier();
  Tail ParseTail();
  std::vector<Argument> ParseArguments(bool untilEnd);
  Value Resolve(const Tail& tail);
  void Assign(const Tail& tail, const Value& value, bool isSet);
  Value Builtin(const std::string& name, const std::vector<Argument>& arguments, bool& found);
  Value ParseExpression();
  Value ParseConcatenation();
  Value ParseAdditive();
  Value ParseMultiplicative();
  Value ParseUnary();
  Value ParsePower();
  Value ParsePrimary();

  ScriptHost& host_;
  std::map<std::string, Value> variables_;
  std::vector<ScriptMessage> messages_;
  std::vector<Token> tokens_;
  size_t position_ = 0;
  int depth_ = 0;  // nesting of parentheses and calls, bounded so that no line exhausts the stack
};

}  // namespace zarnik::scripter
