#pragma once
// Which stacked extra axis of a profile window a mouse release lies on. The window draws these
// axes itself, upwards from the plot's bottom edge, one spacing apart.

namespace zarnik {

struct TExtraAxisStack {
  double PlotBottom = 0;
  int Spacing = 0;
  int Count = 0;
  double StartPixel = 0;  // left and right ends of every extra axis
  double EndPixel = 0;
};

// The axis number k (1 = lowest) whose line the point lies on: strictly between the axis' ends
// and less than 5 pixels above or below its line; 0 for none.
int ExtraAxisAt(const TExtraAxisStack& stack, double x, double y);

}  // namespace zarnik
