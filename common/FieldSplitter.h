#pragma once
#include <string>
#include <string_view>

namespace zarnik {

// Reads one field of a data-file line. `position` is 1-based; it is set to 0 and
// `endOfLine` to true when no field remains. Blanks and tabs before a field are skipped;
// a comma ends a field (an empty one when it comes first); a comma or tab that ends a
// field is consumed, a blank is not. So "a,,b" and "a  ,b" both give a, "", b.
std::string SplitField(std::string_view line, int& position, bool& endOfLine);
// The same field as a view into `line`, for readers that convert it at once.
std::string_view SplitFieldView(std::string_view line, int& position, bool& endOfLine);

}  // namespace zarnik
