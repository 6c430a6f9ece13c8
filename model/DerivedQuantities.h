#pragma once
// Values of a variable code for the cast loaded last into the cast set, and the vertical
// position of each value. Three evaluators share one set of formulas: the whole-profile
// evaluator (MakeVarDepths + MakeVarValues; map runs, XY scatter), the level evaluator
// (VarValueAtLevel; sections) and the chart points of a profile window (ProfileChartPoints).
#include <optional>
#include <string>
#include <vector>

#include "model/Cast.h"

namespace zarnik {

struct TZarnikContext;

// One point of a profile-window series: the value on the horizontal axis, the vertical
// coordinate (depth, or density in density mode) and the depth behind the point.
struct TProfilePoint {
  double Value = 0;
  double Vertical = 0;
  double Depth = 0;
};

class TDerivedQuantities {
 public:
  explicit TDerivedQuantities(const TZarnikContext& context) : context_(context) {}

  // Results of the whole-profile evaluator. They keep their contents when a call is given a
  // code it does not evaluate; a caller that needs two codes copies the first result.
  std::vector<double> VarDepths;
  std::vector<double> VarValues;
  std::vector<double> VarValues2;  // salinities beside the temperatures of codes 27-29 and 31

  // Number of levels of the code's source array (additional variables: FAddVarIndex).
  int VarLevelCount(int code) const;

  // True when the cast has too few levels for the code; the reason then goes to `missed`
  // (the lines of the processing log) in the interface language.
  bool CheckVarData(const TCast& cast, int code, std::vector<std::string>& missed) const;

  // Level codes: the depths of the source levels. Layer codes: n + 1 positions (first depth,
  // one per layer at its midpoint or, without `midLayer`, at its deeper level, last depth).
  void MakeVarDepths(int code, int addIndex, bool midLayer);
  // The values matching MakeVarDepths; layer codes repeat the first and the last layer.
  void MakeVarValues(int code, int addIndex);

  // Depth and value of one level (layer codes: level 0 is the first layer at the first depth,
  // level b the layer above level b at its midpoint). False, outputs untouched, for a code
  // the section builder does not evaluate or a level outside the source array.
  bool VarValueAtLevel(int code, int level, double& depth, double& value) const;

  // The points of a profile-window series for one code, in level order, against depth or,
  // with `densityAxis`, against density (sigma-t, or sigma-theta with FPotentialDensity).
  // Empty for codes that a profile window does not draw as a series.
  std::vector<TProfilePoint> ProfileChartPoints(int code, int addIndex, bool densityAxis) const;

  // Latitude (decimal degrees) for the potential vorticity. Without it the current station's
  // latitude is taken; map and section runs set the latitude of each cast they evaluate.
  void SetVorticityLatitude(std::optional<double> latitude) { vorticityLatitude_ = latitude; }

 private:
  const TZarnikContext& context_;
  std::optional<double> vorticityLatitude_;
};

// Codes a profile window draws as a series of points (the T-S diagrams and the XY scatter
// are drawn by their own windows).
bool IsProfileChartCode(int code);

// The processing-log line of a cast with too few levels.
std::string NotEnoughDataLine(std::string_view stationName, int levelCount, bool russian);

}  // namespace zarnik
