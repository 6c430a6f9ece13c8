#pragma once
// The map script "zarnik5.bas": the map geometry, gridding, grid arithmetic, and the plot.
#include <string>
#include <vector>

#include "common/FileSetReplacement.h"
#include "common/TextFile.h"
#include "surfer/WorkFiles.h"

namespace zarnik {

struct TZarnikContext;
struct TGeoMapItem;

struct TMapGeometry {
  int Columns = 100;   // nx
  int Rows = 0;        // ny
  double XLength = 15; // map width, cm
  double YLength = 0;  // map height, cm
  double DegreesPerCm = 0;  // v, degrees of longitude per centimetre
  int VectorFrequency = 1;  // freq
};

// nx, ny, xLength, yLength, v and freq from the (already widened) extents.
TMapGeometry ComputeMapGeometry(const TZarnikContext& context, double cosine);

// Whether a background map's area meets the given limits (bounds included).
bool GeoMapMeetsLimits(const TGeoMapItem& item, double maxLon, double minLon, double maxLat, double minLat);

// Everything the script writer needs besides the context.
struct TMapScriptInputs {
  double Cosine = 1;
  double FontDpi = 96;
  double MeanDensity = 0;
  TValueRange* ValueRange = nullptr;  // the run's value range; the level file rounds it
  bool* LevelFileWritten = nullptr;
};

// The script lines; the settings changes of the run (search override, borders, grid size)
// are applied to the context, the level file the script loads joins `workFiles`. False with
// `error` when the level file cannot be written.
bool MapScriptLines(TZarnikContext& context, const TMapScriptInputs& inputs, TextFileWriter& script,
                    TFileSetReplacement& workFiles, std::string* error = nullptr);
// DirName + "\zarnik5.bas" (and the level file) into the run's set of work files.
bool WriteMapScript(TZarnikContext& context, const TMapScriptInputs& inputs, TFileSetReplacement& workFiles,
                    std::string* error = nullptr);

// The factor grid 10 / (metres per degree x f), blank near the equator, and the two
// geostrophic components.
void WriteGeostrophicGrids(const TZarnikContext& context, const TMapGeometry& geometry, TextFileWriter& script);

// The title of the map and its surface part.
std::string MapTitle(const TZarnikContext& context);
std::string SurfaceLabel(const TZarnikContext& context);
// The caption of the map's colour scale: the quantity the colours show, its unit, and for a
// signed quantity which way is positive.
std::string MapScaleCaption(const TZarnikContext& context);

}  // namespace zarnik
