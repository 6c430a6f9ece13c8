#include "FieldSplitter.h"

namespace zarnik {

std::string SplitField(std::string_view line, int& position, bool& endOfLine) {
  return std::string(SplitFieldView(line, position, endOfLine));
}

std::string_view SplitFieldView(std::string_view line, int& position, bool& endOfLine) {
  endOfLine = false;
  const int length = static_cast<int>(line.size());
  if (position < 1) position = 1;
  while (position <= length && (line[position - 1] == ' ' || line[position - 1] == '\t')) ++position;
  if (position > length) {
    position = 0;
    endOfLine = true;
    return {};
  }
  if (line[position - 1] == ',') {
    ++position;
    return {};
  }
  const int start = position;
  while (position <= length) {
    char c = line[position - 1];
    if (c == ' ' || c == ',' || c == '\t') break;
    ++position;
  }
  std::string_view field = line.substr(start - 1, position - start);
  if (position <= length && (line[position - 1] == ',' || line[position - 1] == '\t')) ++position;
  return field;
}

}  // namespace zarnik
