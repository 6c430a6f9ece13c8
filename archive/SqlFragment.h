#pragma once
// A piece of statement text with the values of its "?" placeholders. Texts that come from
// users, lists or data files travel as values, never inside the text, so they cannot change
// a statement's structure.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zarnik {

using TSqlValue = std::variant<std::monostate, long long, double, std::string>;

struct TSqlFragment {
  std::string Text;
  std::vector<TSqlValue> Params;

  TSqlFragment() = default;
  TSqlFragment(const char* text) : Text(text) {}  // NOLINT: literal pieces join implicitly
  TSqlFragment(std::string text) : Text(std::move(text)) {}  // NOLINT
  TSqlFragment(std::string text, std::vector<TSqlValue> params)
      : Text(std::move(text)), Params(std::move(params)) {}

  TSqlFragment& operator+=(const TSqlFragment& other) {
    Text += other.Text;
    Params.insert(Params.end(), other.Params.begin(), other.Params.end());
    return *this;
  }
  friend TSqlFragment operator+(TSqlFragment a, const TSqlFragment& b) {
    a += b;
    return a;
  }
  bool operator==(const TSqlFragment& other) const = default;
};

// A placeholder with its value.
TSqlFragment Bound(TSqlValue value);

// The text with every placeholder replaced by its value written as a literal ('...' with
// doubled quotes for text). For reading and comparing statements only; statements run with
// bound values.
std::string InlineSql(const TSqlFragment& fragment);

// The text of a value as the archive's field readers give it.
std::string SqlValueText(const TSqlValue& value);

}  // namespace zarnik
