#pragma once
// Sea-Bird ".cnv" files: one CTD cast converted by the instrument's processing software, its
// columns named in "# name N = code: description [unit]" header lines.
#include <string>
#include <string_view>

#include "formats/FormatError.h"
#include "model/ExchangeCast.h"

namespace zarnik {

// Reads the text of a .cnv file; `shownName` names it in reports and messages and gives the
// station name when the header has none. The cast is added to `report` only when the whole
// file reads; otherwise `error` says why and where. What the report gains (left-out columns and
// levels, notes) is in Russian with `russian`.
bool ReadSeabirdCnvText(std::string_view text, const std::string& shownName, TExchangeReadReport& report,
                        TFormatError& error, bool russian = false);

bool ReadSeabirdCnvFile(const std::string& path, TExchangeReadReport& report, TFormatError& error,
                        bool russian = false);

}  // namespace zarnik
