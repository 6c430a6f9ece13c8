#pragma once
// Reading any file of the supported exchange formats, told apart by content and name.
#include <string>
#include <string_view>

#include "formats/FormatError.h"
#include "model/ExchangeCast.h"

namespace zarnik {

enum class TExchangeFileKind { Unknown, WhpBottle, WhpCtd, WhpZip, SeabirdCnv, NetCdf };

// The kind of a file from its first bytes, and from its name where the bytes say nothing.
TExchangeFileKind DetectExchangeFileKind(const std::string& path, std::string_view firstBytes);

// Reads one file of any supported kind into `report` (casts are added only when the whole file
// reads). False with `error` for a file that cannot be read or is of no supported kind. What the
// report gains is in Russian with `russian`; `error` carries both languages.
bool ReadExchangeFile(const std::string& path, TExchangeReadReport& report, TFormatError& error,
                      bool russian = false);

}  // namespace zarnik
