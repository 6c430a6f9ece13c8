#include "surfer/MapRequest.h"

#include <cstdint>
#include <utility>

#include "common/Paths.h"
#include "model/ZarnikContext.h"
#include "model/VarCodeGroups.h"

namespace zarnik {

namespace {

bool Between(int code, int low, int high) { return code >= low && code <= high; }

bool Refuse(TZarnikContext& context, const std::string& russian, const std::string& english) {
  context.Ui().ShowMessage(context.Text(russian, english), context.Text("Информация", "Info"), MessageKind::Information);
  return true;
}

// The layer bounds of the extremum and mean pages; false when they are equal.
bool StoreLayer(TProgramState& state, const TMapRequest& request) {
  double top = request.LayerTop;
  double bottom = request.LayerBottom;
  if (top == bottom) return false;
  if (bottom < top) std::swap(top, bottom);
  state.FLayerTop = top;
  state.FLayerBottom = bottom;
  return true;
}

}  // namespace

bool LastLevelOffered(int code) { return !(IsHorizontalGradientCode(code) || Between(code, 27, 35)); }

TMapRequestResult ApplyMapRequest(TZarnikContext& context, const TMapRequest& request) {
  auto& state = context.ProgramState;
  const int code = state.FVarCode;
  if (!DirectoryExists(context.SurferState.DirName)) {
    context.Ui().ShowMessage(
        context.Text("Не найдена директория " + context.SurferState.DirName, "Directory " + context.SurferState.DirName + " not found"),
        context.Text("Информация", "Info"), MessageKind::Information);
    return TMapRequestResult::Refused;
  }
  switch (request.Surface) {
    case 0:
      state.FLastLevel = request.LastLevel && LastLevelOffered(code);
      state.FMapSurface = 0;
      if (!state.FLastLevel) state.FLevel = request.Depth;
      if (code == 27 || code == 28 || code == 29 || code == 31) state.FZeroSurface = request.ReferenceLevel;
      state.FVectorDirection = static_cast<std::uint8_t>(request.VectorDirection);
      context.SurferState.VectorBlack = !request.ColorVectors;
      break;
    case 1:
      state.FMapSurface = 1;
      state.FPotentialDensity = request.PotentialDensity;
      state.FLevel = request.Density;
      break;
    case 2:
      state.FMapSurface = 2;
      state.FIsoValue = request.IsoValue;
      state.FIsoNumber = request.IsoNumber;
      state.FIsoVarUsed = request.OtherVariable.has_value();
      if (request.OtherVariable) {
        state.FIsoVarCode1 = static_cast<std::uint8_t>(request.OtherVariable->first);
        state.FIsoVarIndex1 = request.OtherVariable->second;
      }
      break;
    case 3:
    case 4:
      state.FMapSurface = static_cast<std::uint8_t>(request.Surface);
      if (request.LayerType == 1 && !StoreLayer(state, request)) return TMapRequestResult::Ignored;
      state.FExtremumThreshold = request.Threshold;
      state.FMonotonicProfiles = request.MonotonicProfiles;
      state.FExtremumMapType = static_cast<std::uint8_t>(request.ExtremumMapType);
      state.FLayerType = static_cast<std::uint8_t>(request.LayerType);
      state.FIsoVarUsed = request.OtherVariable.has_value();
      if (request.OtherVariable) {
        auto& otherCode = request.Surface == 3 ? state.FIsoVarCode2 : state.FIsoVarCode3;
        auto& otherIndex = request.Surface == 3 ? state.FIsoVarIndex2 : state.FIsoVarIndex3;
        otherCode = static_cast<std::uint8_t>(request.OtherVariable->first);
        otherIndex = request.OtherVariable->second;
      }
      break;
    case 5:
      if (IsGriddedDerivativeCode(code)) {
        Refuse(context, "Расчет среднего в слое для данного параметра не предусмотрен",
               "Calculation mean for this parameter is not provided");
        return TMapRequestResult::Refused;
      }
      state.FMapSurface = 5;
      if (!StoreLayer(state, request)) return TMapRequestResult::Ignored;
      break;
    default:
      return TMapRequestResult::Ignored;
  }
  const int surface = state.FMapSurface;
  if (surface == 1 && (Between(code, 27, 29) || code == 31 || Between(code, 38, 42))) {
    Refuse(context, "Распределение данного параметра в изопикнических координатах не предусмотрено",
           "Isopycnal map of this parameter is not provided");
    return TMapRequestResult::Refused;
  }
  if (surface == 2 && (IsGriddedDerivativeCode(code) || code == 33 || code == 34)) {
    Refuse(context, "Расчет глубины изоповерхности для данного параметра не предусмотрен",
           "Isosurface depth for this parameter is not provided");
    return TMapRequestResult::Refused;
  }
  if ((surface == 3 || surface == 4) &&
      (IsDirectedCode(code) || code == 27 || code == 33 || code == 34)) {
    Refuse(context, "Расчет экстремумов для данного параметра не предусмотрен",
           "Counting extremums for this parameter is not provided");
    return TMapRequestResult::Refused;
  }
  return TMapRequestResult::Accepted;
}

}  // namespace zarnik
