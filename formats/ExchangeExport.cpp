#include "formats/ExchangeExport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "common/TemporaryFile.h"
#include "formats/CfNetcdfWriter.h"
#include "formats/WhpExchangeWriter.h"
#include "model/CastCoordinates.h"
#include "model/CastFile.h"
#include "model/ZarnikContext.h"

namespace zarnik {

namespace {

constexpr size_t kTemperatureCode = 0;
constexpr size_t kSalinityCode = 1;

// The program keeps positions and sea depths in single precision; the decimal text that
// float holds exactly is what the data set said ("36.8758", not 36.87580108642578).
double AsWritten(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = value;
  std::from_chars(text, written.ptr, result);
  return result;
}

std::string LastPathPart(std::string path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string CruiseOf(const TZarnikContext& context, const TCast& cast) {
  if (cast.CruiseIndex >= context.Cruises.size()) return {};
  const TCruiseItem& cruise = context.Cruises[cast.CruiseIndex];
  return context.ProgramState.FDataSource == dsDirectory ? LastPathPart(cruise.DirName) : cruise.CruiseName();
}

std::string AdditionalName(const TZarnikContext& context, const TCast& cast, size_t index) {
  const auto& additional = context.ProgramState.FAddVarInfo;
  if (index < additional.size()) {
    if (!additional[index].EngName.empty()) return additional[index].EngName;
    if (!additional[index].RusName.empty()) return additional[index].RusName;
  }
  if (cast.CruiseIndex < context.Cruises.size() && index < context.Cruises[cast.CruiseIndex].FAddData.size())
    return context.Cruises[cast.CruiseIndex].FAddData[index].Name;
  return "Add" + std::to_string(index + 1);
}

// The station's levels on one depth axis: the union of the depths of its level arrays.
TExchangeCast ExchangeCastOf(const TZarnikContext& context, const TCast& cast, const TExportFlagLookup& flags,
                             TExportResult& result) {
  const TCastSet& set = context.CastSet;
  TExchangeCast out;
  out.Cruise = CruiseOf(context, cast);
  out.Station = cast.Name.Str();
  const TCoordView view =
      cast.CruiseIndex < context.Cruises.size() ? context.Cruises[cast.CruiseIndex].CoordView : context.DefaultCruise.CoordView;
  out.Lat = DecimalDegrees(AsWritten(cast.Lat), view);
  out.Lon = DecimalDegrees(AsWritten(cast.Lon), view);
  out.DateTime = cast.DateTime;
  out.SeaDepth = AsWritten(cast.StationDepth);
  struct Source {
    std::string Code, Name, FlagName;
    const std::vector<TDepthValue>* Levels;
  };
  std::vector<Source> sources;
  if (!context.VarInfo[kTemperatureCode].Absent && !set.TProfile.empty())
    sources.push_back({"Temp", "Temperature", "Temperature", &set.TProfile});
  if (!context.VarInfo[kSalinityCode].Absent && !set.SProfile.empty())
    sources.push_back({"PSal", "Salinity", "Salinity", &set.SProfile});
  for (size_t i = 0; i < set.AddProfiles.size(); ++i) {
    if (set.AddProfiles[i].empty()) continue;
    const std::string name = AdditionalName(context, cast, i);
    sources.push_back({name, name, name, &set.AddProfiles[i]});
  }
  for (const Source& source : sources)
    for (const TDepthValue& level : *source.Levels) out.Depth.push_back(level.Depth);
  std::sort(out.Depth.begin(), out.Depth.end());
  out.Depth.erase(std::unique(out.Depth.begin(), out.Depth.end()), out.Depth.end());
  for (const Source& source : sources) {
    TExchangeParameter parameter;
    parameter.Code = source.Code;
    parameter.Name = source.Name;
    parameter.Values.assign(out.Depth.size(), NAN);
    size_t k = 0;
    for (const TDepthValue& level : *source.Levels) {
      while (out.Depth[k] < level.Depth) ++k;
      parameter.Values[k] = level.Value;
    }
    if (flags) {
      const std::vector<TExportFlaggedLevel> flagged = flags(cast, source.FlagName);
      if (!flagged.empty()) {
        parameter.Flags.assign(out.Depth.size(), efNone);
        for (const TExportFlaggedLevel& level : flagged) {
          // The archive stores the level's depth as it stores the value's; a flag of a level
          // that is not among the loaded ones has nothing to mark.
          const auto at = std::lower_bound(out.Depth.begin(), out.Depth.end(), level.Depth - 1e-6);
          if (at == out.Depth.end() || std::fabs(*at - level.Depth) > 1e-6) continue;
          parameter.Flags[static_cast<size_t>(at - out.Depth.begin())] = level.Flag;
          ++result.Flags;
        }
      }
    }
    out.Parameters.push_back(std::move(parameter));
  }
  return out;
}

}  // namespace

std::vector<TExchangeCast> CollectExchangeCasts(TZarnikContext& context, bool markedOnly, const TExportFlagLookup& flags,
                                                TExportResult& result) {
  std::vector<TExchangeCast> casts;
  TCasts& stations = context.CastSet.Casts;
  const int total = static_cast<int>(stations.size());
  UserInterfacePort& ui = context.Ui();
  // A file that cannot be read is reported with the others at the end, not one box each.
  RecordingPort quiet;
  UserInterfacePort* shown = context.Port;
  context.Port = &quiet;
  for (int i = 0; i < total; ++i) {
    TCast& cast = stations[static_cast<size_t>(i)];
    if (markedOnly && !cast.Marked) continue;
    if (i % 16 == 0) {
      ui.ShowProgress(i, total);
      ui.ProcessEvents();
    }
    quiet.messages.clear();
    TCast copy = cast;
    if (!LoadCast(context, copy)) {
      const std::string reason = quiet.messages.empty() ? std::string() : ": " + quiet.messages.back().text;
      result.Skipped.push_back(cast.Name.Str() + reason);
      continue;
    }
    TExchangeCast out = ExchangeCastOf(context, cast, flags, result);
    if (out.Depth.empty()) {
      result.Skipped.push_back(cast.Name.Str() + ": " + context.Text("нет ни одного уровня", "no levels"));
      continue;
    }
    result.Levels += static_cast<long long>(out.Depth.size());
    casts.push_back(std::move(out));
  }
  context.Port = shown;
  ui.ShowProgress(total, total);
  result.Casts = static_cast<int>(casts.size());
  if (context.CurrentCastIndex >= 0 && static_cast<size_t>(context.CurrentCastIndex) < stations.size()) {
    context.Port = &quiet;
    LoadCast(context, context.CurrentCast);
    context.Port = shown;
  }
  return casts;
}

namespace {

// A name for a station's CTD file: the characters a file name may hold on every system.
std::string FileNamePart(const std::string& text) {
  std::string name;
  for (unsigned char c : text) name += (std::isalnum(c) || c == '-' || c == '.') ? static_cast<char>(c) : '_';
  return name.empty() ? std::string("_") : name;
}

bool WriteCtdFolder(const std::string& path, const std::vector<TExchangeCast>& casts, TExportResult& result,
                    std::string& error, bool russian) {
  namespace fs = std::filesystem;
  std::error_code code;
  if (fs::exists(path, code) && !(fs::is_directory(path, code) && fs::is_empty(path, code))) {
    error = russian ? "Папка " + path + " уже существует и не пуста; выберите новую папку для файлов CTD"
                    : "Folder " + path + " exists and is not empty; choose a new folder for the CTD files";
    return false;
  }
  std::string built;
  if (!CreateDirectoryBeside(path, built, &error)) return false;
  std::map<std::string, int> used;
  std::vector<std::string> names;
  for (const TExchangeCast& cast : casts) {
    std::string stem = FileNamePart(cast.Cruise) + "_" + FileNamePart(cast.Station) + "_" + std::to_string(cast.CastNumber);
    if (int uses = used[stem]++; uses > 0) stem += "_" + std::to_string(uses + 1);
    const std::string name = stem + "_ct1.csv";
    if (!WriteWhpCtdFile(built + "/" + name, cast, error, russian)) {
      fs::remove_all(built, code);
      return false;
    }
    names.push_back(name);
  }
  if (!SwapDirectoryInto(built, path, &error)) {
    fs::remove_all(built, code);
    return false;
  }
  // What was swapped out is the empty folder the user named.
  fs::remove_all(built, code);
  for (const std::string& name : names) result.Files.push_back(path + "/" + name);
  return true;
}

}  // namespace

bool ExportLoadedStations(TZarnikContext& context, TExportFormat format, const std::string& path, bool markedOnly,
                          const TExportFlagLookup& flags, TExportResult& result, std::string& error) {
  const bool russian = context.ProgramState.RussianUse;
  result = TExportResult{};
  const std::vector<TExchangeCast> casts = CollectExchangeCasts(context, markedOnly, flags, result);
  if (casts.empty()) {
    error = context.Text("Нет станций для экспорта" + std::string(markedOnly ? " (ни одна станция не отмечена)" : ""),
                         "No stations to export" + std::string(markedOnly ? " (no station is marked)" : ""));
    return false;
  }
  bool written = false;
  switch (format) {
    case TExportFormat::WhpBottle:
      written = WriteWhpBottleFile(path, casts, error, russian);
      if (written) result.Files.push_back(path);
      break;
    case TExportFormat::CfNetcdf:
      written = WriteCfNetcdfFile(path, casts, error, russian);
      if (written) result.Files.push_back(path);
      break;
    case TExportFormat::WhpCtd:
      written = WriteCtdFolder(path, casts, result, error, russian);
      break;
  }
  return written;
}

}  // namespace zarnik
