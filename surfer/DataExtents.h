#pragma once
// The geographic and time extents of the data a map or section is built from.
#include <string>

#include "surfer/WorkFiles.h"

namespace zarnik {

struct TZarnikContext;

// Fills FSelMin/MaxLat/Lon, FSelMin/MaxDate, FEastWest, FSectionKind and FTimeUnit from the
// stations that count (the marked ones, or all when none is marked), or, for maps of points
// picked on profiles (codes 36, 37), from "\Points.dat", whose vertical (36) or horizontal
// (37) values then also set `range`. `cosine` is the station map's cosine of its central
// latitude. False with `error` when "\Points.dat" cannot be read; an empty cast set changes
// nothing.
bool ComputeDataExtents(TZarnikContext& context, TValueRange& range, double cosine, std::string* error = nullptr);

// The cosine of the middle latitude of the stations that count, 0.1 when it is 0; the
// stand-in for the station map's cosine when no station map is shown.
double CentralLatitudeCosine(const TZarnikContext& context);

// Whether a station takes part in a run: every station when none is marked.
bool CastCounts(const TZarnikContext& context, size_t index);

}  // namespace zarnik
