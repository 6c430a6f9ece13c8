#pragma once
// The section run: the marked stations walked one by one or in neighbouring pairs, the data
// files the script executor grids and posts, the run-wide statistics the section script needs,
// then the script and the executor.
#include <array>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/FileSetReplacement.h"
#include "common/TextFile.h"
#include "common/TextFileStream.h"
#include "model/Cast.h"
#include "model/DerivedQuantities.h"
#include "model/ProcessingLog.h"
#include "surfer/WorkDirectoryLock.h"
#include "surfer/WorkFiles.h"

namespace zarnik {

struct TZarnikContext;
struct TProgramState;

// What a section run needs besides the context.
struct TSectionRunOptions {
  double Cosine = 1;    // the station map's cosine of its central latitude
  double FontDpi = 96;  // the frame window's font resolution
  bool StartScripter = true;
  // How long a run waits for another run in the same work directory before it gives up.
  double LockWaitSeconds = 0;
  // Keeps the directory locked after the run until the run object goes: a caller that draws
  // the picture at once must not find the files replaced by another run in between.
  bool HoldLockAfterRun = false;
  // The settings dialog shows the automatic spacings while the run computes them.
  std::function<void(double)> ShowZStep;
  std::function<void(int)> ShowXGrid;
};

enum class TSectionRunResult { ScriptWritten, NoSection, Failed };

struct TOutlinePoint {
  double X = 0;
  double Y = 0;
};
using TOutline = std::vector<TOutlinePoint>;

// The x range between the two stations of a pair that has no value.
struct TBlankSpan {
  double From = 0;
  double To = 0;
};

inline constexpr int DepthStepBuckets = 1000;
inline constexpr int DensityStepBuckets = 7000;

class TSectionRun {
 public:
  TSectionRun(TZarnikContext& context, TSectionRunOptions options);

  TSectionRunResult BuildSection();

  // Indices into CastSet.Casts of the marked stations in walking order.
  std::vector<size_t> OrderSectionCasts() const;

  // One station whose levels are loaded and prepared.
  void WriteDepthLayerStation(const TCast& cast);
  void WriteIsopycnalStation(const TCast& cast);
  // A pair of neighbouring stations; loads both.
  void WritePairValues(TCast& cast1, TCast& cast2);
  // Records a counted station at x (uses StationFirst and StationLast).
  void AddStationOutline(const TCast& cast, double x);

  // Checks: true when the station is rejected, after its log lines.
  bool CheckSectionLayer(const TCast& cast, int code);
  bool CheckSectionDensity(const TCast& cast, int n, int minCount, int firstIndex, int lastIndex);
  bool CheckAddDensity(const TCast& cast, int n, int minCount, int firstIndex, int lastIndex);
  // The station's levels against density: the additional variable's (null when it has none)
  // or the T-S profile's, and how many there are.
  struct TDensityLevels {
    const std::vector<TDepthSigmaValue>* Additional = nullptr;
    int Count = 0;
  };
  TDensityLevels DensityLevels(bool additional) const;
  // The density checks of a station with those levels; true when it is rejected.
  bool CheckDensityLevels(const TCast& cast, bool additional, const TDensityLevels& levels, int minCount);
  bool CheckReferenceLevel(const TCast& cast, double first, double last);

  void CountDepthStep(double step);
  void CountDensityStep(double step);
  void MedianDepthStep();
  void MedianDensityStep();

  // Whether the vertical coordinates of the working file (as written to disk) differ.
  bool WorkFileVaries() const;
  // "\Bottom.bln" (two points or more), "\LastZ.bln", "\FirstZ.bln", and "\Equator.bln" when
  // pairs were too near the equator, into the set of work files; sets SectionXStep.
  bool WriteOutlineFiles(std::string* error = nullptr);

  // The polygon file lines of an outline; `deeper` picks the deeper of two points at one x.
  static std::vector<std::string> OutlinePolygonLines(const TOutline& outline, bool deeper, double edge);
  // "\Equator.bln": one blank-inside rectangle per span, over every depth of the grid.
  static std::vector<std::string> EquatorBandPolygonLines(const std::vector<TBlankSpan>& spans,
                                                          const TProgramState& state);

  // Run-wide values, reset at the start of every run.
  int AcceptedCount = 0;
  TValueRange MapValueRange;
  double SectionZStep = 5.0;
  double SectionXStep = 1.0;
  double SectionXMin = 360;
  double SectionXMax = -360;
  double SectionDistance = 0;
  TCast PreviousCast;
  std::array<int, DepthStepBuckets + 1> DepthStepCounts{};
  std::array<int, DensityStepBuckets + 1> DensityStepCounts{};
  TOutline FirstLevelOutline;
  TOutline LastLevelOutline;
  TOutline BottomOutline;
  double StationFirst = 0;
  double StationLast = 0;
  // Pairs of a geostrophic section too near the equator for a velocity.
  std::vector<TBlankSpan> EquatorialSpans;

  TProcessingLog& Log() { return log_; }
  const TSectionRunOptions& Options() const { return options_; }
  TDerivedQuantities& Engine() { return engine_; }

  // Resets the run-wide values.
  void Reset();
  // The working file, "\WorkingP.dat" and "\SectN.txt" are written while the stations are
  // walked, into temporary files; FinishWorkFiles adds them to the run's set of work files.
  bool OpenWorkFiles(std::string* error = nullptr);
  bool FinishWorkFiles(std::string* error = nullptr);
  void DiscardWorkFiles();
  // Every file of the run's picture (data, outlines, levels, script) waits here until the run
  // has written all of them, then they replace the old ones together.
  TFileSetReplacement& WorkFiles() { return workFiles_; }
  const TFileSetReplacement& WorkFiles() const { return workFiles_; }

  // One line of the working file or of "\WorkingP.dat". A value that is not a finite number
  // is not written: it is kept in NonFiniteValue, and the run stops after the station.
  void WriteDepthLayerLine(TextFileStream& file, double x, double depth, double value);
  void WriteIsopycnalLine(double x, double density, int densityDecimals, double value);
  void WriteIsopycnalLine(TextFileStream& file, double x, double density, int densityDecimals, double value);
  // The first value that could not be written, as the message that ends the run; empty when
  // every value was finite.
  const std::string& NonFiniteValue() const { return nonFinite_; }

 private:
  std::string StationPrefix(const TCast& cast) const;
  bool LoadAndPrepare(TCast& cast);
  double StationX(const TCast& cast, bool isopycnal);
  // The x of both stations of a pair and their separation in kilometres (signed by the axis
  // on the longitude and latitude kinds); advances the running distance in marking order.
  struct TPairGeometry {
    double X1 = 0;
    double X2 = 0;
    double Km = 0;
  };
  TPairGeometry PairGeometry(const TCast& cast1, const TCast& cast2);
  // A gradient pair on an isopycnal layer: both stations on a common density grid.
  void WriteIsopycnalPairValues(TCast& cast1, TCast& cast2);
  double IsopycnalDensity(size_t level) const;
  void WalkOneByOne(const std::vector<size_t>& order, int& processed);
  void WalkPairs(const std::vector<size_t>& order, int& processed);
  void AddStationLabel(const TCast& cast, double x);
  bool SeaFloorKnown(const TCast& cast) const;
  // Every station the walk reached, with its x, so that refused ones still show the sea floor.
  void NoteWalkedStation(const TCast& cast, double x);
  void OutlineUncountedStations();
  void ShowRunProgress(int processed, bool pairs);
  bool DegenerateExtent() const;

  TZarnikContext& context_;
  TWorkDirectoryLock lock_;
  TSectionRunOptions options_;
  TDerivedQuantities engine_;
  TProcessingLog log_;
  void NoteNonFinite(const char* russianWhat, const char* englishWhat, double number, double vertical, bool density);

  TFileSetReplacement workFiles_;
  TextFileStream working_;
  TextFileStream points_;
  TextFileStream numbers_;
  // The station (or pair) being written, for the message about a value that is not finite.
  std::string currentStation_;
  std::string nonFinite_;
  // Left by the last pair for the closing outline of a pair walk.
  double lastPairX2_ = 0;
  double lastPairFirst_ = 0;
  double lastPairLast_ = 0;
  const TCast* lastPairCast_ = nullptr;
  struct TWalkedStation {
    const TCast* Cast = nullptr;
    double X = 0;
  };
  std::vector<TWalkedStation> walked_;
  std::unordered_set<const TCast*> outlined_;
};

// The depth-layer and pair lines: x 20:5, minus depth 20:5, value 20:10, every column
// separated from the one before it however wide its number.
std::string DepthLayerLine(double x, double depth, double value);

// Kinetic energy per unit volume of a current (cm/s) over density, with the current's sign.
double KineticEnergyWithSign(double velocity, double density);

// A unit vector in local east and north components.
struct TCompassVector {
  double East = 0;
  double North = 0;
};
// The unit normal of the track from station 1 to station 2 on the side where a pair's
// current across the section is positive: the left with the east-west flip, else the right.
TCompassVector PositiveNormal(double lat1, double lon1, double lat2, double lon2, bool toTheLeft);

// The status text of the section run.
std::string SectionStatusText(bool russian, int accepted, int marked, bool pairs);

}  // namespace zarnik
