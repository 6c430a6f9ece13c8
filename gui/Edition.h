#pragma once
// The edition chosen by the first command-line argument.
#include <cstdint>
#include <string>
#include <vector>

namespace zarnik {

struct TEdition {
  std::uint8_t DataSource = 1;  // FDataSource the frame starts with
  std::string Keyword;          // the first argument as given (empty without one)
  std::string SecondArgument;   // archive file (OSKORQC) or bank directory (Kelvo)
  bool TsAnalysis = false;      // "ts": the TS-analysis map is offered
};

// Keywords compare case-sensitively; an unknown word starts the relational archive.
// "Zarnik" starts with directory data sets and opens no archive.
TEdition EditionFromArguments(const std::vector<std::string>& arguments);

}  // namespace zarnik
