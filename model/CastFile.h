#pragma once
// The levels of one station: the cast data file of a directory data set, or an archive.
#include <string>

#include "model/Cast.h"

namespace zarnik {

struct TZarnikContext;

// The cast data file of a station of a directory data set.
std::string CastDataFilePath(const TZarnikContext& context, const TCast& cast);

// Empties and refills the level arrays of the cast set from the station's cast data file;
// sets a zero CastDepth of `cast` to the depth of the last line. Throws TDataFileError when
// the file is missing or a value in a column that matters does not convert; the levels read
// before stay.
void ReadCastFile(TZarnikContext& context, TCast& cast);

// Loads the levels of a station from the source of the current data-source kind. A file
// error is shown through the port; returns false then.
bool LoadCast(TZarnikContext& context, TCast& cast);

}  // namespace zarnik
