#pragma once
// The map run: one value per station into the working file, then the map script and the
// script executor. The per-station surfaces share the run-wide values kept here.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/FileSetReplacement.h"
#include "common/TextFile.h"
#include "model/Cast.h"
#include "model/DerivedQuantities.h"
#include "model/ProcessingLog.h"
#include "surfer/WorkDirectoryLock.h"
#include "surfer/WorkFiles.h"

namespace zarnik {

struct TZarnikContext;

// The water-mass box of the T-S analysis dialog.
struct TTSBox {
  double ZFrom = 0, ZTo = 0;
  double TFrom = 0, TTo = 0;
  double SFrom = 0, STo = 0;
  double dT = 0, dS = 0;
  int Mode = 0;  // 0 layer thickness, 1 upper boundary, 2 lower boundary, 3 T-S diagram
};

// What a map run needs besides the context.
struct TMapRunOptions {
  double Cosine = 1;     // the station map's cosine of its central latitude
  double FontDpi = 96;   // the frame window's font resolution
  TTSBox TSBox;
  bool StartScripter = true;
  // How long a run waits for another run in the same work directory before it gives up.
  double LockWaitSeconds = 0;
  // Keeps the directory locked after the run until the run object goes: a caller that draws
  // the picture at once must not find the files replaced by another run in between.
  bool HoldLockAfterRun = false;
};

// How a run ended.
enum class TMapRunResult { ScriptWritten, NoMap, Failed };

class TMapRun {
 public:
  TMapRun(TZarnikContext& context, TMapRunOptions options);

  // The whole run.
  TMapRunResult BuildMap();

  // Run-wide values.
  int AcceptedCount = 0;
  TValueRange MapValueRange;
  double MapValue = 0;
  double MeanDensity = 0;
  double MeanDensityGradient = 0;
  // Set when the level file was written for the script being written.
  bool LevelFileWritten = false;

  // Per-station surfaces; each writes one working-file line or logs why it cannot.
  void WriteMapPoint(const TCast& cast);
  void ValueAtDepth(int code, int addIndex, const TCast& cast, double depth, bool onDepthMap = false);
  void ValueOnIsopycnal(const TCast& cast);
  void IsolineDepth(const TCast& cast);
  void Extremum(const TCast& cast);
  void LayerMean(const TCast& cast);
  void TSBoxValue(const TCast& cast);
  void PrepareEnergyMeans();

  // Checks: true when the station is rejected (its log lines written).
  bool CheckDepthRange(const TCast& cast, double depth, double first, double last);
  bool CheckReferenceLevel(const TCast& cast, double first, double last);
  bool CheckDensityRange(const TCast& cast, int n, int minCount, int firstIndex, int lastIndex);
  bool CheckLayerSpan(const TCast& cast, double first, double last);

  // Number of position changes along the file that will be gridded.
  int CountDistinctPositions(std::string* error = nullptr) const;

  TDerivedQuantities& Engine() { return engine_; }
  TProcessingLog& Log() { return log_; }
  const TextFileWriter& WorkingFile() const { return working_; }
  const TextFileWriter& StreamFile() const { return stream_; }
  const TMapRunOptions& Options() const { return options_; }
  // The files of the map (working file, stream posts, levels, script) wait here until the run
  // has written all of them, then they replace the old ones together.
  TFileSetReplacement& WorkFiles() { return workFiles_; }
  // The first number of the run that is not finite, as the message that ends the run; such a
  // number is never written.
  const std::string& NonFiniteValue() const { return nonFinite_; }

 private:
  std::string StationPrefix(const TCast& cast) const;
  double IsopycnalCoordinate(size_t level) const;
  void MapOtherVariable(const TCast& cast, int code, int addIndex);
  bool LoadAndPrepare(TCast& cast);
  bool Fail(const std::string& message);
  // False (and the message kept) when one of the numbers is not finite.
  bool CheckFinite(const TCast& cast, std::initializer_list<std::pair<double, const char*>> numbers);

  TZarnikContext& context_;
  TWorkDirectoryLock lock_;
  TMapRunOptions options_;
  TDerivedQuantities engine_;
  TProcessingLog log_;
  TFileSetReplacement workFiles_;
  TextFileWriter working_;
  TextFileWriter stream_;
  std::string nonFinite_;
};

}  // namespace zarnik
