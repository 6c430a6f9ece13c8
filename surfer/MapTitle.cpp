// The title line of a map.
#include "common/NumberFormat.h"
#include "model/CastCaption.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "surfer/MapScript.h"

namespace zarnik {

std::string SurfaceLabel(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  const int code = state.FVarCode;
  const auto text = [&context](const std::string& russian, const std::string& english) {
    return context.Text(russian, english);
  };
  const std::string layer =
      FormatGeneral(state.FLayerTop) + "-" + FormatGeneral(state.FLayerBottom) + text(" м ", " m ");
  switch (state.FMapSurface) {
    case 0:
      if (code == 27 || code == 28 || code == 29 || code == 31)
        return ", " + FormatGeneral(state.FLevel) + "-" + FormatGeneral(state.FZeroSurface) + text(" дб ", " db ");
      if (state.FLastLevel) return text(" на последнем горизонте ", " on the last level ");
      return text(" на ", " on ") + FormatGeneral(state.FLevel) + text(" м ", " m ");
    case 1:
      return text(" на изопикнической поверхности ", " on isopycnal surface ") + FormatGeneral(state.FLevel);
    case 2:
      return VariableLabel(context, code, state.FAddVarIndex) + " = " + FormatGeneral(state.FIsoValue) +
             VariableUnit(context, code);
    case 3:
    case 4: {
      const bool minimum = state.FMapSurface == 3;
      std::string label;
      if (state.FExtremumMapType == 0) {
        label = minimum ? text(", минимум ", ", minimum ") : text(", максимум ", ", maximum ");
      } else if (state.FExtremumMapType == 1) {
        label = minimum ? text(", глубина минимума ", ", depth of minimum ") : text(", глубина максимума ", ", depth of maximum ");
      }
      if (state.FLayerType == 1) label += ", " + layer;
      return label;
    }
    case 5:
      return (code == 33 || code == 34 ? text(", в слое ", ", in layer ") : text(", среднее в слое ", ", mean in layer ")) + layer;
    default:
      return {};
  }
}

std::string MapTitle(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  const bool russian = state.RussianUse;
  const int code = state.FVarCode;
  const auto text = [&context](const std::string& russian, const std::string& english) {
    return context.Text(russian, english);
  };
  const std::string dates = DateRangeText(context, state.FSelMaxDate, state.FSelMinDate);
  const std::string surface = SurfaceLabel(context);
  const auto catalogueName = [&]() -> std::string {
    if (code < 0 || code >= static_cast<int>(context.VarInfo.size())) return {};
    return VariableName(context.VarInfo[code], russian);
  };
  switch (state.FMapSurface) {
    case 2:
      if (state.FIsoVarUsed)
        return VariableLabel(context, state.FIsoVarCode1, state.FIsoVarIndex1) + text(" на изоповерхности ", " on isosurface ") +
               surface + dates;
      return text("Глубина изоповерхности ", "Depth of isosurface ") + surface + dates;
    case 3:
      if (state.FIsoVarUsed)
        return VariableLabel(context, state.FIsoVarCode2, state.FIsoVarIndex2) +
               text(" на глубине минимума ", " on depth of minimum ") + catalogueName() + dates;
      break;
    case 4:
      if (state.FIsoVarUsed)
        return VariableLabel(context, state.FIsoVarCode3, state.FIsoVarIndex3) +
               text(" на глубине максимума ", " on depth of maximum ") + catalogueName() + dates;
      break;
    default:
      break;
  }
  if (code == 28) {
    // A component's sign is its direction: the map contours V for the meridional and U for
    // the zonal one.
    std::string name, unit = VariableUnit(context, 28);
    switch (state.FVectorDirection) {
      case 0:
        name = text("Меридиональная геострофическая скорость", "Meridional geostrophic currents");
        unit = text(" (см/с, > 0: на север)", " (cm/s, northward positive)");
        break;
      case 1:
        name = text("Зональная геострофическая скорость", "Zonal geostrophic currents");
        unit = text(" (см/с, > 0: на восток)", " (cm/s, eastward positive)");
        break;
      case 2: name = text("Геострофическая скорость", "Geostrophic currents"); break;
      default: break;
    }
    return name + unit + surface + dates;
  }
  if (code == 36) return text("Глубина, м", "Depth, m");
  if (code == 37) return " ";
  return VariableLabel(context, code, state.FAddVarIndex) + VariableUnit(context, code) + surface + dates;
}

}  // namespace zarnik
