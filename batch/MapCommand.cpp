#include "MapCommand.h"

#include <array>
#include <optional>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "model/CastCoordinates.h"
#include "model/CastSetLoader.h"
#include "model/DataSetDefaults.h"
#include "model/Settings.h"
#include "model/VarCategory.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"
#include "surfer/MapRequest.h"
#include "surfer/MapRun.h"
#include "surfer/WorkFiles.h"
#include "CommandArguments.h"
#include "RunCommandSupport.h"

namespace zarnik::batch {

const char* const kMapHelp =
    "  map FILE --dir DIR --code N [options]\n"
    "                         the map run without a window: writes the working file, the\n"
    "                         processing log Missed.txt (in the start-up directory) and the\n"
    "                         script zarnik5.bas into DIR; messages go to standard error;\n"
    "                         exit code 0 when a script was written, 1 when not\n"
    "    FILE                 a stations file (or give --settings FILE.rce instead)\n"
    "    --settings FILE.rce  the data sets and the map settings of a settings file\n"
    "    --dir DIR            the work directory (Surfer directory); must exist\n"
    "    --code N [--add K]   the variable (catalogue code; K: additional variable index)\n"
    "    --category vmXxx     the data category (vmHydro, vmHydroStream, ...)\n"
    "    --surface S          depth (default), isopycnal, isoline, minimum, maximum, mean,\n"
    "                         tsbox\n"
    "    --depth Z            map depth, m (default 5); --last-level: the deepest level\n"
    "    --reference Z        reference level of dynamic heights, m (default 300)\n"
    "    --direction D        0 meridional, 1 zonal, 2 sum (default) for currents, gradients\n"
    "    --black-vectors      current vectors in black instead of coloured\n"
    "    --density D          isopycnal (density anomaly, default 0); --potential: sigma-theta\n"
    "    --iso-value V --iso-number N\n"
    "                         isoline value (default 0) and crossing number (default 1)\n"
    "    --other CODE[:K]     map this other variable at the isoline or extremum depth\n"
    "    --extremum value|depth\n"
    "                         map the extremum's value (default) or its depth\n"
    "    --layer TOP:BOTTOM   depth layer of the extremum (default whole profile) or of the\n"
    "                         mean (default 0:100)\n"
    "    --no-monotonic       do not take the ends of monotonic profiles as extremums\n"
    "    --threshold X        extremum threshold (default 0)\n"
    "    --tsbox ZFROM:ZTO:TFROM:TTO:SFROM:STO:MODE\n"
    "                         water-mass box; MODE 0 thickness, 1 upper, 2 lower boundary\n"
    "    --mark all|NAME[,NAME...]\n"
    "                         stations to map (default: all, none marked)\n"
    "    --mark-box LATMIN:LATMAX:LONMIN:LONMAX\n"
    "                         mark the stations inside a box (decimal degrees)\n"
    "    --inter none|rr|spline --step M --smooth K\n"
    "                         profile preparation (default none)\n"
    "    --method M           Kriging (default), InverseDistance, RadialBasis, Triangulation,\n"
    "                         MinCurvature, NaturalNeighbor\n"
    "    --search RX:RY       search radii in degrees (0:0 disables the search)\n"
    "    --smooth-passes K    grid smoothing passes (default 0)\n"
    "    --kriging-error      draw the kriging standard error over the map\n"
    "    --blank-distance D   blank nodes farther than D degrees from every station\n"
    "    --start-dir DIR      program directory holding Par/ (default: the current one)\n"
    "    --cosine C           cosine of the central latitude (default: from the stations)\n"
    "    --run FILE.png       run the script executor headless and export the map\n"
    "    --scripter PATH      the executor (default: DIR/Scripter/scripter, or the one\n"
    "                         built beside this program)\n"
    "    --ru                 Russian texts\n";

namespace {

struct MapOptions : TRunCommandOptions {
  std::string settingsFile;
  int surface = 0;
  TMapRequest request;
  bool layerGiven = false;
  std::optional<TTSBox> box;
  std::string mark;
  std::optional<std::array<double, 4>> markBox;
  bool krigingError = false;
  std::optional<double> blankDistance;
};

// Returns an error text, empty when the arguments are usable.
std::string ParseOptions(const std::vector<std::string>& args, MapOptions& options) {
  static constexpr std::pair<const char*, int> kSurfaces[] = {{"depth", 0},   {"isopycnal", 1}, {"isoline", 2}, {"minimum", 3},
                                                              {"maximum", 4}, {"mean", 5},      {"tsbox", 6}};
  TMapRequest& request = options.request;
  TArgumentReader reader(args);
  while (reader.Next()) {
    const std::string arg = reader.Argument();
    const auto quoted = [&reader] { return "\"" + reader.Argument() + "\""; };
    if (arg == "--last-level") {
      request.LastLevel = true;
      continue;
    } else if (arg == "--black-vectors") {
      request.ColorVectors = false;
      continue;
    } else if (arg == "--potential") {
      request.PotentialDensity = true;
      continue;
    } else if (arg == "--no-monotonic") {
      request.MonotonicProfiles = false;
      continue;
    } else if (arg == "--kriging-error") {
      options.krigingError = true;
      continue;
    } else if (arg != "--ru" && !reader.HasValue() && arg.rfind("--", 0) == 0) {
      return "option " + arg + " needs a value, or is unknown";
    }
    std::string error;
    const TOptionRead shared = ReadRunOption(reader, options, error);
    if (shared == TOptionRead::Bad) return error;
    if (shared == TOptionRead::Taken) continue;
    if (arg == "--settings") {
      options.settingsFile = reader.Value();
    } else if (arg == "--blank-distance") {
      double distance = 0;
      if (!reader.Number(distance) || distance < 0 || distance > 360) return "bad blanking distance " + quoted();
      options.blankDistance = distance;
    } else if (arg == "--surface") {
      const std::string& name = reader.Value();
      options.surface = -1;
      for (const auto& [text, surface] : kSurfaces)
        if (name == text) options.surface = surface;
      if (options.surface < 0) return "unknown surface \"" + name + "\"";
    } else if (arg == "--depth") {
      if (!reader.Number(request.Depth)) return "bad depth " + quoted();
    } else if (arg == "--reference") {
      if (!reader.Number(request.ReferenceLevel)) return "bad reference level " + quoted();
    } else if (arg == "--direction") {
      if (!reader.Integer(request.VectorDirection, 0, 2)) return "bad direction " + quoted() + " (0, 1 or 2)";
    } else if (arg == "--density") {
      if (!reader.Number(request.Density)) return "bad density " + quoted();
    } else if (arg == "--iso-value") {
      if (!reader.Number(request.IsoValue)) return "bad isoline value " + quoted();
    } else if (arg == "--iso-number") {
      if (!reader.Integer(request.IsoNumber, 0, 1000000)) return "bad isoline number " + quoted();
    } else if (arg == "--other") {
      const auto parts = Split(reader.Value(), ':');
      const auto otherCode = ParseInteger(parts[0]);
      const auto otherIndex = parts.size() > 1 ? ParseInteger(parts[1]) : std::optional<long long>(0);
      if (parts.size() > 2 || !otherCode || *otherCode < 0 || *otherCode > 50 || !otherIndex || *otherIndex < 0 ||
          *otherIndex > 1000)
        return "bad other variable " + quoted() + " (CODE or CODE:INDEX)";
      request.OtherVariable = std::pair<int, int>(static_cast<int>(*otherCode), static_cast<int>(*otherIndex));
    } else if (arg == "--extremum") {
      const std::string& kind = reader.Value();
      if (kind == "value") request.ExtremumMapType = 0;
      else if (kind == "depth") request.ExtremumMapType = 1;
      else return "bad extremum map \"" + kind + "\" (value or depth)";
    } else if (arg == "--layer") {
      const auto layer = Numbers(reader.Value(), 2);
      if (!layer) return "bad layer " + quoted() + " (TOP:BOTTOM)";
      request.LayerTop = (*layer)[0];
      request.LayerBottom = (*layer)[1];
      options.layerGiven = true;
    } else if (arg == "--threshold") {
      if (!reader.Number(request.Threshold)) return "bad threshold " + quoted();
    } else if (arg == "--tsbox") {
      const auto box = Numbers(reader.Value(), 7);
      if (!box || (*box)[6] < 0 || (*box)[6] > 3) return "bad T-S box " + quoted();
      TTSBox record;
      record.ZFrom = (*box)[0];
      record.ZTo = (*box)[1];
      record.TFrom = (*box)[2];
      record.TTo = (*box)[3];
      record.SFrom = (*box)[4];
      record.STo = (*box)[5];
      record.Mode = static_cast<int>((*box)[6]);
      options.box = record;
    } else if (arg == "--mark") {
      options.mark = reader.Value();
    } else if (arg == "--mark-box") {
      const auto box = Numbers(reader.Value(), 4);
      if (!box) return "bad marking box " + quoted() + " (LATMIN:LATMAX:LONMIN:LONMAX)";
      options.markBox = std::array<double, 4>{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
    } else {
      return "unknown option \"" + arg + "\"";
    }
  }
  if (options.stationsFile.empty() && options.settingsFile.empty()) return "no stations file or settings file given";
  if (std::string error = CheckRunOptions(options); !error.empty()) return error;
  if (options.code == 35 && !options.box) return "code 35 (T-S analysis) needs --tsbox";
  if (options.box) options.surface = 6;
  if (options.surface == 6 && !options.box) return "the tsbox surface needs --tsbox";
  return {};
}

bool MarkStations(TZarnikContext& context, const MapOptions& options, std::FILE* err) {
  auto& casts = context.CastSet.Casts;
  int marked = 0;
  if (!options.mark.empty() && options.mark != "all") {
    for (const auto& name : Split(options.mark, ',')) {
      bool found = false;
      for (auto& cast : casts) {
        if (cast.Name == name) {
          if (!cast.Marked) ++marked;
          cast.Marked = true;
          found = true;
        }
      }
      if (!found) {
        std::fprintf(err, "zarnik5-batch map: no station \"%s\"\n", name.c_str());
        return false;
      }
    }
  }
  if (options.markBox) {
    const auto& box = *options.markBox;
    for (auto& cast : casts) {
      const double latitude = CastLatitude(context, cast);
      const double longitude = CastLongitude(context, cast);
      if (!cast.Marked && box[0] <= latitude && latitude <= box[1] && box[2] <= longitude && longitude <= box[3]) {
        cast.Marked = true;
        ++marked;
      }
    }
    if (marked == 0) {
      std::fprintf(err, "zarnik5-batch map: no station inside the marking box\n");
      return false;
    }
  }
  context.CastSet.MarkedCount = marked;
  return true;
}

}  // namespace

int RunMapCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  MapOptions options;
  if (std::string error = ParseOptions(args, options); !error.empty()) {
    std::fprintf(err, "zarnik5-batch map: %s (see zarnik5-batch --help)\n", error.c_str());
    return 2;
  }

  TZarnikContext context;
  TErrorStreamPort port(err, "map");
  context.Port = &port;
  context.StartDir = AbsoluteDirectory(options.startDir);
  TProgramState& state = context.ProgramState;
  state.FDataSource = dsDirectory;
  if (!LoadRunDataSets(context, "map", options.settingsFile, options.stationsFile, err)) return 1;
  if (options.category) ApplyCategory(context, *options.category);
  if (options.russian) state.RussianUse = true;
  ApplyInterpolation(options, state);
  auto& surfer = context.SurferState;
  surfer.DirName = AbsoluteDirectory(options.workDir);
  ApplyGridding(options, {surfer.InterMethodMap, surfer.SearchRadXMap, surfer.SearchRadYMap, surfer.SearchEnableMap,
                          surfer.SmoothPassMap});
  if (options.krigingError) surfer.KrigStdDevMap = true;
  if (options.blankDistance) surfer.BlankDistanceMap = *options.blankDistance;

  if (!LoadCastSet(context)) return 1;
  if (context.CastSet.Casts.empty()) {
    std::fprintf(err, "zarnik5-batch map: no stations loaded\n");
    return 1;
  }
  if (!MarkStations(context, options, err)) return 1;

  state.FVarCode = static_cast<std::uint8_t>(options.code);
  state.FAddVarIndex = options.addIndex;
  TMapRunOptions runOptions;
  runOptions.StartScripter = false;
  runOptions.Cosine = options.cosine ? *options.cosine : CentralLatitudeCosine(context);
  if (options.box) runOptions.TSBox = *options.box;
  if (options.surface == 6) {
    if (!DirectoryExists(surfer.DirName)) {
      port.ShowMessage(context.Text("Не найдена директория " + surfer.DirName, "Directory " + surfer.DirName + " not found"), "",
                       MessageKind::Information);
      return 1;
    }
    state.FMapSurface = 6;
  } else if (options.code != 36 && options.code != 37) {
    TMapRequest request = options.request;
    request.Surface = options.surface;
    if (options.surface == 5 && !options.layerGiven) {
      request.LayerTop = 0;
      request.LayerBottom = 100;
    }
    if (options.surface == 3 || options.surface == 4) request.LayerType = options.layerGiven ? 1 : 0;
    if (ApplyMapRequest(context, request) != TMapRequestResult::Accepted) {
      std::fprintf(err, "zarnik5-batch map: the request was not accepted\n");
      return 1;
    }
  } else if (!FileExists(JoinPath(surfer.DirName, PointsFileName))) {
    std::fprintf(err, "zarnik5-batch map: %s not found\n", JoinPath(surfer.DirName, PointsFileName).c_str());
    return 1;
  }

  runOptions.HoldLockAfterRun = true;  // until the executor has drawn the picture
  TMapRun run(context, runOptions);
  if (run.Log().Relocated()) {
    std::fprintf(err, "zarnik5-batch map: the start-up directory is not writable; the processing log is %s\n",
                 run.Log().Path().c_str());
  }
  const TMapRunResult result = run.BuildMap();
  std::fprintf(out, "%s\n", RunStatusText(state.RussianUse, run.AcceptedCount).c_str());
  if (result != TMapRunResult::ScriptWritten) return 1;
  std::fprintf(out, "%s\n", JoinPath(surfer.DirName, "zarnik5.bas").c_str());

  return ExportWithExecutor("map", surfer, options, out, err);
}

}  // namespace zarnik::batch
