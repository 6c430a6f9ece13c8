#pragma once
// Ticks and labels of the station map's coordinate frame: whole degrees, labelled at a step
// that keeps the labels apart, and minute ticks between them when the map is small enough.
#include <string>
#include <vector>

namespace zarnik {

class TSchemeView;

struct TFrameTick {
  int Position = 0;     // pixel column (longitudes) or row (latitudes)
  bool Degree = false;  // a whole degree (longer tick, larger font)
  std::string Label;    // empty: a tick without a label
};

struct TCoordinateFrame {
  std::vector<TFrameTick> LonTicks;
  std::vector<TFrameTick> LatTicks;
};

// Label step in degrees from the span in minutes.
int LonLabelStep(double spanMinutes);
int LatLabelStep(double spanMinutes);
// Minute step from Sx / 10 (longitudes) or Sy / 5 (latitudes); 0 means no minute ticks.
int MinuteStep(double value, bool latitude);

// The frame over what the view shows now (its visible bounds).
TCoordinateFrame ComputeCoordinateFrame(const TSchemeView& view);

}  // namespace zarnik
