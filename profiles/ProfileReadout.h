#pragma once
// Texts of the mouse read-outs of a profile window: the status line and the point callout.
#include <string>
#include <utility>
#include <vector>

namespace zarnik {

struct TStatusReadout {
  bool DensityAxis = false;
  double Vertical = 0;
  std::string TopName;  // short name of the first plotted variable
  double TopValue = 0;
  bool HasBottom = false;  // a second variable is plotted
  std::string BottomName;
  double BottomValue = 0;
  std::vector<std::pair<std::string, double>> ExtraAxes;  // title and value of each extra axis
};

// "Z=12.5  T=14.1234  S=35.0012" (or "Sigma-t=..." in density mode), then every extra axis.
std::string StatusReadoutText(const TStatusReadout& readout);

// The callout of one point, lines separated by a carriage return.
std::string DepthPointReadout(double depth, const std::string& shortName, double value);
std::string DensityPointReadout(double depth, double density, const std::string& shortName, double value);

// T-S and X-Y diagrams: the status line at the mouse and the callout of one point.
std::string TSStatusReadoutText(double temperature, double salinity);
std::string XYStatusReadoutText(double x, double y);
std::string TSPointReadout(double depth, double temperature, double salinity);
std::string XYPointReadout(double depth, const std::string& xName, double x, const std::string& yName, double y);

// Text right-aligned in `width` characters, counted as characters rather than bytes.
std::string PadText(const std::string& utf8, int width);

}  // namespace zarnik
