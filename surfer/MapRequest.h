#pragma once
// What the map dialog asks for, with its start values, and the rules of its Apply: the work
// directory check, the layer bounds and the refused surface and variable combinations. The
// command-line map uses the same rules.
#include <optional>
#include <utility>

namespace zarnik {

struct TZarnikContext;

struct TMapRequest {
  int Surface = 0;  // 0 depth, 1 isopycnal, 2 isoline depth, 3 minimum, 4 maximum, 5 mean
  // Depth page.
  double Depth = 5;
  bool LastLevel = false;
  double ReferenceLevel = 300;
  int VectorDirection = 2;  // 0 meridional, 1 zonal, 2 sum
  bool ColorVectors = true;
  // Isopycnal page.
  double Density = 0;
  bool PotentialDensity = false;
  // Isoline page.
  double IsoValue = 0;
  int IsoNumber = 1;
  // Another variable at the isoline or extremum depth: code and additional index.
  std::optional<std::pair<int, int>> OtherVariable;
  // Extremum and mean pages.
  int ExtremumMapType = 0;  // 0 value, 1 depth
  int LayerType = 0;        // 0 whole profile, 1 depth layer
  double LayerTop = 0;
  double LayerBottom = 100;
  bool MonotonicProfiles = true;
  double Threshold = 0;
};

enum class TMapRequestResult {
  Accepted,   // the fields are stored; the run may start
  Ignored,    // nothing happens (equal layer bounds), no message
  Refused     // a message was shown; nothing stored beyond the fields read before it
};

// Stores the request in the context for the chosen variable FVarCode as the dialog's Apply
// does, or tells why not through the port.
TMapRequestResult ApplyMapRequest(TZarnikContext& context, const TMapRequest& request);

// Whether the "On the last level" choice is offered for the code.
bool LastLevelOffered(int code);

}  // namespace zarnik
