#pragma once
// The enumerations of the model. Each is held in one byte; settings files write them by
// identifier (see EnumNames.h) and the map list file writes TMapGeoFile as its ordinal.
#include <cstdint>

namespace zarnik {

enum TInterType : std::uint8_t { itNone, itReinRoss, itSpline };
enum TMapGeoFile : std::uint8_t { gfBLN, gfBMP, gfJPG, gfWMF };
enum TStationsView : std::uint8_t { svCircle, svTriangle, svSquare, svDiamond };
enum TNumberShowType : std::uint8_t { nsUp, nsLeft, nsRight, nsDown, nsNone };
enum TCoordView : std::uint8_t { cvDegMinDec, cvDegMinSec, cvDegDec };
enum TDateView : std::uint8_t { dvMMDDYYYY, dvDDMMYYYY, dvNone };
enum TVarMode : std::uint8_t {
  vmHydro,
  vmHydroChem,
  vmChem,
  vmEco,
  vmBio,
  vmHydroOther,
  vmHydroStream,
  vmStream,
  vmOther
};
enum TStreamDataType : std::uint8_t { sdtUV, sdtDDff };
enum TDistType : std::uint8_t { dtMile, dtKm };

}  // namespace zarnik
