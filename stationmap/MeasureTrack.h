#pragma once
// Distance measuring on the station map: polylines of clicked points and "Measure.dat".

namespace zarnik {

class TMeasureTrack {
 public:
  double MeasureTotal = -1;
};

}  // namespace zarnik
