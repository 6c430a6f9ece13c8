// The title line of a map.
#include "common/NumberFormat.h"
#include "model/CastCaption.h"
#include "model/VariableLabels.h"
#include "model/ZarnikContext.h"
#include "surfer/MapScript.h"
#include "model/VarCodeGroups.h"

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
             VariableUnit(context, code, state.FAddVarIndex);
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

namespace {

// The quantity of a map with its unit in parentheses; for a component of a vector field
// (the current, its energy, a horizontal gradient) which component and which way is positive.
std::string MapQuantity(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  const int code = state.FVarCode;
  const int direction = state.FVectorDirection;
  const auto text = [&context](const std::string& russian, const std::string& english) {
    return context.Text(russian, english);
  };
  if (code == 28) {
    switch (direction) {
      case 0: return text("Меридиональная геострофическая скорость (см/с, > 0: на север)",
                          "Meridional geostrophic currents (cm/s, northward positive)");
      case 1: return text("Зональная геострофическая скорость (см/с, > 0: на восток)",
                          "Zonal geostrophic currents (cm/s, eastward positive)");
      default: return text("Геострофическая скорость", "Geostrophic currents") + VariableUnit(context, 28);
    }
  }
  if (code == 31) {
    // A component map draws rho V|V| / 2 (or rho U|U| / 2): the energy of that component's
    // motion with its sign.
    switch (direction) {
      case 0: return text("Кинетическая энергия меридионального течения (Дж/м3, со знаком скорости, > 0: на север)",
                          "Kinetic energy of the meridional current (J/m3, signed as the current, northward positive)");
      case 1: return text("Кинетическая энергия зонального течения (Дж/м3, со знаком скорости, > 0: на восток)",
                          "Kinetic energy of the zonal current (J/m3, signed as the current, eastward positive)");
      default: return VariableLabel(context, 31, 0) + VariableUnit(context, 31);
    }
  }
  std::string label = VariableLabel(context, code, state.FAddVarIndex);
  std::string unit = VariableUnit(context, code, state.FAddVarIndex);
  if (IsHorizontalGradientCode(code) && (direction == 0 || direction == 1) && !unit.empty()) {
    // The component along the axis: the derivative itself, signed.
    unit.pop_back();
    unit += direction == 0 ? text(", северная составляющая, > 0: рост к северу)",
                                  ", northward component, positive: increasing northward)")
                           : text(", восточная составляющая, > 0: рост к востоку)",
                                  ", eastward component, positive: increasing eastward)");
  }
  return label + unit;
}

}  // namespace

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
  if (code == 28 || code == 31 || IsHorizontalGradientCode(code)) return MapQuantity(context) + surface + dates;
  if (code == 36) return text("Глубина, м", "Depth, m");
  if (code == 37) return " ";
  return VariableLabel(context, code, state.FAddVarIndex) + VariableUnit(context, code, state.FAddVarIndex) + surface + dates;
}

std::string MapScaleCaption(const TZarnikContext& context) {
  const auto& state = context.ProgramState;
  const int code = state.FVarCode;
  const auto text = [&context](const std::string& russian, const std::string& english) {
    return context.Text(russian, english);
  };
  const std::string depth = text("Глубина (м)", "Depth (m)");
  switch (state.FMapSurface) {
    case 2:
      if (state.FIsoVarUsed)
        return VariableLabel(context, state.FIsoVarCode1, state.FIsoVarIndex1) +
               VariableUnit(context, state.FIsoVarCode1, state.FIsoVarIndex1);
      return depth;
    case 3:
    case 4:
      if (state.FIsoVarUsed) {
        const bool minimum = state.FMapSurface == 3;
        const int other = minimum ? state.FIsoVarCode2 : state.FIsoVarCode3;
        const int index = minimum ? state.FIsoVarIndex2 : state.FIsoVarIndex3;
        return VariableLabel(context, other, index) + VariableUnit(context, other, index);
      }
      if (state.FExtremumMapType == 1) return depth;
      break;
    default:
      break;
  }
  if (code == 36) return depth;
  if (code == 37) return text("Значение", "Value");
  return MapQuantity(context);
}

}  // namespace zarnik
