/*
 * Builds one-placeholder fragments and turns bound values back into text: plain field text in
 * SqlValueText, and SQL literals put in place of each "?" in turn in InlineSql.
 */
#include "SqlFragment.h"

#include "common/NumberFormat.h"

namespace zarnik {

TSqlFragment Bound(TSqlValue value) { return TSqlFragment("?", {std::move(value)}); }

std::string SqlValueText(const TSqlValue& value) {
  if (const auto* i = std::get_if<long long>(&value)) return FormatInteger(*i);
  if (const auto* d = std::get_if<double>(&value)) return FormatGeneral(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  // The empty alternative (SQL NULL) gives empty text.
  return {};
}

std::string InlineSql(const TSqlFragment& fragment) {
  std::string out;
  size_t next = 0;
  for (char c : fragment.Text) {
    // A "?" with no value left to take is copied to the output as it is.
    if (c != '?' || next >= fragment.Params.size()) {
      out += c;
      continue;
    }
    const TSqlValue& value = fragment.Params[next++];
    if (const auto* s = std::get_if<std::string>(&value)) {
      out += '\'';
      for (char ch : *s) {
        out += ch;
        // Each single quote is doubled, e.g. it's becomes 'it''s'.
        if (ch == '\'') out += '\'';
      }
      out += '\'';
    } else if (std::holds_alternative<std::monostate>(value)) {
      out += "NULL";
    } else {
      out += SqlValueText(value);
    }
  }
  return out;
}

}  // namespace zarnik
