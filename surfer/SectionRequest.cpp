/*
 * Validates a section request before a run and stores it in the program and surfer state.
 * SectionVariableProvided screens out variable codes that have no section at all, before the
 * dialog opens. ApplySectionRequest then checks the work directory and ignores a request whose two
 * layer bounds are equal. It stores the bounds in ascending order along with the other options.
 * Only after that does it refuse isopycnal or time-series sections for codes that cannot have
 * them. A request refused by those last checks therefore still leaves its settings stored.
 */
#include "surfer/SectionRequest.h"

#include <cstdint>
#include <utility>

#include "common/Paths.h"
#include "model/ZarnikContext.h"
#include "model/VarCodeGroups.h"

namespace zarnik {

namespace {
bool Between(int code, int low, int high) { return code >= low && code <= high; }
}  // namespace

bool SectionVariableProvided(const TZarnikContext& context, int code, std::string* message) {
  // Codes 30, 32, 33 and 34 are refused here; every other code passes.
  if (code == 30 || Between(code, 32, 34)) {
    if (message) *message = context.Text("Данный параметр пока не доступен ", "This parameter is not provided yet ");
    return false;
  }
  return true;
}

TSectionRequestResult ApplySectionRequest(TZarnikContext& context, const TSectionRequest& request, std::string& message) {
  auto& state = context.ProgramState;
  auto& surfer = context.SurferState;
  if (!DirectoryExists(surfer.DirName)) {
    message = context.Text("Не найдена директория " + surfer.DirName, "Directory " + surfer.DirName + " not found");
    return TSectionRequestResult::Refused;
  }
  if (request.From == request.To) return TSectionRequestResult::Ignored;
  state.FLayerTop = request.From;
  state.FLayerBottom = request.To;
  // The bounds are kept ordered whichever way they were entered: From 500 and To 100 store top 100
  // and bottom 500.
  if (state.FLayerBottom < state.FLayerTop) std::swap(state.FLayerTop, state.FLayerBottom);
  // Layer type 2 marks an isopycnal layer and 1 a depth layer; the run chooses its writers by
  // these values.
  state.FLayerType = request.Isopycnal ? 2 : 1;
  if (request.Isopycnal) state.FPotentialDensity = request.PotentialDensity;
  state.FCurrentType = static_cast<std::uint8_t>(request.CurrentType);
  // With no item chosen the stored kind lies outside 0..4; the run replaces it.
  state.FSectionKind = static_cast<std::uint8_t>(request.SectionKind < 0 ? 255 : request.SectionKind);
  state.FZeroSurface = request.ZeroSurface;
  state.FSectionKindManual = !request.AutoKind;
  surfer.HideNumberStations = !request.StationNumbers;
  state.FSectionEdgesFilled = request.FillEdges;

  const int code = state.FVarCode;
  if (request.Isopycnal && (Between(code, 27, 29) || code == 31 || Between(code, 38, 42))) {
    message = context.Text("Распределение данного параметра в изопикнических координатах не предусмотрено",
                           "Isopycnal vertical sections of this parameter is not provided");
    return TSectionRequestResult::Refused;
  }
  if (state.FSectionKind == 4 && (IsDirectedCode(code) || code == 27)) {
    message = context.Text("Временной ход для данного параметра не предусмотрен",
                           "Time-series for this parameter is not provided");
    return TSectionRequestResult::Refused;
  }
  return TSectionRequestResult::Accepted;
}

}  // namespace zarnik
