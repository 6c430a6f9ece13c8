#pragma once
// Values of the script language: empty, number, text, Boolean (True is -1) and objects.
#include <memory>
#include <string>
#include <vector>

namespace zarnik::scripter {

class ScriptObject;

// A failure while executing one statement. Fatal failures (a missing or malformed input file,
// a grid that cannot be made) stop the run; the others are reported and the run goes on.
struct ScriptError {
  std::string message;
  bool fatal = false;
};

struct Value {
  enum class Kind { Empty, Number, Text, Boolean, Object };
  Kind kind = Kind::Empty;
  double number = 0;
  std::string text;
  std::shared_ptr<ScriptObject> object;

  static Value Number(double value);
  static Value Text(std::string value);
  static Value Boolean(bool value);
  static Value Object(std::shared_ptr<ScriptObject> value);

  double ToNumber() const;  // throws ScriptError for texts that are not numbers and objects
  std::string ToText() const;
  bool ToBool() const;
  std::shared_ptr<ScriptObject> ToObject() const;  // throws ScriptError when not an object
  std::string Describe() const;
};

struct Argument {
  std::string name;  // lower case; empty for a positional argument
  Value value;
};

// Matches the arguments of a call to the parameters of a method (names in lower case, in
// their positional order). An argument that names no parameter is an error.
class ArgumentList {
 public:
  ArgumentList(const std::vector<Argument>& arguments, std::vector<std::string> parameters,
               const std::string& method);
  bool Has(const std::string& parameter) const;
  const Value* Find(const std::string& parameter) const;
  double Number(const std::string& parameter, double fallback) const;
  std::string Text(const std::string& parameter, const std::string& fallback) const;
  bool Bool(const std::string& parameter, bool fallback) const;
  // Throws when the parameter was not given.
  const Value& Required(const std::string& parameter) const;

 private:
  std::vector<std::string> parameters_;
  std::vector<const Value*> values_;
  std::string method_;
};

class ScriptObject {
 public:
  virtual ~ScriptObject() = default;
  virtual std::string TypeName() const = 0;
  // Reads a property or calls a method (`name` in lower case). Throws ScriptError for a
  // member the object does not have.
  virtual Value Member(const std::string& name, const std::vector<Argument>& arguments, bool parentheses) = 0;
  virtual void SetMember(const std::string& name, const Value& value) = 0;

 protected:
  [[noreturn]] void Unknown(const std::string& name) const;
};

}  // namespace zarnik::scripter
