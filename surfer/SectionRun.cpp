// The section run: the walk over the stations, the closing decisions and the messages.
#include "surfer/SectionRun.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "common/TextCodec.h"
#include "common/Paths.h"
#include "model/CastFile.h"
#include "model/ProfilePreparation.h"
#include "model/ZarnikContext.h"
#include "surfer/DataExtents.h"
#include "surfer/PointsFile.h"
#include "surfer/ScripterLauncher.h"
#include "surfer/SectionScript.h"
#include "surfer/SectionTables.h"
#include "model/VarCodeGroups.h"

namespace zarnik {

namespace {
// Progress is drawn as a share of this many steps; ShowRunProgress scales processed/marked onto
// it.
constexpr int kBarMaximum = 100;

bool Between(int code, int low, int high) { return code >= low && code <= high; }

bool IsPairCode(const TProgramState& state) {
  const int code = state.FVarCode;
  // Horizontal gradients are formed between neighbouring stations on both kinds of layer: on
  // an isopycnal one too, the gradient needs the stations' true separation, which a derivative
  // along the drawn axis (degrees, or miles from the section's corner) does not give.
  return IsDirectedCode(code);
}

// Codes whose section is pointless when every value is the same.
bool NeedsValueRange(int code) {
  return Between(code, 9, 14) || Between(code, 21, 24) || code == 26 || code == 28 || code == 31 || code == 44;
}
}  // namespace

// Depth is negated so that deeper points get lower y: depth 50 is written as -50 in the second
// column.
std::string DepthLayerLine(double x, double depth, double value) {
  return FormatFixed(x, 20, 5) + FormatFixedColumn(-depth, 20, 5) + FormatFixedColumn(value, 20, 10);
}

// Pair walks show only "accepted from marked"; station walks add words around the same two counts.
std::string SectionStatusText(bool russian, int accepted, int marked, bool pairs) {
  if (pairs) return FormatInteger(accepted) + (russian ? " из " : " from ") + FormatInteger(marked);
  if (russian) return "Обработано " + FormatInteger(accepted) + " станций из " + FormatInteger(marked);
  return FormatInteger(accepted) + " stations processed from " + FormatInteger(marked);
}

TSectionRun::TSectionRun(TZarnikContext& context, TSectionRunOptions options)
    : context_(context), options_(std::move(options)), engine_(context), log_(context) {}

// The x extent starts inverted (min 360, max -360) so the first outlined station sets both ends.
// The z step of 5 stays unless a median step replaces it.
void TSectionRun::Reset() {
  AcceptedCount = 0;
  MapValueRange.Reset();
  SectionZStep = 5.0;
  SectionXStep = 1.0;
  SectionXMin = 360;
  SectionXMax = -360;
  SectionDistance = 0;
  DepthStepCounts.fill(0);
  DensityStepCounts.fill(0);
  FirstLevelOutline.clear();
  LastLevelOutline.clear();
  BottomOutline.clear();
  EquatorialSpans.clear();
  walked_.clear();
  outlined_.clear();
  StationFirst = 0;
  StationLast = 0;
  lastPairCast_ = nullptr;
  currentStation_.clear();
  nonFinite_.clear();
}

// The working data, points and station-number files open in that order; the first failure stops
// the chain and leaves its text in error.
bool TSectionRun::OpenWorkFiles(std::string* error) {
  const auto& surfer = context_.SurferState;
  return working_.Open(WorkDatPath(surfer), error) && points_.Open(WorkFilePath(surfer, SectionPointsFileName), error) &&
         numbers_.Open(WorkFilePath(surfer, SectionNumbersFileName), error);
}

// The three streams go to workFiles_ for the later commit and are discarded afterwards whether or
// not every adoption succeeded.
bool TSectionRun::FinishWorkFiles(std::string* error) {
  const bool finished = workFiles_.Adopt(working_, error) && workFiles_.Adopt(points_, error) &&
                        workFiles_.Adopt(numbers_, error);
  DiscardWorkFiles();
  return finished;
}

void TSectionRun::DiscardWorkFiles() {
  working_.Discard();
  points_.Discard();
  numbers_.Discard();
}

void TSectionRun::NoteNonFinite(const char* russianWhat, const char* englishWhat, double number, double vertical,
                                bool density) {
  // Only the first non-finite number of a run is kept, so the message names the station where the
  // walk stopped.
  if (!nonFinite_.empty()) return;
  const std::string text = FormatGeneral(number);
  std::string where;
  // The vertical coordinate is quoted only when finite, so a non-finite depth or density is not
  // printed twice.
  if (std::isfinite(vertical)) {
    where = density ? context_.Text(" на плотности " + FormatGeneral(vertical), " at density " + FormatGeneral(vertical))
                    : context_.Text(" на глубине " + FormatGeneral(vertical) + " м", " at depth " + FormatGeneral(vertical) + " m");
  }
  nonFinite_ = currentStation_ +
               context_.Text("  : " + std::string(russianWhat) + " не является конечным числом (" + text + ")" + where +
                                 ". Разрез не построен.",
                             "  : the " + std::string(englishWhat) + " is not a finite number (" + text + ")" + where +
                                 ". No section was made.");
}

void TSectionRun::WriteDepthLayerLine(TextFileStream& file, double x, double depth, double value) {
  // Each check returns after noting, so a line with any non-finite field is never written; the
  // walks stop after this station.
  if (!std::isfinite(x)) return NoteNonFinite("горизонтальная координата", "horizontal coordinate", x, depth, false);
  if (!std::isfinite(depth)) return NoteNonFinite("глубина", "depth", depth, depth, false);
  if (!std::isfinite(value)) return NoteNonFinite("значение", "value", value, depth, false);
  file.Line(DepthLayerLine(x, depth, value));
}

// Writes to the working data file; the other overload takes any stream.
void TSectionRun::WriteIsopycnalLine(double x, double density, int densityDecimals, double value) {
  WriteIsopycnalLine(working_, x, density, densityDecimals, value);
}

void TSectionRun::WriteIsopycnalLine(TextFileStream& file, double x, double density, int densityDecimals, double value) {
  if (!std::isfinite(x)) return NoteNonFinite("горизонтальная координата", "horizontal coordinate", x, density, true);
  if (!std::isfinite(density)) return NoteNonFinite("плотность", "density", density, density, true);
  if (!std::isfinite(value)) return NoteNonFinite("значение", "value", value, density, true);
  // Density is negated like depth, with the caller's number of decimals.
  file.Line(FormatFixed(x, 20, 5) + FormatFixedColumn(-density, 20, densityDecimals) +
                FormatFixedColumn(value, 20, 10));
}

std::string TSectionRun::StationPrefix(const TCast& cast) const {
  return context_.Text("Ст.", "St.") + cast.Name.Str();
}

// A failed load skips the station, but a failed profile preparation is only logged and the station
// is still written.
bool TSectionRun::LoadAndPrepare(TCast& cast) {
  if (!LoadCast(context_, cast)) return false;
  if (!PrepareProfiles(context_, context_.ProgramState.InterType, context_.ProgramState.InterStep)) {
    log_.Add(StationPrefix(cast) + " : " + TooManyDepthsText(context_, context_.ProgramState.InterStep));
  }
  return true;
}

// Returns the indices of the marked casts sorted by key: mark order for kind 3, otherwise
// longitude when FEastWest is set and latitude when it is not.
std::vector<size_t> TSectionRun::OrderSectionCasts() const {
  const auto& casts = context_.CastSet.Casts;
  const auto& state = context_.ProgramState;
  std::vector<size_t> order;
  for (size_t i = 0; i < casts.size(); ++i)
    if (casts[i].Marked) order.push_back(i);
  const auto key = [&](size_t index) -> double {
    const TCast& cast = casts[index];
    if (state.FSectionKind == 3) return cast.MarkOrder;
    return state.FEastWest ? cast.Lon : cast.Lat;
  };
  // Neighbour exchanges until a pass exchanges nothing: stations with equal keys keep their
  // list order.
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      if (key(order[i]) > key(order[i + 1])) {
        std::swap(order[i], order[i + 1]);
        exchanged = true;
      }
    }
  }
  return order;
}

void TSectionRun::ShowRunProgress(int processed, bool pairs) {
  const int marked = context_.CastSet.MarkedCount;
  UserInterfacePort& ui = context_.Ui();
  // Seven of 20 marked stations give 35 of 100. With nothing marked the bar is left alone, which
  // also avoids dividing by zero.
  if (marked > 0) ui.ShowProgress(static_cast<int>(RoundHalfEvenToInt(double(processed) / marked * kBarMaximum)), kBarMaximum);
  ui.ShowStatus(SectionStatusText(context_.ProgramState.RussianUse, AcceptedCount, marked, pairs));
  ui.ProcessEvents();
}

void TSectionRun::WalkOneByOne(const std::vector<size_t>& order, int& processed) {
  auto& casts = context_.CastSet.Casts;
  const auto& state = context_.ProgramState;
  // PreviousCast is set to the first station itself before the loop.
  if (!order.empty()) PreviousCast = casts[order.front()];
  for (size_t index : order) {
    TCast& cast = casts[index];
    currentStation_ = StationPrefix(cast);
    if (LoadAndPrepare(cast)) {
      if (state.FLayerType == 1) {
        WriteDepthLayerStation(cast);
      } else if (state.FLayerType == 2) {
        WriteIsopycnalStation(cast);
      }
    }
    ++processed;
    ShowRunProgress(processed, false);
    // PreviousCast is updated only after the station is written, so the writers see the station
    // before the current one.
    PreviousCast = cast;
    // A non-finite number ends the walk after its station has been counted and shown.
    if (!nonFinite_.empty()) return;
  }
}

void TSectionRun::WalkPairs(const std::vector<size_t>& order, int& processed) {
  auto& casts = context_.CastSet.Casts;
  // n ordered stations give n-1 pairs; one station or none gives no pair at all.
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    currentStation_ = StationPrefix(casts[order[i]]) + " - " + casts[order[i + 1]].Name.Str();
    WritePairValues(casts[order[i]], casts[order[i + 1]]);
    ++processed;
    ShowRunProgress(processed, true);
    if (!nonFinite_.empty()) return;
  }
  // The second station of the last pair is outlined only after the walk, with the level bounds
  // stored when that pair was written.
  if (lastPairCast_ != nullptr) {
    StationFirst = lastPairFirst_;
    StationLast = lastPairLast_;
    AddStationOutline(*lastPairCast_, lastPairX2_);
  }
}

// Kind 0 is degenerate when all selected stations share one longitude, and kind 1 when they share
// one latitude. Kind 2 is degenerate only when both coincide, and every other kind never is.
bool TSectionRun::DegenerateExtent() const {
  const auto& state = context_.ProgramState;
  const bool sameLon = state.FSelMinLon == state.FSelMaxLon;
  const bool sameLat = state.FSelMinLat == state.FSelMaxLat;
  switch (state.FSectionKind) {
    case 0: return sameLon;
    case 1: return sameLat;
    case 2: return sameLon && sameLat;
    default: return false;
  }
}

TSectionRunResult TSectionRun::BuildSection() {
  auto& state = context_.ProgramState;
  auto& surfer = context_.SurferState;
  UserInterfacePort& ui = context_.Ui();
  const bool russian = state.RussianUse;
  const auto showError = [&](const std::string& text) {
    ui.ShowMessage(text, context_.Text("Ошибка", "Error"), MessageKind::Error);
  };

  // Without the directory lock nothing is touched and the run fails at once.
  if (!LockRunDirectory(context_, lock_, options_.LockWaitSeconds)) return TSectionRunResult::Failed;
  const TWorkDirectoryLock::TReleaseAtExit unlock{lock_, options_.HoldLockAfterRun};
  ui.ShowProgress(0, kBarMaximum);
  Reset();
  // Whatever ends the run before the commit, the old work files stay as they were.
  workFiles_.Discard();
  const TDiscardAtExit discard{workFiles_};
  if (!log_.Rewrite()) {
    ui.ShowProgress(0, 0);
    showError(context_.Text("Не удается записать файл ", "Cannot write the file ") + log_.Path());
    return TSectionRunResult::Failed;
  }
  std::string error;
  // Extents are computed before the work files open; either failure discards whatever streams were
  // opened.
  if (!ComputeDataExtents(context_, MapValueRange, options_.Cosine, &error) || !OpenWorkFiles(&error)) {
    DiscardWorkFiles();
    ui.ShowProgress(0, 0);
    showError(error);
    return TSectionRunResult::Failed;
  }
  // A kind chosen by hand without an item has no horizontal coordinate: take the automatic one.
  if (state.FSectionKind > 4) state.FSectionKind = state.FEastWest ? 0 : 1;

  int processed = 0;
  // Directed codes are walked as neighbouring pairs; all other codes are walked one station at a
  // time.
  const bool pairs = IsPairCode(state);
  if (pairs) {
    WalkPairs(OrderSectionCasts(), processed);
    // After a pair walk only the density step is recomputed from the counted spacings.
    if (state.FLayerType == 2) MedianDensityStep();
  } else {
    std::vector<size_t> order;
    // Kinds 2 and 3 walk the stations in sorted order; the other kinds keep the list order of the
    // marked casts.
    if (state.FSectionKind == 2 || state.FSectionKind == 3) {
      order = OrderSectionCasts();
    } else {
      for (size_t i = 0; i < context_.CastSet.Casts.size(); ++i)
        if (context_.CastSet.Casts[i].Marked) order.push_back(i);
    }
    WalkOneByOne(order, processed);
    if (state.FLayerType == 1) MedianDepthStep();
    if (state.FLayerType == 2) MedianDensityStep();
  }

  // This runs after the walk, so SectionXMin and SectionXMax already span the stations that were
  // outlined.
  OutlineUncountedStations();

  // A value that is not a number would stop the executor with a puzzle; the old work files
  // stay as they were.
  bool written = nonFinite_.empty();
  if (written) {
    written = FinishWorkFiles(&error);
  } else {
    DiscardWorkFiles();
    error = nonFinite_;
  }
  // The summary line closes the log on every path, even when the data were not written.
  const std::string total =
      russian ? "Всего:   из " + FormatInteger(processed) + " станций принято в расчет " + FormatInteger(AcceptedCount)
              : FormatInteger(AcceptedCount) + " stations processed from " + FormatInteger(processed);
  // A log failure becomes the shown error only if the work files themselves were written.
  if (!log_.Close(total) && written) {
    written = false;
    error = context_.Text("Не удается записать файл ", "Cannot write the file ") + log_.Path();
  }

  // A zero or negative step is replaced by 1 before it is shown or used.
  if (SectionZStep <= 0) SectionZStep = 1;
  if (!surfer.ZGridManualSect && options_.ShowZStep) options_.ShowZStep(SectionZStep);
  ui.ShowStatus("");
  ui.ShowProgress(0, 0);
  if (!written) {
    showError(error);
    return TSectionRunResult::Failed;
  }

  const bool degenerate = DegenerateExtent();
  // The map value range is taken as coinciding when its ends differ by less than 1e-10.
  const bool coincide = std::fabs(MapValueRange.Max - MapValueRange.Min) < 1e-10;
  // A section is drawn only when all of these hold: the vertical coordinate varies in the written
  // data, more than one station was accepted, and the extent is not degenerate. For value-range
  // codes the values must also differ.
  const bool drawn =
      WorkFileVaries() && AcceptedCount > 1 && !degenerate && (!NeedsValueRange(state.FVarCode) || !coincide);
  // Outline files are written only when some last-level outline exists; the script is written for
  // every drawn section.
  if (drawn && ((!LastLevelOutline.empty() && !WriteOutlineFiles(&error)) || !WriteSectionScript(context_, *this, &error))) {
    showError(error);
    return TSectionRunResult::Failed;
  }
  // The files of the picture that this run does not make go with the old set: an earlier
  // run's outline, levels or script beside this run's data would draw a mixture of the two.
  for (const char* name : {BottomOutlineFileName, LastLevelOutlineFileName, FirstLevelOutlineFileName,
                           EquatorBandFileName, LevelFileName, ScriptFileName}) {
    const std::string path = WorkFilePath(surfer, name);
    // Each picture file that this run does not write is removed in the same commit.
    if (!workFiles_.Writes(path)) workFiles_.Remove(path);
  }
  // Nothing replaces the old work files until this commit succeeds.
  if (!workFiles_.Commit(&error)) {
    showError(context_.Text("Не удается записать файл ", "Cannot write the file ") + error);
    return TSectionRunResult::Failed;
  }
  if (drawn) {
    if (options_.StartScripter) RunScripter(context_, lock_.Descriptor());
    return TSectionRunResult::ScriptWritten;
  }
  const std::string caption = context_.Text("Информация", "Info");
  // The coincide message is shown whenever the values coincide, even if the section was refused
  // for another reason too.
  if (coincide) {
    ui.ShowMessage(context_.Text("Все значения совпадают", "All values coincide"), caption, MessageKind::Information);
  } else {
    ui.ShowMessage(context_.Text("Недостаточно данных для построения разреза", "Not enough data for creating vertical section"),
                   caption, MessageKind::Information);
    // The list of processed stations is offered only for a non-degenerate extent.
    if (!degenerate) ui.ShowProcessedStations(log_.Path());
  }
  return TSectionRunResult::NoSection;
}

// Widens the x extent and the selected date range, then adds one point to each level outline and,
// where known, to the floor outline.
void TSectionRun::AddStationOutline(const TCast& cast, double x) {
  auto& state = context_.ProgramState;
  SectionXMin = std::min(SectionXMin, x);
  SectionXMax = std::max(SectionXMax, x);
  state.FSelMinDate = std::min(state.FSelMinDate, cast.DateTime);
  state.FSelMaxDate = std::max(state.FSelMaxDate, cast.DateTime);
  AddStationLabel(cast, x);
  FirstLevelOutline.push_back({x, -StationFirst});
  // The last level is clipped to the layer bottom: a station reaching 800 m under a 500 m bottom
  // gives y -500.
  LastLevelOutline.push_back({x, -std::min(StationLast, state.FLayerBottom)});
  if (SeaFloorKnown(cast)) BottomOutline.push_back({x, -double(cast.StationDepth)});
  // The station is remembered so that OutlineUncountedStations does not outline it a second time.
  outlined_.insert(&cast);
}

void TSectionRun::AddStationLabel(const TCast& cast, double x) {
  // Labels are skipped for the personal bank and for casts without a name; each label is two
  // lines, x and then the name.
  if (context_.ProgramState.FDataSource != dsPersonalBank && !cast.Name.View().empty()) {
    numbers_.Line(FormatScientific(x));
    numbers_.Line(cast.Name.View());
  }
}

bool TSectionRun::SeaFloorKnown(const TCast& cast) const {
  const auto& state = context_.ProgramState;
  // The floor depth counts as known for both archive sources, or for a cruise flagged with station
  // depths when its index is in range.
  const bool floorKnown = state.FDataSource == dsArchive || state.FDataSource == dsArchiveQC ||
                          (cast.CruiseIndex < context_.Cruises.size() && context_.Cruises[cast.CruiseIndex].StationsDepth);
  // A zero sea depth means "not given" in the data sets; drawn, it would black out the column.
  return floorKnown && state.FLayerType != 2 && cast.StationDepth > -88 && cast.StationDepth != 0;
}

void TSectionRun::NoteWalkedStation(const TCast& cast, double x) {
  // A pair walk meets every inner station twice, one pair after the other.
  if (!walked_.empty() && walked_.back().Cast == &cast) return;
  walked_.push_back({&cast, x});
}

void TSectionRun::OutlineUncountedStations() {
  // A station whose data were refused (a seamount shallower than the reference level, say)
  // still stands on the sea floor: without it the floor outline would cut through the
  // seamount and let the field be drawn below its top.
  if (AcceptedCount == 0) return;
  for (const auto& station : walked_) {
    if (outlined_.contains(station.Cast) || !SeaFloorKnown(*station.Cast)) continue;
    // Stations outside the outlined x range are left out, so the floor never reaches past the
    // drawn field.
    if (station.X < SectionXMin || station.X > SectionXMax) continue;
    outlined_.insert(station.Cast);
    AddStationLabel(*station.Cast, station.X);
    BottomOutline.push_back({station.X, -double(station.Cast->StationDepth)});
  }
}

bool TSectionRun::CheckSectionLayer(const TCast& cast, int code) {
  const auto& state = context_.ProgramState;
  // The station is checked against the depths of the section table for this code and the
  // additional variable.
  const std::vector<double> depths = SectionTableDepths(context_.CastSet, code, state.FAddVarIndex);
  // A station with no table depths is not rejected here.
  if (depths.empty()) return false;
  const double first = depths.front();
  const double last = depths.back();
  const std::string range = FormatGeneral(state.FLayerTop) + "-" + FormatGeneral(state.FLayerBottom);
  bool rejected = false;
  // Layer 0-100 with a first level at 150 rejects the station; both conditions are checked, so
  // both can be logged.
  if (first > state.FLayerBottom) {
    log_.Add(StationPrefix(cast) +
             context_.Text("  : первый горизонт " + FormatGeneral(first) + " м  ниже заданного диапазона глубин " + range + " м",
                           "  : the first level " + FormatGeneral(first) + " m  is deeper than a given depth range " + range +
                               " m"));
    rejected = true;
  }
  if (last < state.FLayerTop) {
    log_.Add(StationPrefix(cast) +
             context_.Text("  : последний горизонт " + FormatGeneral(last) + " м  выше заданного диапазона глубин " + range + " м",
                           "  : the last level " + FormatGeneral(last) + " m  is shallower than a given depth range " +
                               range + " m"));
    rejected = true;
  }
  return rejected;
}

// The reference level must lie within the station's levels: levels 10 to 250 against a reference
// of 300 reject the station.
bool TSectionRun::CheckReferenceLevel(const TCast& cast, double first, double last) {
  const double reference = context_.ProgramState.FZeroSurface;
  bool rejected = false;
  if (first > reference) {
    log_.Add(StationPrefix(cast) +
             context_.Text("  : первый горизонт " + FormatGeneral(first) + " м  ниже нулевой поверхности " +
                               FormatGeneral(reference) + " м",
                           "  : the first level " + FormatGeneral(first) + " m  is deeper than a reference level " +
                               FormatGeneral(reference) + " m"));
    rejected = true;
  }
  if (last < reference) {
    log_.Add(StationPrefix(cast) +
             context_.Text("  : последний горизонт " + FormatGeneral(last) + " м  выше нулевой поверхности " +
                               FormatGeneral(reference) + " м",
                           "  : the last level " + FormatGeneral(last) + " m  is shallower than a reference level " +
                               FormatGeneral(reference) + " m"));
    rejected = true;
  }
  return rejected;
}

namespace {
// The density-range check shared by the TS levels and the additional variables.
bool CheckDensityRange(const TZarnikContext& context, TProcessingLog& log, const std::string& prefix, int n, int minCount,
                       double first, double last) {
  const auto& state = context.ProgramState;
  // n must exceed minCount, so minCount 2 needs at least 3 levels; a short profile is rejected
  // before its densities are looked at.
  if (n <= minCount) {
    log.Add(prefix + context.Text("  : недостаточно данных (", "  : not enough data (") + FormatInteger(n) + ")");
    return true;
  }
  const std::string range = FormatGeneral(state.FLayerTop) + "-" + FormatGeneral(state.FLayerBottom);
  bool rejected = false;
  // As with depth, a first density past the range bottom or a last density short of its top means
  // the profile misses the range.
  if (first > state.FLayerBottom) {
    log.Add(prefix + context.Text("  : плотность на первом горизонте " + FormatFixed(first, 0, 3) +
                                      " выше заданного диапазона плотности " + range,
                                  "  : density on the first level " + FormatFixed(first, 0, 3) +
                                      " is greater than a given density range " + range));
    rejected = true;
  }
  if (last < state.FLayerTop) {
    log.Add(prefix + context.Text("  : плотность на последнем горизонте " + FormatFixed(last, 0, 3) +
                                      " ниже заданного диапазона плотности " + range,
                                  "  : density on the last level " + FormatFixed(last, 0, 3) +
                                      " is less than a given density range " + range));
    rejected = true;
  }
  return rejected;
}
}  // namespace

bool TSectionRun::CheckSectionDensity(const TCast& cast, int n, int minCount, int firstIndex, int lastIndex) {
  // Densities are read only when enough levels exist; otherwise zeros are passed, and the count
  // check rejects the station first.
  const bool enough = n > minCount;
  return CheckDensityRange(context_, log_, StationPrefix(cast), n, minCount,
                           enough ? IsopycnalDensity(firstIndex) : 0, enough ? IsopycnalDensity(lastIndex) : 0);
}

bool TSectionRun::CheckAddDensity(const TCast& cast, int n, int minCount, int firstIndex, int lastIndex) {
  const auto& sigma = context_.CastSet.AddSigmaProfiles;
  const int index = context_.ProgramState.FAddVarIndex;
  // The additional variable's index must also address an existing sigma profile before any density
  // is read.
  const bool enough = n > minCount && index >= 0 && index < static_cast<int>(sigma.size());
  return CheckDensityRange(context_, log_, StationPrefix(cast), n, minCount,
                           enough ? sigma[index][firstIndex].Sigma : 0, enough ? sigma[index][lastIndex].Sigma : 0);
}

void TSectionRun::CountDepthStep(double step) {
  // Spacings are rounded half to even into whole metres: 2.5 goes to bucket 2, and anything under
  // 1 goes to bucket 1.
  const long long k = step >= 1 ? RoundHalfEvenToInt(step) : 1;
  // Spacings beyond the histogram count in its last bucket rather than nowhere.
  DepthStepCounts[std::min<long long>(k, DepthStepBuckets)] += 1;
}

void TSectionRun::CountDensityStep(double step) {
  // Density spacings are counted in units of 0.005: 0.012 gives 2.4 and so bucket 2, and anything
  // under 0.005 goes to bucket 1.
  const long long k = step >= 0.005 ? RoundHalfEvenToInt(step / 0.005) : 1;
  DensityStepCounts[std::min<long long>(k, DensityStepBuckets)] += 1;
}

namespace {
// Bucket 0 is never filled and is skipped. With counts 3 at k=1, 2 at k=2 and 4 at k=5, the total
// is 9 and the running sum first passes 4 at k=2. The result is 0 when nothing was counted.
template <size_t N>
int MedianBucket(const std::array<int, N>& counts) {
  long long total = 0;
  for (size_t k = 1; k < N; ++k) total += counts[k];
  long long running = 0;
  for (size_t k = 1; k < N; ++k) {
    running += counts[k];
    if (running > total / 2) return static_cast<int>(k);
  }
  return 0;
}
}  // namespace

void TSectionRun::MedianDepthStep() {
  // With no counted spacing the earlier step is kept.
  if (const int k = MedianBucket(DepthStepCounts); k > 0) SectionZStep = k;
}

void TSectionRun::MedianDensityStep() {
  // Bucket k stands for a density step of k*0.005.
  if (const int k = MedianBucket(DensityStepCounts); k > 0) SectionZStep = k * 0.005;
}

bool TSectionRun::WorkFileVaries() const {
  // Read line by line: the working file of a long section is far larger than the run's memory.
  bool first = true;
  bool varies = false;
  double vertical = 0;
  // Reads the file as it currently stands in workFiles_ and returns true as soon as two lines
  // differ in their second number.
  ForEachFileLine(workFiles_.Current(WorkDatPath(context_.SurferState)), [&](std::string_view line) {
    const auto numbers = LeadingNumbers(line, 2);
    // Lines with fewer than two leading numbers are skipped.
    if (numbers.size() < 2) return true;
    if (first) {
      vertical = numbers[1];
      first = false;
    } else if (numbers[1] != vertical) {
      varies = true;
    }
    return !varies;
  });
  return varies;
}

// Writes a header with n+3 vertices, then the outline, a drop to y = -edge, a run back under the
// first point and the closing vertex. For n = 4 that gives 7 vertices, the same as the header
// count.
std::vector<std::string> TSectionRun::OutlinePolygonLines(const TOutline& outline, bool deeper, double edge) {
  std::vector<std::string> lines;
  const size_t n = outline.size();
  if (n == 0) return lines;
  const auto vertex = [&lines](double x, double y) { lines.push_back(FormatScientific(x) + " " + FormatScientific(y)); };
  // deeper picks the lower y, and otherwise the higher y is picked.
  const auto pick = [deeper](double a, double b) { return deeper ? std::min(a, b) : std::max(a, b); };
  lines.push_back(FormatInteger(static_cast<long long>(n) + 3) + " 0");
  vertex(outline[0].X, outline[0].Y);
  for (size_t i = 1; i + 1 < n; ++i) {
    const auto& p = outline[i];
    // Where an inner point shares its x with a neighbour, it takes the deeper or shallower of the
    // two y, so the edge steps cleanly at that x.
    if (p.X == outline[i - 1].X) {
      vertex(p.X, pick(p.Y, outline[i - 1].Y));
    } else if (p.X == outline[i + 1].X) {
      vertex(p.X, pick(p.Y, outline[i + 1].Y));
    } else {
      vertex(p.X, p.Y);
    }
  }
  // A single point is not repeated here; the closing vertices still give it the n+3 count.
  if (n > 1) vertex(outline[n - 1].X, outline[n - 1].Y);
  vertex(outline[n - 1].X, -edge);
  vertex(outline[0].X, -edge);
  vertex(outline[0].X, outline[0].Y);
  return lines;
}

std::vector<std::string> TSectionRun::EquatorBandPolygonLines(const std::vector<TBlankSpan>& spans,
                                                               const TProgramState& state) {
  // Reaching past the layer and the reference level, the polygons blank whole grid columns.
  const double reach = std::fabs(state.FLayerBottom - state.FLayerTop) + 1;
  // With a layer of 0-500 and a reference of 300, reach is 501, so the band runs from y 501 down
  // to y -1001.
  const double top = -state.FLayerTop + reach;
  const double bottom = -std::max(state.FLayerBottom, state.FZeroSurface) - reach;
  std::vector<std::string> lines;
  const auto vertex = [&lines](double x, double y) { lines.push_back(FormatScientific(x) + " " + FormatScientific(y)); };
  for (const auto& span : spans) {
    lines.push_back("5 1");  // blank inside
    vertex(span.From, top);
    vertex(span.To, top);
    vertex(span.To, bottom);
    vertex(span.From, bottom);
    vertex(span.From, top);
  }
  return lines;
}

bool TSectionRun::WriteOutlineFiles(std::string* error) {
  const auto& state = context_.ProgramState;
  const auto& surfer = context_.SurferState;
  // Exchange sorts keep stations at one x in walking order, which the vertex rules rely on.
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (size_t i = 0; i + 1 < LastLevelOutline.size(); ++i) {
      if (LastLevelOutline[i].X > LastLevelOutline[i + 1].X) {
        std::swap(LastLevelOutline[i], LastLevelOutline[i + 1]);
        // The first-level outline is swapped alongside, so both level outlines stay paired point
        // for point.
        std::swap(FirstLevelOutline[i], FirstLevelOutline[i + 1]);
        exchanged = true;
      }
    }
  }
  exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (size_t i = 0; i + 1 < BottomOutline.size(); ++i) {
      if (BottomOutline[i].X > BottomOutline[i + 1].X) {
        std::swap(BottomOutline[i], BottomOutline[i + 1]);
        exchanged = true;
      }
    }
  }
  const auto write = [&](const char* name, const std::vector<std::string>& lines) {
    TextFileWriter file;
    for (const auto& line : lines) file.Line(line);
    // The lines are converted to CP1251 before being staged in workFiles_.
    return workFiles_.Write(WorkFilePath(surfer, name), Utf8ToCp1251(file.Buffer()), error);
  };
  // A floor polygon needs at least two floor points; with fewer, no floor file is written.
  if (BottomOutline.size() >= 2 &&
      !write(BottomOutlineFileName, OutlinePolygonLines(BottomOutline, true, state.FLayerBottom)))
    return false;
  if (!write(LastLevelOutlineFileName, OutlinePolygonLines(LastLevelOutline, true, state.FLayerBottom))) return false;
  if (!write(FirstLevelOutlineFileName, OutlinePolygonLines(FirstLevelOutline, false, state.FLayerTop))) return false;
  if (!EquatorialSpans.empty() && !write(EquatorBandFileName, EquatorBandPolygonLines(EquatorialSpans, state)))
    return false;
  double sum = 0;
  int count = 0;
  // The column width is the mean of the positive x gaps: x 0, 0, 10, 30 gives gaps 10 and 20, so
  // SectionXStep is 15.
  for (size_t k = 0; k + 1 < LastLevelOutline.size(); ++k) {
    const double difference = LastLevelOutline[k + 1].X - LastLevelOutline[k].X;
    if (difference > 0) {
      sum += difference;
      ++count;
    }
  }
  // Without two distinct x the step only has to keep the column count finite.
  SectionXStep = count > 0 ? sum / count : 1.0;
  return true;
}

}  // namespace zarnik
