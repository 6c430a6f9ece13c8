#include "stationmap/CustomGrid.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "stationmap/SchemeView.h"

namespace zarnik {

namespace {
constexpr double kDegree = M_PI / 180.0;
// A step of a fraction of a mile on a world map would mean millions of lines; past this
// many the grid is unreadable anyway.
constexpr int kMaxLines = 4000;
}  // namespace

double NormalizedGridAngle(double angle) {
  if (!std::isfinite(angle) || angle >= 90 || angle <= -90) return 0;
  return angle;
}

bool GridStepUsable(double step) { return std::isfinite(step) && step > 0; }

TCustomGridGeometry ComputeCustomGrid(const TSchemeView& view, const TCustomGridValues& values) {
  TCustomGridGeometry g;
  if (!GridStepUsable(values.StepX) || !GridStepUsable(values.StepY)) return g;
  double W = view.FMinLon, E = view.FMaxLon, N = view.FMaxLat, S = view.FMinLat;
  double angle = NormalizedGridAngle(values.Angle);
  double a = angle * kDegree;
  double c = std::fabs(std::cos((N + S) / 2 * kDegree));
  if (c < 1e-12) c = 0.1;

  // West of the map when the columns lean the other way, north of it when the rows fall to
  // the east, so that the tilted lines still cover the corners.
  g.X0 = angle >= 0 ? W : W + std::tan(a) * (N - S);
  g.Y0 = angle <= 0 ? N : N + std::tan(a) * (E - W);
  g.X0 += (values.ShiftX / 60) / std::cos(a) / c;
  g.Y0 -= (values.ShiftY / 60) / std::cos(a);
  // Lines tilted by a are step / cos a apart along the axis for step miles across them.
  g.StepLon = (values.StepX / 60) / std::cos(a) / c;
  g.StepLat = (values.StepY / 60) / std::cos(a);

  int xEast = view.LonToX(E);
  int ySouth = view.LatToY(S);
  int xOrigin = view.LonToX(g.X0);
  int yOrigin = view.LatToY(g.Y0);
  int rowDrop = static_cast<int>(RoundHalfEvenToInt(std::tan(a) * (xEast - xOrigin)));
  int columnShift = static_cast<int>(RoundHalfEvenToInt(std::tan(a) * (ySouth - yOrigin)));

  for (int i = 0; i < kMaxLines; ++i) {
    int x = view.LonToX(g.X0 + i * g.StepLon);
    int westEnd = angle >= 0 ? x - columnShift : x;
    if (!(westEnd < xEast)) break;
    g.Columns.push_back({x, yOrigin, x - columnShift, ySouth});
  }
  for (int j = 0; j < kMaxLines; ++j) {
    int y = view.LatToY(g.Y0 - j * g.StepLat);
    int upperEnd = angle >= 0 ? y : y + rowDrop;
    if (!(upperEnd < ySouth)) break;
    g.Rows.push_back({xOrigin, y, xEast, y + rowDrop});
  }
  return g;
}

}  // namespace zarnik
