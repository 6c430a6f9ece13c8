#include "DataSetSources.h"

#include <algorithm>

#include "common/Paths.h"

namespace zarnik::batch {

TSourceOption TakeDataSetOption(const std::string& option, const std::string& value,
                                const std::vector<std::string>& namingOptions,
                                std::vector<TArchiveCruiseSource>& cruises) {
  if (option == "--stations") {
    TArchiveCruiseSource cruise;
    cruise.StationsFile = value;
    // Until named, a cruise is called after its data set's folder.
    cruise.CruiseName = FileNameOf(DirectoryOf(value));
    if (cruise.CruiseName.empty()) cruise.CruiseName = StemOf(value);
    cruise.ShipName = "Unknown";
    cruise.Region = "Unknown";
    cruises.push_back(cruise);
    return TSourceOption::Taken;
  }
  if (std::find(namingOptions.begin(), namingOptions.end(), option) == namingOptions.end())
    return TSourceOption::NotMine;
  if (cruises.empty()) return TSourceOption::Misplaced;
  TArchiveCruiseSource& cruise = cruises.back();
  (option == "--cruise" ? cruise.CruiseName : option == "--ship" ? cruise.ShipName : cruise.Region) = value;
  return TSourceOption::Taken;
}

}  // namespace zarnik::batch
