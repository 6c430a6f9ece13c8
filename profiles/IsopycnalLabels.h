#pragma once
// Where the isopycnals of a T-S diagram are labelled: the first pixel where each labelled
// level crosses a temperature near the top of the plot, or else a salinity near its right edge.
#include <string>
#include <vector>

#include "profiles/TSAspect.h"

namespace zarnik {

// Linear mapping between the axis limits and the plot rectangle (pixels, y downwards).
struct TTSPlotMapping {
  double SMin = 0, SMax = 1;  // bottom axis limits
  double TMin = 0, TMax = 1;  // left axis limits
  int Left = 0, Top = 0, Width = 1, Height = 1;
  int ColumnOf(double S) const;
  int RowOf(double T) const;
  double SalinityAt(int column) const;
  double TemperatureAt(int row) const;
};

struct TIsopycnalLabel {
  std::string Text;
  int X = 0;
  int Y = 0;
  int AngleDegrees = 0;  // counter-clockwise
  bool UpperEdge = true;
};

// Labels for the levels whose (index + 1) divides by `frequency`; `textHeight` is the pixel
// height of a label in the chart's font at size 7. Levels that cross neither edge get none.
std::vector<TIsopycnalLabel> PlaceIsopycnalLabels(const std::vector<double>& levels, int frequency,
                                                  const TTSRanges& ranges, const TTSPlotMapping& plot,
                                                  double textHeight);

}  // namespace zarnik
