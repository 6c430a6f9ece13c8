#pragma once
// The data sets named on the command lines that write archives and banks: "--stations FILE"
// starts one, "--cruise NAME" (and "--ship", "--region") name the one given last.
#include <string>
#include <vector>

#include "archive/ArchiveWriter.h"

namespace zarnik::batch {

enum class TSourceOption { NotMine, Taken, Misplaced };
// Takes `option` when it is --stations or one of `namingOptions`; a naming option before any
// --stations is Misplaced.
TSourceOption TakeDataSetOption(const std::string& option, const std::string& value,
                                const std::vector<std::string>& namingOptions,
                                std::vector<TArchiveCruiseSource>& cruises);

}  // namespace zarnik::batch
