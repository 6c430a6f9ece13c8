#include "Edition.h"

namespace zarnik {

TEdition EditionFromArguments(const std::vector<std::string>& arguments) {
  TEdition edition;
  if (arguments.empty()) return edition;
  edition.Keyword = arguments[0];
  if (arguments.size() > 1) edition.SecondArgument = arguments[1];
  const std::string& keyword = edition.Keyword;
  if (keyword == "Zarnik") edition.DataSource = 0;
  else if (keyword == "OSKORQC") edition.DataSource = 2;
  else if (keyword == "Kelvo") edition.DataSource = 3;
  else if (keyword == "TESKBOD") edition.DataSource = 5;
  else if (keyword == "MORVATH") edition.DataSource = 6;
  else edition.DataSource = 1;
  edition.TsAnalysis = keyword == "ts";
  return edition;
}

}  // namespace zarnik
