#include "ScriptValue.h"

#include "common/NumberFormat.h"

namespace zarnik::scripter {

Value Value::Number(double value) {
  Value v;
  v.kind = Kind::Number;
  v.number = value;
  return v;
}

Value Value::Text(std::string value) {
  Value v;
  v.kind = Kind::Text;
  v.text = std::move(value);
  return v;
}

Value Value::Boolean(bool value) {
  Value v;
  v.kind = Kind::Boolean;
  v.number = value ? -1 : 0;
  return v;
}

Value Value::Object(std::shared_ptr<ScriptObject> value) {
  Value v;
  v.kind = Kind::Object;
  v.object = std::move(value);
  return v;
}

double Value::ToNumber() const {
  switch (kind) {
    case Kind::Empty: return 0;
    case Kind::Number:
    case Kind::Boolean: return number;
    case Kind::Text: {
      std::string lower;
      for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
      if (lower == "true") return -1;
      if (lower == "false") return 0;
      if (auto parsed = ParseDouble(text)) return *parsed;
      throw ScriptError{"\"" + text + "\" is not a number"};
    }
    case Kind::Object: break;
  }
  throw ScriptError{"an object is not a number"};
}

std::string Value::ToText() const {
  switch (kind) {
    case Kind::Empty: return "";
    case Kind::Number: return FormatGeneral(number);
    case Kind::Boolean: return number != 0 ? "True" : "False";
    case Kind::Text: return text;
    case Kind::Object: break;
  }
  throw ScriptError{"an object is not a text"};
}

bool Value::ToBool() const { return ToNumber() != 0; }

std::shared_ptr<ScriptObject> Value::ToObject() const {
  if (kind != Kind::Object || !object) throw ScriptError{"object expected, found " + Describe()};
  return object;
}

std::string Value::Describe() const {
  switch (kind) {
    case Kind::Empty: return "nothing";
    case Kind::Number: return "the number " + FormatGeneral(number);
    case Kind::Boolean: return number != 0 ? "True" : "False";
    case Kind::Text: return "the text \"" + text + "\"";
    case Kind::Object: return object ? "an object " + object->TypeName() : "Nothing";
  }
  return "?";
}

ArgumentList::ArgumentList(const std::vector<Argument>& arguments, std::vector<std::string> parameters,
                           const std::string& method)
    : parameters_(std::move(parameters)), values_(parameters_.size(), nullptr), method_(method) {
  size_t position = 0;
  for (const Argument& argument : arguments) {
    if (argument.name.empty()) {
      if (position >= parameters_.size()) throw ScriptError{method_ + ": too many arguments"};
      values_[position++] = &argument.value;
      continue;
    }
    size_t index = 0;
    while (index < parameters_.size() && parameters_[index] != argument.name) ++index;
    if (index == parameters_.size()) throw ScriptError{method_ + ": unknown argument " + argument.name};
    values_[index] = &argument.value;
  }
}

const Value* ArgumentList::Find(const std::string& parameter) const {
  for (size_t k = 0; k < parameters_.size(); ++k) {
    if (parameters_[k] == parameter) return values_[k];
  }
  return nullptr;
}

bool ArgumentList::Has(const std::string& parameter) const { return Find(parameter) != nullptr; }

double ArgumentList::Number(const std::string& parameter, double fallback) const {
  const Value* value = Find(parameter);
  return value ? value->ToNumber() : fallback;
}

std::string ArgumentList::Text(const std::string& parameter, const std::string& fallback) const {
  const Value* value = Find(parameter);
  return value ? value->ToText() : fallback;
}

bool ArgumentList::Bool(const std::string& parameter, bool fallback) const {
  const Value* value = Find(parameter);
  return value ? value->ToBool() : fallback;
}

const Value& ArgumentList::Required(const std::string& parameter) const {
  const Value* value = Find(parameter);
  if (!value) throw ScriptError{method_ + ": argument " + parameter + " missing"};
  return *value;
}

void ScriptObject::Unknown(const std::string& name) const {
  throw ScriptError{TypeName() + " has no member " + name};
}

}  // namespace zarnik::scripter
