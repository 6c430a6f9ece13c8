#pragma once
// The archive parameter codes the exchange formats' own names map to, with the units each
// accepts, and the code a name the table does not know gets.
#include <string>
#include <string_view>
#include <vector>

namespace zarnik {

struct TParameterMapping {
  std::string_view Code;        // archive parameter code
  int Rank = 1;                 // when two columns give the code, the lower rank keeps it
  std::string_view OtherCode;   // the code of the column that lost it
  std::vector<std::string_view> Units;  // accepted unit texts, upper case; empty = any
};

// The mapping of a WHP-Exchange parameter name ("CTDTMP", "SALNTY", ...); nullptr for a name
// the table does not hold.
const TParameterMapping* WhpParameterMapping(std::string_view name);

// Whether `unit` (any case, surrounding blanks ignored) is one `mapping` accepts.
bool UnitAccepted(const TParameterMapping& mapping, std::string_view unit);

// A code made of the name's letters and digits ("CFC-11" -> "CFC_11"), which the archive can
// use as a table name; "P" is put in front of a leading digit.
std::string PlainCode(std::string_view name);

// `code`, or `code` with "_2", "_3", ... when a parameter of `taken` has it already.
std::string UniqueCode(const std::string& code, const std::vector<std::string>& taken);

}  // namespace zarnik
