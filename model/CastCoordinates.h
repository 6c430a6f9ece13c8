#pragma once
// Decimal degrees of a station from the notation its data set stores coordinates in.
#include "model/Cast.h"
#include "model/Enumerations.h"

namespace zarnik {

struct TZarnikContext;

// 45.30 is 45.5 in cvDegMinDec, 45.3015 is 45°30'15" in cvDegMinSec; the sign carries over.
double DecimalDegrees(double stored, TCoordView view);

// Every distance, projection and bound computation goes through these, never the raw fields.
double CastLatitude(const TZarnikContext& context, const TCast& cast);
double CastLongitude(const TZarnikContext& context, const TCast& cast);

}  // namespace zarnik
