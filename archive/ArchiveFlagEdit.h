#pragma once
// Quality-flag edits on an archive: one edit of a station's variable changes several levels,
// and others reading the archive at the same time see either none or all of them.
#include <string>
#include <vector>

#include "archive/ArchiveDatabase.h"

namespace zarnik {

struct TFlagEdit {
  double Pres = 0;
  int Flag = 0;  // 0 clears the flag (NULL)
};

// Sets the flags of `code` ("Temp", "PSal" or a parameter code of the archive's vocabulary)
// of one station in one transaction on a writable connection. Fails, changing nothing, when
// the code is not the archive's or a level is not there; `error` then says why.
bool EditArchiveFlags(TArchiveDatabase& db, long long castID, const std::string& code,
                      const std::vector<TFlagEdit>& edits, std::string* error = nullptr);

}  // namespace zarnik
