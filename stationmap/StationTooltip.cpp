#include "stationmap/StationTooltip.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "model/CastCaption.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

// Directory data sets keep the folder in DirName (with or without a closing separator).
std::string FolderName(std::string directory) {
  while (!directory.empty() && (directory.back() == '/' || directory.back() == '\\')) directory.pop_back();
  const size_t cut = directory.find_last_of("/\\");
  return cut == std::string::npos ? directory : directory.substr(cut + 1);
}

bool FromArchive(int kind) {
  return kind == dsArchive || kind == dsArchiveQC || kind == dsPersonalBank || kind == dsInstituteBank ||
         kind == dsTimeSeriesBank;
}

}  // namespace

std::string StationTooltipText(const TZarnikContext& context, const TCast& cast) {
  const bool russian = context.ProgramState.RussianUse;
  auto text = [russian](const char* ru, const char* en) { return std::string(russian ? ru : en); };
  const bool known = cast.CruiseIndex < context.Cruises.size();
  const TCruiseItem& cruise = known ? context.Cruises[cast.CruiseIndex] : context.DefaultCruise;

  std::string lines = text("Станция ", "Station ") + (cast.Name.Empty() ? std::string("-") : cast.Name.Str());
  // A data set loaded from a file of the personal bank's view is a directory data set too.
  if (FromArchive(context.ProgramState.FDataSource) && !cruise.FKelvoImport) {
    lines += "\n" + text("Рейс: ", "Cruise: ") + cruise.CruiseName();
  } else {
    const std::string folder = FolderName(cruise.DirName);
    lines += "\n" + text("Набор данных: ", "Data set: ") + (folder.empty() ? cruise.DirName : folder);
  }
  const std::string date = CastDateText(context, cast);
  lines += "\n" + text("Дата: ", "Date: ") + (date.empty() ? text("не задана", "not given") : date);
  lines += "\n" + text("Координаты: ", "Position: ") + CastCoordinateText(context, cast);
  lines += "\n" + text("Глубина места: ", "Sea depth: ");
  if (cast.StationDepth > 0)
    // Stored in single precision: a tenth of a metre is all it holds.
    lines += FormatGeneral(std::round(static_cast<double>(cast.StationDepth) * 10) / 10) + text(" м", " m");
  else
    lines += text("не задана", "not given");
  return lines;
}

}  // namespace zarnik
