// A settings file together with the data it then has read: the settings, its additional-columns
// companion, a stations file and one cast data file, separated by lines "--". The settings
// decide the columns, the data-set options, the resampling and the smoothing the data files
// go through, so numbers the settings reader lets pass are tried against real reading.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "FuzzFiles.h"
#include "common/UserInterfacePort.h"
#include "model/CastFile.h"
#include "model/CastSetLoader.h"
#include "model/ProfilePreparation.h"
#include "model/Settings.h"
#include "model/ZarnikContext.h"

namespace {
// The next part of the input up to a line "--" (the rest when there is none).
std::string_view NextPart(std::string_view& rest) {
  const auto cut = rest.find("\n--\n");
  std::string_view part = rest.substr(0, cut);
  rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 4);
  return part;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zarnik;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view settings = NextPart(rest);
  const std::string_view companion = NextPart(rest);
  const std::string_view stations = NextPart(rest);
  const std::string_view castFile = rest;

  RecordingPort port;
  TZarnikContext context;
  context.Port = &port;
  const std::string path = fuzz::WriteScratchFile("z.rce", settings);
  fuzz::WriteScratchFile("z_add.txt", companion);
  const std::string stationsPath = fuzz::WriteScratchFile("stations.dat", stations);
  // The first station of the stations file reads the cast data file (under both usual
  // extensions; the settings choose), and so does station 7 whatever the stations file says.
  const std::string_view first = stations.substr(0, std::min(stations.find_first_of(" \t,\r\n"), stations.size()));
  for (const std::string_view stem : {first, std::string_view("7")}) {
    if (stem.empty() || stem.size() > 12 || stem.find_first_of("/\\.") != std::string_view::npos) continue;
    fuzz::WriteScratchFile(std::string(stem) + ".dat", castFile);
    fuzz::WriteScratchFile(std::string(stem) + ".tab", castFile);
  }
  if (!LoadSettings(context, path)) return 0;

  // The data sets read the scratch files, whatever folders the settings name; a handful is
  // enough to try the options of several.
  if (context.Cruises.size() > 4) context.Cruises.resize(4);
  for (TCruiseItem& cruise : context.Cruises) {
    cruise.DirName = fuzz::ScratchDirectory();
    cruise.StationsName = stationsPath;
  }
  context.ProgramState.FDataSource = dsDirectory;
  if (!LoadCastSet(context)) return 0;
  const size_t count = std::min<size_t>(context.CastSet.Casts.size(), 8);
  for (size_t i = 0; i < count; ++i) {
    TCast cast = context.CastSet.Casts[i];
    if (LoadCast(context, cast)) {
      PrepareProfiles(context, context.ProgramState.InterType, context.ProgramState.InterStep);
    }
  }
  return 0;
}
