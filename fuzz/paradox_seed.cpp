// Writes a small bank table with every field type as a seed of the Paradox fuzz target.
#include <cstdio>

#include "archive/ParadoxTable.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  using T = zarnik::TParadoxType;
  zarnik::TParadoxTable table;
  table.Fields = {{"Name", T::Alpha, 8}, {"Day", T::Date}, {"Count", T::Short}, {"Id", T::Long},
                  {"Value", T::Number}, {"At", T::Time}};
  table.Rows = {{std::string("A03"), 34000.0, 7LL, 123456LL, -1.25, 0.5},
                {zarnik::TSqlValue{}, 34001.0, zarnik::TSqlValue{}, 2LL, 35.1, 0.25}};
  std::string error;
  if (!zarnik::WriteParadoxTable(argv[1], table, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
