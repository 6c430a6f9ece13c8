#pragma once
// Map list files (".geo"): the five background-map lists of the station map.
#include <string>

namespace zarnik {

struct TZarnikContext;

// Reads the five lists. A missing file, one that ends early or holds a non-number where a
// number belongs is reported through the port and ends the reading; lists read before keep
// their new items. Returns false then.
bool LoadMapLists(TZarnikContext& context, const std::string& fileName);

}  // namespace zarnik
