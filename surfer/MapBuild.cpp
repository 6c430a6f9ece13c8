// The map run: the station walk, the decision whether a map can be drawn, the script and
// the executor.
#include <algorithm>
#include <cmath>

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextCodec.h"
#include "common/TextFile.h"
#include "model/CastCoordinates.h"
#include "model/CastFile.h"
#include "model/ProfilePreparation.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"
#include "surfer/MapRun.h"
#include "surfer/MapScript.h"
#include "surfer/PointsFile.h"
#include "surfer/ScripterLauncher.h"

namespace zarnik {

TMapRun::TMapRun(TZarnikContext& context, TMapRunOptions options)
    : context_(context), options_(options), engine_(context), log_(context) {}

bool TMapRun::LoadAndPrepare(TCast& cast) {
  if (!LoadCast(context_, cast)) return false;
  if (!PrepareProfiles(context_, context_.ProgramState.InterType, context_.ProgramState.InterStep)) {
    log_.Add(context_.Text("Ст.", "St.") + cast.Name.Str() + " : " +
             TooManyDepthsText(context_, context_.ProgramState.InterStep));
  }
  return true;
}

bool TMapRun::Fail(const std::string& message) {
  context_.Ui().ShowMessage(message, context_.Text("Ошибка", "Error"), MessageKind::Error);
  return false;
}

int TMapRun::CountDistinctPositions(std::string* error) const {
  const int code = context_.ProgramState.FVarCode;
  const std::string path = code == 36 || code == 37 ? WorkFilePath(context_.SurferState, PointsFileName)
                                                    : WorkDatPath(context_.SurferState);
  std::vector<std::string> lines;
  // While the run is under way its working file exists only as its set's temporary.
  if (!ReadTextLines(workFiles_.Current(path), lines, error)) return 0;
  int count = 0;
  double previousX = 0, previousY = 0;
  for (const auto& line : lines) {
    if (IsBlankLine(line)) break;
    const auto numbers = LeadingNumbers(line, 2);
    if (numbers.size() < 2) break;
    if (count == 0 || numbers[0] != previousX || numbers[1] != previousY) ++count;
    previousX = numbers[0];
    previousY = numbers[1];
  }
  return count;
}

TMapRunResult TMapRun::BuildMap() {
  auto& state = context_.ProgramState;
  auto& surfer = context_.SurferState;
  UserInterfacePort& ui = context_.Ui();
  if (!DirectoryExists(surfer.DirName)) {
    ui.ShowMessage(context_.Text("Не найдена директория " + surfer.DirName, "Directory " + surfer.DirName + " not found"),
                   context_.Text("Информация", "Info"), MessageKind::Information);
    return TMapRunResult::Failed;
  }
  if (!LockRunDirectory(context_, lock_, options_.LockWaitSeconds)) return TMapRunResult::Failed;
  const TWorkDirectoryLock::TReleaseAtExit unlock{lock_, options_.HoldLockAfterRun};
  constexpr int kBarMaximum = 100;
  ui.ShowProgress(0, kBarMaximum);
  // The progress bar is hidden by a zero maximum, and the status cleared, however the run ends.
  const auto finish = [&ui] {
    ui.ShowStatus("");
    ui.ShowProgress(0, 0);
  };
  const std::string workingPath = WorkDatPath(surfer);
  const std::string streamPath = WorkFilePath(surfer, StreamPostFileName);
  std::string error;
  working_ = TextFileWriter();
  stream_ = TextFileWriter();
  // Whatever ends the run before the commit, the old work files stay as they were.
  workFiles_.Discard();
  const TDiscardAtExit discard{workFiles_};
  if (!log_.Rewrite()) {
    finish();
    Fail(context_.Text("Не удается записать файл ", "Cannot write the file ") + log_.Path());
    return TMapRunResult::Failed;
  }
  // A work directory that takes no file ends the run before the stations are walked.
  for (const std::string* path : {&workingPath, &streamPath}) {
    if (!workFiles_.Write(*path, {}, &error)) {
      finish();
      Fail(context_.Text("Не удается записать файл ", "Cannot write the file ") + *path);
      return TMapRunResult::Failed;
    }
  }
  AcceptedCount = 0;
  MapValueRange.Reset();
  MeanDensity = 0;
  MeanDensityGradient = 0;
  nonFinite_.clear();
  int examined = 0;

  if (!ComputeDataExtents(context_, MapValueRange, options_.Cosine, &error)) {
    finish();
    Fail(error);
    return TMapRunResult::Failed;
  }
  const int code = state.FVarCode;
  if (code == 30 || code == 31) PrepareEnergyMeans();

  bool loadFailed = false;
  if (code != 36 && code != 37) {
    auto& casts = context_.CastSet.Casts;
    const int marked = context_.CastSet.MarkedCount;
    const int total = marked > 0 ? marked : static_cast<int>(casts.size());
    for (size_t i = 0; i < casts.size(); ++i) {
      if (!CastCounts(context_, i)) continue;
      TCast& cast = casts[i];
      if (!LoadAndPrepare(cast)) {
        loadFailed = true;
        break;
      }
      engine_.SetVorticityLatitude(CastLatitude(context_, cast));
      const int surface = state.FMapSurface;
      if (surface == 0 || surface == 2 || surface == 3 || surface == 4) {
        if (engine_.CheckVarData(cast, code, log_)) continue;
        engine_.MakeVarDepths(code, state.FAddVarIndex, true);
        engine_.MakeVarValues(code, state.FAddVarIndex);
        if (surface == 0) {
          ValueAtDepth(code, state.FAddVarIndex, cast, state.FLevel, true);
        } else if (surface == 2) {
          IsolineDepth(cast);
        } else {
          Extremum(cast);
        }
      } else if (surface == 1) {
        ValueOnIsopycnal(cast);
      } else if (surface == 5) {
        LayerMean(cast);
      } else if (surface == 6) {
        TSBoxValue(cast);
      }
      ++examined;
      const double fraction = total > 0 ? static_cast<double>(examined) / total : 0;
      ui.ShowProgress(static_cast<int>(RoundHalfEvenToInt(kBarMaximum * fraction)), kBarMaximum);
      ui.ShowStatus(RunStatusText(state.RussianUse, AcceptedCount));
      ui.ProcessEvents();
      if (!nonFinite_.empty()) break;
    }
  }
  if (!nonFinite_.empty()) {
    log_.Close(RunTotalLine(state.RussianUse, examined, AcceptedCount));
    finish();
    Fail(nonFinite_);
    return TMapRunResult::Failed;
  }

  const bool workingWritten = workFiles_.Write(workingPath, Utf8ToCp1251(working_.Buffer()), &error);
  const bool streamWritten = workingWritten && workFiles_.Write(streamPath, Utf8ToCp1251(stream_.Buffer()), &error);
  const bool logWritten = log_.Close(RunTotalLine(state.RussianUse, examined, AcceptedCount));
  finish();
  if (!workingWritten || !streamWritten) {
    Fail(context_.Text("Не удается записать файл ", "Cannot write the file ") + (workingWritten ? streamPath : workingPath));
    return TMapRunResult::Failed;
  }
  if (!logWritten) {
    Fail(context_.Text("Не удается записать файл ", "Cannot write the file ") + log_.Path());
    return TMapRunResult::Failed;
  }
  // The loader has shown its message already.
  if (loadFailed) return TMapRunResult::Failed;

  const double c = options_.Cosine;
  const double margin = std::max((state.FSelMaxLon - state.FSelMinLon) / 15 * c, (state.FSelMaxLat - state.FSelMinLat) / 15);
  const bool degenerate = state.FSelMinLat == state.FSelMaxLat || state.FSelMinLon == state.FSelMaxLon;
  const int positions = CountDistinctPositions(&error);
  const bool drawn = positions > 2 && MapValueRange.Min != MapValueRange.Max && !degenerate;
  if (drawn) {
    state.FSelMinLon -= margin;
    state.FSelMaxLon += margin;
    state.FSelMinLat -= margin;
    state.FSelMaxLat += margin;

    TMapScriptInputs inputs;
    inputs.Cosine = c;
    inputs.FontDpi = options_.FontDpi;
    inputs.MeanDensity = MeanDensity;
    inputs.ValueRange = &MapValueRange;
    inputs.LevelFileWritten = &LevelFileWritten;
    if (!WriteMapScript(context_, inputs, workFiles_, &error)) {
      Fail(error);
      return TMapRunResult::Failed;
    }
  }
  // The files of the picture that this run does not make go with the old set: an earlier
  // run's levels or script beside this run's working file would draw a mixture of the two.
  for (const char* name : {LevelFileName, ScriptFileName}) {
    const std::string path = WorkFilePath(surfer, name);
    if (!workFiles_.Writes(path)) workFiles_.Remove(path);
  }
  if (!workFiles_.Commit(&error)) {
    Fail(context_.Text("Не удается записать файл ", "Cannot write the file ") + error);
    return TMapRunResult::Failed;
  }
  if (!drawn) {
    const std::string caption = context_.Text("Информация", "Info");
    if (std::fabs(MapValueRange.Max - MapValueRange.Min) < 1e-10) {
      ui.ShowMessage(context_.Text("Все значения совпадают", "All values coincide"), caption, MessageKind::Information);
    } else {
      ui.ShowMessage(context_.Text("Недостаточно данных для построения карты", "Not enough data for creating map"), caption,
                     MessageKind::Information);
      if (!degenerate) ui.ShowProcessedStations(log_.Path());
    }
    return TMapRunResult::NoMap;
  }
  if (options_.StartScripter) RunScripter(context_, lock_.Descriptor());
  return TMapRunResult::ScriptWritten;
}

}  // namespace zarnik
