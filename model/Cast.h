#pragma once
// One station (cast) and the level records of a loaded cast.
#include <cstdint>
#include <vector>

#include "model/CastName.h"
#include "model/Enumerations.h"

namespace zarnik {

struct TCast {
  TCastName Name;
  float Lon = 0;            // as stored, in the data set's CoordView; east positive
  float Lat = 0;            // as stored; north positive
  float StationDepth = 0;   // sea depth, metres; 0 = absent
  float CastDepth = 0;      // depth reached by the cast, metres; 0 = absent
  double DateTime = 0;      // days since 30 December 1899 with fraction; 0 = no date
  bool Marked = false;
  TNumberShowType NumberShow = nsUp;
  std::uint16_t CruiseIndex = 0;
  std::uint8_t MarkOrder = 0;  // MarkedCount just after one-by-one marking; 0 otherwise
  std::int32_t CastID = 0;     // archive identifier; 0 for directory data sets
  // Directory data sets: index of the station's cast data file stem in the context's
  // CastDataStems, because the name is cut to 12 characters and the cast number is not kept;
  // -1 when the stem is the name itself.
  std::int32_t FileStemIndex = -1;
};
using TCasts = std::vector<TCast>;

// Level arrays are strictly increasing in Depth (metres, positive downwards).
struct TDepthValue {
  double Depth = 0;
  double Value = 0;
};
struct TDepthTS {
  double Depth = 0;
  double T = 0;
  double S = 0;
};
struct TDepthUV {
  double Depth = 0;
  double U = 0;
  double V = 0;
};
struct TDepthSigmaValue {
  double Depth = 0;
  double Sigma = 0;
  double Value = 0;
};

}  // namespace zarnik
