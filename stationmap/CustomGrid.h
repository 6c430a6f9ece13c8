#pragma once
// The custom distance grid: two families of lines a given number of miles apart, shifted
// and tilted, laid over the map limits so that distances can be read off the map.
#include <vector>

namespace zarnik {

class TSchemeView;

struct TCustomGridValues {
  double ShiftX = 0, ShiftY = 0;  // miles
  double StepX = 20, StepY = 20;  // miles
  double Angle = 0;               // degrees, clockwise on the screen
};

struct TGridSegment {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct TCustomGridGeometry {
  double X0 = 0, Y0 = 0;  // origin, degrees
  double StepLon = 0;     // column spacing along a parallel, degrees
  double StepLat = 0;     // row spacing along a meridian, degrees
  std::vector<TGridSegment> Columns;
  std::vector<TGridSegment> Rows;
};

// A tilt must stay inside (-90, 90); anything else means no tilt.
double NormalizedGridAngle(double angle);
// The drawing needs steps that advance; the dialog refuses the others.
bool GridStepUsable(double step);

// Lines for the view's limits and projection; none when a step is not usable.
TCustomGridGeometry ComputeCustomGrid(const TSchemeView& view, const TCustomGridValues& values);

}  // namespace zarnik
