#pragma once
// Paradox tables (.db) read and written with pxlib.
#include <string>
#include <vector>

#include "archive/SqlFragment.h"

namespace zarnik {

enum class TParadoxType { Alpha, Date, Short, Long, Number, Logical, Time, Timestamp, AutoInc };

struct TParadoxField {
  std::string Name;
  TParadoxType Type = TParadoxType::Alpha;
  int Length = 0;  // characters for Alpha; other types take their own size
};

// Values as the program holds them: texts in UTF-8, dates as day counts (days since 30
// December 1899), times as fractions of a day, NULL as an empty value.
struct TParadoxTable {
  std::vector<TParadoxField> Fields;
  std::vector<std::vector<TSqlValue>> Rows;
};

bool ReadParadoxTable(const std::string& path, TParadoxTable& table, std::string* error = nullptr);

// Writes a new table (texts in cp1251, cut to their field length) through a temporary file
// renamed into place, so a failed write leaves an existing file as it was.
bool WriteParadoxTable(const std::string& path, const TParadoxTable& table, std::string* error = nullptr);

}  // namespace zarnik
