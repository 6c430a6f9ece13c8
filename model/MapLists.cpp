#include "MapLists.h"

#include <algorithm>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextFile.h"
#include "model/DataFileError.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {
constexpr size_t kLinesPerItem = 9;
}  // namespace

bool LoadMapLists(TZarnikContext& context, const std::string& fileName) {
  TGeoMaps* lists[] = {&context.GeoMapList1, &context.GeoMapList2, &context.GeoMapList3, &context.GeoMapList4,
                       &context.GeoMapList5};
  try {
    const std::string path = FindFileNoCase(NativeSeparators(fileName));
    std::vector<std::string> lines;
    ReadDataFileLines(path, fileName, lines);
    size_t next = 0;
    auto line = [&]() -> const std::string& {
      if (next >= lines.size()) {
        throw TDataFileError(TDataFileError::Kind::EndsEarly, fileName, static_cast<int>(next) + 1);
      }
      return lines[next++];
    };
    auto number = [&]() {
      const std::string& text = line();
      const auto value = ParseDouble(text);
      if (!value) throw TDataFileError(TDataFileError::Kind::NotANumber, fileName, static_cast<int>(next), text);
      return *value;
    };
    auto integer = [&]() {
      const std::string& text = line();
      const auto value = ParseInteger(text);
      if (!value) throw TDataFileError(TDataFileError::Kind::NotANumber, fileName, static_cast<int>(next), text);
      return *value;
    };
    for (TGeoMaps* list : lists) {
      const long long count = std::max(0LL, integer());
      // A count larger than the rest of the file can hold ends early anyway; do not let it
      // allocate more items than there are lines for.
      const size_t room = (lines.size() - next) / kLinesPerItem + 1;
      list->assign(std::min(static_cast<size_t>(count), room), TGeoMapItem{});
      for (TGeoMapItem& item : *list) {
        item.MapName = line();
        item.ShelfFill = integer() != 0;
        const long long fileType = integer();
        if (fileType < gfBLN || fileType > gfWMF) {
          throw TDataFileError(TDataFileError::Kind::OutOfRange, fileName, static_cast<int>(next), lines[next - 1]);
        }
        item.FileType = static_cast<TMapGeoFile>(fileType);
        item.Disabled = integer() != 0;
        item.AlwaysEnabled = integer() != 0;
        item.MinLong = number();
        item.MaxLong = number();
        item.MinLat = number();
        item.MaxLat = number();
      }
    }
  } catch (const TDataFileError& error) {
    ReportDataFileError(context, error);
    return false;
  }
  return true;
}

}  // namespace zarnik
