#pragma once
// WHP-Exchange files of hydrographic programmes: bottle files (many casts, one line per
// bottle closure), CTD files (one cast, its station in "NAME = value" header lines) and zip
// files of CTD files.
#include <string>
#include <string_view>

#include "formats/FormatError.h"
#include "model/ExchangeCast.h"

namespace zarnik {

// Reads the text of a bottle or CTD file; `shownName` names it in reports and messages. The
// casts are added to `report` only when the whole file reads; otherwise `error` says why and
// where, and `report` keeps what it held. What the report gains (left-out columns and levels,
// notes) is in Russian with `russian`.
bool ReadWhpExchangeText(std::string_view text, const std::string& shownName, TExchangeReadReport& report,
                         TFormatError& error, bool russian = false);

// The same for a file on disk.
bool ReadWhpExchangeFile(const std::string& path, TExchangeReadReport& report, TFormatError& error,
                         bool russian = false);

// Every CTD file ("*_ct1.csv") inside a zip file; a member that does not read ends the whole
// file with its name and line in `error`.
bool ReadWhpExchangeZip(const std::string& path, TExchangeReadReport& report, TFormatError& error,
                        bool russian = false);

}  // namespace zarnik
